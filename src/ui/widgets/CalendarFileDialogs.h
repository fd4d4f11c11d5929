#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The steps every iCalendar import and export of the window takes: the file
// chosen, read or written, and the question or message around it.
namespace CalendarFileDialogs {

// `read` turns the file into what will be added and names it (a noun phrase), followed,
// after a blank line ("\n\r\n\r"), by what will not come in as the file has it;
// `add` adds it once the user agreed. Nothing is added on a refusal or an error.
void importFile(const QString &title, const std::function<bool(const QByteArray &bytes, QString *summary, QString *error)> &read,
                const std::function<bool(QString *error)> &add);
// Asks where and writes the file in one step, so a failed write leaves no half file.
void exportFile(const QString &title, const QString &suggestedName, const std::function<QByteArray()> &produce);

} // namespace CalendarFileDialogs
