#pragma once

#include <QPointer>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "core/bloc/subscription.h"
#include "core/navigation/route_page.h"
#include "core/reader/reader_target.h"
#include "features/reader/frame/reader_search.h"

namespace sheets {
struct Workbook;
}

class ExcelGridView;
class ExcelReaderBloc;
class QLabel;
class QStackedWidget;
class QTabBar;
class ReaderFrame;
struct ExcelReaderInitial;
struct ExcelReaderLoading;
struct ExcelReaderSuccess;
struct ExcelReaderFailure;
using ExcelReaderState = std::variant<ExcelReaderInitial, ExcelReaderLoading, ExcelReaderSuccess, ExcelReaderFailure>;

// A workbook (.xlsx, .xls) or CSV file, from disk or the web, as zoomable grids: one tab per
// sheet, search across all sheets, pin, bookmark and share. The app bar, the load states, the
// search field and leaving are the shared reader frame's.
class ExcelReaderPage : public RoutePage, private ReaderSearch {
    Q_OBJECT
public:
    // `bloc`: none builds one (with the registry's when registered).
    explicit ExcelReaderPage(const ReaderTarget& target, std::shared_ptr<ExcelReaderBloc> bloc = nullptr,
                             QWidget* parent = nullptr);
    ~ExcelReaderPage() override;

    bool handleBack() override;

    ExcelReaderBloc& bloc() const { return *m_bloc; }
    ReaderFrame* frame() const { return m_frame; }
    QTabBar* tabs() const { return m_tabs; }
    // The grid of a sheet tab (the CSV grid at 0), or null while the tab was never shown.
    ExcelGridView* gridAt(int index) const;
    // The centred text shown instead of a grid ("" when a grid shows).
    QString emptyText() const;

protected:
    void retranslate() override;

private:
    void render(const ExcelReaderState& state);
    void renderBody();
    void showSuccess(const ExcelReaderSuccess& success);
    void ensureTabs(int count, int index);
    void showSheet(int index);
    void onTabChanged(int index);
    void updateMatches(const ExcelReaderSuccess& success);
    void requestLoad(bool retry);
    void carryOutInitialSearch(const ExcelReaderSuccess& success);

    void openSearch() override;
    void searchTextChanged(const QString& text) override;
    void nextMatch() override;
    void previousMatch() override;
    void clearSearch() override;
    void closeSearch() override;

    DocumentEntity m_document;
    std::optional<QString> m_url;
    bool m_isExternal = false;
    std::shared_ptr<ExcelReaderBloc> m_bloc;
    Subscription m_subscription;
    ReaderFrame* m_frame = nullptr;
    QWidget* m_content = nullptr;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_empty = nullptr;
    std::vector<QPointer<ExcelGridView>> m_grids;  // by sheet index, made when first shown
    std::shared_ptr<const sheets::Workbook> m_shownBook;
    bool m_updatingTabs = false;
    std::optional<ReaderSearchRequest> m_initialSearch;  // run once the workbook is shown
    std::optional<ReaderSearchRequest> m_initialCell;    // then its cell is made current
};
