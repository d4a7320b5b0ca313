#include "features/reader/selection/pdf_text_selection.h"

#include <QApplication>
#include <QClipboard>
#include <QFuture>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPromise>

#include <atomic>

#include <qcoro/qcorofuture.h>

#include "core/theme/app_theme.h"
#include "core/documents/paged_document.h"
#include "features/reader/pdf/viewer/pdf_viewer.h"

namespace {

constexpr double kSelectionOpacity = 0.4;

QString withNewlines(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Every page's text, a page per job of the document's queue. Once `stopped` is set the read ends
// early with an empty text, and so it does when its jobs are dropped: the future always gets a
// result, so whoever awaits it is answered.
class DocumentTextRead {
public:
    DocumentTextRead(const PagedDocument* document, std::shared_ptr<const std::atomic_bool> stopped)
        : m_document(document), m_stopped(std::move(stopped)) {
        m_promise.start();
    }
    ~DocumentTextRead() {
        if (!m_finished) {
            m_promise.addResult(QString());
            m_promise.finish();
        }
    }
    QFuture<QString> future() { return m_promise.future(); }

    static void post(const std::shared_ptr<DocumentTextRead>& read) {
        read->m_document->jobs().post(DocumentJobPriority::selection, 0,
                                      [read] { read->step(read); });
    }

private:
    void step(const std::shared_ptr<DocumentTextRead>& self) {
        if (!*m_stopped && m_pages.size() < m_document->pageCount()) {
            m_pages.append(withNewlines(m_document->pageText(int(m_pages.size()))));
        }
        if (!*m_stopped && m_pages.size() < m_document->pageCount()) {
            post(self);
            return;
        }
        if (!*m_stopped && !m_document->pageCountFinal()) {
            // Pages are still being laid out: wait behind that work for the rest.
            m_document->jobs().post(DocumentJobPriority::background, 0, [self] { self->step(self); });
            return;
        }
        m_finished = true;
        m_promise.addResult(*m_stopped ? QString() : m_pages.join(u'\n'));
        m_promise.finish();
    }

    const PagedDocument* m_document;  // alive while its queue runs jobs
    std::shared_ptr<const std::atomic_bool> m_stopped;
    QPromise<QString> m_promise;
    QStringList m_pages;
    bool m_finished = false;
};

QFuture<QString> documentText(const PagedDocument& document,
                              std::shared_ptr<const std::atomic_bool> stopped) {
    auto read = std::make_shared<DocumentTextRead>(&document, std::move(stopped));
    QFuture<QString> future = read->future();
    DocumentTextRead::post(read);
    return future;
}

}  // namespace

PdfTextSelection::PdfTextSelection(PdfViewer* viewer, std::shared_ptr<PagedDocument> document,
                                   QObject* parent)
    : QObject(parent),
      m_viewer(viewer),
      m_document(std::move(document)),
      m_layouts(std::make_unique<PdfTextLayoutCache>(m_document)),
      m_group(m_document->jobs().newGroup()) {
    m_viewer->setMouseInteraction([this](QMouseEvent* event, int pageIndex, QPointF pagePoint) {
        return handleMouse(event, pageIndex, pagePoint);
    });
    m_viewer->installEventFilter(this);
    connect(m_viewer, &PdfViewer::contextMenuRequested, this,
            [this](QPoint globalPos) { Q_EMIT contextMenuRequested(globalPos); });
    connect(m_layouts.get(), &PdfTextLayoutCache::loaded, this, [this] {
        if (m_allSelected)
            repaint();
    });
}

PdfTextSelection::~PdfTextSelection() {
    // A resolve running now finishes; its result finds no selection.
    *m_stopped = true;
    m_document->jobs().cancel(m_group);
    if (m_viewer) {
        m_viewer->setMouseInteraction({});
        m_viewer->removeEventFilter(this);
        setTextCursor(false);
    }
}

bool PdfTextSelection::copyAllowed() const {
    return m_document->capabilities().copyAllowed;
}

QCoro::Task<QString> PdfTextSelection::selectedText() const {
    if (!m_allSelected) {
        QStringList texts;
        for (const PdfSelectionSpan& span : m_spans) {
            texts.append(withNewlines(span.text));
        }
        co_return texts.join(u'\n');
    }
    co_return co_await documentText(*m_document, m_stopped);
}

void PdfTextSelection::copy() {
    if (!copyAllowed() || !hasSelection()) {
        return;
    }
    QCoro::connect(selectedText(), this, [](const QString& text) {
        if (!text.isEmpty()) {
            QApplication::clipboard()->setText(text);
        }
    });
}

void PdfTextSelection::selectAll() {
    if (m_allSelected) {
        return;
    }
    reset();
    m_allSelected = true;
    repaint();
    Q_EMIT changed();
}

void PdfTextSelection::clear() {
    if (reset()) {
        Q_EMIT changed();
    }
}

bool PdfTextSelection::reset() {
    ++m_generation;
    m_pending.reset();
    m_menuAt.reset();
    const bool had = hasSelection();
    m_spans.clear();
    m_allSelected = false;
    if (had) {
        repaint();
    }
    return had;
}

void PdfTextSelection::repaint() const {
    if (m_viewer) {
        m_viewer->viewport()->update();
    }
}

void PdfTextSelection::paint(QPainter& painter, int pageIndex) const {
    if (!m_viewer || !hasSelection()) {
        return;
    }
    QColor fill = AppTheme::colors().primary;
    fill.setAlphaF(kSelectionOpacity);
    const auto draw = [&](const QList<QRectF>& rects) {
        for (const QRectF& rect : rects) {
            painter.fillRect(m_viewer->mapFromPage(pageIndex, rect), fill);
        }
    };
    if (m_allSelected) {
        if (const PdfTextLayoutCache::Layout layout = m_layouts->cached(pageIndex)) {
            draw(layout->runs);
        } else {
            m_layouts->request(pageIndex);  // loaded() repaints
        }
        return;
    }
    for (const PdfSelectionSpan& span : m_spans) {
        if (span.pageIndex == pageIndex) {
            draw(span.bounds);
        }
    }
}

bool PdfTextSelection::isOverText(int pageIndex, QPointF pagePoint) {
    if (pageIndex < 0) {
        return false;
    }
    const PdfTextLayoutCache::Layout layout = m_layouts->load(pageIndex);
    return PdfSelectionResolver::isOverText(layout->runs, pagePoint);
}

void PdfTextSelection::updateCursor(int pageIndex, QPointF pagePoint) {
    if (pageIndex < 0) {
        setTextCursor(false);
        return;
    }
    const PdfTextLayoutCache::Layout layout = m_layouts->cached(pageIndex);
    if (!layout) {
        m_layouts->request(pageIndex);  // known by the next move
        return;
    }
    setTextCursor(PdfSelectionResolver::isOverText(layout->runs, pagePoint));
}

void PdfTextSelection::setTextCursor(bool on) {
    if (!m_viewer) {
        return;
    }
    // The viewer sets its own cursor while panning; only ever undo ours.
    QWidget* viewport = m_viewer->viewport();
    const bool shown =
        viewport->testAttribute(Qt::WA_SetCursor) && viewport->cursor().shape() == Qt::IBeamCursor;
    if (on && !shown) {
        viewport->setCursor(Qt::IBeamCursor);
    } else if (!on && shown) {
        viewport->unsetCursor();
    }
}

bool PdfTextSelection::handleMouse(QMouseEvent* event, int pageIndex, QPointF pagePoint) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (event->button() != Qt::LeftButton) {
                return false;
            }
            if (!isOverText(pageIndex, pagePoint)) {
                clear();
                return false;  // pans
            }
            clear();
            m_pressed = true;
            m_dragging = false;
            m_pressPos = event->position().toPoint();
            m_drag = Request{};
            m_drag.anchor = {pageIndex, pagePoint};
            m_drag.focus = m_drag.anchor;
            m_viewer->setFocus(Qt::MouseFocusReason);
            return true;
        case QEvent::MouseMove: {
            if (!m_pressed) {
                if (event->buttons() == Qt::NoButton) {
                    updateCursor(pageIndex, pagePoint);
                }
                return false;
            }
            if (!m_dragging && (event->position().toPoint() - m_pressPos).manhattanLength() <
                                   QApplication::startDragDistance()) {
                return true;
            }
            m_dragging = true;
            const auto [page, point] = m_viewer->mapToNearestPage(event->position());
            m_drag.focus = {page, point};
            resolve(m_drag);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            if (!m_pressed || event->button() != Qt::LeftButton) {
                return false;
            }
            m_pressed = false;
            if (m_dragging) {
                m_dragging = false;
                const auto [page, point] = m_viewer->mapToNearestPage(event->position());
                m_drag.focus = {page, point};
                resolve(m_drag);
                m_menuAt = event->globalPosition().toPoint();
            }
            return true;
        }
        case QEvent::MouseButtonDblClick: {
            if (event->button() != Qt::LeftButton || !isOverText(pageIndex, pagePoint)) {
                return false;  // zooms
            }
            m_pressed = false;
            m_dragging = false;
            clear();
            Request word;
            word.kind = Request::Kind::word;
            word.anchor = {pageIndex, pagePoint};
            resolve(word);
            m_menuAt = event->globalPosition().toPoint();
            return true;
        }
        default:
            return false;
    }
}

void PdfTextSelection::resolve(const Request& request) {
    m_pending = std::make_pair(m_generation, request);
    if (!m_inFlight) {
        resolveNext();
    }
}

void PdfTextSelection::resolveNext() {
    if (!m_pending) {
        return;
    }
    const auto [generation, request] = *m_pending;
    m_pending.reset();
    m_inFlight = true;
    QHash<int, PdfTextLayoutCache::Layout> layouts;
    const int first = std::min(request.anchor.pageIndex, request.focus.pageIndex);
    const int last = std::max(request.anchor.pageIndex, request.focus.pageIndex);
    for (int page = std::max(0, first); page <= last; ++page) {
        if (PdfTextLayoutCache::Layout layout = m_layouts->cached(page)) {
            layouts.insert(page, std::move(layout));
        }
    }
    m_document->jobs().post(
        DocumentJobPriority::selection, m_group,
        [this, guard = QPointer(this), generation, request, layouts,
         document = m_document.get()] {
            const PdfSelectionResolver::Result result =
                PdfSelectionResolver::resolve(*document, request, layouts);
            DocumentJobQueue::deliver(guard,
                                      [this, generation, result] { receive(generation, result); });
        });
}

void PdfTextSelection::receive(quint64 generation, const PdfSelectionResolver::Result& result) {
    m_inFlight = false;
    for (auto it = result.loaded.begin(); it != result.loaded.end(); ++it) {
        m_layouts->insert(it.key(), it.value());
    }
    if (generation == m_generation) {
        if (result.anchorCaret && !m_drag.anchorCaret) {
            m_drag.anchorCaret = result.anchorCaret;
            if (m_pending && m_pending->first == generation &&
                m_pending->second.kind == Request::Kind::range) {
                m_pending->second.anchorCaret = result.anchorCaret;
            }
        }
        if (result.spans != m_spans) {
            m_spans = result.spans;
            repaint();
            Q_EMIT changed();
        }
    }
    if (m_pending) {
        resolveNext();
        return;
    }
    if (m_menuAt && generation == m_generation) {
        const QPoint at = *m_menuAt;
        m_menuAt.reset();
        if (hasSelection()) {
            Q_EMIT contextMenuRequested(at);
        }
    }
}

bool PdfTextSelection::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_viewer &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        if (handleKey(event)) {
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool PdfTextSelection::handleKey(QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool press = event->type() == QEvent::KeyPress;
    const bool escape = key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
    const bool selectAllKey = key->matches(QKeySequence::SelectAll);
    const bool copyKey = key->matches(QKeySequence::Copy);
    if (!(selectAllKey || (copyKey && hasSelection()) || (escape && hasSelection()))) {
        return false;
    }
    if (!press) {
        event->accept();  // the keys are ours while the viewer has the focus
        return true;
    }
    if (selectAllKey) {
        selectAll();
    } else if (copyKey) {
        copy();
    } else {
        clear();
    }
    return true;
}
