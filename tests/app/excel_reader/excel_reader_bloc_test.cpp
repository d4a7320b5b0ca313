// The spreadsheet reader's state holder on small workbooks this project makes, with a fake web
// resolver standing in for the download service.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

#include "core/bloc/subscription.h"

#include "features/reader/excel/excel_reader_bloc.h"
#include "l10n/app_localizations.h"

namespace excel_reader_tests {
namespace {

QString fixturePath(const char* name) {
    return QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/sheets/") + QLatin1String(name);
}

QString copyAs(const QTemporaryDir& dir, const char* fixture, const QString& name) {
    const QString target = dir.filePath(name);
    QFile::remove(target);
    EXPECT_TRUE(QFile::copy(fixturePath(fixture), target));
    return target;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

bool settled(const ExcelReaderBloc& bloc) {
    return std::holds_alternative<ExcelReaderSuccess>(bloc.state()) ||
           std::holds_alternative<ExcelReaderFailure>(bloc.state());
}

void load(ExcelReaderBloc& bloc, const QString& source, bool isUrl = false) {
    bloc.add(ExcelReaderLoadRequested{source, isUrl, nullptr, std::nullopt});
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(bloc); }, 10000));
}

}  // namespace

TEST(ExcelReaderBloc, ChoosesCsvOrWorkbookByTheExtensionWhateverItsCase) {
    QTemporaryDir dir;
    const QString report = copyAs(dir, "styled.xlsx", QStringLiteral("Report.XLSX"));
    const QString list = writeFile(dir, QStringLiteral("list.CSV"), "a;b\n1;2\n");
    ExcelReaderBloc workbook;
    load(workbook, report);
    ASSERT_NE(workbook.success(), nullptr);
    EXPECT_FALSE(workbook.success()->isCsv);
    EXPECT_EQ(workbook.success()->sheetNames, QStringList({"Data", "Hidden", "Third"}));
    EXPECT_EQ(workbook.success()->document.extension, "xlsx");
    EXPECT_EQ(workbook.success()->document.name, "Report.XLSX");
    ExcelReaderBloc csv;
    load(csv, "  " + list + "  ");
    ASSERT_NE(csv.success(), nullptr);
    EXPECT_TRUE(csv.success()->isCsv);
    EXPECT_EQ(csv.success()->sheetNames, QStringList({"Sheet1"}));
    EXPECT_EQ(csv.success()->sheetAt(0)->text(1, 1), "2");
    EXPECT_EQ(csv.success()->document.extension, "csv");
}

TEST(ExcelReaderBloc, PublishesLoadingThenTheOutcome) {
    QTemporaryDir dir;
    ExcelReaderBloc bloc;
    std::vector<std::size_t> seen;
    Subscription subscription = bloc.listen([&](const ExcelReaderState& state) { seen.push_back(state.index()); });
    load(bloc, dir.filePath(QStringLiteral("missing.xlsx")));
    // A missing file goes straight to the failure.
    EXPECT_EQ(seen, (std::vector<std::size_t>{3}));
    const auto& missing = std::get<ExcelReaderFailure>(bloc.state());
    EXPECT_EQ(missing.message, "File not found");
    EXPECT_FALSE(missing.canRetry);

    seen.clear();
    load(bloc, writeFile(dir, QStringLiteral("page.xls"), "<html><body>not a sheet</body></html>"));
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 3}));
    const auto& unreadable = std::get<ExcelReaderFailure>(bloc.state());
    EXPECT_TRUE(unreadable.message.startsWith("Failed to read Excel document: ")) << unreadable.message.toStdString();
    EXPECT_FALSE(unreadable.canRetry);

    load(bloc, writeFile(dir, QStringLiteral("empty.csv"), ""));
    ASSERT_NE(bloc.success(), nullptr);
    EXPECT_EQ(bloc.success()->sheetAt(0)->rowCount(), 0);
}

TEST(ExcelReaderBloc, SearchesAllSheetsAndMovesAcrossThem) {
    ExcelReaderBloc bloc;
    load(bloc, fixturePath("styled.xlsx"));
    bloc.add(ExcelReaderSearchToggled{});
    bloc.add(ExcelReaderSearchQueryChanged{QStringLiteral(" ALPHA ")});
    const ExcelReaderSuccess* state = bloc.success();
    ASSERT_EQ(state->totalMatches(), 2);
    EXPECT_EQ(state->searchQuery, " ALPHA ");
    EXPECT_EQ(state->searchMatches[0], (ExcelSearchMatch{0, "Data", 1, 0, "Alpha"}));
    EXPECT_EQ(state->searchMatches[1], (ExcelSearchMatch{2, "Third", 2, 1, "Alpha again"}));
    EXPECT_EQ(state->currentSheetIndex, 0);

    bloc.add(ExcelReaderSearchNext{});
    EXPECT_EQ(bloc.success()->currentMatchIndex, 1);
    EXPECT_EQ(bloc.success()->currentSheetIndex, 2);
    // By hand to another tab: the current match stays.
    bloc.add(ExcelReaderSheetChanged{1});
    EXPECT_EQ(bloc.success()->currentSheetIndex, 1);
    EXPECT_EQ(bloc.success()->currentMatchIndex, 1);
    bloc.add(ExcelReaderSearchNext{});  // wraps to the first
    EXPECT_EQ(bloc.success()->currentMatchIndex, 0);
    EXPECT_EQ(bloc.success()->currentSheetIndex, 0);
    bloc.add(ExcelReaderSearchPrevious{});
    EXPECT_EQ(bloc.success()->currentMatchIndex, 1);
    bloc.add(ExcelReaderSheetChanged{3});  // out of range: nothing
    EXPECT_EQ(bloc.success()->currentSheetIndex, 2);

    bloc.add(ExcelReaderSearchQueryChanged{QStringLiteral(" 12 ")});
    ASSERT_EQ(bloc.success()->totalMatches(), 2);
    EXPECT_EQ(bloc.success()->searchMatches[0].cellText, "12.5%");
    EXPECT_EQ(bloc.success()->searchMatches[1].cellText, "secret 12");  // the hidden sheet
    EXPECT_EQ(bloc.success()->currentSheetIndex, 0);
    bloc.add(ExcelReaderSearchNext{});
    EXPECT_EQ(bloc.success()->currentSheetIndex, 1);
    bloc.add(ExcelReaderSearchQueryChanged{QStringLiteral("nothing like it")});
    EXPECT_EQ(bloc.success()->totalMatches(), 0);
    EXPECT_EQ(bloc.success()->currentSheetIndex, 1);
    EXPECT_FALSE(bloc.success()->currentMatch());
    bloc.add(ExcelReaderSearchNext{});
    EXPECT_EQ(bloc.success()->currentMatchIndex, 0);

    bloc.add(ExcelReaderSearchQueryChanged{QStringLiteral("beta")});
    bloc.add(ExcelReaderSearchCleared{});
    EXPECT_TRUE(bloc.success()->isSearching);
    EXPECT_EQ(bloc.success()->searchQuery, "");
    EXPECT_EQ(bloc.success()->totalMatches(), 0);
    bloc.add(ExcelReaderSearchQueryChanged{QStringLiteral("beta")});
    bloc.add(ExcelReaderSearchToggled{});
    EXPECT_FALSE(bloc.success()->isSearching);
    EXPECT_EQ(bloc.success()->totalMatches(), 0);
}

TEST(ExcelReaderBloc, DownloadsThroughTheResolverAndDeletesTheFileOnClose) {
    QTemporaryDir dir;
    const QString downloaded = writeFile(dir, QStringLiteral("download"), "x,y\n1,2\n");
    std::function<void(qint64, qint64)> progress;
    bool release = false;
    ExcelWebResolver resolver = [&](const QString&, const AppLocalizations&,
                                    std::function<void(qint64, qint64)> onProgress,
                                    QPointer<QObject>) -> QCoro::Task<ExcelWebResolution> {
        progress = onProgress;
        while (!release) co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        co_return ExcelWebResolution{true, downloaded, QStringLiteral("sheet"), QString(), std::nullopt, true};
    };
    ExcelReaderBloc bloc(resolver);
    bloc.add(ExcelReaderLoadRequested{QStringLiteral("https://example.com/x"), true, nullptr, std::nullopt});
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(progress); }, 3000));
    EXPECT_EQ(std::get<ExcelReaderLoading>(bloc.state()), (ExcelReaderLoading{true, 0, 0}));
    progress(30, 40);
    EXPECT_EQ(std::get<ExcelReaderLoading>(bloc.state()).progressPercent(), 75);
    progress(30, 0);
    EXPECT_EQ(std::get<ExcelReaderLoading>(bloc.state()).progressPercent(), 0);
    release = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(bloc); }, 5000));
    const ExcelReaderSuccess* state = bloc.success();
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->isCsv);  // as the resolver says, whatever the name
    EXPECT_TRUE(state->isFromUrl);
    EXPECT_EQ(state->originalUrl, "https://example.com/x");
    EXPECT_EQ(state->document.id, "https://example.com/x");
    EXPECT_EQ(state->document.extension, "csv");
    // A late progress report is dropped.
    bloc.add(ExcelReaderDownloadProgressUpdated{1, 2});
    EXPECT_NE(bloc.success(), nullptr);
    EXPECT_TRUE(QFile::exists(downloaded));
    bloc.close();
    EXPECT_FALSE(QFile::exists(downloaded));
}

TEST(ExcelReaderBloc, AFailedDownloadOffersRetry) {
    ExcelWebResolver resolver = [](const QString&, const AppLocalizations&,
                                   std::function<void(qint64, qint64)>, QPointer<QObject>) -> QCoro::Task<ExcelWebResolution> {
        co_return ExcelWebResolution{false, std::nullopt, QString(), QString(), QStringLiteral("network"), false};
    };
    ExcelReaderBloc bloc(resolver);
    load(bloc, QStringLiteral("https://example.com/x.xlsx"), true);
    const auto& failure = std::get<ExcelReaderFailure>(bloc.state());
    EXPECT_EQ(failure.message, "Failed to load Excel document.");
    EXPECT_TRUE(failure.canRetry);
    EXPECT_EQ(failure.reason, "network");
}

// Leaving the screen, or loading again, stops the running download; its late outcome changes nothing.
TEST(ExcelReaderBloc, ClosingOrReloadingStopsTheRunningDownload) {
    QList<QPointer<QObject>> contexts;
    int finished = 0;
    ExcelWebResolver resolver = [&](const QString&, const AppLocalizations&, std::function<void(qint64, qint64)>,
                                    QPointer<QObject> context) -> QCoro::Task<ExcelWebResolution> {
        contexts.append(context);
        while (context) co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        ++finished;
        co_return ExcelWebResolution{false, std::nullopt, QString(), QStringLiteral("cancelled"), std::nullopt, false};
    };
    ExcelReaderBloc bloc(resolver);
    bloc.add(ExcelReaderLoadRequested{QStringLiteral("https://example.com/a.xlsx"), true, nullptr, std::nullopt});
    ASSERT_EQ(contexts.size(), 1);
    ASSERT_FALSE(contexts[0].isNull());
    bloc.add(ExcelReaderLoadRequested{QStringLiteral("https://example.com/b.xlsx"), true, nullptr, std::nullopt});
    ASSERT_EQ(contexts.size(), 2);
    EXPECT_TRUE(contexts[0].isNull());
    EXPECT_FALSE(contexts[1].isNull());
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished == 1; }, 3000));
    EXPECT_TRUE(std::holds_alternative<ExcelReaderLoading>(bloc.state()));  // the first outcome is dropped

    bloc.close();
    EXPECT_TRUE(contexts[1].isNull());
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished == 2; }, 3000));
    EXPECT_TRUE(std::holds_alternative<ExcelReaderLoading>(bloc.state()));
}

}  // namespace excel_reader_tests
