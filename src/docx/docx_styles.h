#pragma once

#include <QHash>
#include <QString>

#include "docx/docx_model.h"

class QXmlStreamReader;

// styles.xml: document defaults and paragraph, character and table styles, each resolved through
// its basedOn chain. A chain that loops or runs deeper than kMaxDepth stops where it is.
namespace docx {

// What a table style adds to some of its cells (w:tblStylePr): the header row, the first
// column, every other row, the last row.
struct TableCondition {
    ParagraphFormat paragraph;
    RunFormat run;
    std::optional<QColor> shading;
    // Each property set in `over` replaces ours.
    void mergeFrom(const TableCondition& over);
};

// The conditions a table style has, by their w:type ("firstRow", "band1Horz", ...).
enum class TablePart { firstRow, lastRow, firstColumn, lastColumn, band1Horizontal, band2Horizontal };

class Styles {
public:
    static constexpr int kMaxDepth = 32;

    // Reads styles.xml; a damaged part leaves what was read before the damage.
    void read(QXmlStreamReader& reader);

    const RunFormat& defaultRun() const { return m_defaultRun; }
    const ParagraphFormat& defaultParagraph() const { return m_defaultParagraph; }
    // The style's own formats merged over its ancestors' (not over the defaults). An unknown id
    // gives the default paragraph style's formats.
    ParagraphFormat paragraphFormat(const QString& styleId) const;
    RunFormat paragraphRunFormat(const QString& styleId) const;
    RunFormat characterFormat(const QString& styleId) const;
    // A table style's border, when it draws one.
    std::optional<Border> tableBorder(const QString& styleId) const;
    // A table style's paragraph and run formats, for the text in its cells (empty when unknown).
    ParagraphFormat tableParagraphFormat(const QString& styleId) const;
    RunFormat tableRunFormat(const QString& styleId) const;
    // A table style's formats for one kind of cell, merged along its basedOn chain; its
    // whole-table cell shading for none.
    TableCondition tableCondition(const QString& styleId, std::optional<TablePart> part) const;
    bool isDefaultParagraphStyle(const QString& styleId) const {
        return styleId.isEmpty() || styleId == m_defaultParagraphStyle || !m_styles.contains(styleId);
    }
    // The style's numbering (numStyleLink targets).
    std::optional<QString> numberingOf(const QString& styleId) const;

private:
    struct Style {
        QString basedOn;
        ParagraphFormat paragraph;
        RunFormat run;
        std::optional<Border> tableBorder;
        std::optional<QColor> cellShading;
        QHash<int, TableCondition> conditions;  // by TablePart
    };
    template <typename F>
    void walk(const QString& styleId, F visit) const;

    RunFormat m_defaultRun;
    ParagraphFormat m_defaultParagraph;
    QString m_defaultParagraphStyle;
    QHash<QString, Style> m_styles;
};

// The border a w:tblBorders element draws (its first visible side), read to its end.
std::optional<Border> readTableBorders(QXmlStreamReader& reader);

}  // namespace docx
