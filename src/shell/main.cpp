#include "ui/MessageBoxDialogs.h"
#include "TmainForm.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvane"));
    QApplication::setApplicationVersion(QStringLiteral(MORVANE_VERSION));
    QLocale::setDefault(QLocale::system());

    MessageBoxDialogs dialogs;
    Dialogs::setInstance(&dialogs);

    TmainForm window(QCoreApplication::applicationDirPath());
    window.show();
    const int code = app.exec();
    Dialogs::setInstance(nullptr);
    return code;
}
