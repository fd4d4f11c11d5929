#pragma once

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>

// pdftotext and pdfinfo (poppler-utils) read back what a PDF shows; a test that
// needs them skips with a message when they are missing.
namespace PdfTools {

inline bool available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

inline QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of every page, in reading order with the layout kept; pages end in a form feed.
inline QString text(const QString &pdf)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
}

// A property as pdfinfo shows it ("Title", "Author", "Pages"...).
inline QString info(const QString &pdf, const QString &key)
{
    const QStringList lines = run(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf}).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.startsWith(key + QLatin1Char(':')))
            return line.mid(key.size() + 1).trimmed();
    }
    return {};
}

struct Word {
    QString text;
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};

// The words of a page (from 1) with their boxes, in points from the page's top left.
inline QList<Word> pageWords(const QString &pdf, int page)
{
    const QString number = QString::number(page);
    const QString xhtml = run(QStringLiteral("pdftotext"),
                              {QStringLiteral("-bbox"), QStringLiteral("-f"), number, QStringLiteral("-l"), number, pdf, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    QList<Word> words;
    for (auto it = word.globalMatch(xhtml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.append({m.captured(5), m.captured(1).toDouble(), m.captured(3).toDouble(), m.captured(2).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

inline QList<Word> firstPageWords(const QString &pdf)
{
    return pageWords(pdf, 1);
}

} // namespace PdfTools

#define SKIP_WITHOUT_PDF_TOOLS()                                                                                       \
    if (!PdfTools::available())                                                                                        \
    QSKIP("pdftotext and pdfinfo (poppler-utils) are needed to read the PDF back")
