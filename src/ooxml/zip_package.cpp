#include "ooxml/zip_package.h"

#include <QFile>
#include <QXmlStreamReader>

#include <zip.h>

namespace ooxml {
namespace {

QString normalised(const QString& name)
{
    QString n = name;
    while (n.startsWith(u'/'))
        n.remove(0, 1);
    return n.toLower();
}

QString zipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

}  // namespace

// Inflates one entry on demand; every block is counted against the package's bounds.
class ZipEntryDevice : public QIODevice {
public:
    ZipEntryDevice(ZipPackage* package, zip_file_t* file, qint64 stored, qint64 bound)
        : package_(package), file_(file), stored_(stored), bound_(bound)
    {
        QIODevice::open(QIODevice::ReadOnly);
    }
    ~ZipEntryDevice() override
    {
        if (file_)
            zip_fclose(file_);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (!file_)
            return -1;
        const zip_int64_t n = zip_fread(file_, data, zip_uint64_t(maxSize));
        if (n < 0) {
            setErrorString(QStringLiteral("Damaged archive: %1")
                               .arg(QString::fromUtf8(zip_error_strerror(zip_file_get_error(file_)))));
            finish();
            return -1;
        }
        QString error;
        if (!package_->account(n, inflated_ + n, stored_, bound_, &error)) {
            setErrorString(error);
            finish();
            return -1;
        }
        inflated_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    void finish()
    {
        zip_fclose(file_);
        file_ = nullptr;
    }

    ZipPackage* package_;
    zip_file_t* file_;
    qint64 stored_;
    qint64 bound_;
    qint64 inflated_ = 0;
};

std::unique_ptr<ZipPackage> ZipPackage::open(const QString& path, QString* error,
                                             const ZipLimits& limits)
{
    int code = 0;
    zip* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!archive) {
        if (error)
            *error = code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS
                         ? QStringLiteral("Not a valid document package (damaged archive)")
                         : QStringLiteral("Cannot open document package: %1").arg(zipErrorText(code));
        return nullptr;
    }
    std::unique_ptr<ZipPackage> package(new ZipPackage(archive, limits));
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0 || count > limits.maxEntries) {
        if (error)
            *error = QStringLiteral("Document package has too many entries (%1)").arg(count);
        return nullptr;
    }
    package->names_.reserve(int(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!raw)
            continue;
        const QString name = QString::fromUtf8(raw);
        package->names_.append(name);
        package->index_.insert(normalised(name), i);
    }
    return package;
}

ZipPackage::ZipPackage(zip* archive, const ZipLimits& limits) : archive_(archive), limits_(limits) {}

ZipPackage::~ZipPackage()
{
    if (archive_)
        zip_discard(archive_);
}

qint64 ZipPackage::indexOf(const QString& name) const
{
    return index_.value(normalised(name), -1);
}

bool ZipPackage::contains(const QString& name) const
{
    return indexOf(name) >= 0;
}

bool ZipPackage::account(qint64 bytes, qint64 entryInflated, qint64 entryStored, qint64 entryBound,
                         QString* error)
{
    if (entryInflated > entryBound) {
        *error = QStringLiteral("Document part is too large (over %1 MB inflated)")
                     .arg(entryBound >> 20);
        return false;
    }
    if (entryInflated > limits_.ratioFloorBytes
        && double(entryInflated) > limits_.maxRatio * double(std::max<qint64>(entryStored, 1))) {
        *error = QStringLiteral("Document part inflates too far (compression ratio over %1)")
                     .arg(limits_.maxRatio);
        return false;
    }
    if (inflated_ + bytes > limits_.maxTotalBytes) {
        *error = QStringLiteral("Document package is too large (over %1 MB inflated)")
                     .arg(limits_.maxTotalBytes >> 20);
        return false;
    }
    inflated_ += bytes;
    return true;
}

std::unique_ptr<QIODevice> ZipPackage::openEntry(const QString& name, QString* error)
{
    const qint64 i = indexOf(name);
    if (i < 0) {
        if (error)
            *error = QStringLiteral("Missing document part: %1").arg(name);
        return nullptr;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive_, zip_uint64_t(i), 0, &st) != 0) {
        if (error)
            *error = QStringLiteral("Damaged archive: cannot read %1").arg(name);
        return nullptr;
    }
    zip_file_t* file = zip_fopen_index(archive_, zip_uint64_t(i), 0);
    if (!file) {
        if (error)
            *error = QStringLiteral("Damaged archive: cannot open %1: %2")
                         .arg(name, QString::fromUtf8(zip_strerror(archive_)));
        return nullptr;
    }
    const qint64 stored = (st.valid & ZIP_STAT_COMP_SIZE) ? qint64(st.comp_size) : 0;
    return std::make_unique<ZipEntryDevice>(this, file, stored, limits_.maxEntryBytes);
}

std::optional<QByteArray> ZipPackage::read(const QString& name, QString* error, qint64 maxBytes)
{
    auto device = openEntry(name, error);
    if (!device)
        return std::nullopt;
    const qint64 bound = maxBytes >= 0 ? std::min(maxBytes, limits_.maxEntryBytes)
                                       : limits_.maxEntryBytes;
    QByteArray out;
    char block[64 * 1024];
    for (;;) {
        const qint64 n = device->read(block, sizeof block);
        if (n < 0) {
            if (error)
                *error = device->errorString();
            return std::nullopt;
        }
        if (n == 0)
            break;
        if (out.size() + n > bound) {
            if (error)
                *error = QStringLiteral("Document part is too large: %1").arg(name);
            return std::nullopt;
        }
        out.append(block, n);
    }
    return out;
}

QString ZipPackage::resolveTarget(const QString& sourcePart, const QString& target)
{
    QStringList parts;
    if (!target.startsWith(u'/')) {
        parts = sourcePart.split(u'/', Qt::SkipEmptyParts);
        if (!parts.isEmpty())
            parts.removeLast();  // the source part's own name
    }
    QString path = target;
    const int fragment = path.indexOf(u'#');
    if (fragment >= 0)
        path.truncate(fragment);
    for (const QString& step : path.split(u'/', Qt::SkipEmptyParts)) {
        if (step == u".")
            continue;
        if (step == u"..") {
            if (parts.isEmpty())
                return {};
            parts.removeLast();
            continue;
        }
        parts.append(step);
    }
    return parts.join(u'/');
}

QHash<QString, ZipPackage::Relationship> ZipPackage::relationships(const QString& part,
                                                                   QString* error)
{
    QHash<QString, Relationship> out;
    QString folder;
    QString file = part;
    const int slash = part.lastIndexOf(u'/');
    if (slash >= 0) {
        folder = part.left(slash + 1);
        file = part.mid(slash + 1);
    }
    const QString relsName = folder + QStringLiteral("_rels/") + file + QStringLiteral(".rels");
    if (!contains(relsName))
        return out;
    QString readError;
    const auto bytes = read(relsName, &readError, qint64(16) << 20);
    if (!bytes) {
        if (error)
            *error = readError;
        return out;
    }
    QXmlStreamReader xml(*bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != u"Relationship")
            continue;
        const auto attrs = xml.attributes();
        Relationship rel;
        rel.type = attrs.value(QLatin1StringView("Type")).toString();
        rel.external = attrs.value(QLatin1StringView("TargetMode")).compare(u"External", Qt::CaseInsensitive) == 0;
        const QString target = attrs.value(QLatin1StringView("Target")).toString();
        rel.target = rel.external ? target : resolveTarget(part, target);
        out.insert(attrs.value(QLatin1StringView("Id")).toString(), rel);
    }
    if (xml.hasError() && error)
        *error = QStringLiteral("Damaged relationships in %1: %2").arg(relsName, xml.errorString());
    return out;
}

}  // namespace ooxml
