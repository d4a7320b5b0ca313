#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>

#include <memory>

class PdfReaderCubit;
class PdfTextSearcher;
class PdfViewer;
class QPainter;

// Ties the text searcher to the reader's state and view: runs searches, reports matches to the
// state holder, scrolls to the first match of a search, steps through matches with wrap-around
// and draws the match highlights.
class PdfReaderSearch : public QObject {
    Q_OBJECT
public:
    PdfReaderSearch(PdfReaderCubit& cubit, PdfViewer* viewer, std::shared_ptr<PdfTextSearcher> searcher,
                    QObject* parent = nullptr);

    PdfTextSearcher& searcher() const { return *m_searcher; }
    // A new non-empty query.
    void search(const QString& text);
    // The next search's first match shown is the first on this page (0-based) when it has one,
    // else the first of the document.
    void preferPage(int pageIndex) { m_preferredPage = pageIndex; }
    // Forgets the query and the matches.
    void reset();
    void nextMatch();
    void previousMatch();
    // Draws this page's matches over the page (the current one stronger).
    void paintMatches(QPainter& painter, int pageIndex, const QRectF& drawnPageRect) const;

private:
    void update();
    void scrollToCurrentMatch();
    void scrollToMatch(int index, const QList<QRectF>& lines);

    PdfReaderCubit& m_cubit;
    QPointer<PdfViewer> m_viewer;
    std::shared_ptr<PdfTextSearcher> m_searcher;
    bool m_scrolledToFirstMatch = false;
    int m_preferredPage = -1;
};
