// The yardstick of the start-up benchmark: a Qt program that only opens an empty
// window, reporting its first frame as the real program does.
#include "shell/FirstFrameProbe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 600);
    new FirstFrameProbe(&window);
    window.show();
    return app.exec();
}
