#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>

// For the start-up benchmark: once the window's first frame is painted, "shown"
// goes to stdout and the window closes the normal way. Header-only, so the bare
// window the benchmark compares with reports the same moment the same way.
class FirstFrameProbe final : public QObject
{
public:
    explicit FirstFrameProbe(QWidget *window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, watched, [window = static_cast<QWidget *>(watched)] {
                std::printf("shown\n");
                std::fflush(stdout);
                window->close();
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};
