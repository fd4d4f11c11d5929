// The yardstick of the start-up benchmark: a Qt program that only opens an empty
// window, reporting its first frame as the real program does.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class FirstFrame final : public QObject
{
public:
    using QObject::QObject;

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

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 600);
    FirstFrame probe;
    window.installEventFilter(&probe);
    window.show();
    return app.exec();
}
