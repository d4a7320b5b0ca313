#include "core/theme/theme_images.h"

#include <QDir>
#include <QHash>
#include <QPixmap>
#include <QSaveFile>
#include <QTemporaryDir>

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
    // A private folder of this process with an unguessable name (a fixed name in the shared
    // temporary folder could be set up beforehand by another user); removed when the program ends.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/velmora-theme-XXXXXX"));
    if (!folder.isValid()) {
        return {};
    }
    const QDir dir(folder.path());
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
