#include <gtest/gtest.h>

#include "features/bookmarks/data/models/bookmark_model.h"
#include "features/pinned/data/models/pinned_model.h"
#include "features/recent/data/models/recent_document_model.h"
#include "record_map_edits.h"
#include "test_documents.h"

namespace {

using boxstore::Value;
using record_map_edits::with;
using record_map_edits::without;

const std::vector<std::string> kDocumentKeys = {"id",        "name", "path",        "type",
                                                "extension", "size", "modifiedDate"};

std::vector<std::string> plus(std::vector<std::string> keys,
                              std::initializer_list<std::string> more) {
    keys.insert(keys.end(), more);
    return keys;
}

DocumentModel sampleDocument() {
    DocumentModel document = test_documents::document(QStringLiteral("/home/ana/Docs/Plan é.docx"));
    document.isPinned = true;  // never stored; read back false (or from "isPinned")
    return document;
}

TEST(DocumentRecordModelsTest, RecordsHoldTheDocumentFieldsFirstInOrder) {
    const QDateTime when = test_documents::at(0);
    EXPECT_EQ(record_map_edits::keysOf(RecentDocumentModel(sampleDocument(), when).toJson()),
              plus(kDocumentKeys, {"lastOpenedAt"}));
    EXPECT_EQ(record_map_edits::keysOf(BookmarkModel(sampleDocument(), when).toJson()),
              plus(kDocumentKeys, {"bookmarkedAt"}));
    EXPECT_EQ(record_map_edits::keysOf(PinnedModel(sampleDocument(), when).toJson()),
              plus(kDocumentKeys, {"isPinned", "pinnedAt"}));
}

TEST(DocumentRecordModelsTest, FieldsAreStoredWithTheirKinds) {
    const Value record = PinnedModel(sampleDocument(), test_documents::at(7)).toJson();
    EXPECT_EQ(*record.find("id"), Value("/home/ana/Docs/Plan é.docx"));
    EXPECT_EQ(*record.find("name"), Value("Plan é.docx"));
    EXPECT_EQ(*record.find("type"), Value("DocumentType.word"));
    EXPECT_EQ(*record.find("extension"), Value("docx"));
    EXPECT_EQ(*record.find("size"), Value(std::int64_t{1234}));
    EXPECT_EQ(*record.find("modifiedDate"), Value(std::int64_t{1'700'000'000'000LL - 5000}));
    EXPECT_EQ(*record.find("isPinned"), Value(true));
    EXPECT_EQ(*record.find("pinnedAt"), Value(std::int64_t{1'700'000'000'007LL}));
}

TEST(DocumentRecordModelsTest, RecordsRoundTripWithIsPinnedAsEachCollectionSays) {
    const DocumentModel document = sampleDocument();
    DocumentEntity unpinned = document;
    unpinned.isPinned = false;
    const QDateTime when = test_documents::at(42);

    const auto recent = RecentDocumentModel::fromJson(RecentDocumentModel(document, when).toJson());
    ASSERT_TRUE(recent);
    EXPECT_EQ(*recent, (RecentDocumentEntity{unpinned, when}));

    const auto bookmark =
        BookmarkModel::fromJson(BookmarkModel::fromEntity(BookmarkEntity{document, when}).toJson());
    ASSERT_TRUE(bookmark);
    EXPECT_EQ(*bookmark, (BookmarkEntity{unpinned, when}));

    DocumentEntity pinned = unpinned;
    pinned.isPinned = true;
    const auto pin =
        PinnedModel::fromJson(PinnedModel::fromEntity(PinnedEntity{unpinned, when}).toJson());
    ASSERT_TRUE(pin);
    EXPECT_EQ(*pin, (PinnedEntity{pinned, when}));
}

TEST(DocumentRecordModelsTest, StoredTypeNamesMapToTypes) {
    const Value record = RecentDocumentModel(sampleDocument(), test_documents::at(0)).toJson();
    const struct {
        std::optional<Value> stored;  // none: key removed
        DocumentType expected;
    } cases[] = {
        {Value("DocumentType.ppt"), DocumentType::ppt},
        {Value("DocumentType.pdf"), DocumentType::pdf},
        {Value("DocumentType.excel"), DocumentType::excel},
        {Value("pdf"), DocumentType::unknown},
        {Value("documenttype.pdf"), DocumentType::unknown},
        {Value(), DocumentType::unknown},
        {Value(std::int64_t{0}), DocumentType::unknown},
        {std::nullopt, DocumentType::unknown},
    };
    for (const auto& c : cases) {
        const Value edited = c.stored ? with(record, "type", *c.stored) : without(record, "type");
        const auto model = RecentDocumentModel::fromJson(edited);
        ASSERT_TRUE(model);
        EXPECT_EQ(model->document.type, c.expected);
    }
}

// Each row edits one field of a valid record; `decodes` says whether the record still reads.
struct FieldCase {
    const char* key;
    std::optional<Value> value;  // none: the key is removed
    bool decodes;
};

void expectDecoding(const Value& valid, const std::vector<FieldCase>& cases,
                    const std::function<bool(const Value&)>& decodes) {
    ASSERT_TRUE(decodes(valid));
    for (const FieldCase& c : cases) {
        const Value edited = c.value ? with(valid, c.key, *c.value) : without(valid, c.key);
        EXPECT_EQ(decodes(edited), c.decodes) << c.key << (c.value ? " edited" : " removed");
    }
}

const std::vector<FieldCase> kDocumentFieldCases = {
    {"id", std::nullopt, false},
    {"id", Value(), false},
    {"id", Value(std::int64_t{5}), false},
    {"name", std::nullopt, false},
    {"name", Value(true), false},
    {"path", std::nullopt, false},
    {"path", Value(boxstore::TextList{"/a"}), false},
    {"extension", std::nullopt, false},
    {"extension", Value(), false},
    {"size", std::nullopt, false},
    {"size", Value("1234"), false},
    {"size", Value(1234.0), false},  // a real number is not an integer record field
    {"size", Value(boxstore::BigInt{"123456789012345678901234"}), false},
    {"size", Value(std::int64_t{-3}), true},
    {"modifiedDate", std::nullopt, false},
    {"modifiedDate", Value("2024-01-01T00:00:00.000"), false},
    {"modifiedDate", Value(boxstore::DateTime{0, true, false}), false},
    {"modifiedDate", Value(std::int64_t{9'000'000'000'000'000LL}), false},  // out of range
    {"modifiedDate", Value(std::int64_t{-62'000'000'000'000LL}), true},     // year 5
    {"type", std::nullopt, true},
    {"unexpected", Value("extra keys are ignored"), true},
};

TEST(DocumentRecordModelsTest, RecentRecordsWithMissingOrMistypedFieldsDoNotDecode) {
    auto cases = kDocumentFieldCases;
    cases.push_back({"lastOpenedAt", std::nullopt, false});
    cases.push_back({"lastOpenedAt", Value(), false});
    cases.push_back({"lastOpenedAt", Value(1.7e12), false});
    cases.push_back({"lastOpenedAt", Value(std::int64_t{-1}), true});
    expectDecoding(RecentDocumentModel(sampleDocument(), test_documents::at(0)).toJson(), cases,
                   [](const Value& v) { return RecentDocumentModel::fromJson(v).has_value(); });
}

TEST(DocumentRecordModelsTest, BookmarkRecordsWithMissingOrMistypedFieldsDoNotDecode) {
    auto cases = kDocumentFieldCases;
    cases.push_back({"bookmarkedAt", std::nullopt, false});
    cases.push_back({"bookmarkedAt", Value("yesterday"), false});
    expectDecoding(BookmarkModel(sampleDocument(), test_documents::at(0)).toJson(), cases,
                   [](const Value& v) { return BookmarkModel::fromJson(v).has_value(); });
}

TEST(DocumentRecordModelsTest, PinnedRecordsWithMissingOrMistypedFieldsDoNotDecode) {
    auto cases = kDocumentFieldCases;
    cases.push_back({"pinnedAt", std::nullopt, false});
    cases.push_back({"pinnedAt", Value(false), false});
    cases.push_back({"isPinned", Value("true"), false});
    cases.push_back({"isPinned", Value(std::int64_t{1}), false});
    cases.push_back({"isPinned", std::nullopt, true});
    cases.push_back({"isPinned", Value(), true});
    expectDecoding(PinnedModel(sampleDocument(), test_documents::at(0)).toJson(), cases,
                   [](const Value& v) { return PinnedModel::fromJson(v).has_value(); });
}

TEST(DocumentRecordModelsTest, PinnedFlagIsReadFromTheRecordAndDefaultsToTrue) {
    const Value record = PinnedModel(sampleDocument(), test_documents::at(0)).toJson();
    EXPECT_FALSE(PinnedModel::fromJson(with(record, "isPinned", Value(false)))->document.isPinned);
    EXPECT_TRUE(PinnedModel::fromJson(without(record, "isPinned"))->document.isPinned);
}

TEST(DocumentRecordModelsTest, ValuesThatAreNotMapsDoNotDecode) {
    for (const Value& value : {Value(), Value("record"), Value(std::int64_t{1}),
                               Value(boxstore::List{Value("id")}), Value(boxstore::Map{})}) {
        EXPECT_FALSE(RecentDocumentModel::fromJson(value));
        EXPECT_FALSE(BookmarkModel::fromJson(value));
        EXPECT_FALSE(PinnedModel::fromJson(value));
    }
}

TEST(DocumentRecordModelsTest, ModifiedDateBeforeTheEpochRoundTrips) {
    DocumentModel document = sampleDocument();
    document.modified = QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59, 999), Qt::UTC);
    const Value record = BookmarkModel(document, test_documents::at(0)).toJson();
    EXPECT_EQ(*record.find("modifiedDate"), Value(std::int64_t{-1}));
    const auto read = BookmarkModel::fromJson(record);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->document.modified.toMSecsSinceEpoch(), -1);
    EXPECT_EQ(read->document.modified.timeSpec(), Qt::LocalTime);
}

}  // namespace
