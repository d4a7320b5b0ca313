#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "app/documents/document_test_support.h"
#include "app/storage/temp_box_store.h"
#include "features/faq/data/datasources/faq_local_data_source_impl.h"
#include "features/faq/data/repositories/faq_repository_impl.h"
#include "features/faq/presentation/bloc/faq_bloc.h"

namespace {

using document_tests::RecordingAnalytics;

class FaqDataTest : public ::testing::Test {
protected:
    // A data source over files written into a folder of the test's own.
    FaqLocalDataSourceImpl withFiles(const std::map<QString, QByteArray>& files) {
        for (const auto& [code, bytes] : files) {
            QFile file(folder.path() + QLatin1Char('/') + code + QStringLiteral(".json"));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        return FaqLocalDataSourceImpl(votes, folder.path() + QLatin1Char('/'));
    }

    TempBoxStore store;
    std::shared_ptr<boxstore::Box> votes = store.box(BoxNames::kFaqVotes);
    QTemporaryDir folder;
};

TEST_F(FaqDataTest, DeliveredFilesHoldTheSameQuestionsInEveryLanguage) {
    FaqLocalDataSourceImpl delivered(votes);
    const QList<FaqItemModel> english = delivered.getFaqs(QStringLiteral("en"));
    ASSERT_GE(english.size(), 15);
    for (const QString code : {"en", "hi", "es", "fr", "de"}) {
        const QList<FaqItemModel> items = delivered.getFaqs(code);
        ASSERT_EQ(items.size(), english.size()) << code.toStdString();
        QSet<QString> categories;
        for (qsizetype i = 0; i < items.size(); ++i) {
            // The same ids in the same order, so a vote holds whatever the language.
            EXPECT_EQ(items[i].id, english[i].id) << code.toStdString();
            EXPECT_FALSE(items[i].question.isEmpty());
            EXPECT_FALSE(items[i].answer.isEmpty());
            if (code != QStringLiteral("en")) {
                EXPECT_NE(items[i].question, english[i].question) << code.toStdString();
                EXPECT_NE(items[i].answer, english[i].answer) << code.toStdString();
            }
            categories.insert(items[i].category);
        }
        EXPECT_EQ(categories.size(), 5) << code.toStdString();
    }
}

TEST_F(FaqDataTest, ALanguageWithoutAFileReadsTheEnglishOne) {
    FaqLocalDataSourceImpl source = withFiles({{"en", R"([{"id":"a","question":"Q","answer":"A","category":"C"}])"},
                                               {"de", R"([{"id":"a","question":"F","answer":"A","category":"K"}])"}});
    EXPECT_EQ(source.getFaqs(QStringLiteral("de")).first().question, QStringLiteral("F"));
    for (const QString code : {"ja", "", "system", "EN"}) {
        EXPECT_EQ(source.getFaqs(code).first().question, QStringLiteral("Q")) << code.toStdString();
    }
}

TEST_F(FaqDataTest, MissingMembersGiveEmptyTextsAndTheGeneralCategory) {
    FaqLocalDataSourceImpl source =
        withFiles({{"en", R"([{"id":"a"},{"question":null,"answer":"x","category":null},{}])"}});
    const QList<FaqItemModel> items = source.getFaqs(QStringLiteral("en"));
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0], (FaqItemModel{{"a", "", "", "General"}}));
    EXPECT_EQ(items[1], (FaqItemModel{{"", "", "x", "General"}}));
    EXPECT_EQ(FaqItemModel::fromMap(items[0].toMap()), items[0]);
}

TEST_F(FaqDataTest, BadFilesFail) {
    const std::pair<const char*, QByteArray> cases[] = {
        {"malformed", "[{\"id\": "},
        {"not a list", R"({"id":"a"})"},
        {"element not an object", R"([{"id":"a"}, 3])"},
    };
    for (const auto& [name, bytes] : cases) {
        FaqLocalDataSourceImpl source = withFiles({{"en", bytes}});
        EXPECT_THROW(source.getFaqs(QStringLiteral("en")), std::runtime_error) << name;
    }
    QTemporaryDir empty;
    FaqLocalDataSourceImpl missing(votes, empty.path() + QLatin1Char('/'));
    EXPECT_THROW(missing.getFaqs(QStringLiteral("en")), std::runtime_error);
}

class FaqBlocTest : public FaqDataTest {
protected:
    FaqBloc blocOver(const QByteArray& english) {
        auto source = std::make_shared<FaqLocalDataSourceImpl>(withFiles({{"en", english}}));
        return FaqBloc(std::make_shared<GetFaqsUseCase>(std::make_shared<FaqRepositoryImpl>(source)),
                       analytics);
    }

    static QStringList shownIds(const FaqState& state) {
        QStringList ids;
        if (const auto* loaded = std::get_if<FaqLoadedState>(&state)) {
            for (const FaqItem& item : loaded->shownItems) {
                ids.append(item.id);
            }
        }
        return ids;
    }

    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

TEST_F(FaqBlocTest, SearchKeepsQuestionsWhoseQuestionAnswerOrCategoryContainsTheText) {
    FaqBloc bloc = blocOver(R"([
        {"id":"q1","question":"How do I zoom?","answer":"Use Ctrl+Plus.","category":"Reading"},
        {"id":"q2","question":"Where are my notes?","answer":"Under Settings, in a category.","category":"Notes"},
        {"id":"q3","question":"Is anything uploaded?","answer":"No.","category":"Privacy"}])");
    bloc.add(SearchFaqsEvent{QStringLiteral("zoom")});
    EXPECT_TRUE(std::holds_alternative<FaqInitialState>(bloc.state())) << "ignored before a load";
    bloc.add(LoadFaqsEvent{QStringLiteral("en")});
    ASSERT_EQ(shownIds(bloc.state()), (QStringList{"q1", "q2", "q3"}));
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].value(QStringLiteral("total_faqs")).toInt(), 3);

    const std::pair<const char*, QStringList> cases[] = {
        {"ZOOM", {"q1"}},
        {"  settings ", {"q2"}},          // only in an answer
        {"privacy", {"q3"}},              // only in a category
        {"o", {"q1", "q2", "q3"}},
        {"   ", {"q1", "q2", "q3"}},      // blanks only: everything again
        {"nothing like it", {}},
    };
    for (const auto& [query, expected] : cases) {
        bloc.add(SearchFaqsEvent{QString::fromLatin1(query)});
        EXPECT_EQ(shownIds(bloc.state()), expected) << query;
        const auto& loaded = std::get<FaqLoadedState>(bloc.state());
        EXPECT_EQ(loaded.allItems.size(), 3);
        EXPECT_EQ(loaded.searchQuery, QString(query).trimmed().isEmpty() ? QString() : QString::fromLatin1(query));
    }
}

TEST_F(FaqBlocTest, ABadFileEndsInTheErrorState) {
    FaqBloc bloc = blocOver("not json");
    bloc.add(LoadFaqsEvent{QStringLiteral("fr")});
    EXPECT_TRUE(std::holds_alternative<FaqErrorState>(bloc.state()));
    EXPECT_TRUE(analytics->events.empty());
}

}  // namespace
