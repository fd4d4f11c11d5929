#include "shell/TmainForm.h"
#include "shell/FirstFrameProbe.h"
#include "shell/ProcessHeap.h"
#include "core/DataFolders.h"
#include "core/SingleInstance.h"
#include "ui/widgets/MessageBoxDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_terminateFds[2] = {-1, -1};
QPointer<TmainForm> g_window;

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

// A dialog on screen is turned down first (as Escape would), one at a time, each
// from the loop that runs it; the window closes once none is left. Before the window
// exists only the dialogs go, so a start that was refused still ends.
bool g_terminateAsked = false;

void closeForTerminate(QWidget *previous = nullptr)
{
    g_terminateAsked = true;
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != previous) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        QTimer::singleShot(0, qApp, [guard = QPointer<QWidget>(modal)] { closeForTerminate(guard); });
        return;
    }
    if (modal) {
        // A window busy with its work (the backup at start) closes itself when done.
        QTimer::singleShot(100, qApp, [guard = QPointer<QWidget>(modal)] { closeForTerminate(guard); });
        return;
    }
    if (g_window)
        g_window->exitProgram(); // not to the tray: the session is ending
}

void listenForTerminate(QApplication &app)
{
    if (g_terminateFds[1] < 0)
        return;
    auto *notifier = new QSocketNotifier(g_terminateFds[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(g_terminateFds[1], &byte, 1);
        closeForTerminate();
    });
}

// How long a second start waits for a copy that holds the data folder to answer.
const int kStartingCopyWaitMs = 15000;

} // namespace

int main(int argc, char **argv)
{
    ProcessHeap::prepare();
    QApplication app(argc, argv);
    catchTerminate();
    QApplication::setApplicationName(QStringLiteral("Morvane"));
    QApplication::setApplicationVersion(QStringLiteral(MORVANE_VERSION));
    // The installed desktop entry's id: the desktop matches the window to its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quendry.Morvane"));
    QLocale::setDefault(QLocale::system());

    const QStringList args = QApplication::arguments();
    const QString noteFile = args.size() > 1 ? QFileInfo(args[1]).absoluteFilePath() : QString();

    const DataFolders folders = DataFolders::resolve(QCoreApplication::applicationDirPath());
    const QString program = QApplication::applicationFilePath();
    SingleInstance instance(folders.isPortable() ? SingleInstance::nameForDataFolder(program, folders.dataDir())
                                                 : SingleInstance::nameForExecutable(program));
    // A second start hands its file over and ends before it reads any data.
    if (!instance.listen() && instance.sendToFirst(noteFile))
        return 0;

    listenForTerminate(app);
    MessageBoxDialogs dialogs;
    Dialogs::setInstance(&dialogs);

    // A copy that holds the data folder but did not answer (stopped, hung) must not
    // get a second writer beside it: the one closed last would overwrite the other's data.
    if (instance.lockDataFolder(folders.dataDir()) == SingleInstance::Lock::HeldByLiveCopy) {
        // The holder may be a copy still starting, busy before it answers: it gets time first.
        if (!instance.listening() && instance.waitForFirst(noteFile, kStartingCopyWaitMs)) {
            Dialogs::setInstance(nullptr);
            return 0;
        }
        const QString text = QStringLiteral("Morvane is already running but does not respond.");
        std::fprintf(stderr, "%s\n", qPrintable(text));
        std::fflush(stderr);
        dialogs.message(DataFolders::caption(folders.isPortable()), QString(), text, Dialogs::Warning, Dialogs::Ok);
        Dialogs::setInstance(nullptr);
        return 1;
    }

    TmainForm window(QCoreApplication::applicationDirPath());
    if (window.refusedAtStart()) {
        Dialogs::setInstance(nullptr);
        return 1;
    }
    g_window = &window;
    // Asked while start-up still ran: the window closes as soon as the loop runs.
    if (g_terminateAsked)
        QTimer::singleShot(0, &window, [] { closeForTerminate(); });
    QObject::connect(&instance, &SingleInstance::activateRequested, &window, &TmainForm::bringToFront);
    QObject::connect(&instance, &SingleInstance::openRequested, &window, &TmainForm::noteFileRequested);
    window.setPendingNoteFile(noteFile);
    if (qEnvironmentVariableIsSet("MORVANE_STARTUP_PROBE"))
        new FirstFrameProbe(&window);
    // The window may hide in the tray while a dialog of its own closes: only its own close ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&window, &TmainForm::windowClosed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    window.show();
    const int code = app.exec();
    Dialogs::setInstance(nullptr);
    return code;
}
