/*
 * Stands in for the program's dialogs during a test: calls note that they were made, then take the
 * next queued answer or a default, without showing a window. The constructor installs the object
 * as the current Dialogs instance and the destructor puts the former one back, so nested objects
 * must be destroyed in reverse order.
 */
#include "support/ScriptedDialogs.h"

ScriptedDialogs::ScriptedDialogs()
    : m_previous(&Dialogs::instance())
{
    Dialogs::setInstance(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    Dialogs::setInstance(m_previous);
}

Dialogs::Result ScriptedDialogs::message(const QString &title, const QString &instruction, const QString &content, Icon icon, Buttons buttons)
{
    messages.append({title, instruction, content, icon, buttons});
    if (!messageAnswers.isEmpty())
        return messageAnswers.dequeue();
    return buttons == Ok ? ResultOk : ResultCancel;
}

std::optional<QString> ScriptedDialogs::inputText(const QString &title, const QString &prompt, const QString &)
{
    inputPrompts.append(title + QLatin1Char('|') + prompt);
    return inputAnswers.isEmpty() ? std::nullopt : inputAnswers.dequeue();
}

QString ScriptedDialogs::openFile(const QString &title, const QString &, const QString &)
{
    // Open, save and folder requests share one title list and one answer queue, so answers must be
    // queued in the order of the calls, whatever their kind.
    fileTitles.append(title);
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

QString ScriptedDialogs::saveFile(const QString &title, const QString &, const QString &)
{
    fileTitles.append(title);
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

QString ScriptedDialogs::folder(const QString &title, const QString &)
{
    fileTitles.append(title);
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

QString ScriptedDialogs::password()
{
    ++passwordPrompts;
    return passwordAnswers.isEmpty() ? QString() : passwordAnswers.dequeue();
}
