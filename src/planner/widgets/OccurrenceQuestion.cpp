/*
 * Asks in a modal message box whether a command concerns one occurrence or all of them, and
 * returns the answer. Closing the box without choosing either counts as Cancel.
 */
#include "planner/widgets/OccurrenceQuestion.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace OccurrenceQuestion {

Planner::Occurrences ask(QWidget *parent, const QString &eventTitle, bool deleting)
{
    // Without a parent the box belongs to the open modal dialog, if there is one, and otherwise to
    // the active window, so it appears above what the user is working in.
    QWidget *owner = parent ? parent : QApplication::activeModalWidget();
    QMessageBox box(owner ? owner : QApplication::activeWindow());
    box.setObjectName(QStringLiteral("OccurrenceQuestion"));
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(deleting ? QStringLiteral("Delete Repeating Event") : QStringLiteral("Change Repeating Event"));
    box.setTextFormat(Qt::PlainText);
    // An untitled event still gives a readable sentence: "only this occurrence of this event".
    const QString name = eventTitle.isEmpty() ? QStringLiteral("this event") : QStringLiteral("\"%1\"").arg(eventTitle);
    box.setText(deleting ? QStringLiteral("Do you want to delete only this occurrence of %1, or all its occurrences?").arg(name)
                         : QStringLiteral("Do you want to change only this occurrence of %1, or all its occurrences?").arg(name));
    QPushButton *one = box.addButton(QStringLiteral("Only This Occurrence"), QMessageBox::AcceptRole);
    one->setObjectName(QStringLiteral("button_ThisOccurrence"));
    QPushButton *all = box.addButton(QStringLiteral("All Occurrences"), QMessageBox::AcceptRole);
    all->setObjectName(QStringLiteral("button_AllOccurrences"));
    QPushButton *cancel = box.addButton(QMessageBox::Cancel);
    cancel->setObjectName(QStringLiteral("button_Cancel"));
    box.setDefaultButton(one);
    // Escape and the title bar's close button act as Cancel.
    box.setEscapeButton(cancel);
    box.exec();
    // Both answers share AcceptRole, so the clicked button itself tells them apart.
    if (box.clickedButton() == one)
        return Planner::Occurrences::ThisOne;
    if (box.clickedButton() == all)
        return Planner::Occurrences::All;
    return Planner::Occurrences::Cancel;
}

} // namespace OccurrenceQuestion
