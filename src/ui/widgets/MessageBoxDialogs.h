#pragma once

#include "core/Dialogs.h"

class QWidget;

// The real dialogs: a message box with a bold main instruction, the content as
// its informative text, the icon and the standard buttons.
class MessageBoxDialogs final : public Dialogs
{
public:
    Result message(const QString &title, const QString &instruction, const QString &content, Icon icon, Buttons buttons) override;
    std::optional<QString> inputText(const QString &title, const QString &prompt, const QString &initial) override;
    QString openFile(const QString &title, const QString &folder, const QString &filter) override;
    QString saveFile(const QString &title, const QString &suggestedPath, const QString &filter) override;
    QString folder(const QString &title, const QString &start) override;
    QString password() override;

    // "\n\r" separates paragraphs in the program's message texts.
    static QString contentAsHtml(const QString &content);

private:
    static QWidget *owner();
};
