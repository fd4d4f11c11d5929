#include "TmainForm.h"
#include "core/SingleInstance.h"
#include "ui/MessageBoxDialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_terminateFds[2] = {-1, -1};

void onTerminate(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_terminateFds[0], &byte, 1);
}

// SIGTERM (a session ending, a service manager, a test) closes the window the
// normal way, so everything is written as on any other exit. The handler only
// wakes the event loop; the close itself runs there. Installed before anything
// else, so a signal during start-up waits for the loop instead of killing the process.
void catchTerminate()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_terminateFds) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

void closeOnTerminate(QApplication &app, QWidget &window)
{
    if (g_terminateFds[1] < 0)
        return;
    auto *notifier = new QSocketNotifier(g_terminateFds[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(g_terminateFds[1], &byte, 1);
        window.close();
    });
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    catchTerminate();
    QApplication::setApplicationName(QStringLiteral("Morvane"));
    QApplication::setApplicationVersion(QStringLiteral(MORVANE_VERSION));
    QLocale::setDefault(QLocale::system());

    const QStringList args = QApplication::arguments();
    const QString noteFile = args.size() > 1 ? QFileInfo(args[1]).absoluteFilePath() : QString();

    SingleInstance instance(SingleInstance::nameForExecutable(QApplication::applicationFilePath()));
    // A second start hands its file over and ends before it reads any data. When the
    // first copy does not answer, this one runs on its own rather than not at all.
    if (!instance.listen() && instance.sendToFirst(noteFile))
        return 0;

    MessageBoxDialogs dialogs;
    Dialogs::setInstance(&dialogs);

    TmainForm window(QCoreApplication::applicationDirPath());
    closeOnTerminate(app, window);
    QObject::connect(&instance, &SingleInstance::activateRequested, &window, &TmainForm::bringToFront);
    QObject::connect(&instance, &SingleInstance::openRequested, &window, &TmainForm::noteFileRequested);
    window.setPendingNoteFile(noteFile);
    window.show();
    const int code = app.exec();
    Dialogs::setInstance(nullptr);
    return code;
}
