#include "features/reader/notes_capture/note_highlighter.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <algorithm>
#include <exception>

#include "core/documents/paged_document.h"
#include "features/reader/pdf/viewer/pdf_viewer.h"

namespace {

constexpr int kFirstWords = 5;
constexpr int kFewerWords = 3;
constexpr qreal kGrow = 1.5;
constexpr qreal kRadius = 2;
constexpr qreal kOutlineWidth = 2;

QColor withAlpha(QRgb rgb, qreal opacity) {
    QColor color = QColor::fromRgb(rgb);
    color.setAlphaF(opacity);
    return color;
}

}  // namespace

QList<NoteHighlighter::Range> NoteHighlighter::matchRanges(const QString& pageText,
                                                           const QString& noteContent) {
    QList<Range> ranges;
    const QString content = noteContent.trimmed();
    if (content.isEmpty()) {
        return ranges;
    }
    static const QRegularExpression kWhiteSpace(QStringLiteral("\\s+"),
                                                QRegularExpression::UseUnicodePropertiesOption);
    const QStringList words = content.split(kWhiteSpace, Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        return ranges;
    }
    const int length = static_cast<int>(pageText.size());
    const auto add = [&](qsizetype from, qsizetype to) {
        const int start = static_cast<int>(std::clamp<qsizetype>(from, 0, length));
        const int end = static_cast<int>(std::clamp<qsizetype>(to, 0, length));
        if (start < end && length > 0) {
            ranges.append({start, end});
            return true;
        }
        return false;
    };
    // The words in order with any white space between them, wherever they occur.
    const auto matchPhrase = [&](const QStringList& phrase) {
        if (phrase.isEmpty() || !ranges.isEmpty()) {
            return;
        }
        QStringList escaped;
        for (const QString& word : phrase) {
            escaped.append(QRegularExpression::escape(word));
        }
        const QRegularExpression pattern(escaped.join(QStringLiteral("\\s+")),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::UseUnicodePropertiesOption);
        auto matches = pattern.globalMatch(pageText);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            add(match.capturedStart(), match.capturedEnd());
        }
    };
    matchPhrase(words);
    if (ranges.isEmpty() && words.size() > kFirstWords) {
        matchPhrase(words.first(kFirstWords));
    }
    if (ranges.isEmpty() && words.size() > kFewerWords) {
        matchPhrase(words.first(kFewerWords));
    }
    if (ranges.isEmpty()) {
        // Where the first word starts, as long as the whole note.
        const QString text = pageText.toLower();
        const QString first = words.first().toLower();
        for (qsizetype at = text.indexOf(first); at >= 0;
             at = text.indexOf(first, at + first.size())) {
            if (add(at, at + content.size())) {
                break;
            }
        }
    }
    return ranges;
}

NoteHighlighter::NoteHighlighter(std::shared_ptr<PagedDocument> document, QObject* parent)
    : QObject(parent), m_document(std::move(document)), m_group(m_document->jobs().newGroup()) {}

NoteHighlighter::~NoteHighlighter() {
    // A lookup running now finishes; its result finds no highlighter.
    m_document->jobs().cancel(m_group);
}

void NoteHighlighter::setActiveNote(std::optional<NoteEntity> note) {
    m_activeNote = std::move(note);
    clearCache();
}

void NoteHighlighter::clearCache() {
    ++m_generation;
    m_document->jobs().cancel(m_group);
    m_cache.clear();
    m_computing.clear();
}

std::optional<QList<QRectF>> NoteHighlighter::rects(int pageIndex) {
    const auto it = m_cache.constFind(pageIndex);
    if (it != m_cache.constEnd()) {
        return *it;
    }
    if (!m_activeNote) {
        m_cache.insert(pageIndex, {});
        return QList<QRectF>();
    }
    if (m_computing.contains(pageIndex)) {
        return std::nullopt;
    }
    // A note of another page has nothing here.
    if (m_activeNote->pageNumber >= 1 && m_activeNote->pageNumber != pageIndex + 1) {
        m_cache.insert(pageIndex, {});
        return QList<QRectF>();
    }
    start(pageIndex);
    return std::nullopt;
}

void NoteHighlighter::start(int pageIndex) {
    m_computing.insert(pageIndex);
    m_document->jobs().post(
        DocumentJobPriority::onScreenBounds, m_group,
        [this, guard = QPointer(this), generation = m_generation, pageIndex,
         content = m_activeNote->content, document = m_document.get()] {
            const Lookup lookup = lookUp(*document, pageIndex, content);
            DocumentJobQueue::deliver(guard, [this, generation, pageIndex, lookup] {
                receive(generation, pageIndex, lookup);
            });
        });
}

NoteHighlighter::Lookup NoteHighlighter::lookUp(const PagedDocument& document, int pageIndex,
                                                const QString& content) {
    Lookup lookup;
    try {
        const QString text = document.pageText(pageIndex);
        lookup.hasCharacters = !text.isEmpty();
        for (const Range& range : matchRanges(text, content)) {
            QRectF bounding;
            for (const QRectF& rect :
                 document.textBounds(pageIndex, range.start, range.end - range.start)) {
                bounding = bounding.isNull() ? rect : bounding.united(rect);
            }
            if (!bounding.isNull()) {
                lookup.rects.append(bounding);
            }
        }
    } catch (const std::exception&) {
        lookup = Lookup{};
        lookup.failed = true;
    }
    return lookup;
}

void NoteHighlighter::receive(quint64 generation, int pageIndex, const Lookup& lookup) {
    if (generation != m_generation) {
        return;  // the note or the cache changed meanwhile
    }
    m_computing.remove(pageIndex);
    if (lookup.failed || lookup.hasCharacters || !lookup.rects.isEmpty()) {
        m_cache.insert(pageIndex, lookup.rects);
        Q_EMIT pageReady(pageIndex);
    }
    // A page without characters is tried again when it is next drawn. Nothing changes on it, so
    // it is not redrawn now: that would look it up again at once, and again, without end.
}

void NoteHighlighter::paint(QPainter& painter, const PdfViewer& viewer, int pageIndex) {
    if (!m_activeNote) {
        return;
    }
    const std::optional<QList<QRectF>> pageRects = rects(pageIndex);
    if (!pageRects || pageRects->isEmpty()) {
        return;
    }
    static const QColor kFill = withAlpha(0xFFD54F, 0.5);
    static const QColor kOutline = withAlpha(0xFFB300, 0.85);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kOutline, kOutlineWidth));
    for (const QRectF& rect : *pageRects) {
        QPainterPath path;
        path.addRoundedRect(
            viewer.mapFromPage(pageIndex, rect).adjusted(-kGrow, -kGrow, kGrow, kGrow), kRadius,
            kRadius);
        painter.fillPath(path, kFill);
        painter.drawPath(path);
    }
    painter.restore();
}
