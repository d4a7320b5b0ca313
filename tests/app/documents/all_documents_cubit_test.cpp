#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

#include "app/documents/registered_documents.h"
#include "core/utils/app_folders.h"
#include "features/documents/presentation/cubit/all_documents_cubit.h"

using namespace document_tests;

namespace {

// Hands out what the test sets, as a scan would.
class ListedDocuments : public DocumentRepository {
public:
    QCoro::Task<QList<DocumentEntity>> scanDocuments() override {
        if (failure) {
            throw std::runtime_error(failure->toStdString());
        }
        // A copy: QCoro moves from a non-const lvalue given to co_return.
        co_return QList<DocumentEntity>(documents);
    }
    QCoro::Task<DocumentEntity> renameDocument(DocumentEntity d, QString) override { co_return d; }
    QCoro::Task<void> deleteDocument(DocumentEntity) override { co_return; }
    QCoro::Task<DocumentEntity> saveAsCopy(DocumentEntity d, QString) override { co_return d; }

    QList<DocumentEntity> documents;
    std::optional<QString> failure;
};

class AllDocumentsCubitTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_repository->documents = {
            record(QStringLiteral("Invoice-March.pdf"), 300, 4000),
            record(QStringLiteral("notes.docx"), 100, 3000, DocumentType::word),
            record(QStringLiteral("inventory.xlsx"), 500, 2000, DocumentType::excel),
            record(QStringLiteral("old invoice.pdf"), 200, 1000),
            record(QStringLiteral("report.pdf"), 400, 5000),
        };
        m_subscription =
            m_cubit.listen([this](const AllDocumentsState& s) { m_seen.push_back(s); });
    }
    void load() { awaitTask(m_cubit.loadDocuments()); }
    QStringList shown() const { return namesOf(m_cubit.state().displayedDocuments); }
    const RecordingAnalytics::Event& lastEvent() const { return m_app.analytics->events.back(); }

    RegisteredDocuments m_app;
    std::shared_ptr<ListedDocuments> m_repository = std::make_shared<ListedDocuments>();
    AllDocumentsCubit m_cubit{std::make_shared<ScanDocumentsUseCase>(m_repository), m_app.settings};
    std::vector<AllDocumentsState> m_seen;
    Subscription m_subscription;
};

TEST_F(AllDocumentsCubitTest, LoadShowsProgressThenTheDocumentsNewestFirst) {
    load();
    ASSERT_EQ(m_seen.size(), 2u);
    EXPECT_TRUE(m_seen[0].isLoading);
    EXPECT_FALSE(m_seen[1].isLoading);
    EXPECT_EQ(shown(), (QStringList{"report.pdf", "Invoice-March.pdf", "notes.docx",
                                    "inventory.xlsx", "old invoice.pdf"}));
    EXPECT_EQ(lastEvent().name, QStringLiteral("documents_scanned"));
    EXPECT_EQ(lastEvent().value("count").toInt(), 5);
    EXPECT_EQ(lastEvent().value("has_documents"), QVariant(true));
}

TEST_F(AllDocumentsCubitTest, FilterSortAndSearchCompose) {
    load();
    m_cubit.filterByType(DocumentType::pdf);
    EXPECT_EQ(lastEvent().value("filter_type").toString(), QStringLiteral("pdf"));
    m_cubit.toggleSearch();
    m_cubit.updateSearchQuery(QStringLiteral("INV"));
    EXPECT_EQ(shown(), (QStringList{"Invoice-March.pdf", "old invoice.pdf"}));
    EXPECT_EQ(lastEvent().name, QStringLiteral("document_search"));
    EXPECT_EQ(lastEvent().value("result_count").toInt(), 2);
    m_cubit.sortBy(SortType::nameDesc);
    EXPECT_EQ(lastEvent().value("sort_type").toString(), QStringLiteral("nameDesc"));
    EXPECT_EQ(shown(), (QStringList{"old invoice.pdf", "Invoice-March.pdf"}));

    // Repeating a choice changes and logs nothing.
    const std::size_t states = m_seen.size();
    const std::size_t events = m_app.analytics->events.size();
    m_cubit.filterByType(DocumentType::pdf);
    m_cubit.sortBy(SortType::nameDesc);
    m_cubit.updateSearchQuery(QStringLiteral("INV"));
    EXPECT_EQ(m_seen.size(), states);
    EXPECT_EQ(m_app.analytics->events.size(), events);

    m_cubit.filterByType(std::nullopt);
    EXPECT_EQ(lastEvent().value("filter_type").toString(), QStringLiteral("all"));
    EXPECT_EQ(m_cubit.state().selectedFilter, std::nullopt);
    EXPECT_EQ(shown(), (QStringList{"old invoice.pdf", "Invoice-March.pdf", "inventory.xlsx"}));
}

TEST_F(AllDocumentsCubitTest, ShortQueriesAreNotLoggedAndClosingSearchClearsTheQuery) {
    load();
    m_cubit.toggleSearch();
    const std::size_t events = m_app.analytics->events.size();
    m_cubit.updateSearchQuery(QStringLiteral("d "));
    EXPECT_EQ(m_app.analytics->events.size(), events);
    EXPECT_EQ(shown(), (QStringList{"old invoice.pdf"})) << "the space is part of the query";
    m_cubit.toggleSearch();
    EXPECT_FALSE(m_cubit.state().isSearching);
    EXPECT_EQ(m_cubit.state().searchQuery, QString());
    EXPECT_EQ(shown().size(), 5);
    m_cubit.toggleSearch();
    EXPECT_TRUE(m_cubit.state().isSearching);
    EXPECT_EQ(m_cubit.state().searchQuery, QString());
}

TEST_F(AllDocumentsCubitTest, RenameDeleteAndCopyUpdateTheListsWithoutAScan) {
    load();
    m_cubit.sortBy(SortType::nameAsc);
    const DocumentEntity old = m_repository->documents[0];  // Invoice-March.pdf
    DocumentEntity renamed = old;
    renamed.name = QStringLiteral("a-first.pdf");
    renamed.id = renamed.path = QStringLiteral("/docs/a-first.pdf");
    m_repository->failure = QStringLiteral("a rescan would fail now");
    m_cubit.onDocumentRenamed(old, renamed);
    EXPECT_EQ(shown().first(), QStringLiteral("a-first.pdf"));
    EXPECT_EQ(m_cubit.state().allDocuments.size(), 5);

    m_cubit.onDocumentDeleted(renamed.id);
    EXPECT_FALSE(shown().contains(QStringLiteral("a-first.pdf")));
    EXPECT_EQ(m_cubit.state().allDocuments.size(), 4);

    DocumentEntity copy = record(QStringLiteral("report_copy.pdf"));
    m_cubit.onDocumentAdded(copy);
    m_cubit.onDocumentAdded(copy);
    EXPECT_EQ(m_cubit.state().allDocuments.first(), copy);
    EXPECT_EQ(m_cubit.state().allDocuments.size(), 5);
    EXPECT_EQ(m_cubit.state().error, std::nullopt);
}

TEST_F(AllDocumentsCubitTest, AFailedScanKeepsWhatIsShown) {
    m_repository->failure = QStringLiteral("disk gone");
    load();
    EXPECT_EQ(m_cubit.state().error, QStringLiteral("disk gone"));
    EXPECT_TRUE(m_cubit.state().allDocuments.isEmpty());
    m_repository->failure.reset();
    load();
    EXPECT_EQ(m_cubit.state().error, std::nullopt);
    m_repository->failure = QStringLiteral("again");
    load();
    EXPECT_FALSE(m_cubit.state().isLoading);
    EXPECT_EQ(m_cubit.state().error, QStringLiteral("again"));
    EXPECT_EQ(shown().size(), 5);
}

TEST_F(AllDocumentsCubitTest, AnEmptyDiskLogsNoDocuments) {
    m_repository->documents.clear();
    load();
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(lastEvent().value("has_documents"), QVariant(false));
}

TEST(AllDocumentsCubitScanTest, ScansTheSearchFoldersThroughTheRegistry) {
    RegisteredDocuments app;
    const AppFolders previous = AppFolders::current();
    AppFolders folders;
    folders.downloads = app.files.path();
    AppFolders::set(folders);
    app.file(QStringLiteral("older.pdf"), true, 1'600'000'000);
    app.file(QStringLiteral("newer.csv"), true, 1'700'000'000);
    app.file(QStringLiteral("notes.txt"));
    auto cubit = sl.get<AllDocumentsCubit>();
    awaitTask(cubit->loadDocuments());
    AppFolders::set(previous);
    EXPECT_EQ(namesOf(cubit->state().displayedDocuments), (QStringList{"newer.csv", "older.pdf"}));
}

}  // namespace
