#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <functional>

// The staggered entry of list rows and grid cells, as data the delegates paint from. An item is
// known by its key ("all_list_" + id and the like): the first time it is shown it gets a start
// time (now + (row mod 6) x 35 ms, so items come in waves of six) and then runs for 300 ms.
// Items keep their start when the list changes around them; forgetting a key drops its state, so
// an item that went away before its start does not start later on its own.
//
// UI thread only. While an item runs, a timer asks for repaints through `frameRequested`; it
// stops once every known item has finished.
class EntryAnimation : public QObject {
    Q_OBJECT

public:
    // Milliseconds on any steady scale; tests pass a clock they step by hand.
    using Clock = std::function<qint64()>;

    static constexpr int kDurationMs = 300;
    static constexpr int kStaggerMs = 35;
    static constexpr int kWaveSize = 6;
    static constexpr int kFrameIntervalMs = 16;
    // The slide starts this fraction of the item's height below its place.
    static constexpr qreal kOffsetFraction = 0.08;
    static constexpr qreal kStartScale = 0.8;

    // How to paint one item at this moment.
    struct Frame {
        qreal opacity = 1.0;
        qreal offsetFraction = 0.0;  // downward shift as a fraction of the item's height
        qreal scale = 1.0;
    };

    // A null clock uses a monotonic clock.
    explicit EntryAnimation(Clock clock = {}, QObject* parent = nullptr);

    // 0 before the item's start, 1 once it has finished. Registers the item as shown at `row`
    // if it is new.
    qreal progress(const QString& key, int row);
    Frame frame(const QString& key, int row);

    // The frame at a progress between 0 and 1.
    static Frame frameAt(qreal progress);

    bool isKnown(const QString& key) const { return m_starts.contains(key); }
    bool isEmpty() const { return m_starts.isEmpty(); }
    // Drops every item whose key is not in `keys` (the items of the new list).
    void retainOnly(const QSet<QString>& keys);
    void clear();
    // Whether repaints are being driven.
    bool isAnimating() const { return m_timer.isActive(); }

Q_SIGNALS:
    // Some item changed its frame; the view repaints.
    void frameRequested();

private:
    void tick();
    void updateActiveUntil();

    Clock m_clock;
    QHash<QString, qint64> m_starts;  // key -> start time
    qint64 m_activeUntil = 0;         // when the last known item finishes
    QTimer m_timer;
};
