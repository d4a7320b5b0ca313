#include "docx/docx_reader.h"

#include <QBuffer>
#include <QXmlStreamReader>

#include "docx/docx_body_reader.h"
#include "docx/docx_embedded_fonts.h"
#include "docx/docx_xml.h"

namespace docx {

namespace {

const QLatin1StringView kOfficeDocument("/officeDocument");

bool is(const QXmlStreamReader& reader, const char* name) { return reader.name() == QLatin1StringView(name); }

// Reads a whole optional part with `read`; a missing or damaged part is skipped.
template <typename F>
void readPart(ooxml::ZipPackage& package, const QString& part, F read) {
    if (part.isEmpty() || !package.contains(part)) return;
    QString error;
    std::unique_ptr<QIODevice> device = package.openEntry(part, &error);
    if (!device) return;
    QXmlStreamReader reader(device.get());
    read(reader);
}

struct SectionProperties {
    Section section;  // without blocks
    QHash<QString, QString> headerIds, footerIds;  // type -> relationship id
};

SectionProperties readSectionProperties(QXmlStreamReader& reader) {
    SectionProperties p;
    Section& s = p.section;
    while (reader.readNextStartElement()) {
        if (is(reader, "pgSz")) {
            const double w = xml::twips(reader, QLatin1StringView("w")).value_or(612);
            const double h = xml::twips(reader, QLatin1StringView("h")).value_or(792);
            // Pages between about an inch and 22 inches (Word's own limits).
            s.pageSize = QSizeF(std::clamp(w, 72.0, 1584.0), std::clamp(h, 72.0, 1584.0));
        } else if (is(reader, "pgMar")) {
            const auto side = [&](const char* name, double fallback) {
                return std::abs(xml::twips(reader, QLatin1StringView(name)).value_or(fallback));
            };
            s.margins = QMarginsF(side("left", 72), side("top", 72), side("right", 72), side("bottom", 72));
            s.headerDistance = side("header", 36);
            s.footerDistance = side("footer", 36);
        } else if (is(reader, "headerReference") || is(reader, "footerReference")) {
            auto& ids = is(reader, "headerReference") ? p.headerIds : p.footerIds;
            ids.insert(xml::attr(reader, QLatin1StringView("type")), xml::attr(reader, QLatin1StringView("id")));
        } else if (is(reader, "titlePg")) {
            s.titlePage = xml::toggle(reader);
        } else if (is(reader, "type")) {
            s.continuous = xml::attr(reader, QLatin1StringView("val")) == QLatin1String("continuous");
        }
        reader.skipCurrentElement();
    }
    // Margins that leave no room for text are shrunk to leave half the page.
    if (s.margins.left() + s.margins.right() > s.pageSize.width() * 0.9) {
        s.margins.setLeft(s.pageSize.width() * 0.1);
        s.margins.setRight(s.pageSize.width() * 0.1);
    }
    if (s.margins.top() + s.margins.bottom() > s.pageSize.height() * 0.9) {
        s.margins.setTop(s.pageSize.height() * 0.1);
        s.margins.setBottom(s.pageSize.height() * 0.1);
    }
    return p;
}

QList<Block> readStory(BodyReader::Shared& shared, const QString& part) {
    QList<Block> blocks;
    readPart(*shared.package, part, [&](QXmlStreamReader& reader) {
        if (!reader.readNextStartElement()) return;
        BodyReader body(shared, part);
        body.readBlocks(reader, blocks, 0, nullptr);
    });
    return blocks;
}

}  // namespace

ooxml::ZipLimits Reader::packageLimits() {
    ooxml::ZipLimits limits;
    limits.maxEntryBytes = kMaxPartBytes;
    limits.maxTotalBytes = qint64(1) << 30;
    return limits;
}

ReadResult Reader::read(const QString& path, const ooxml::ZipLimits& limits) {
    ReadResult result;
    QString error;
    std::unique_ptr<ooxml::ZipPackage> package = ooxml::ZipPackage::open(path, &error, limits);
    if (!package) {
        result.error = error;
        return result;
    }
    Document document;
    BodyReader::Shared shared;
    shared.package = package.get();
    shared.document = &document;

    QString mainPart;
    for (const auto& rel : package->relationships(QString())) {
        if (rel.type.endsWith(kOfficeDocument) && !rel.external) mainPart = rel.target;
    }
    if (mainPart.isEmpty() || !package->contains(mainPart)) mainPart = QStringLiteral("word/document.xml");
    if (!package->contains(mainPart)) {
        result.error = QStringLiteral("The package has no main document part (word/document.xml).");
        return result;
    }
    const auto rels = package->relationships(mainPart);
    auto partOfType = [&](const char* suffix) {
        for (const auto& rel : rels) {
            if (rel.type.endsWith(QLatin1StringView(suffix)) && !rel.external) return rel.target;
        }
        return QString();
    };

    readPart(*package, partOfType("/styles"), [&](QXmlStreamReader& r) { shared.styles.read(r); });
    readPart(*package, partOfType("/numbering"), [&](QXmlStreamReader& r) { shared.numbering.read(r); });
    readPart(*package, partOfType("/settings"), [&](QXmlStreamReader& r) {
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && is(r, "evenAndOddHeaders")) document.evenAndOddHeaders = xml::toggle(r);
        }
    });
    const QString footnotesPart = partOfType("/footnotes");
    readPart(*package, footnotesPart, [&](QXmlStreamReader& r) {
        if (!r.readNextStartElement()) return;
        BodyReader body(shared, footnotesPart);
        while (r.readNextStartElement()) {
            if (!is(r, "footnote")) {
                r.skipCurrentElement();
                continue;
            }
            const QString id = xml::attr(r, QLatin1StringView("id"));
            const QString type = xml::attr(r, QLatin1StringView("type"));
            QList<Block> blocks;
            body.readBlocks(r, blocks, 0, nullptr);
            if (type.isEmpty() || type == QLatin1String("normal")) shared.footnotesById.insert(id, blocks);
        }
    });
    const QString fontPart = partOfType("/fontTable");
    readPart(*package, fontPart, [&](QXmlStreamReader& r) {
        const auto fontRels = package->relationships(fontPart);
        QString family;
        while (!r.atEnd()) {
            r.readNext();
            if (!r.isStartElement()) continue;
            if (is(r, "font")) {
                family = xml::attr(r, QLatin1StringView("name"));
            } else if (is(r, "pitch") && xml::attr(r, QLatin1StringView("val")) == QLatin1String("fixed")) {
                document.fontKinds.insert(family.toLower(), FontKind::mono);
            } else if (is(r, "family") && !document.fontKinds.contains(family.toLower())) {
                const QString kind = xml::attr(r, QLatin1StringView("val"));
                if (kind == QLatin1String("roman")) document.fontKinds.insert(family.toLower(), FontKind::serif);
                else if (kind == QLatin1String("modern")) document.fontKinds.insert(family.toLower(), FontKind::mono);
            } else if (r.name().startsWith(QLatin1String("embed")) && document.fonts.size() < 64) {
                const auto rel = fontRels.value(xml::attr(r, QLatin1StringView("id")));
                QString readError;
                if (!rel.external && !rel.target.isEmpty()) {
                    if (auto data = package->read(rel.target, &readError, qint64(32) << 20)) {
                        document.fonts.append({family, deobfuscateFont(*data, xml::attr(r, QLatin1StringView("fontKey")))});
                    }
                }
            }
        }
    });
    readPart(*package, partOfType("/theme"), [&](QXmlStreamReader& r) {
        QString* target = nullptr;
        while (!r.atEnd()) {
            r.readNext();
            if (!r.isStartElement()) continue;
            if (is(r, "majorFont")) target = &document.majorFont;
            else if (is(r, "minorFont")) target = &document.minorFont;
            else if (is(r, "latin") && target) {
                const QString typeface = xml::attr(r, QLatin1StringView("typeface"));
                if (!typeface.isEmpty()) *target = typeface;
                target = nullptr;
            }
        }
    });
    document.defaultFont = shared.styles.defaultRun().font.value_or(QString());
    document.defaultSizePt = shared.styles.defaultRun().sizePt.value_or(10.0);

    // The body, section by section. Headers and footers a section does not name are its
    // predecessor's.
    HeaderFooterSet headers, footers;
    SectionProperties pending;
    bool pendingSet = false;
    auto applyStories = [&](const QHash<QString, QString>& ids, HeaderFooterSet& set) {
        for (auto it = ids.begin(); it != ids.end(); ++it) {
            const auto rel = rels.value(it.value());
            if (rel.external || rel.target.isEmpty()) continue;
            QList<Block> blocks = readStory(shared, rel.target);
            if (it.key() == QLatin1String("first")) {
                set.firstBlocks = blocks;
                set.hasFirst = true;
            } else if (it.key() == QLatin1String("even")) {
                set.evenBlocks = blocks;
                set.hasEven = true;
            } else {
                set.defaultBlocks = blocks;
                set.hasDefault = true;
            }
        }
    };
    BodyReader::SectionHandler sections;
    sections.read = [&](QXmlStreamReader& r) {
        pending = readSectionProperties(r);
        pendingSet = true;
    };
    sections.end = [&](QList<Block>& blocks) {
        Section section = pendingSet ? pending.section : Section{};
        applyStories(pending.headerIds, headers);
        applyStories(pending.footerIds, footers);
        section.headers = headers;
        section.footers = footers;
        section.blocks = std::move(blocks);
        blocks.clear();
        document.sections.append(std::move(section));
        pending = {};
        pendingSet = false;
    };

    std::unique_ptr<QIODevice> device = package->openEntry(mainPart, &error);
    if (!device) {
        result.error = error;
        return result;
    }
    QXmlStreamReader reader(device.get());
    QList<Block> blocks;
    bool sawBody = false;
    while (reader.readNextStartElement()) {
        if (is(reader, "body")) {
            sawBody = true;
            BodyReader body(shared, mainPart);
            body.readBlocks(reader, blocks, 0, &sections);
        } else if (!is(reader, "document")) {
            reader.skipCurrentElement();
        }
        if (is(reader, "document") && reader.isStartElement()) continue;
    }
    if (reader.hasError()) {
        // A bound crossed while inflating is the package's error, not the XML's.
        const QString deviceError = device->errorString();
        const bool deviceFailed = !deviceError.isEmpty() && deviceError != QLatin1String("Unknown error");
        if (deviceFailed || (!sawBody && document.sections.isEmpty())) {
            result.error = deviceFailed ? deviceError : QStringLiteral("The document is damaged: %1").arg(reader.errorString());
            return result;
        }
    } else if (!sawBody) {
        result.error = QStringLiteral("The main document part has no body.");
        return result;
    }
    // What is left after the last break belongs to the body's own (last) section.
    if (!blocks.isEmpty() || pendingSet || document.sections.isEmpty()) sections.end(blocks);
    // Continuous breaks on pages of the same size do not start a new page.
    for (int i = document.sections.size() - 1; i > 0; --i) {
        Section& s = document.sections[i];
        Section& before = document.sections[i - 1];
        if (s.continuous && s.pageSize == before.pageSize && s.margins == before.margins) {
            before.blocks.append(s.blocks);
            document.sections.removeAt(i);
        }
    }
    result.document = std::move(document);
    return result;
}

}  // namespace docx
