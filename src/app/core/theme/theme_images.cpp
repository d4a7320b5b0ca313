#include "core/theme/theme_images.h"

#include <QDir>
#include <QHash>
#include <QPixmap>
#include <QSaveFile>

#include "core/theme/icon_font.h"

namespace {

bool writePng(const QString& path, const QPixmap& pixmap) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && pixmap.save(&file, "PNG") && file.commit();
}

}  // namespace

QString ThemeImages::glyphFile(MaterialIcon icon, const QColor& color, int pixelSize) {
    static QHash<QString, QString> written;
    const QString name = QStringLiteral("glyph-%1-%2-%3")
                             .arg(static_cast<int>(icon), 0, 16)
                             .arg(color.name(QColor::HexArgb).mid(1))
                             .arg(pixelSize);
    if (const auto it = written.constFind(name); it != written.constEnd()) {
        return it.value();
    }
    // One folder per user; the names hold everything that shapes the picture, so processes that
    // share the folder write identical files.
    QDir dir(QDir::tempPath());
    const QString folder = QStringLiteral("velmora-theme-%1").arg(qEnvironmentVariable("USER"));
    if (!dir.mkpath(folder) || !dir.cd(folder)) {
        return {};
    }
    const QIcon source = IconFont::icon(icon, color, pixelSize);
    const QSize size(pixelSize, pixelSize);
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    if (!writePng(path, source.pixmap(size, 1.0)) ||
        !writePng(dir.filePath(name + QStringLiteral("@2x.png")), source.pixmap(size, 2.0))) {
        return {};
    }
    written.insert(name, path);
    return path;
}
