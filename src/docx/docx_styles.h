#pragma once

#include <QHash>
#include <QString>

#include "docx/docx_model.h"

class QXmlStreamReader;

// styles.xml: document defaults and paragraph, character and table styles, each resolved through
// its basedOn chain. A chain that loops or runs deeper than kMaxDepth stops where it is.
namespace docx {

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
