#pragma once

#include <QString>
#include <optional>

// The one way the program asks the user anything. The shell installs the real
// implementation; tests install a scripted one and assert the exact texts.
class Dialogs
{
public:
    enum Icon { Information = 81, Warning = 84, Error = 98, Question = 99 };
    // Bits: 1 OK, 2 Yes, 4 No, 8 Cancel, 16 Retry, 32 Close (shown as "Quit Without Saving" in RetryCloseCancel).
    enum Buttons { Ok = 1, YesNo = 6, YesNoCancel = 14, RetryCloseCancel = 56 };
    enum Result { ResultNone = 0, ResultOk = 1, ResultCancel = 2, ResultClose = 3, ResultRetry = 4, ResultYes = 6, ResultNo = 7 };

    virtual ~Dialogs() = default;

    // Content paragraphs are separated by "\n\r" as in every message text of the program.
    virtual int message(const QString &title, const QString &instruction, const QString &content, int icon, int buttons) = 0;
    // std::nullopt when cancelled.
    virtual std::optional<QString> inputText(const QString &title, const QString &prompt, const QString &initial) = 0;
    // Empty when cancelled.
    virtual QString openFile(const QString &title, const QString &folder, const QString &filter) = 0;
    virtual QString saveFile(const QString &title, const QString &suggestedPath, const QString &filter) = 0;
    virtual QString folder(const QString &title, const QString &start) = 0;

    static Dialogs &instance();
    static void setInstance(Dialogs *dialogs); // not owned

    // Convenience forms used throughout.
    static bool confirm(const QString &titleAndInstruction, const QString &content); // Yes/No question, true on Yes
    static void error(const QString &content);
    static void information(const QString &title, const QString &content);
};
