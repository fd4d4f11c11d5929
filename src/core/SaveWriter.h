#pragma once

#include <QObject>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

// The one thread that writes saved files: work runs there one piece at a time, in
// the order posted, so two writes never meet on a file. What to do once a piece
// is done runs back in the thread that made the writer, from its event loop or
// from waitForIdle().
class SaveWriter final
{
public:
    SaveWriter();
    // Lets the work already posted finish; its results are not delivered.
    ~SaveWriter();
    SaveWriter(const SaveWriter &) = delete;
    SaveWriter &operator=(const SaveWriter &) = delete;

    void post(std::function<void()> work, std::function<void()> done);
    // Blocks until every piece posted has run, then delivers what is done.
    void waitForIdle();

private:
    void run();
    void deliver();

    QObject m_receiver; // in the owner's thread: deliveries still queued die with it
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::pair<std::function<void()>, std::function<void()>>> m_queue;
    std::deque<std::function<void()>> m_done;
    bool m_working = false;
    bool m_stopping = false;
    std::thread m_thread; // last: starts after the members it uses
};
