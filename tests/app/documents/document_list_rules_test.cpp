#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QTimeZone>

#include <algorithm>
#include <functional>
#include <iterator>

#include "app/documents/document_test_support.h"
#include "core/utils/document_list_utils.h"
#include "core/utils/formatters.h"
#include "core/documents/document_model.h"

using namespace document_tests;

namespace {

struct ExtensionCase {
    const char* name;
    const char* extension;
    DocumentType type;
};

TEST(DocumentRecordTest, ExtensionAndTypeComeFromTheName) {
    const ExtensionCase cases[] = {
        {"Report.Final.PDF", "pdf", DocumentType::pdf},
        {"README", "", DocumentType::unknown},
        {"trailing.", "", DocumentType::unknown},
        {".profile", "profile", DocumentType::unknown},
        {"Budget.XLSX", "xlsx", DocumentType::excel},
        {"notes.CSV", "csv", DocumentType::excel},
        {"old.xls", "xls", DocumentType::excel},
        {"letter.doc", "doc", DocumentType::word},
        {"letter.Docx", "docx", DocumentType::word},
        {"slides.ppt", "ppt", DocumentType::unknown},
        {"archive.tar.gz", "gz", DocumentType::unknown},
    };
    for (const ExtensionCase& c : cases) {
        const DocumentModel model = DocumentModel::fromFile(
            QStringLiteral("/d/") + c.name, QString::fromUtf8(c.name), 7, QDateTime());
        EXPECT_EQ(model.extension, QString::fromUtf8(c.extension)) << c.name;
        EXPECT_EQ(model.type, c.type) << c.name;
        EXPECT_EQ(model.id, model.path);
        EXPECT_FALSE(model.isPinned);
    }
}

TEST(DocumentRecordTest, RecordsDifferingOnlyInPinMarkAreNotEqual) {
    DocumentEntity a = record(QStringLiteral("a.pdf"));
    DocumentEntity b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.isPinned = true;
    EXPECT_NE(a, b);
}

struct SortCase {
    SortType sort;
    QStringList expected;
};

TEST(DocumentListSortTest, EachOrderUsesItsOneKey) {
    // name, size, modified offset
    const QList<DocumentEntity> documents = {
        record(QStringLiteral("beta.pdf"), 300, 2000),
        record(QStringLiteral("Alpha.pdf"), 100, 3000),
        record(QStringLiteral("gamma.pdf"), 200, 1000),
    };
    const SortCase cases[] = {
        {SortType::dateDesc, {"Alpha.pdf", "beta.pdf", "gamma.pdf"}},
        {SortType::dateAsc, {"gamma.pdf", "beta.pdf", "Alpha.pdf"}},
        {SortType::nameAsc, {"Alpha.pdf", "beta.pdf", "gamma.pdf"}},
        {SortType::nameDesc, {"gamma.pdf", "beta.pdf", "Alpha.pdf"}},
        {SortType::sizeDesc, {"beta.pdf", "gamma.pdf", "Alpha.pdf"}},
        {SortType::sizeAsc, {"Alpha.pdf", "gamma.pdf", "beta.pdf"}},
    };
    for (const SortCase& c : cases) {
        EXPECT_EQ(namesOf(DocumentListUtils::sortDocuments(documents, c.sort)), c.expected)
            << sortTypeName(c.sort).toStdString();
    }
    EXPECT_EQ(namesOf(documents).first(), QStringLiteral("beta.pdf")) << "input left unchanged";
}

TEST(DocumentListSortTest, NamesCompareByLowerCasedCodeUnits) {
    const QList<DocumentEntity> documents = {
        record(QStringLiteral("école.pdf")), record(QStringLiteral("Zebra.pdf")),
        record(QStringLiteral("ab.pdf")), record(QStringLiteral("a.pdf")),
        record(QStringLiteral("B.pdf"))};
    // "a.pdf" before "ab.pdf" because '.' (0x2E) < 'b'; "é" (0xE9) after "z".
    EXPECT_EQ(namesOf(DocumentListUtils::sortDocuments(documents, SortType::nameAsc)),
              (QStringList{"a.pdf", "ab.pdf", "B.pdf", "Zebra.pdf", "école.pdf"}));
    EXPECT_EQ(namesOf(DocumentListUtils::sortDocuments(documents, SortType::nameDesc)),
              (QStringList{"école.pdf", "Zebra.pdf", "B.pdf", "ab.pdf", "a.pdf"}));
}

TEST(DocumentListSortTest, CodeUnitOrderHoldsBeyondLatin1) {
    // U+1D49C is the surrogate pair D835 DC9C: before U+FFFD by code units, after it by code
    // points. "İ" (U+0130) lower-cases to two code units.
    const QString script = QString::fromUtf16(u"\U0001D49C.pdf");
    const QString replacement = QString::fromUtf16(u"\uFFFD.pdf");
    const QList<DocumentEntity> documents = {record(replacement),
                                             record(script),
                                             record(QStringLiteral("ÉCOLE.pdf")),
                                             record(QStringLiteral("Ωmega.pdf")),
                                             record(QStringLiteral("İzmir.pdf")),
                                             record(QStringLiteral("ecole.pdf"))};
    EXPECT_EQ(
        namesOf(DocumentListUtils::sortDocuments(documents, SortType::nameAsc)),
        (QStringList{"ecole.pdf", "İzmir.pdf", "ÉCOLE.pdf", "Ωmega.pdf", script, replacement}));
}

TEST(DocumentListSortTest, AgreesWithAPlainComparisonSortOnManyNames) {
    // Long shared prefixes, mixed case, Latin-1 and other scripts, names that are prefixes of
    // others.
    const QStringList parts = {"Report", "report ", "RÉSUMÉ", "résumé", "Übersicht", "Ωmega",
                               "a",      "",        "2024",   "İ",      "z"};
    QList<DocumentEntity> documents;
    quint32 seed = 12345;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int i = 0; i < 2000; ++i) {
        QString name;
        for (int k = 0; k < 1 + static_cast<int>(next() % 4); ++k) {
            name += parts[(next() >> 8) % parts.size()];
        }
        documents.append(record(name, next() % 1000, (next() % 100) * 1000));
    }
    const auto lowered = [](const OrderedDocuments& list) {
        QStringList names;
        for (const DocumentEntity& document : list) {
            names.append(document.name.toLower());
        }
        return names;
    };
    QStringList expected = lowered(documents);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lowered(DocumentListUtils::sortDocuments(documents, SortType::nameAsc)), expected);
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(lowered(DocumentListUtils::sortDocuments(documents, SortType::nameDesc)), expected);

    const OrderedDocuments bySize = DocumentListUtils::sortDocuments(documents, SortType::sizeDesc);
    EXPECT_TRUE(std::is_sorted(bySize.begin(), bySize.end(),
                               [](const auto& a, const auto& b) { return a.size > b.size; }));
    const OrderedDocuments byDate = DocumentListUtils::sortDocuments(documents, SortType::dateAsc);
    EXPECT_TRUE(std::is_sorted(byDate.begin(), byDate.end(), [](const auto& a, const auto& b) {
        return a.modified < b.modified;
    }));
    EXPECT_EQ(bySize.size(), documents.size());
}

// Every order against a plain stable sort with the order's one comparison, on records with
// many equal keys (names equal once lower-cased, shared sizes and dates): equal documents keep
// their input order, so the whole list is the same, sorted twice or in compose.
TEST(DocumentListSortTest, EveryOrderIsAStableSortByItsKey) {
    const QStringList names = {"a.pdf", "A.pdf", "b.docx", "B.DOCX", "résumé.pdf",
                               "RÉSUMÉ.pdf", "Ωmega.xlsx", "ωMEGA.xlsx", "report 10.csv",
                               "Report 1.csv"};
    QList<DocumentEntity> documents;
    quint32 seed = 987;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (int i = 0; i < 3000; ++i) {
        const QString& name = names[next() % names.size()];
        DocumentEntity document = record(name, 100 * (next() % 7), 1000 * (next() % 5),
                                         name.endsWith(u".pdf") ? DocumentType::pdf
                                                                : DocumentType::unknown);
        document.id = QString::number(i);  // tells equal-looking records apart
        documents.append(document);
    }
    const auto name = [](const DocumentEntity& d) { return d.name.toLower(); };
    const auto instant = [](const DocumentEntity& d) { return d.modified.toMSecsSinceEpoch(); };
    using Less = std::function<bool(const DocumentEntity&, const DocumentEntity&)>;
    const std::pair<SortType, Less> orders[] = {
        {SortType::dateDesc, [&](const auto& a, const auto& b) { return instant(a) > instant(b); }},
        {SortType::dateAsc, [&](const auto& a, const auto& b) { return instant(a) < instant(b); }},
        {SortType::nameAsc, [&](const auto& a, const auto& b) { return name(a) < name(b); }},
        {SortType::nameDesc, [&](const auto& a, const auto& b) { return name(a) > name(b); }},
        {SortType::sizeDesc, [](const auto& a, const auto& b) { return a.size > b.size; }},
        {SortType::sizeAsc, [](const auto& a, const auto& b) { return a.size < b.size; }},
    };
    for (const auto& [sortType, less] : orders) {
        QList<DocumentEntity> expected = documents;
        std::stable_sort(expected.begin(), expected.end(), less);
        const OrderedDocuments sorted = DocumentListUtils::sortDocuments(documents, sortType);
        EXPECT_EQ(sorted, expected) << sortTypeName(sortType).toStdString();
        EXPECT_EQ(DocumentListUtils::sortDocuments(sorted, sortType), expected)
            << sortTypeName(sortType).toStdString() << " sorted again";
        QList<DocumentEntity> pdfs;
        std::copy_if(expected.begin(), expected.end(), std::back_inserter(pdfs),
                     [](const DocumentEntity& d) { return d.type == DocumentType::pdf; });
        EXPECT_EQ(DocumentListUtils::compose(documents, sortType, DocumentType::pdf, QString()),
                  pdfs)
            << sortTypeName(sortType).toStdString() << " composed";
    }
}

// Results are rows of the input's own list, and a list made of rows sorts, filters and searches
// as the same documents copied out would: equal documents keep the order of the rows, not of
// the list underneath.
TEST(DocumentListSortTest, RowsOfAListSortAsTheirOwnList) {
    const QList<DocumentEntity> documents = {
        record(QStringLiteral("Same.pdf"), 10, 1000),
        record(QStringLiteral("same.pdf"), 30, 2000),
        record(QStringLiteral("other.docx"), 20, 3000, DocumentType::word),
        record(QStringLiteral("alpha.pdf"), 40, 4000),
    };
    const OrderedDocuments bySize = DocumentListUtils::sortDocuments(documents, SortType::sizeDesc);
    EXPECT_TRUE(bySize.source().isSharedWith(documents));
    EXPECT_EQ(namesOf(bySize), (QStringList{"alpha.pdf", "same.pdf", "other.docx", "Same.pdf"}));
    for (SortType sortType : kAllSortTypes) {
        const QList<DocumentEntity> copiedOut = bySize.toList();
        EXPECT_EQ(namesOf(DocumentListUtils::sortDocuments(bySize, sortType)),
                  namesOf(DocumentListUtils::sortDocuments(copiedOut, sortType)))
            << sortTypeName(sortType).toStdString();
        EXPECT_EQ(namesOf(DocumentListUtils::compose(bySize, sortType, DocumentType::pdf,
                                                     QStringLiteral("a"))),
                  namesOf(DocumentListUtils::compose(copiedOut, sortType, DocumentType::pdf,
                                                     QStringLiteral("a"))))
            << sortTypeName(sortType).toStdString() << " composed";
    }
    EXPECT_EQ(namesOf(DocumentListUtils::sortDocuments(bySize, SortType::nameDesc)),
              (QStringList{"same.pdf", "Same.pdf", "other.docx", "alpha.pdf"}));
    const OrderedDocuments pdfs = DocumentListUtils::filterByType(bySize, DocumentType::pdf);
    EXPECT_TRUE(pdfs.source().isSharedWith(documents));
    EXPECT_EQ(namesOf(DocumentListUtils::searchDocuments(pdfs, QStringLiteral("SAME"))),
              (QStringList{"same.pdf", "Same.pdf"}));
}

TEST(DocumentListSortTest, DatesCompareAsInstantsWhateverTheirZone) {
    // Same wall-clock time, different instants: the UTC+2 one is two hours earlier.
    DocumentEntity early = record(QStringLiteral("early.pdf"));
    early.modified = QDateTime(QDate(2025, 3, 7), QTime(12, 0), QTimeZone(7200));
    DocumentEntity late = record(QStringLiteral("late.pdf"));
    late.modified = QDateTime(QDate(2025, 3, 7), QTime(11, 0), Qt::UTC);
    EXPECT_EQ(namesOf(DocumentListUtils::sortDocuments({early, late}, SortType::dateDesc)),
              (QStringList{"late.pdf", "early.pdf"}));
}

TEST(DocumentListSortTest, EmptyAndSingleLists) {
    EXPECT_TRUE(DocumentListUtils::sortDocuments({}, SortType::nameAsc).isEmpty());
    const DocumentEntity only = record(QStringLiteral("only.pdf"));
    EXPECT_EQ(DocumentListUtils::sortDocuments({only}, SortType::sizeAsc),
              QList<DocumentEntity>{only});
}

TEST(DocumentListFilterTest, NoTypeReturnsTheSameListAndATypeKeepsInputOrder) {
    const QList<DocumentEntity> documents = {
        record(QStringLiteral("a.pdf")),
        record(QStringLiteral("b.docx"), 1, 0, DocumentType::word),
        record(QStringLiteral("c.pdf")),
    };
    const OrderedDocuments all = DocumentListUtils::filterByType(documents, std::nullopt);
    EXPECT_TRUE(all.isSharedWith(documents));
    EXPECT_EQ(namesOf(DocumentListUtils::filterByType(documents, DocumentType::pdf)),
              (QStringList{"a.pdf", "c.pdf"}));
    EXPECT_TRUE(DocumentListUtils::filterByType(documents, DocumentType::excel).isEmpty());
}

struct SearchCase {
    const char* query;
    QStringList expected;
};

TEST(DocumentListSearchTest, OnlyTheEmptinessTestTrims) {
    const QList<DocumentEntity> documents = {
        record(QStringLiteral("report.pdf")), record(QStringLiteral("Annual Report.PDF")),
        record(QStringLiteral("invoice.xlsx")), record(QStringLiteral("my report .pdf"))};
    const SearchCase cases[] = {
        {"", {"report.pdf", "Annual Report.PDF", "invoice.xlsx", "my report .pdf"}},
        {"   ", {"report.pdf", "Annual Report.PDF", "invoice.xlsx", "my report .pdf"}},
        {"REPORT", {"report.pdf", "Annual Report.PDF", "my report .pdf"}},
        {" report", {"Annual Report.PDF", "my report .pdf"}},
        {"report ", {"my report .pdf"}},
        {"port.p", {"report.pdf", "Annual Report.PDF"}},
        {"*.pdf", {}},
        {"docs", {}},  // the path is not searched
        {"ANNUAL r", {"Annual Report.PDF"}},
    };
    for (const SearchCase& c : cases) {
        EXPECT_EQ(
            namesOf(DocumentListUtils::searchDocuments(documents, QString::fromUtf8(c.query))),
            c.expected)
            << '"' << c.query << '"';
    }
    EXPECT_TRUE(DocumentListUtils::searchDocuments(documents, QStringLiteral("  "))
                    .isSharedWith(documents));
}

TEST(DocumentListSearchTest, LowerCasingIsUnicodeAware) {
    const QList<DocumentEntity> documents = {
        record(QStringLiteral("ÜBERSICHT 2024.xlsx")), record(QStringLiteral("Ωmega.pdf")),
        record(QStringLiteral("İzmir.pdf")), record(QStringLiteral("uber.pdf"))};
    EXPECT_EQ(namesOf(DocumentListUtils::searchDocuments(documents, QStringLiteral("Über"))),
              (QStringList{"ÜBERSICHT 2024.xlsx"}));
    EXPECT_EQ(namesOf(DocumentListUtils::searchDocuments(documents, QStringLiteral("ωM"))),
              (QStringList{"Ωmega.pdf"}));
    EXPECT_EQ(namesOf(DocumentListUtils::searchDocuments(documents, QStringLiteral("i̇z"))),
              (QStringList{"İzmir.pdf"}));
}

// Random names of Latin-1 and other letters (one that lower-cases to two units among them)
// against the plain rule: the name lower-cased contains the query lower-cased.
TEST(DocumentListSearchTest, MatchesWhatLowerCasingTheWholeNameFinds) {
    const char16_t alphabet[] = {u'a', u'B', u'r', u'R', u'E', u'e', u' ', u'.', u'\u00C9', u'\u00E9',
                                 u'\u00DF', u'\u00D7', u'\u00F7', u'\u0130', u'i', u'\u03A9', u'\u03C9'};
    QRandomGenerator random(7);
    const auto randomText = [&](int length) {
        QString text;
        for (int i = 0; i < length; ++i) {
            text.append(QChar(alphabet[random.bounded(int(std::size(alphabet)))]));
        }
        return text;
    };
    QList<DocumentEntity> documents;
    for (int i = 0; i < 400; ++i) {
        documents.append(record(randomText(random.bounded(1, 12))));
    }
    for (int q = 0; q < 200; ++q) {
        const QString query = randomText(random.bounded(1, 4));
        if (query.trimmed().isEmpty()) {
            continue;
        }
        QStringList expected;
        for (const DocumentEntity& document : documents) {
            if (document.name.toLower().contains(query.toLower())) {
                expected.append(document.name);
            }
        }
        EXPECT_EQ(namesOf(DocumentListUtils::searchDocuments(documents, query)), expected) << qPrintable(query);
    }
}

TEST(DocumentListComposeTest, SortsThenFiltersThenSearches) {
    const QList<DocumentEntity> documents = {
        record(QStringLiteral("invoice-b.pdf"), 1, 1000),
        record(QStringLiteral("Invoice-a.pdf"), 1, 3000),
        record(QStringLiteral("invoice.docx"), 1, 2000, DocumentType::word),
        record(QStringLiteral("notes.pdf"), 1, 4000),
    };
    EXPECT_EQ(namesOf(DocumentListUtils::compose(documents, SortType::dateDesc, DocumentType::pdf,
                                                 QStringLiteral("inv"))),
              (QStringList{"Invoice-a.pdf", "invoice-b.pdf"}));
}

struct BytesCase {
    qint64 bytes;
    const char* text;
};

TEST(FormattersTest, FormatBytes) {
    const qint64 kib = 1024;
    const BytesCase cases[] = {
        {-5, "0 B"},
        {0, "0 B"},
        {1, "1.0 B"},
        {500, "500.0 B"},
        {1023, "1023.0 B"},
        {1024, "1.0 KB"},
        {1536, "1.5 KB"},
        {1280, "1.3 KB"},  // 1.25 rounds half up
        {1048575, "1024.0 KB"},
        {kib * kib, "1.0 MB"},
        {5 * kib * kib * kib, "5.0 GB"},
        {5 * kib * kib * kib * kib * kib, "5120.0 TB"},
    };
    for (const BytesCase& c : cases) {
        EXPECT_EQ(Formatters::formatBytes(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
    }
}

TEST(FormattersTest, FormatDateIsUsEnglishWhateverTheLocale) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Formatters::formatDate(QDateTime(QDate(2025, 3, 7), QTime(23, 59))),
              QStringLiteral("Mar 7, 2025"));
    EXPECT_EQ(Formatters::formatDate(QDateTime(QDate(2024, 12, 25), QTime(0, 0))),
              QStringLiteral("Dec 25, 2024"));
    QLocale::setDefault(previous);
    // A UTC date-time shows its local date.
    const QDateTime local(QDate(2025, 9, 1), QTime(0, 30));
    EXPECT_EQ(Formatters::formatDate(local.toUTC()), QStringLiteral("Sep 1, 2025"));
}

}  // namespace
