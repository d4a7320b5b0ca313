#include "features/reader/presentation/pdf_reader_search.h"

#include <QPainter>
#include <QPainterPath>

#include "features/reader/pdf/engine/pdf_text_searcher.h"
#include "features/reader/pdf/viewer/pdf_viewer.h"
#include "features/reader/presentation/cubit/pdf_reader_cubit.h"

namespace {

// Highlight rectangles grow by 1.5 on every side and have corners of radius 2.
void drawHighlight(QPainter& painter, const QRectF& rect, const QColor& fill, const QColor& outline,
                   qreal outlineWidth) {
    QPainterPath path;
    path.addRoundedRect(rect.adjusted(-1.5, -1.5, 1.5, 1.5), 2, 2);
    painter.fillPath(path, fill);
    painter.setPen(QPen(outline, outlineWidth));
    painter.drawPath(path);
}

QColor withAlpha(QRgb rgb, double opacity) {
    QColor color = QColor::fromRgb(rgb);
    color.setAlphaF(opacity);
    return color;
}

}  // namespace

PdfReaderSearch::PdfReaderSearch(PdfReaderCubit& cubit, PdfViewer* viewer,
                                 std::shared_ptr<PdfTextSearcher> searcher, QObject* parent)
    : QObject(parent), m_cubit(cubit), m_viewer(viewer), m_searcher(std::move(searcher)) {
    connect(m_searcher.get(), &PdfTextSearcher::changed, this, &PdfReaderSearch::update);
    connect(m_searcher.get(), &PdfTextSearcher::matchBoundsReady, this, [this](int) {
        if (m_viewer) m_viewer->viewport()->update();
    });
    connect(m_searcher.get(), &PdfTextSearcher::matchBoundsFound, this,
            &PdfReaderSearch::scrollToMatch);
}

void PdfReaderSearch::search(const QString& text) {
    m_scrolledToFirstMatch = false;
    m_searcher->startSearch(text);
}

void PdfReaderSearch::reset() {
    m_scrolledToFirstMatch = false;
    m_searcher->reset();
    update();
}

void PdfReaderSearch::update() {
    const PdfReaderReady* ready = m_cubit.ready();
    if (ready == nullptr) {
        return;
    }
    const int count = static_cast<int>(m_searcher->matches().size());
    const bool hasMatches = count > 0;
    std::optional<int> index = m_searcher->currentIndex();
    if (!index && hasMatches) {
        index = 0;
    }
    if (ready->isSearching && hasMatches && !m_scrolledToFirstMatch) {
        std::optional<int> preferred;
        if (m_preferredPage >= 0) {
            preferred = m_searcher->firstMatchIndexOnPage(m_preferredPage);
        }
        // Matches come in page order: wait for the preferred page while the search runs.
        const bool waitForPage = m_preferredPage >= 0 && !preferred && m_searcher->isRunning() &&
                                 m_searcher->matches().constLast().pageIndex < m_preferredPage;
        if (!waitForPage) {
            m_scrolledToFirstMatch = true;
            m_preferredPage = -1;
            if (preferred && *preferred != index) {
                m_searcher->goToMatch(*preferred);
                index = preferred;
            }
            scrollToCurrentMatch();
        }
    }
    m_cubit.updateSearchMatches(index, hasMatches, count);
    if (m_viewer) {
        m_viewer->viewport()->update();
    }
}

void PdfReaderSearch::scrollToCurrentMatch() {
    const auto& matches = m_searcher->matches();
    const int index = m_searcher->currentIndex().value_or(0);
    if (m_viewer == nullptr || index < 0 || index >= matches.size()) {
        return;
    }
    // Where the match lies is worked out off this thread; scrollToMatch() follows.
    m_searcher->requestMatchBounds(index);
}

void PdfReaderSearch::scrollToMatch(int index, const QList<QRectF>& lines) {
    const auto& matches = m_searcher->matches();
    if (m_viewer == nullptr || index != m_searcher->currentIndex().value_or(0) ||
        index >= matches.size()) {
        return;  // the user moved on meanwhile
    }
    QRectF bounds;
    for (const QRectF& line : lines) {
        bounds = bounds.united(line);
    }
    if (bounds.isValid()) {
        m_viewer->goToRect(matches.at(index).pageIndex, bounds);
    } else {
        m_viewer->goToPage(matches.at(index).pageIndex + 1);
    }
}

void PdfReaderSearch::nextMatch() {
    const int count = static_cast<int>(m_searcher->matches().size());
    if (count == 0) {
        return;
    }
    const int index = (m_searcher->currentIndex().value_or(-1) + 1) % count;
    m_searcher->goToMatch(index);
    scrollToCurrentMatch();
    update();
}

void PdfReaderSearch::previousMatch() {
    const int count = static_cast<int>(m_searcher->matches().size());
    if (count == 0) {
        return;
    }
    const int index = (m_searcher->currentIndex().value_or(0) + count - 1) % count;
    m_searcher->goToMatch(index);
    scrollToCurrentMatch();
    update();
}

void PdfReaderSearch::paintMatches(QPainter& painter, int pageIndex, const QRectF&) const {
    if (m_viewer == nullptr) {
        return;
    }
    const std::optional<int> current = m_searcher->currentIndex();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (int index : m_searcher->matchIndicesOnPage(pageIndex)) {
        const auto bounds = m_searcher->cachedMatchBounds(index);
        if (!bounds) {
            continue;  // computed in the background; matchBoundsReady repaints
        }
        const bool isCurrent = current && *current == index;
        for (const QRectF& line : *bounds) {
            const QRectF rect = m_viewer->mapFromPage(pageIndex, line);
            if (isCurrent) {
                drawHighlight(painter, rect, withAlpha(0xFFB300, 0.75), QColor::fromRgb(0xE65100), 2);
            } else {
                drawHighlight(painter, rect, withAlpha(0xFFE082, 0.35), withAlpha(0xFFA000, 0.5), 1);
            }
        }
    }
    painter.restore();
}
