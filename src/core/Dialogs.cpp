/*
 * Gives the core code one place to put a question or notice to the user. The static helpers go
 * through message() on whatever instance() returns at that moment, so setInstance() redirects them
 * from the next call on.
 */
#include "core/Dialogs.h"

#include <QCoreApplication>

namespace {

// Used when nothing was installed (a logic test that asks nothing, or a tool
// without a window): every question gets the cancelling answer.
class SilentDialogs final : public Dialogs
{
public:
    Result message(const QString &, const QString &, const QString &, Icon, Buttons buttons) override
    {
        // Only a plain Ok box is acknowledged; a YesNo set gives ResultCancel, which confirm()
        // turns into false.
        return buttons == Ok ? ResultOk : ResultCancel;
    }
    std::optional<QString> inputText(const QString &, const QString &, const QString &) override { return std::nullopt; }
    QString openFile(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFile(const QString &, const QString &, const QString &) override { return {}; }
    QString folder(const QString &, const QString &) override { return {}; }
    QString password() override { return {}; }
};

Dialogs *g_instance = nullptr;

} // namespace

Dialogs &Dialogs::instance()
{
    static SilentDialogs silent;
    return g_instance ? *g_instance : silent;
}

void Dialogs::setInstance(Dialogs *dialogs)
{
    // Only the pointer is kept, so the object must outlive its stay here; nullptr brings the
    // silent answers back.
    g_instance = dialogs;
}

bool Dialogs::confirm(const QString &titleAndInstruction, const QString &content)
{
    return instance().message(titleAndInstruction, titleAndInstruction, content, Question, YesNo) == ResultYes;
}

void Dialogs::error(const QString &content)
{
    instance().message(QCoreApplication::applicationName(), QString(), content, Error, Ok);
}

void Dialogs::information(const QString &title, const QString &content)
{
    instance().message(title, title, content, Information, Ok);
}
