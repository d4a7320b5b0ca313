#include "support/zip_writer.h"

#include <QFile>

#include <gtest/gtest.h>
#include <zip.h>

namespace test_support {

QString writeZip(const QTemporaryDir& dir, const QString& name,
                 const std::vector<std::pair<QString, QByteArray>>& entries) {
    const QString path = dir.filePath(name);
    QFile::remove(path);
    int err = 0;
    zip* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    EXPECT_NE(z, nullptr);
    // libzip reads the buffers when the archive is closed.
    std::vector<QByteArray> keep;
    keep.reserve(entries.size());
    for (const auto& [part, data] : entries) {
        keep.push_back(data);
        zip_source_t* src = zip_source_buffer(z, keep.back().constData(), keep.back().size(), 0);
        const zip_int64_t i = zip_file_add(z, part.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(i, 0);
        zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_DEFLATE, 9);
    }
    EXPECT_EQ(zip_close(z), 0);
    return path;
}

}  // namespace test_support
