#pragma once

#include <QFlags>
#include <QObject>
#include <QString>
#include <optional>

// The one way the program asks the user anything. The shell installs the real
// implementation; tests install a scripted one and assert the exact texts.
class Dialogs
{
    Q_GADGET
public:
    enum Icon { Information = 81, Warning = 84, Error = 98, Question = 99 };
    Q_ENUM(Icon)
    // Close is shown as "Quit Without Saving" in RetryCloseCancel.
    enum Button {
        Ok = 1,
        Yes = 2,
        No = 4,
        Cancel = 8,
        Retry = 16,
        Close = 32,
        YesNo = Yes | No,
        YesNoCancel = Yes | No | Cancel,
        RetryCloseCancel = Retry | Close | Cancel,
    };
    Q_DECLARE_FLAGS(Buttons, Button)
    Q_FLAG(Buttons)
    enum Result { ResultNone = 0, ResultOk = 1, ResultCancel = 2, ResultClose = 3, ResultRetry = 4, ResultYes = 6, ResultNo = 7 };
    Q_ENUM(Result)

    virtual ~Dialogs() = default;

    // Content paragraphs are separated by "\n\r" as in every message text of the program.
    virtual Result message(const QString &title, const QString &instruction, const QString &content, Icon icon, Buttons buttons) = 0;
    // std::nullopt when cancelled.
    virtual std::optional<QString> inputText(const QString &title, const QString &prompt, const QString &initial) = 0;
    // Empty when cancelled.
    virtual QString openFile(const QString &title, const QString &folder, const QString &filter) = 0;
    virtual QString saveFile(const QString &title, const QString &suggestedPath, const QString &filter) = 0;
    virtual QString folder(const QString &title, const QString &start) = 0;
    // The password prompt: the text typed, however the window was closed.
    virtual QString password() = 0;

    static Dialogs &instance();
    static void setInstance(Dialogs *dialogs); // not owned

    // Convenience forms used throughout.
    static bool confirm(const QString &titleAndInstruction, const QString &content); // Yes/No question, true on Yes
    static void error(const QString &content);
    static void information(const QString &title, const QString &content);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Dialogs::Buttons)
