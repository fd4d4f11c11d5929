#include "TmainForm.h"
#include "core/SingleInstance.h"
#include "ui/MessageBoxDialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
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
    QObject::connect(&instance, &SingleInstance::activateRequested, &window, &TmainForm::bringToFront);
    QObject::connect(&instance, &SingleInstance::openRequested, &window, &TmainForm::noteFileRequested);
    window.setPendingNoteFile(noteFile);
    window.show();
    const int code = app.exec();
    Dialogs::setInstance(nullptr);
    return code;
}
