#include "ui/widgets/MessageBoxDialogs.h"

#include "ui/widgets/TpasswordForm.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QInputDialog>
#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSpacerItem>

namespace {
// The title bar's close button and margins beside the title.
const int kTitleBarButtonsRoom = 96;
} // namespace

QWidget *MessageBoxDialogs::owner()
{
    QWidget *active = QApplication::activeModalWidget();
    return active ? active : QApplication::activeWindow();
}

QString MessageBoxDialogs::contentAsHtml(const QString &content)
{
    QString text = content;
    text.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    text.remove(QLatin1Char('\r'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    QStringList escaped;
    for (const QString &line : lines)
        escaped.append(line.toHtmlEscaped());
    return escaped.join(QLatin1String("<br>"));
}

Dialogs::Result MessageBoxDialogs::message(const QString &title, const QString &instruction, const QString &content, Icon icon, Buttons buttons)
{
    QMessageBox box(owner());
    // A box is answered or closed, never minimised or maximised; without the customise
    // hint the window manager adds its own buttons.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::RichText);
    if (instruction.isEmpty()) {
        box.setText(contentAsHtml(content));
    } else {
        box.setText(QStringLiteral("<b>%1</b>").arg(instruction.toHtmlEscaped()));
        box.setInformativeText(contentAsHtml(content));
        // The informative text guesses its format, and a line without a tag passes for plain
        // text: its escaped characters would show as entities.
        if (auto *informative = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
            informative->setTextFormat(Qt::RichText);
    }
    switch (icon) {
    case Information: box.setIcon(QMessageBox::Information); break;
    case Warning: box.setIcon(QMessageBox::Warning); break;
    case Error: box.setIcon(QMessageBox::Critical); break;
    case Question: box.setIcon(QMessageBox::Question); break;
    }
    QMessageBox::StandardButtons standard;
    if (buttons.testFlag(Ok))
        standard |= QMessageBox::Ok;
    if (buttons.testFlag(Yes))
        standard |= QMessageBox::Yes;
    if (buttons.testFlag(No))
        standard |= QMessageBox::No;
    if (buttons.testFlag(Cancel))
        standard |= QMessageBox::Cancel;
    if (buttons.testFlag(Retry))
        standard |= QMessageBox::Retry;
    if (buttons.testFlag(Close))
        standard |= QMessageBox::Close;
    if (!standard)
        standard = QMessageBox::Ok;
    box.setStandardButtons(standard);
    if (buttons == RetryCloseCancel)
        box.button(QMessageBox::Close)->setText(QStringLiteral("Quit Without Saving"));
    // The box sizes itself to its text and the window manager cuts a longer title short.
    // Added last: the icon and the buttons rebuild the layout.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        QFont titleFont = box.font();
        titleFont.setBold(true);
        const int titleRoom = QFontMetrics(titleFont).horizontalAdvance(title) + kTitleBarButtonsRoom;
        grid->addItem(new QSpacerItem(titleRoom, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1, grid->columnCount());
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return ResultOk;
    case QMessageBox::Cancel: return ResultCancel;
    case QMessageBox::Close: return ResultClose;
    case QMessageBox::Retry: return ResultRetry;
    case QMessageBox::Yes: return ResultYes;
    case QMessageBox::No: return ResultNo;
    default: return buttons.testFlag(Cancel) ? ResultCancel : buttons.testFlag(No) ? ResultNo : ResultOk; // closed with Escape
    }
}

std::optional<QString> MessageBoxDialogs::inputText(const QString &title, const QString &prompt, const QString &initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(owner(), title, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

QString MessageBoxDialogs::openFile(const QString &title, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(owner(), title, folder, filter);
}

QString MessageBoxDialogs::saveFile(const QString &title, const QString &suggestedPath, const QString &filter)
{
    QFileDialog dialog(owner(), title, suggestedPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension takes the one of the file type picked, as "Text Files (*.txt)",
    // before the dialog asks about replacing a file of that name.
    const auto takeSuffix = [&dialog](const QString &chosen) {
        const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("\\(\\*\\.(\\w+)\\)$")).match(chosen);
        dialog.setDefaultSuffix(match.hasMatch() ? match.captured(1) : QString());
    };
    takeSuffix(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, takeSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString MessageBoxDialogs::folder(const QString &title, const QString &start)
{
    return QFileDialog::getExistingDirectory(owner(), title, start);
}

QString MessageBoxDialogs::password()
{
    TpasswordForm form(owner());
    form.exec();
    return form.typed();
}
