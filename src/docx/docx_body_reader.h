#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QXmlStreamReader>

#include <functional>

#include "docx/docx_model.h"
#include "docx/docx_numbering.h"
#include "docx/docx_styles.h"
#include "ooxml/zip_package.h"

// Reads the block content of one part (the body, a header, a footnote) into blocks, with the
// package's styles and numbering and the part's own relationships.
namespace docx {

class BodyReader {
public:
    struct Shared {
        ooxml::ZipPackage* package = nullptr;
        Styles styles;
        Numbering numbering;
        Document* document = nullptr;
        QHash<QString, int> imageByPart;
        QHash<QString, QList<Block>> footnotesById;
    };
    // Section breaks of the body: `read` gets each w:sectPr element (it reads it to its end);
    // `end` is called once the paragraph that carried one is added to the blocks.
    struct SectionHandler {
        std::function<void(QXmlStreamReader&)> read;
        std::function<void(QList<Block>& blocks)> end;
    };

    BodyReader(Shared& shared, const QString& part);

    // Reads children of the current element until its end into `out`.
    // `onSection` only for the body (null elsewhere).
    void readBlocks(QXmlStreamReader& reader, QList<Block>& out, int tableDepth,
                    const SectionHandler* onSection);
    const QHash<QString, ooxml::ZipPackage::Relationship>& relationships() const { return m_rels; }

private:
    struct Field {
        QString instruction;
        bool inResult = false;
        bool emitted = false;
    };

    // *endsSection: the paragraph carried a section break.
    std::shared_ptr<Paragraph> readParagraph(QXmlStreamReader& reader, const SectionHandler* onSection,
                                             bool* endsSection);
    void readRunContainer(QXmlStreamReader& reader, Paragraph& paragraph, const RunFormat& base,
                          const QString& href);
    // The run format of a paragraph style, with the table style of the cell being read.
    RunFormat styledRun(const QString& styleId) const;
    void readRun(QXmlStreamReader& reader, Paragraph& paragraph, const RunFormat& base, const QString& href);
    void readTable(QXmlStreamReader& reader, QList<Block>& out, int tableDepth);
    void readDrawing(QXmlStreamReader& reader, Paragraph& paragraph, const RunFormat& format);
    void readPicture(QXmlStreamReader& reader, Paragraph& paragraph, const RunFormat& format);
    void addImage(Paragraph& paragraph, const QString& relId, QSizeF size, const RunFormat& format);
    void addText(Paragraph& paragraph, const QString& text, const RunFormat& format, const QString& href);
    void fieldChar(const QString& type, Paragraph& paragraph, const RunFormat& format);
    bool suppressingFieldText() const;

    Shared& m_shared;
    QString m_tableStyle;  // of the table whose cell is being read
    // The table style's formats for the kind of cell being read (header row, band...).
    TableCondition m_cellCondition;
    QString m_part;
    QHash<QString, ooxml::ZipPackage::Relationship> m_rels;
    QList<Field> m_fields;
};

}  // namespace docx
