#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QTextCharFormat>

#include <memory>

#include "docx/docx_model.h"

class QTextCursor;
class QTextDocument;
class QPaintDevice;

// Turns model blocks into a QTextDocument (in pixels of 96 dpi): runs become character
// formats, paragraphs blocks, tables QTextTables with their merges, images resources.
namespace docx {

class EmbeddedFontSet;

// What the page fields show. 0 shows as "1" (body text, where they are rare).
struct PageFields {
    int pageNumber = 0;
    int pageCount = 0;
};

class TextBuilder {
public:
    using Fields = PageFields;
    // The documents are laid out on a 96-dpi device: lengths in pixels, fonts in points.
    static constexpr double kPixelsPerPoint = 96.0 / 72.0;
    // The families tried after a run's own font, in order.
    static QStringList fallbackFamilies();

    // `images` are the decoded pictures by index (null: a placeholder box is drawn).
    TextBuilder(const QList<QImage>& images, const EmbeddedFontSet* fonts, const Document& document);

    // A new document of `width` points (0: unbounded) on `device` (96 dpi), holding `blocks`.
    std::unique_ptr<QTextDocument> build(const QList<Block>& blocks, QPaintDevice* device, double pageWidth,
                                         Fields fields = {}) const;
    // Appends `blocks` at the cursor; the cursor's block is empty and used for the first one.
    void insertBlocks(QTextCursor& cursor, const QList<Block>& blocks, Fields fields, int depth) const;
    // The same for blocks [first, end) of `blocks`, as if the ones before were there: a document
    // built a part at a time.
    void insertRange(QTextCursor& cursor, const QList<Block>& blocks, qsizetype first, qsizetype end, Fields fields,
                     int depth) const;

    QTextCharFormat charFormat(const RunFormat& format) const;

    // A bordered paragraph's block carries (index into borders() + 1) * 4, plus 1 when the
    // paragraph above has the same borders and 2 when the one below has: such neighbours draw
    // one box, with the "between" line inside it.
    static constexpr int kBordersProperty = QTextFormat::UserProperty + 1;
    const QList<ParagraphBorders>& borders() const { return m_borders; }

private:
    void insertParagraph(QTextCursor& cursor, const Paragraph& paragraph, bool freshBlock, Fields fields,
                         bool noSpaceBefore, bool sameBordersAbove, bool sameBordersBelow) const;
    void insertTable(QTextCursor& cursor, const Table& table, Fields fields, int depth) const;
    QStringList familiesFor(const QString& font) const;

    const QList<QImage>& m_images;
    const EmbeddedFontSet* m_fonts;
    QString m_defaultFont;
    double m_defaultSize;
    QString m_majorFont, m_minorFont;
    QHash<QString, FontKind> m_fontKinds;
    mutable QHash<QString, QStringList> m_familyCache;
    mutable QList<ParagraphBorders> m_borders;
};

}  // namespace docx
