#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QListView>

#include <chrono>
#include <memory>

#include <qcoro/qcorotimer.h>

#include "app/documents/document_test_support.h"
#include "core/navigation/route_page.h"
#include "app/shell/shell_fixture.h"
#include "core/document_views/document_collection_view.h"
#include "core/storage/settings_keys.h"
#include "features/documents/domain/repositories/document_repository.h"
#include "features/documents/presentation/cubit/all_documents_cubit.h"
#include "features/documents/presentation/pages/all_documents_page.h"

namespace all_documents_tests {

using document_tests::namesOf;
using document_tests::writeFile;

// Passes every call to the real repository, except that scans wait while `held` is set and
// then fail if `failing` is set. A small folder scans so fast that a refresh may be over before
// the key press that started it returns; holding the scan lets a test see it running.
class ControlledDocuments : public DocumentRepository {
public:
    explicit ControlledDocuments(std::shared_ptr<DocumentRepository> real)
        : m_real(std::move(real)) {}

    QCoro::Task<QList<DocumentEntity>> scanDocuments() override {
        while (held) {
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        }
        if (failing) {
            throw std::runtime_error("the disk went away");
        }
        QList<DocumentEntity> documents = co_await m_real->scanDocuments();
        co_return documents;
    }
    QCoro::Task<DocumentEntity> renameDocument(DocumentEntity d, QString name) override {
        return m_real->renameDocument(std::move(d), std::move(name));
    }
    QCoro::Task<void> deleteDocument(DocumentEntity d) override {
        return m_real->deleteDocument(std::move(d));
    }
    QCoro::Task<DocumentEntity> saveAsCopy(DocumentEntity d, QString name) override {
        return m_real->saveAsCopy(std::move(d), std::move(name));
    }

    bool failing = false;
    bool held = false;

private:
    std::shared_ptr<DocumentRepository> m_real;
};

// The real program with the all-documents page as its first tab, past the first-run pages, and
// stand-in screens for the routes the page leads to, which record what they were given.
class AllDocumentsFixture : public shell_tests::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        auto settings = sl.get<boxstore::Box>();
        settings->put(SettingsKeys::kSelectedLanguage, boxstore::Value("en"));
        settings->put(SettingsKeys::kHasCompletedOnboarding, boxstore::Value(true));
        MainScreen::setTabBuilder(0, [] { return new AllDocumentsPage(); });
    }

    void TearDown() override {
        ShellFixture::TearDown();
        MainScreen::setTabBuilder(0, {});
    }

    QString documentsFolder() const { return AppFolders::current().documents; }
    // A file in the Documents folder, modified `modifiedSeconds` after a fixed day.
    QString addFile(const QString& name, qint64 modifiedSeconds = 0) {
        return writeFile(documentsFolder() + u'/' + name, "%PDF-1.4\n",
                         1'700'000'000 + modifiedSeconds);
    }

    // Puts scans under the test's control; must run before start().
    std::shared_ptr<ControlledDocuments> controlScans() {
        auto scans = std::make_shared<ControlledDocuments>(sl.get<DocumentRepository>());
        sl.registerLazySingleton<DocumentRepository>([scans] { return scans; });
        return scans;
    }

    // Starts the program and waits for the first scan to end.
    AllDocumentsPage* start() {
        startApp();
        EXPECT_TRUE(waitForLocation("/home"));
        auto& router = AppRouter::router();
        for (const QString& route : {QStringLiteral("/reader"), QStringLiteral("/pinned")}) {
            // Holds the record, not the fixture: the route table outlives the test.
            router.registerRoute(route, [record = opened, route](const QVariant& extra) {
                record->append({route, extra});
                return new RoutePage();
            });
        }
        page = find<AllDocumentsPage>(QStringLiteral("allDocumentsPage"));
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([] { return !cubit().state().isLoading; }));
        QCoreApplication::processEvents();
        return page;
    }

    static AllDocumentsCubit& cubit() { return AppStateHolders::of<AllDocumentsCubit>(); }
    DocumentCollectionView* view() const { return page->collectionView(); }
    // The names the view shows, top to bottom.
    QStringList shownNames() const { return namesOf(view()->model()->documents()); }
    template <typename T = QAbstractButton>
    T* widget(const char* objectName) const {
        return page->findChild<T*>(QString::fromLatin1(objectName));
    }
    void click(QWidget* target) {
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    struct Opened {
        QString route;
        QVariant extra;
    };
    std::shared_ptr<QList<Opened>> opened = std::make_shared<QList<Opened>>();
    AllDocumentsPage* page = nullptr;
};

}  // namespace all_documents_tests
