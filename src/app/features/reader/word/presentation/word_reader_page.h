#pragma once

#include <memory>

#include "core/bloc/subscription.h"
#include "core/navigation/route_page.h"
#include "core/reader/reader_target.h"
#include "features/reader/frame/reader_search.h"
#include "features/reader/word/presentation/word_reader_bloc.h"

class DocxSearchController;
class DocxView;
class QLineEdit;
class ReaderAppBarActions;
class ReaderFrame;

// One Word document, a file or a web address, in the shared reader frame: its pages in the
// renderer, search with a match counter, pin, bookmark and share; a .doc gets the unsupported
// screen. The page sends the load request as it starts and closes its state holder when it goes.
class WordReaderPage : public RoutePage, private ReaderSearch {
    Q_OBJECT
public:
    // `resolver` downloads web documents (none: they fail with the reader's message).
    explicit WordReaderPage(const ReaderTarget& target, WordReaderBloc::Resolver resolver = {},
                            QWidget* parent = nullptr);
    ~WordReaderPage() override;

    bool handleBack() override;

    WordReaderBloc& bloc() const { return *m_bloc; }
    const DocumentEntity& document() const { return m_document; }
    ReaderFrame* frame() const { return m_frame; }
    ReaderAppBarActions* actions() const;
    QLineEdit* searchField() const;
    DocxSearchController& searchController() const { return *m_search; }
    // The renderer, once the state holder has a file to show.
    DocxView* view() const { return m_view; }

protected:
    void retranslate() override;

private:
    void requestLoad();
    void render(const WordReaderState& state);
    void renderBody(const WordReaderState& state);
    void onDocxSearchChanged();
    void runInitialSearch();
    // Makes the first match in `block` current; whether there is one.
    bool goToMatchIn(int block);

    void openSearch() override;
    void searchTextChanged(const QString& text) override;
    void nextMatch() override;
    void previousMatch() override;
    void clearSearch() override;
    void closeSearch() override;

    DocumentEntity m_document;
    std::optional<QString> m_url;
    bool m_isExternal = false;
    std::unique_ptr<DocxSearchController> m_search;
    Subscription m_searchSubscription;
    std::unique_ptr<WordReaderBloc> m_bloc;
    Subscription m_subscription;
    ReaderFrame* m_frame = nullptr;
    DocxView* m_view = nullptr;
    QString m_viewFile;
    std::optional<ReaderSearchRequest> m_initialSearch;  // run once the pages are shown
    // The paragraph whose match the initial search opens at, while it is not laid out yet.
    std::optional<int> m_pendingMatchBlock;
};
