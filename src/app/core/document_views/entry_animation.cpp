#include "core/document_views/entry_animation.h"

#include <QEasingCurve>
#include <QElapsedTimer>
#include <QPointF>

#include <algorithm>

namespace {

qint64 monotonicMs() {
    static QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return timer.elapsed();
}

// The CSS/Material "ease-out" (cubic Bézier 0, 0, 0.58, 1).
QEasingCurve easeOutCurve() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.0, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return curve;
}

}  // namespace

EntryAnimation::EntryAnimation(Clock clock, QObject* parent)
    : QObject(parent), m_clock(clock ? std::move(clock) : Clock(&monotonicMs)) {
    m_timer.setInterval(kFrameIntervalMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &EntryAnimation::tick);
}

qreal EntryAnimation::progress(const QString& key, int row) {
    const qint64 now = m_clock();
    auto it = m_starts.constFind(key);
    if (it == m_starts.constEnd()) {
        const qint64 start = now + qint64(std::max(row, 0) % kWaveSize) * kStaggerMs;
        it = m_starts.insert(key, start);
        m_activeUntil = std::max(m_activeUntil, start + kDurationMs);
    }
    const qint64 elapsed = now - *it;
    if (elapsed >= kDurationMs) {
        return 1.0;
    }
    if (!m_timer.isActive()) {
        m_timer.start();
    }
    return elapsed <= 0 ? 0.0 : qreal(elapsed) / kDurationMs;
}

EntryAnimation::Frame EntryAnimation::frame(const QString& key, int row) {
    return frameAt(progress(key, row));
}

EntryAnimation::Frame EntryAnimation::frameAt(qreal progress) {
    static const QEasingCurve kOpacity = easeOutCurve();
    static const QEasingCurve kSlide(QEasingCurve::OutCubic);
    static const QEasingCurve kPop(QEasingCurve::OutBack);  // overshoots a little before settling
    const qreal t = std::clamp(progress, 0.0, 1.0);
    if (t >= 1.0) {
        return {};
    }
    Frame frame;
    frame.opacity = std::clamp(kOpacity.valueForProgress(t), 0.0, 1.0);
    frame.offsetFraction = kOffsetFraction * (1.0 - kSlide.valueForProgress(t));
    frame.scale = kStartScale + (1.0 - kStartScale) * kPop.valueForProgress(t);
    return frame;
}

void EntryAnimation::retainOnly(const QSet<QString>& keys) {
    for (auto it = m_starts.begin(); it != m_starts.end();) {
        it = keys.contains(it.key()) ? std::next(it) : m_starts.erase(it);
    }
    updateActiveUntil();
}

void EntryAnimation::clear() {
    m_starts.clear();
    m_activeUntil = 0;
    m_timer.stop();
}

void EntryAnimation::tick() {
    Q_EMIT frameRequested();
    if (m_clock() >= m_activeUntil) {
        m_timer.stop();
    }
}

void EntryAnimation::updateActiveUntil() {
    m_activeUntil = 0;
    for (const qint64 start : std::as_const(m_starts)) {
        m_activeUntil = std::max(m_activeUntil, start + kDurationMs);
    }
    if (m_clock() >= m_activeUntil) {
        m_timer.stop();
    }
}
