#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>

#include "docx/docx_model.h"

class QXmlStreamReader;

// numbering.xml: abstract numberings with their levels, the numbering instances that use them,
// and the counters that give each list paragraph its label in document order.
namespace docx {

class Styles;

class Numbering {
public:
    static constexpr int kLevels = 9;
    struct Level {
        int start = 1;
        QString format = QStringLiteral("decimal");
        QString text;
        ParagraphFormat paragraph;  // the level's indentation
        RunFormat run;
    };

    void read(QXmlStreamReader& reader);

    // The level a paragraph of numbering `numId` at `level` uses (following numStyleLink through
    // `styles`, with loops cut); none when the numbering is unknown or switched off ("0").
    std::optional<Level> level(const QString& numId, int level, const Styles& styles) const;
    // Advances the counters and gives the label of the next paragraph at that level.
    QString nextLabel(const QString& numId, int level, const Styles& styles);

    // "3" as the format writes it: decimal, letters, roman numerals; bullets and "none" give "".
    static QString formatNumber(int value, const QString& format);

private:
    struct Abstract {
        std::array<Level, kLevels> levels;
        std::array<bool, kLevels> defined{};
        QString numStyleLink;
    };
    struct Instance {
        QString abstractId;
        QHash<int, int> startOverrides;
    };
    const Abstract* abstractOf(const QString& numId, const Styles& styles, QString* counterKey) const;

    QHash<QString, Abstract> m_abstracts;
    QHash<QString, Instance> m_instances;
    QHash<QString, std::array<int, kLevels>> m_counters;  // by abstract numbering
};

}  // namespace docx
