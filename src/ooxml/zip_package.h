#pragma once

#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

struct zip;

namespace ooxml {

// Bounds on what a package may make us inflate; a zip bomb or a damaged archive ends as an error
// text, never as unbounded memory or time.
struct ZipLimits {
    qint64 maxEntries = 20000;
    qint64 maxEntryBytes = qint64(512) << 20;
    qint64 maxTotalBytes = qint64(2) << 30;
    // Inflated size over stored size, checked once an entry has inflated past ratioFloorBytes
    // (small entries of repeated text compress far better than anything real and are harmless).
    double maxRatio = 250.0;
    qint64 ratioFloorBytes = qint64(1) << 20;
};

// One opened zip package. Not thread-safe: use it from one thread at a time. Devices returned by
// openEntry() must be destroyed before the package.
class ZipPackage {
public:
    // nullptr with *error set when the file cannot be read as a zip archive within the limits.
    static std::unique_ptr<ZipPackage> open(const QString& path, QString* error,
                                            const ZipLimits& limits = {});
    ~ZipPackage();
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    QStringList entryNames() const { return names_; }
    // Part names compare without case and without a leading '/', as packages are written both ways.
    bool contains(const QString& name) const;

    // The whole entry, or nullopt with *error set (missing entry, a bound crossed, damaged data).
    // maxBytes lowers the per-entry bound for this read (-1: the package's bound).
    std::optional<QByteArray> read(const QString& name, QString* error, qint64 maxBytes = -1);

    // A sequential device over the inflated entry; a read that would cross a bound fails (returns
    // -1) and sets the device's errorString(). nullptr with *error set when the entry is missing.
    std::unique_ptr<QIODevice> openEntry(const QString& name, QString* error);

    // Bytes inflated so far across every entry read from this package.
    qint64 inflatedBytes() const { return inflated_; }

    // The part a relationship target names, seen from sourcePart: "../media/a.png" from
    // "word/document.xml" is "word/media/a.png"; "/xl/x.xml" is "xl/x.xml". Empty when the target
    // climbs out of the package.
    static QString resolveTarget(const QString& sourcePart, const QString& target);

    struct Relationship {
        QString type;    // the full type URI
        QString target;  // a part name (resolved), or the address as written when external
        bool external = false;
    };
    // The relationships of a part ("word/document.xml" reads "word/_rels/document.xml.rels"; ""
    // reads "_rels/.rels"), by id. Empty when the part has none; *error set when they are damaged.
    QHash<QString, Relationship> relationships(const QString& part, QString* error = nullptr);

private:
    friend class ZipEntryDevice;
    ZipPackage(zip* archive, const ZipLimits& limits);
    qint64 indexOf(const QString& name) const;
    bool account(qint64 bytes, qint64 entryInflated, qint64 entryStored, qint64 entryBound,
                 QString* error);

    zip* archive_ = nullptr;
    ZipLimits limits_;
    QStringList names_;
    QHash<QString, qint64> index_;  // lower-cased name -> entry index
    qint64 inflated_ = 0;
};

}  // namespace ooxml
