#include "sheets/cell_store.h"

#include <gtest/gtest.h>

using namespace sheets;

namespace {

Workbook book(const std::vector<std::vector<std::vector<const char*>>>& sheets) {
    Workbook workbook;
    for (const auto& rows : sheets) {
        SheetBuilder builder(workbook.pool);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                if (*rows[r][c]) builder.add(int(r), int(c), workbook.pool->add(QByteArrayView(rows[r][c])));
            }
        }
        workbook.sheets.push_back(builder.finish(QStringLiteral("S%1").arg(workbook.sheets.size())));
    }
    return workbook;
}

}  // namespace

TEST(Search, FindsCellsBySheetRowAndColumnIgnoringCase) {
    const Workbook workbook = book({{{"12", "x"}, {"", "xAByz"}}, {{"none"}}, {{"a12b", "AB"}, {"Ünïcode ab"}}});
    const std::vector<CellMatch> twelve = search(workbook, QStringLiteral(" 12 "));
    ASSERT_EQ(twelve.size(), 2u);
    EXPECT_EQ(twelve[0].sheetIndex, 0);
    EXPECT_EQ(twelve[1].sheetIndex, 2);
    EXPECT_EQ(twelve[1].column, 0);
    const std::vector<CellMatch> ab = search(workbook, QStringLiteral("ab"));
    ASSERT_EQ(ab.size(), 3u);
    EXPECT_EQ(ab[0].row, 1);
    EXPECT_EQ(ab[0].column, 1);
    EXPECT_EQ(workbook.pool->text(ab[0].text), "xAByz");
    EXPECT_EQ(ab[1].sheetIndex, 2);
    EXPECT_EQ(ab[2].row, 1);
    EXPECT_EQ(search(workbook, QStringLiteral("ÜNÏ")).size(), 1u);
    EXPECT_TRUE(search(workbook, QStringLiteral("  ")).empty());
}

TEST(CellStore, KeepsCellsInOrderAndTheLaterOfTwoAtOnePlace) {
    Workbook workbook;
    SheetBuilder builder(workbook.pool);
    builder.add(5, 1, workbook.pool->add(QByteArrayView("late")));
    builder.add(0, 3, workbook.pool->add(QByteArrayView("first")));
    builder.add(5, 1, workbook.pool->add(QByteArrayView("later")));
    EXPECT_FALSE(builder.add(kMaxRows, 0, 0));
    EXPECT_FALSE(builder.add(0, kMaxColumns, 0));
    const Sheet sheet = builder.finish(QStringLiteral("S"));
    EXPECT_EQ(sheet.cellCount(), 2u);
    EXPECT_EQ(sheet.text(5, 1), "later");
    EXPECT_EQ(sheet.rowCount(), 6);
    EXPECT_EQ(sheet.columnCount(), 4);
    std::vector<int> rows;
    sheet.forEachCell([&](int row, int, Sheet::Cell) { rows.push_back(row); });
    EXPECT_EQ(rows, (std::vector<int>{0, 5}));
    EXPECT_EQ(Sheet().rowCount(), 0);
}

TEST(CellStore, SortsOnceACellComesOutOfOrderKeepingFonts) {
    Workbook workbook;
    SheetBuilder builder(workbook.pool);
    const auto add = [&](int row, int column, const char* text, std::uint8_t flags = 0) {
        builder.add(row, column, workbook.pool->add(QByteArrayView(text)), flags);
    };
    add(0, 0, "a");
    add(0, 2, "b", CellFlag::bold);
    add(2, 1, "c");
    add(1, 0, "d", CellFlag::italic);  // out of order from here
    add(2, 1, "e");
    const Sheet sheet = builder.finish(QStringLiteral("S"));
    EXPECT_EQ(sheet.cellCount(), 4u);
    EXPECT_EQ(sheet.text(0, 0), "a");
    EXPECT_EQ(sheet.flags(0, 0), 0);
    EXPECT_EQ(sheet.flags(0, 2), CellFlag::bold);
    EXPECT_EQ(sheet.flags(1, 0), CellFlag::italic);
    EXPECT_EQ(sheet.text(2, 1), "e");
    std::vector<std::pair<int, int>> places;
    sheet.forEachCell([&](int row, int column, Sheet::Cell) { places.emplace_back(row, column); });
    EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{0, 0}, {0, 2}, {1, 0}, {2, 1}}));
}
