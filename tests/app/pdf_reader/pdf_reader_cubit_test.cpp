#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "features/reader/presentation/cubit/pdf_reader_cubit.h"

namespace {

class MemoryReaderRepository : public ReaderRepository {
public:
    int getLastReadPage(const QString& id) const override {
        if (failReads) throw std::runtime_error("store unreadable");
        const auto it = pages.find(id);
        return it == pages.end() ? 1 : it->second;
    }
    void saveLastReadPage(const QString& id, int page) override {
        if (failWrites) throw std::runtime_error("disk full");
        pages[id] = page;
    }
    std::map<QString, int> pages;
    bool failReads = false;
    bool failWrites = false;
};

class PdfReaderCubitTest : public ::testing::Test {
protected:
    std::shared_ptr<MemoryReaderRepository> repository = std::make_shared<MemoryReaderRepository>();
    PdfReaderCubit cubit{std::make_shared<GetLastReadPageUseCase>(repository),
                         std::make_shared<SaveLastReadPageUseCase>(repository), nullptr};

    const PdfReaderReady& ready() {
        EXPECT_NE(cubit.ready(), nullptr);
        return *cubit.ready();
    }
    void openWithPages(int total, int current = 1) {
        cubit.loadDocument("/d/a.pdf", current);
        cubit.updatePageInfo(current, total);
    }
};

}  // namespace

TEST_F(PdfReaderCubitTest, OpensAtTheStoredPageUnlessAPageIsGiven) {
    cubit.loadDocument("/d/a.pdf");
    EXPECT_EQ(ready().initialPage, 1);
    cubit.saveCurrentPage(7);
    cubit.loadDocument("/d/a.pdf");
    EXPECT_EQ(ready().initialPage, 7);
    EXPECT_EQ(ready().currentPage, 7);
    cubit.loadDocument("/d/a.pdf", 3);
    EXPECT_EQ(ready().initialPage, 3);
    EXPECT_EQ(repository->pages["/d/a.pdf"], 7) << "opening does not store";
}

TEST_F(PdfReaderCubitTest, AnUnreadableStoreIsAnErrorAndAFailedSaveIsNot) {
    repository->failReads = true;
    cubit.loadDocument("/d/a.pdf");
    ASSERT_TRUE(std::holds_alternative<PdfReaderError>(cubit.state()));
    EXPECT_EQ(std::get<PdfReaderError>(cubit.state()).message, "store unreadable");
    repository->failWrites = true;
    cubit.saveCurrentPage(3);  // logged, not thrown
}

TEST_F(PdfReaderCubitTest, GoToPageInputs) {
    struct Row {
        QString input;
        bool accepted;
        std::optional<QString> error;
        std::optional<int> target;
    };
    const Row rows[] = {
        {"  12  ", true, std::nullopt, 12},
        {"abc", false, "Enter a valid page number.", std::nullopt},
        {"0", false, "Enter a page number from 1 to 20.", std::nullopt},
        {"21", false, "Enter a page number from 1 to 20.", std::nullopt},
        {"20", true, std::nullopt, 20},
    };
    for (const Row& row : rows) {
        openWithPages(20);
        EXPECT_EQ(cubit.goToPage(row.input), row.accepted) << row.input.toStdString();
        EXPECT_EQ(ready().pageNavigationError, row.error) << row.input.toStdString();
        EXPECT_EQ(ready().pageNavigationTarget, row.target) << row.input.toStdString();
    }
    cubit.loadDocument("/d/b.pdf");
    EXPECT_FALSE(cubit.goToPage("2"));
    EXPECT_EQ(ready().pageNavigationError, "Pages are still loading.");
}

TEST_F(PdfReaderCubitTest, EveryAcceptedRequestHasItsOwnIdAndAnErrorClearsOnSuccess) {
    openWithPages(20, 5);
    cubit.goToPage("x");
    ASSERT_TRUE(ready().pageNavigationError.has_value());
    EXPECT_TRUE(cubit.goToPage("9"));
    EXPECT_FALSE(ready().pageNavigationError.has_value());
    const int first = ready().pageNavigationRequestId;
    EXPECT_TRUE(cubit.goToPage("9"));
    EXPECT_EQ(ready().pageNavigationRequestId, first + 1) << "the same page twice jumps twice";
}

TEST_F(PdfReaderCubitTest, PreviousAndNextStayInsideTheDocument) {
    openWithPages(3, 1);
    cubit.goToPreviousPage();
    EXPECT_FALSE(ready().pageNavigationTarget.has_value());
    cubit.goToNextPage();
    EXPECT_EQ(ready().pageNavigationTarget, 2);
    cubit.updatePageInfo(3, 3);
    const int id = ready().pageNavigationRequestId;
    cubit.goToNextPage();
    EXPECT_EQ(ready().pageNavigationRequestId, id) << "no next page after the last";
    cubit.goToPreviousPage();
    EXPECT_EQ(ready().pageNavigationTarget, 2);
}

TEST_F(PdfReaderCubitTest, SearchStateFollowsToggleTextAndClear) {
    openWithPages(10);
    cubit.toggleSearch();
    cubit.updateSearchText("inv");
    cubit.updateSearchMatches(2, true, 3);
    EXPECT_TRUE(ready().isSearching);
    EXPECT_EQ(ready().currentMatchIndex, 2);
    cubit.updateSearchText("invo");
    EXPECT_EQ(ready().totalMatches, 3) << "a non-empty text keeps the last report";
    cubit.updateSearchText("");
    EXPECT_FALSE(ready().hasMatches);
    EXPECT_FALSE(ready().currentMatchIndex.has_value());
    cubit.updateSearchText("x");
    cubit.updateSearchMatches(std::nullopt, false, 0);
    cubit.clearSearch();
    EXPECT_TRUE(ready().isSearching) << "clearing keeps the field open";
    EXPECT_EQ(ready().searchText, "");
    cubit.updateSearchText("again");
    cubit.toggleSearch();
    EXPECT_FALSE(ready().isSearching);
    EXPECT_EQ(ready().searchText, "");
}

#include "features/reader/presentation/pdf_web_document.h"

TEST(PdfWebDocumentTest, NamesComeFromTheLastPathSegment) {
    const std::pair<QString, QString> rows[] = {
        {"https://example.com/files/report", "report.pdf"},
        {"https://example.com/files/Report.PDF", "Report.PDF"},
        {"https://example.com/files/a%20b.pdf", "a b.pdf"},
        {"https://drive.google.com/file/d/abc/view", "document.pdf"},
        {"https://docs.google.com/document/d/abc/edit", "document.pdf"},
        {"https://example.com/x/preview", "document.pdf"},
        {"https://example.com/x/View", "View.pdf"},
        {"https://example.com/files/", "document.pdf"},
        {"https://example.com", "document.pdf"},
        {"::not an address::", "document.pdf"},
    };
    for (const auto& [address, name] : rows) {
        EXPECT_EQ(PdfWebDocument::nameFromUrl(address), name) << address.toStdString();
    }
    const DocumentEntity document = PdfWebDocument::fromUrl("https://example.com/r.pdf");
    EXPECT_EQ(document.id, "https://example.com/r.pdf");
    EXPECT_EQ(document.path, document.id);
    EXPECT_EQ(document.type, DocumentType::pdf);
    EXPECT_EQ(document.extension, "pdf");
}
