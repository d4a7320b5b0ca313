#pragma once

#include <QPointer>

#include <memory>
#include <optional>

#include "core/navigation/route_page.h"
#include "core/reader/reader_target.h"
#include "core/bloc/subscription.h"
#include "features/reader/frame/reader_search.h"
#include "features/reader/presentation/cubit/pdf_reader_state.h"

class FloatingActionButton;
class PdfDocument;
class PdfNotesController;
class PdfPageBar;
class PdfReaderCubit;
class PdfReaderSearch;
class PdfReadAloudController;
class PdfRenderService;
class PdfTextStore;
class PdfViewer;
class QLineEdit;
class ReaderAppBarActions;
class ReaderFrame;

// One PDF, a file or a web address, as a continuous column of pages with the last page read,
// password prompts, a page bar, go to page and search. The app bar, the load states, search
// field and leaving are the shared reader frame's; the page plugs in the viewer and its search.
class PdfReaderPage : public RoutePage, private ReaderSearch {
    Q_OBJECT
public:
    explicit PdfReaderPage(const ReaderTarget& target, QWidget* parent = nullptr);
    ~PdfReaderPage() override;

    // Closes the search first; otherwise leaves the reader (an external session ends the program).
    bool handleBack() override;

    const DocumentEntity& document() const { return m_document; }
    PdfReaderCubit& cubit() const { return *m_cubit; }
    PdfViewer* viewer() const { return m_viewer; }
    PdfReaderSearch* search() const { return m_search.get(); }
    PdfPageBar* pageBar() const { return m_pageBar; }
    ReaderFrame* frame() const { return m_frame; }
    ReaderAppBarActions* actions() const;
    // The selection and note tools (none until the document is open).
    PdfNotesController* notes() const { return m_notes.get(); }
    FloatingActionButton* notesButton() const { return m_notesButton; }
    QLineEdit* searchField() const;
    // The text of the error block ("" when it is not shown).
    QString errorDetail() const;
    bool hasLoadError() const { return m_loadError; }
    // The opened document (none until the engine opened it).
    const std::shared_ptr<PdfDocument>& pdf() const { return m_pdf; }

    // Leaves the reader without closing the search (Go Back, a cancelled password).
    void leave();
    void openGoToPageDialog();

protected:
    void retranslate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFrame();
    void buildBody();
    void buildBottomBars();
    void addShortcuts();
    void startLoading();
    // Shows the opened document; a render service already at work on it (PdfWarmStart) is used
    // as it is.
    void onLoaded(std::shared_ptr<PdfDocument> pdf,
                  std::shared_ptr<PdfRenderService> renderService = nullptr);
    void onLoadFailed(const QString& detail);
    void onProgress(qint64 received, std::optional<qint64> total);
    void onViewerReady();
    void focusViewer();
    void onViewerChanged();
    void render(const PdfReaderState& state);
    void renderBody();
    void carryOutNavigation(const PdfReaderReady& ready);

    // The search the frame drives.
    void openSearch() override;
    void searchTextChanged(const QString& text) override;
    void nextMatch() override;
    void previousMatch() override;
    void clearSearch() override;
    void closeSearch() override;

    DocumentEntity m_document;
    bool m_isExternal = false;
    std::optional<int> m_initialPage;
    std::optional<NoteEntity> m_initialNote;
    std::optional<ReaderSearchRequest> m_initialSearch;  // run once the viewer is ready

    std::shared_ptr<PdfReaderCubit> m_cubit;
    Subscription m_subscription;

    ReaderFrame* m_frame = nullptr;
    PdfViewer* m_viewer = nullptr;
    PdfPageBar* m_pageBar = nullptr;
    PdfReadAloudController* m_readAloud = nullptr;
    FloatingActionButton* m_notesButton = nullptr;

    std::shared_ptr<PdfDocument> m_pdf;
    std::shared_ptr<PdfRenderService> m_renderService;
    std::shared_ptr<PdfTextStore> m_texts;
    std::unique_ptr<PdfReaderSearch> m_search;
    std::unique_ptr<PdfNotesController> m_notes;
    std::optional<qint64> m_received;
    std::optional<qint64> m_total;
    QString m_loadErrorDetail;
    int m_lastNavigationRequest = 0;
    bool m_loadError = false;
};
