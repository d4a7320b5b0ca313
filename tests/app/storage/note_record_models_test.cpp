#include <gtest/gtest.h>

#include "features/notes/data/models/note_category_model.h"
#include "features/notes/data/models/note_model.h"
#include "record_map_edits.h"

namespace {

using boxstore::Value;
using record_map_edits::with;
using record_map_edits::without;

NoteModel sampleNote() {
    NoteEntity note;
    note.id = QStringLiteral("note_1700000000123");
    note.categoryId = QStringLiteral("cat_default_2");
    note.categoryName = QStringLiteral("Work");
    note.content = QStringLiteral("Quarterly figures — see table 3");
    note.documentId = QStringLiteral("/home/ana/report.pdf");
    note.documentName = QStringLiteral("report.pdf");
    note.documentPath = QStringLiteral("/home/ana/report.pdf");
    note.pageNumber = 12;
    note.createdAt = QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9, 45), Qt::LocalTime);
    return note;
}

TEST(NoteRecordModelsTest, NoteRecordHasNineKeysInOrderAndRoundTrips) {
    const NoteModel note = sampleNote();
    const Value record = note.toJson();
    EXPECT_EQ(
        record_map_edits::keysOf(record),
        (std::vector<std::string>{"id", "categoryId", "categoryName", "content", "documentId",
                                  "documentName", "documentPath", "pageNumber", "createdAt"}));
    EXPECT_EQ(*record.find("pageNumber"), Value(std::int64_t{12}));
    EXPECT_EQ(*record.find("createdAt"), Value("2024-03-05T07:08:09.045"));
    const auto read = NoteModel::fromJson(record);
    ASSERT_TRUE(read);
    EXPECT_EQ(static_cast<const NoteEntity&>(*read), static_cast<const NoteEntity&>(note));
}

TEST(NoteRecordModelsTest, CategoryRecordHasThreeKeysInOrderAndRoundTrips) {
    const NoteCategoryModel category(QStringLiteral("cat_1700000000000"), QStringLiteral("Ideas"),
                                     QDateTime::fromMSecsSinceEpoch(1'700'000'000'000LL));
    const Value record = category.toJson();
    EXPECT_EQ(record_map_edits::keysOf(record),
              (std::vector<std::string>{"id", "name", "createdAt"}));
    const auto read = NoteCategoryModel::fromJson(record);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, category);
}

struct FieldCase {
    const char* key;
    std::optional<Value> value;  // none: the key is removed
    bool decodes;
};

TEST(NoteRecordModelsTest, NoteRecordsWithMissingOrMistypedFieldsDoNotDecode) {
    std::vector<FieldCase> cases;
    for (const char* key : {"id", "categoryId", "categoryName", "content", "documentId",
                            "documentName", "documentPath", "pageNumber", "createdAt"}) {
        cases.push_back({key, std::nullopt, false});
        cases.push_back({key, Value(), false});
        cases.push_back({key, Value(false), false});
    }
    const FieldCase more[] = {
        {"content", Value(""), true},
        {"pageNumber", Value("3"), false},
        {"pageNumber", Value(3.0), false},
        {"pageNumber", Value(std::int64_t{1} << 40), false},
        {"pageNumber", Value(std::int64_t{0}), true},
        {"createdAt", Value("not a date"), false},
        {"createdAt", Value("2024-02-30T10:00:00.000"), false},
        {"createdAt", Value(std::int64_t{1'700'000'000'000LL}), false},
        {"createdAt", Value("2024-03-05T07:08:09.045Z"), true},
        {"createdAt", Value("2024-03-05T07:08:09.045123"), true},
        {"createdAt", Value("2024-03-05"), true},
    };
    cases.insert(cases.end(), std::begin(more), std::end(more));

    const Value valid = sampleNote().toJson();
    for (const FieldCase& c : cases) {
        const Value edited = c.value ? with(valid, c.key, *c.value) : without(valid, c.key);
        EXPECT_EQ(NoteModel::fromJson(edited).has_value(), c.decodes)
            << c.key << (c.value ? " edited" : " removed");
    }
}

TEST(NoteRecordModelsTest, CategoryRecordsWithMissingOrMistypedFieldsDoNotDecode) {
    const Value valid = NoteCategoryModel(QStringLiteral("cat_1"), QStringLiteral("Ideas"),
                                          QDateTime::fromMSecsSinceEpoch(0))
                            .toJson();
    const FieldCase cases[] = {
        {"id", std::nullopt, false},
        {"id", Value(std::int64_t{1}), false},
        {"name", std::nullopt, false},
        {"name", Value(), false},
        {"createdAt", std::nullopt, false},
        {"createdAt", Value("13/01/2024"), false},
        {"createdAt", Value("1969-12-31T23:59:59.999"), true},
    };
    for (const FieldCase& c : cases) {
        const Value edited = c.value ? with(valid, c.key, *c.value) : without(valid, c.key);
        EXPECT_EQ(NoteCategoryModel::fromJson(edited).has_value(), c.decodes)
            << c.key << (c.value ? " edited" : " removed");
    }
    EXPECT_FALSE(NoteCategoryModel::fromJson(Value("cat_1")));
}

TEST(NoteRecordModelsTest, CreatedAtWithZoneReadsAsTheSameInstantInLocalTime) {
    const Value record =
        with(sampleNote().toJson(), "createdAt", Value("2024-03-05T07:08:09.045Z"));
    const auto read = NoteModel::fromJson(record);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->createdAt, QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9, 45), Qt::UTC));
    EXPECT_EQ(read->createdAt.timeSpec(), Qt::LocalTime);
}

}  // namespace
