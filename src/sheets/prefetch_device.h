#pragma once

#include <QIODevice>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace sheets {

// Reads a sequential device ahead on a thread of its own, a few blocks at a time, so that
// inflating a part of the package overlaps with parsing it on the caller's thread.
// The source is used by that thread alone from construction until this device is destroyed;
// only then may the caller touch the source (or its package) again. A read error of the source
// makes reads of this device fail once the blocks read before it are used up.
class PrefetchDevice : public QIODevice {
public:
    explicit PrefetchDevice(QIODevice* source, qint64 blockSize = 256 * 1024, int blocks = 4);
    ~PrefetchDevice() override;
    PrefetchDevice(const PrefetchDevice&) = delete;
    PrefetchDevice& operator=(const PrefetchDevice&) = delete;

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    void run();

    QIODevice* m_source;
    const qint64 m_blockSize;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::vector<char>> m_full;  // read, in order
    std::vector<std::vector<char>> m_free;
    bool m_done = false;  // the source ended or failed
    bool m_failed = false;
    bool m_stop = false;  // no more reads wanted
    QString m_error;
    // The block being read by the caller.
    std::vector<char> m_current;
    std::size_t m_currentPos = 0;
    std::thread m_thread;
};

}  // namespace sheets
