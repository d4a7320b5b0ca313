#pragma once

#include <QImage>
#include <QStringList>
#include <QThread>

#include <condition_variable>
#include <functional>
#include <mutex>

#include "core/documents/paged_document.h"

namespace pdf_tests {

// A paged document of given page texts that records each engine call with the thread it ran
// on. A page's text can be held back until released, to catch work mid-job.
class FakePagedDocument : public PagedDocument {
public:
    struct Call {
        QString what;  // "render", "text", "bounds", "layout", "hit", "size"
        int page = -1;
        QThread* thread = nullptr;
    };

    explicit FakePagedDocument(QStringList texts, std::function<void()> onDestroyed = {})
        : m_texts(std::move(texts)), m_onDestroyed(std::move(onDestroyed)) {}
    ~FakePagedDocument() override {
        stopJobs();
        if (m_onDestroyed) {
            m_onDestroyed();
        }
    }

    int pageCount() const override { return static_cast<int>(m_texts.size()); }
    Capabilities capabilities() const override { return {}; }
    QList<QSizeF> knownPageSizes() const override {
        return QList<QSizeF>(pageCount(), QSizeF(600, 800));
    }
    QSizeF pageSize(int pageIndex) const override {
        record("size", pageIndex);
        return QSizeF(600, 800);
    }
    QImage render(int pageIndex, QSize pixelSize) const override {
        record("render", pageIndex);
        QImage image(pixelSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }
    QString pageText(int pageIndex) const override {
        record("text", pageIndex);
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [&] { return m_heldPage != pageIndex; });
        return m_texts.value(pageIndex);
    }
    QList<QRectF> textBounds(int pageIndex, int start, int length) const override {
        record("bounds", pageIndex);
        return {QRectF(start, 10 * pageIndex, length, 10)};
    }
    TextLayout textLayout(int pageIndex) const override {
        record("layout", pageIndex);
        return {m_texts.value(pageIndex), {QRectF(0, 0, 100, 10)}};
    }
    std::optional<CharacterHit> characterAt(int pageIndex, QPointF) const override {
        record("hit", pageIndex);
        return std::nullopt;
    }

    // pageText() of this page waits until releasePage().
    void holdPage(int pageIndex) {
        std::lock_guard lock(m_mutex);
        m_heldPage = pageIndex;
    }
    void releasePage() {
        {
            std::lock_guard lock(m_mutex);
            m_heldPage = -1;
        }
        m_wake.notify_all();
    }

    QList<Call> calls() const {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    // "render 1", "text 0", ... in call order.
    QStringList callNames() const {
        QStringList names;
        for (const Call& call : calls()) {
            names.append(call.what + QLatin1Char(' ') + QString::number(call.page));
        }
        return names;
    }

private:
    void record(const char* what, int page) const {
        std::lock_guard lock(m_mutex);
        m_calls.append({QString::fromLatin1(what), page, QThread::currentThread()});
    }

    QStringList m_texts;
    std::function<void()> m_onDestroyed;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_wake;
    mutable QList<Call> m_calls;
    int m_heldPage = -1;
};

}  // namespace pdf_tests
