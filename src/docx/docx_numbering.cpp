#include "docx/docx_numbering.h"

#include <QSet>
#include <QXmlStreamReader>

#include "docx/docx_styles.h"
#include "docx/docx_xml.h"

namespace docx {

namespace {

QString roman(int value) {
    static const std::pair<int, const char*> digits[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"},
        {50, "l"},   {40, "xl"},  {10, "x"},  {9, "ix"},   {5, "v"},   {4, "iv"}, {1, "i"}};
    QString out;
    value = std::clamp(value, 1, 3999);
    for (const auto& [amount, text] : digits) {
        while (value >= amount) {
            out += QLatin1String(text);
            value -= amount;
        }
    }
    return out;
}

QString letters(int value) {
    // a..z, then aa..zz as Word does.
    value = std::max(1, value);
    const QChar letter(QLatin1Char('a').unicode() + (value - 1) % 26);
    return QString((value - 1) / 26 + 1, letter);
}

}  // namespace

QString Numbering::formatNumber(int value, const QString& format) {
    if (format == QLatin1String("bullet") || format == QLatin1String("none")) return {};
    if (format == QLatin1String("lowerLetter")) return letters(value);
    if (format == QLatin1String("upperLetter")) return letters(value).toUpper();
    if (format == QLatin1String("lowerRoman")) return roman(value);
    if (format == QLatin1String("upperRoman")) return roman(value).toUpper();
    if (format == QLatin1String("decimalZero")) return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    return QString::number(value);
}

void Numbering::read(QXmlStreamReader& reader) {
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement()) continue;
        if (reader.name() == QLatin1String("abstractNum")) {
            const QString id = xml::attr(reader, QLatin1StringView("abstractNumId"));
            Abstract abstract;
            while (reader.readNextStartElement()) {
                if (reader.name() == QLatin1String("numStyleLink")) {
                    abstract.numStyleLink = xml::attr(reader, QLatin1StringView("val"));
                    reader.skipCurrentElement();
                    continue;
                }
                if (reader.name() != QLatin1String("lvl")) {
                    reader.skipCurrentElement();
                    continue;
                }
                bool ok = false;
                const int index = xml::attr(reader, QLatin1StringView("ilvl")).toInt(&ok);
                Level level;
                while (reader.readNextStartElement()) {
                    const auto name = reader.name();
                    if (name == QLatin1String("start")) level.start = std::clamp(xml::attr(reader, QLatin1StringView("val")).toInt(), 0, 100000);
                    else if (name == QLatin1String("numFmt")) level.format = xml::attr(reader, QLatin1StringView("val"));
                    else if (name == QLatin1String("lvlText")) level.text = xml::attr(reader, QLatin1StringView("val"));
                    if (name == QLatin1String("pPr")) level.paragraph = xml::readParagraphFormat(reader, nullptr, nullptr);
                    else if (name == QLatin1String("rPr")) level.run = xml::readRunFormat(reader);
                    else reader.skipCurrentElement();
                }
                if (ok && index >= 0 && index < kLevels) {
                    abstract.levels[index] = level;
                    abstract.defined[index] = true;
                }
            }
            m_abstracts.insert(id, abstract);
        } else if (reader.name() == QLatin1String("num")) {
            const QString id = xml::attr(reader, QLatin1StringView("numId"));
            Instance instance;
            while (reader.readNextStartElement()) {
                if (reader.name() == QLatin1String("abstractNumId")) {
                    instance.abstractId = xml::attr(reader, QLatin1StringView("val"));
                    reader.skipCurrentElement();
                } else if (reader.name() == QLatin1String("lvlOverride")) {
                    const int index = xml::attr(reader, QLatin1StringView("ilvl")).toInt();
                    while (reader.readNextStartElement()) {
                        if (reader.name() == QLatin1String("startOverride")) {
                            instance.startOverrides.insert(index, xml::attr(reader, QLatin1StringView("val")).toInt());
                        }
                        reader.skipCurrentElement();
                    }
                } else {
                    reader.skipCurrentElement();
                }
            }
            m_instances.insert(id, instance);
        }
    }
}

const Numbering::Abstract* Numbering::abstractOf(const QString& numId, const Styles& styles,
                                                  QString* counterKey) const {
    // numStyleLink names a style whose numbering names another abstract numbering, which may
    // link again: follow at most a few hops and never the same one twice.
    QSet<QString> seen;
    QString id = numId;
    for (int hop = 0; hop < 8 && !seen.contains(id); ++hop) {
        seen.insert(id);
        const auto instance = m_instances.find(id);
        if (instance == m_instances.end()) return nullptr;
        const auto abstract = m_abstracts.find(instance->abstractId);
        if (abstract == m_abstracts.end()) return nullptr;
        if (abstract->numStyleLink.isEmpty()) {
            if (counterKey) *counterKey = instance->abstractId;
            return &*abstract;
        }
        const std::optional<QString> linked = styles.numberingOf(abstract->numStyleLink);
        if (!linked) return nullptr;
        id = *linked;
    }
    return nullptr;
}

std::optional<Numbering::Level> Numbering::level(const QString& numId, int level, const Styles& styles) const {
    if (numId.isEmpty() || numId == QLatin1String("0") || level < 0 || level >= kLevels) return std::nullopt;
    const Abstract* abstract = abstractOf(numId, styles, nullptr);
    if (!abstract || !abstract->defined[level]) return std::nullopt;
    Level result = abstract->levels[level];
    const auto instance = m_instances.find(numId);
    if (instance != m_instances.end() && instance->startOverrides.contains(level)) {
        result.start = instance->startOverrides.value(level);
    }
    return result;
}

QString Numbering::nextLabel(const QString& numId, int levelIndex, const Styles& styles) {
    QString key;
    const Abstract* abstract = abstractOf(numId, styles, &key);
    if (!abstract || levelIndex < 0 || levelIndex >= kLevels || !abstract->defined[levelIndex]) return {};
    auto counters = m_counters.find(key);
    if (counters == m_counters.end()) {
        std::array<int, kLevels> fresh{};
        for (int i = 0; i < kLevels; ++i) {
            const auto lvl = level(numId, i, styles);
            fresh[i] = (lvl ? lvl->start : 1) - 1;
        }
        counters = m_counters.insert(key, fresh);
    }
    ++(*counters)[levelIndex];
    // A new item at one level restarts the deeper ones.
    for (int i = levelIndex + 1; i < kLevels; ++i) {
        const auto lvl = level(numId, i, styles);
        (*counters)[i] = (lvl ? lvl->start : 1) - 1;
    }
    const Level lvl = *level(numId, levelIndex, styles);
    if (lvl.format == QLatin1String("bullet")) {
        // Symbol-font bullets sit in the private-use area; show a plain bullet instead.
        QString text = lvl.text;
        if (text.isEmpty() || (text.at(0).unicode() >= 0xF000 && text.at(0).unicode() <= 0xF0FF)) {
            return QStringLiteral("\u2022");
        }
        return text;
    }
    QString label = lvl.text;
    for (int i = 0; i <= levelIndex; ++i) {
        const auto other = level(numId, i, styles);
        label.replace(QStringLiteral("%%1").arg(i + 1), formatNumber((*counters)[i], other ? other->format : QString()));
    }
    return label;
}

}  // namespace docx
