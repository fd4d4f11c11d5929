#pragma once

#include "core/Dialogs.h"

#include <QList>
#include <QQueue>
#include <QStringList>

// Answers from queues and records every question, for tests of logic and widgets.
class ScriptedDialogs final : public Dialogs
{
public:
    struct Message {
        QString title;
        QString instruction;
        QString content;
        Icon icon = Information;
        Buttons buttons;
    };

    ScriptedDialogs();  // installs itself
    ~ScriptedDialogs() override; // restores the previous instance

    QQueue<Result> messageAnswers;       // default when empty: ResultCancel for questions, ResultOk otherwise
    QQueue<std::optional<QString>> inputAnswers; // default: cancelled
    QQueue<QString> fileAnswers;         // for openFile, saveFile and folder; default: cancelled
    QQueue<QString> passwordAnswers;     // default: nothing typed

    QList<Message> messages;
    QStringList inputPrompts;
    QStringList fileTitles;
    int passwordPrompts = 0;

    Result message(const QString &title, const QString &instruction, const QString &content, Icon icon, Buttons buttons) override;
    std::optional<QString> inputText(const QString &title, const QString &prompt, const QString &initial) override;
    QString openFile(const QString &title, const QString &folder, const QString &filter) override;
    QString saveFile(const QString &title, const QString &suggestedPath, const QString &filter) override;
    QString folder(const QString &title, const QString &start) override;
    QString password() override;

private:
    Dialogs *m_previous;
};
