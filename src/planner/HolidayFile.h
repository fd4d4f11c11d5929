#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Public holiday files (".phf"): three header lines, then one holiday a line as
// day, month, year and name, separated by one delimiter that the first two lines
// give away. Fields may be quoted; two quotes inside a quoted field are one.
namespace HolidayFile {

// The delimiters a file may use, in the order ties are broken.
inline constexpr QStringView Candidates = u",;#\t|@*-+&";
// A holiday file is a few kilobytes; anything far larger is not one.
inline constexpr qint64 MaxFileBytes = 1024 * 1024;
inline constexpr int MaxLineLength = 4096;
inline constexpr int MaxFieldLength = 1024;

struct Holiday {
    QDate date;
    QString name;
    bool operator==(const Holiday &) const = default;
};

struct Result {
    QList<Holiday> holidays;
    QString error; // empty when the whole file was read
    bool ok() const { return error.isEmpty(); }
};

// Decided from the first two lines in up to three passes: a candidate found the same
// number of times in both, not counting doubled ones; the same counting every one;
// the candidate found most often in either. The highest count wins, ties the earlier.
QChar delimiter(QStringView line1, QStringView line2);
// One line's fields. A quote opening a field quotes it up to the next lone quote.
QStringList fields(QStringView line, QChar delimiter);

// Every holiday, or none and the first line that failed named in the error.
// `name` is how the messages call the file.
Result parse(const QByteArray &bytes, const QString &name);
// Where the holiday files are: the "holidays" folder beside the program when it holds
// any, else the one the install put under its share folder, else the one beside the program.
QString folder(const QString &programDir);

// Reads at most MaxFileBytes; a larger file, or one that is not text, is refused.
Result read(const QString &path);

} // namespace HolidayFile
