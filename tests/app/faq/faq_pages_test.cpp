#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "app/shell/shell_fixture.h"
#include "core/storage/box_names.h"
#include "core/storage/settings_keys.h"
#include "features/faq/data/datasources/faq_local_data_source_impl.h"
#include "features/faq/presentation/pages/faq_detail_page.h"
#include "features/faq/presentation/pages/faq_page.h"
#include "features/faq/presentation/widgets/faq_question_card.h"

namespace {

class FaqPagesTest : public shell_tests::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        sl.get<boxstore::Box>()->put(SettingsKeys::kHasCompletedOnboarding, boxstore::Value(true));
    }

    FaqPage* open(const char* language) {
        sl.get<boxstore::Box>()->put(SettingsKeys::kSelectedLanguage, boxstore::Value(language));
        startApp();
        EXPECT_TRUE(waitForLocation("/home"));
        AppRouter::router().push(QStringLiteral("/faq"));
        EXPECT_TRUE(waitForLocation("/faq"));
        return find<FaqPage>(QStringLiteral("faqPage"));
    }

    QList<FaqQuestionCard*> cards() const {
        QList<FaqQuestionCard*> shown;
        for (FaqQuestionCard* card : window->findChildren<FaqQuestionCard*>()) {
            if (card->isVisibleTo(window.get())) {
                shown.append(card);
            }
        }
        return shown;
    }

    QWidget* currentView() const {
        auto* list = find<QWidget>(QStringLiteral("faqList"));
        return qobject_cast<QStackedWidget*>(list->parentWidget())->currentWidget();
    }

    QString text(const char* name) const { return find<QLabel>(QString::fromLatin1(name))->text(); }
};

TEST_F(FaqPagesTest, GermanInterfaceReadsTheGermanFileAndSearches) {
    FaqPage* page = open("de");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cards().size() >= 15; }));
    EXPECT_EQ(cards().first()->item().question, QStringLiteral("Welche Dateien listet Velmora auf?"));
    EXPECT_EQ(page->searchField()->placeholderText(), QStringLiteral("Fragen durchsuchen..."));

    QTest::keyClicks(page->searchField(), QStringLiteral("passwort"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cards().size() == 1; }));
    EXPECT_EQ(cards().first()->item().id, QStringLiteral("reading_password"));

    page->searchField()->clear();
    QTest::keyClicks(page->searchField(), QStringLiteral("xyzzy"));
    EXPECT_EQ(currentView()->objectName(), QStringLiteral("faqEmptyView"));
    QAction* clear = page->findChild<QAction*>(QStringLiteral("faqSearchClear"));
    ASSERT_NE(clear, nullptr);
    EXPECT_TRUE(clear->isVisible());
    clear->trigger();
    EXPECT_TRUE(page->searchField()->text().isEmpty());
    EXPECT_GE(cards().size(), 15);
}

TEST_F(FaqPagesTest, AMissingFileShowsTheErrorViewAndRetryLoadsIt) {
    QTemporaryDir assets;
    sl.registerLazySingleton<FaqLocalDataSource>([folder = assets.path()] {
        return std::shared_ptr<FaqLocalDataSource>(std::make_shared<FaqLocalDataSourceImpl>(
            sl.get<boxstore::Box>(QString::fromLatin1(BoxNames::kFaqVotesBox)), folder + QLatin1Char('/')));
    });
    ASSERT_NE(open("en"), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return currentView()->objectName() == QStringLiteral("faqErrorView"); }));
    EXPECT_TRUE(currentView()->isVisible());
    QFile file(assets.path() + QStringLiteral("/en.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"([{"id":"x","question":"Back again?","answer":"Yes."}])");
    file.close();
    QTest::mouseClick(find<QPushButton>(QStringLiteral("faqRetryButton")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cards().size() == 1; }));
    EXPECT_EQ(cards().first()->findChild<QLabel*>(QStringLiteral("faqCategoryChip"))->text(),
              QStringLiteral("General"));
}

TEST_F(FaqPagesTest, DetailCopiesAndKeepsTheVote) {
    ASSERT_NE(open("en"), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cards().isEmpty(); }));
    const FaqItem first = cards().first()->item();
    QTest::mouseClick(cards().first(), Qt::LeftButton);
    ASSERT_TRUE(waitForLocation("/faq/detail"));
    auto* detail = find<FaqDetailPage>(QStringLiteral("faqDetailPage"));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(text("faqDetailCategoryText"), first.category.toUpper());
    EXPECT_EQ(text("faqDetailQuestion"), first.question);

    QTest::mouseClick(detail->findChild<QPushButton*>(QStringLiteral("faqCopyButton")), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), first.question + QStringLiteral("\n\n") + first.answer);

    EXPECT_EQ(detail->shownVote(), std::nullopt);
    QTest::mouseClick(detail->findChild<QPushButton*>(QStringLiteral("faqVoteYes")), Qt::LeftButton);
    EXPECT_EQ(text("faqVoteThanks"), QStringLiteral("Thank you! Marked as helpful."));

    AppRouter::router().back();
    ASSERT_TRUE(waitForLocation("/faq"));
    QTest::mouseClick(cards().first(), Qt::LeftButton);
    ASSERT_TRUE(waitForLocation("/faq/detail"));
    detail = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (auto* page : window->findChildren<FaqDetailPage*>()) {
            if (page->isVisible()) {
                detail = page;
            }
        }
        return detail != nullptr;
    }));
    EXPECT_EQ(detail->shownVote(), true);
    QTest::mouseClick(detail->findChild<QPushButton*>(QStringLiteral("faqVoteChange")), Qt::LeftButton);
    EXPECT_EQ(detail->findChild<QLabel*>(QStringLiteral("faqVoteThanks"))->text(),
              QStringLiteral("Thank you for your feedback."));
    EXPECT_EQ(sl.get<boxstore::Box>(QString::fromLatin1(BoxNames::kFaqVotesBox))->get(first.id.toStdString()),
              boxstore::Value(false));
}

}  // namespace
