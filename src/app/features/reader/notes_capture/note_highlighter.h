#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QSet>

#include <memory>
#include <optional>

#include "core/documents/note_entity.h"

class PagedDocument;
class PdfViewer;
class QPainter;

// Marks the active note's text on its page. Each page's rectangles are looked up once, in a job
// of the document's queue (ahead of selection and search: the page is on screen), when the page
// is first drawn, and kept until the active note changes or
// the cache is emptied. UI thread API.
class NoteHighlighter : public QObject {
    Q_OBJECT
public:
    // A character range [start, end) of a page's text.
    struct Range {
        int start = 0;
        int end = 0;
        friend bool operator==(const Range&, const Range&) = default;
    };

    // Where a note's text lies in a page's text: every case-insensitive match of its words with
    // any white space between them; failing that, of its first five words, then of its first
    // three; failing that, the first place where its first word starts, taken as long as the
    // whole note. Empty for a blank note or no match.
    static QList<Range> matchRanges(const QString& pageText, const QString& noteContent);

    explicit NoteHighlighter(std::shared_ptr<PagedDocument> document, QObject* parent = nullptr);
    ~NoteHighlighter() override;

    const std::optional<NoteEntity>& activeNote() const { return m_activeNote; }
    // Makes `note` the one marked and empties the cache.
    void setActiveNote(std::optional<NoteEntity> note);
    void clearCache();

    // The page's rectangles in points; none while they are not known, in which case they are
    // looked up (pageReady follows).
    std::optional<QList<QRectF>> rects(int pageIndex);
    bool isComputing(int pageIndex) const { return m_computing.contains(pageIndex); }

    // Draws the page's highlights, mapped onto the page as the viewer draws it.
    void paint(QPainter& painter, const PdfViewer& viewer, int pageIndex);

Q_SIGNALS:
    // A page's rectangles are known: it needs drawing again.
    void pageReady(int pageIndex);

private:
    struct Lookup {
        QList<QRectF> rects;
        bool hasCharacters = false;
        bool failed = false;
    };
    static Lookup lookUp(const PagedDocument& document, int pageIndex, const QString& content);
    void start(int pageIndex);
    void receive(quint64 generation, int pageIndex, const Lookup& lookup);

    std::shared_ptr<PagedDocument> m_document;
    std::optional<NoteEntity> m_activeNote;
    QHash<int, QList<QRectF>> m_cache;
    QSet<int> m_computing;
    // Counts the times the cache was emptied; lookups started before are dropped.
    quint64 m_generation = 0;
    quint64 m_group = 0;
};
