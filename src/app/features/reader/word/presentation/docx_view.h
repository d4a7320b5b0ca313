#pragma once

#include <QList>
#include <QRectF>
#include <QStackedWidget>

#include <memory>

#include "core/bloc/subscription.h"

class DocxSearchController;
class PdfRenderService;
class PdfTextSelection;
class PdfViewer;
class QLabel;
class WordDocument;

// The Word document renderer: given a local .docx file and a search controller, it reads the
// file and lays out its first page on the document's worker (a progress indicator meanwhile),
// then shows its pages in the shared zoomable viewer with text selection and copy; the other
// pages are added below as they are laid out, and the search goes on into them. An empty body shows "Empty
// document"; a file it cannot read shows an error icon, "Failed to load document" and the
// error's text. Matches of the controller are highlighted, the current one brought into view.
// Its texts are the same in every language. UI thread.
class DocxView : public QStackedWidget {
    Q_OBJECT
public:
    static constexpr const char* kEmptyDocument = "Empty document";
    static constexpr const char* kFailedToLoad = "Failed to load document";

    DocxView(const QString& file, DocxSearchController* search, QWidget* parent = nullptr);
    ~DocxView() override;

    enum class Shown { loading, empty, error, pages };
    Shown shown() const { return m_shown; }
    QString errorText() const;
    PdfViewer* viewer() const { return m_viewer; }
    const std::shared_ptr<WordDocument>& document() const { return m_document; }
    PdfTextSelection* selection() const { return m_selection.get(); }
    // The matches' rectangles by page, as highlighted.
    int highlightedCount() const { return m_highlights.size(); }

Q_SIGNALS:
    // The document was read (or failed); shown() tells which.
    void loaded();
    // Pages were laid out and added after the others.
    void pagesAdded();

private:
    struct Highlight {
        int page;
        QRectF rect;
        bool current;
    };
    void onOpened(std::shared_ptr<WordDocument> document, const QString& error);
    void onSearchChanged();
    void onPagesAdded(const QStringList& blocks);
    void paintPage(QPainter& painter, int pageIndex, const QRectF& rect, double scale);

    DocxSearchController* m_search;
    Subscription m_searchSubscription;
    Shown m_shown = Shown::loading;
    QLabel* m_emptyText = nullptr;
    QLabel* m_errorTitle = nullptr;
    QLabel* m_errorText = nullptr;
    QWidget* m_loading = nullptr;
    QWidget* m_empty = nullptr;
    QWidget* m_error = nullptr;
    PdfViewer* m_viewer = nullptr;
    std::shared_ptr<WordDocument> m_document;
    std::shared_ptr<PdfRenderService> m_renderService;
    std::unique_ptr<PdfTextSelection> m_selection;
    QList<Highlight> m_highlights;
    // The search's choice last brought into view (its current match may be on a page not laid
    // out yet: it is brought into view when it is).
    int m_shownChoice = -1;
};
