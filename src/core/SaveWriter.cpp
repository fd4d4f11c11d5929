/*
 * Passes work from post() through a locked queue to run() on the writer thread, which moves each
 * finished piece's callback to a second queue. deliver() empties that one in the owner's thread,
 * called by a queued event or by waitForIdle().
 */
#include "core/SaveWriter.h"

#include <QMetaObject>

SaveWriter::SaveWriter()
    : m_thread([this] { run(); })
{
}

SaveWriter::~SaveWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        // Set under the lock, so the writer cannot miss it between testing its condition and going
        // to sleep.
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void SaveWriter::post(std::function<void()> work, std::function<void()> done)
{
    {
        const std::lock_guard lock(m_mutex);
        m_queue.emplace_back(std::move(work), std::move(done));
    }
    m_wake.notify_one();
}

void SaveWriter::waitForIdle()
{
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_queue.empty() && !m_working; });
    }
    deliver();
}

void SaveWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty())
            return; // stopping, and nothing left to write
        auto [work, done] = std::move(m_queue.front());
        m_queue.pop_front();
        m_working = true;
        // Unlocked while writing, so post() need not wait for the disk.
        lock.unlock();
        work();
        lock.lock();
        // Queued under the same lock that clears m_working, so a waiter that sees the writer idle
        // also finds this result.
        m_done.push_back(std::move(done));
        m_working = false;
        if (!m_stopping)
            QMetaObject::invokeMethod(&m_receiver, [this] { deliver(); }, Qt::QueuedConnection);
        if (m_queue.empty())
            m_idle.notify_all();
    }
}

void SaveWriter::deliver()
{
    // One at a time: what a piece's result does may wait for the writer again.
    for (;;) {
        std::function<void()> done;
        {
            const std::lock_guard lock(m_mutex);
            if (m_done.empty())
                return;
            done = std::move(m_done.front());
            m_done.pop_front();
        }
        done();
    }
}
