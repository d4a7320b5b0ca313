#include "sheets/prefetch_device.h"

#include <cstring>

namespace sheets {

PrefetchDevice::PrefetchDevice(QIODevice* source, qint64 blockSize, int blocks)
    : m_source(source), m_blockSize(blockSize) {
    m_free.resize(std::size_t(std::max(blocks, 1)));
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    m_thread = std::thread([this] { run(); });
}

PrefetchDevice::~PrefetchDevice() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void PrefetchDevice::run() {
    for (;;) {
        std::vector<char> block;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stop || !m_free.empty(); });
            if (m_stop) return;
            block = std::move(m_free.back());
            m_free.pop_back();
        }
        block.resize(std::size_t(m_blockSize));
        const qint64 n = m_source->read(block.data(), m_blockSize);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (n <= 0) {
                m_done = true;
                if (n < 0) {
                    m_failed = true;
                    m_error = m_source->errorString();
                }
            } else {
                block.resize(std::size_t(n));
                m_full.push_back(std::move(block));
            }
        }
        m_changed.notify_all();
        if (n <= 0) return;
    }
}

qint64 PrefetchDevice::readData(char* data, qint64 maxSize) {
    if (m_currentPos == m_current.size()) {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_current.capacity() > 0) {
            m_free.push_back(std::move(m_current));
            m_current = {};
            m_currentPos = 0;
            m_changed.notify_all();
        }
        m_changed.wait(lock, [this] { return m_done || !m_full.empty(); });
        if (m_full.empty()) {
            if (m_failed) {
                setErrorString(m_error);
                return -1;
            }
            return 0;
        }
        m_current = std::move(m_full.front());
        m_full.pop_front();
        m_currentPos = 0;
    }
    const std::size_t n = std::min(std::size_t(maxSize), m_current.size() - m_currentPos);
    std::memcpy(data, m_current.data() + m_currentPos, n);
    m_currentPos += n;
    return qint64(n);
}

}  // namespace sheets
