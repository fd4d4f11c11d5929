/*
 * Leads the user through bringing a calendar file in or writing one out, while parsing, adding and
 * producing are left to the caller's callbacks. On import the path, the bytes and the summary pass
 * from step to step, and one error string carries a failure along; text in it ends the import
 * before the question is asked. An export settles the path first and calls `produce` only once
 * there is one.
 */
#include "ui/widgets/CalendarFileDialogs.h"

#include "core/AtomicFile.h"
#include "core/Dialogs.h"
#include "core/FileBytes.h"

#include <QDir>
#include <QFileInfo>

namespace CalendarFileDialogs {

namespace {

const QString kFilter = QStringLiteral("iCalendar Files (*.ics *.ical *.ifb);;All Files (*)");
// Decades of a busy calendar stay far below this; anything larger is no calendar.
constexpr qint64 kLargestFile = 64 * 1024 * 1024;

void warn(const QString &title, const QString &instruction, const QString &content)
{
    Dialogs::instance().message(title, instruction, content, Dialogs::Warning, Dialogs::Ok);
}

} // namespace

void importFile(const QString &title, const std::function<bool(const QByteArray &, QString *, QString *)> &read,
                const std::function<bool(QString *)> &add)
{
    const QString path = Dialogs::instance().openFile(title, QDir::homePath(), kFilter);
    if (path.isEmpty())
        return;
    QString error;
    std::optional<QByteArray> bytes;
    // Checked before reading, so an oversized file is never loaded. A file that does not exist has
    // size 0 here and is left to the read below.
    if (QFileInfo(path).size() > kLargestFile)
        error = QStringLiteral("The file is too large to be a calendar.");
    else
        bytes = FileBytes::read(path, &error);
    QString summary;
    // A reader that fails without a message gets a general one, because the check below goes by
    // the error text alone.
    if (bytes && !read(*bytes, &summary, &error) && error.isEmpty())
        error = QStringLiteral("The file could not be read.");
    if (!error.isEmpty()) {
        warn(title, QStringLiteral("Nothing was imported"), QStringLiteral("%1\n\r\n\r%2").arg(QDir::toNativeSeparators(path), error));
        return;
    }
    // A summary may go on, after a blank line, with what will not come in as it stands in the file.
    const qsizetype details = summary.indexOf(QLatin1String("\n\r\n\r"));
    const QString what = details < 0 ? summary : summary.left(details);
    // `more` keeps its leading blank line: "3 events", a blank line and "No alarms" become "3
    // events will be added.", a blank line and "No alarms".
    const QString more = details < 0 ? QString() : summary.mid(details);
    // Both texts go into one arg() call, so a "%2" inside the summary is not taken for a
    // placeholder.
    const Dialogs::Result answer = Dialogs::instance().message(
        title, title, QStringLiteral("%1 will be added.%2\n\r\n\rDo you wish to import them?").arg(what, more), Dialogs::Question, Dialogs::YesNo);
    if (answer != Dialogs::ResultYes)
        return;
    if (!add(&error))
        warn(title, QStringLiteral("Nothing was imported"), error);
}

void exportFile(const QString &title, const QString &suggestedName, const std::function<QByteArray()> &produce)
{
    QString path = Dialogs::instance().saveFile(title, QDir(QDir::homePath()).filePath(suggestedName), kFilter);
    if (path.isEmpty())
        return;
    // "work" becomes "work.ics", while "work.ifb" keeps its name.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".ics");
    QString error;
    if (!AtomicFile::write(path, produce(), &error))
        warn(title, QStringLiteral("The file was not written"), error);
}

} // namespace CalendarFileDialogs
