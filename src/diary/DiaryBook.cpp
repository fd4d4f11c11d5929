/*
 * Moves one day's page between the diary table and the editor's document. showPage() loads the row
 * of the current day, edits then raise two flags through the document's change signal, and
 * pageExit() writes the page back under the day that is still current. A change of day therefore
 * has to store first, switch second and load last, as moveTo() does.
 */
#include "diary/DiaryBook.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/GridTable.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QLocale>
#include <QTextDocument>

namespace {

// Row 0 of the table holds the column titles; pages start at row 1.
enum Column { ColDate = 0, ColCreated = 1, ColModified = 2, ColEntry = 3 };

} // namespace

DiaryBook::DiaryBook(GridTable &table, QTextDocument *page, QObject *parent)
    : QObject(parent)
    , m_table(table)
    , m_page(page)
    , m_day(Clock::today())
{
    // Every edit, including format-only ones, counts; loading does not.
    connect(m_page, &QTextDocument::contentsChanged, this, [this] {
        if (!m_loading)
            m_changed = m_typedSinceStored = true;
    });
}

void DiaryBook::setDay(const QDate &day)
{
    if (!day.isValid() || day == m_day)
        return;
    m_day = day;
    emit dayChanged(m_day);
}

QString DiaryBook::caption() const
{
    return QLocale().toString(m_day, QLocale::LongFormat);
}

QString DiaryBook::keyFor(const QDate &day)
{
    return DateText::format(day);
}

// Searches from the end, so of several rows with the same date the last one wins, for reading and
// for writing alike.
int DiaryBook::rowFor(const QDate &day) const
{
    const QString key = keyFor(day);
    for (int row = m_table.rowCount() - 1; row >= 1; --row) {
        if (m_table.cell(ColDate, row) == key)
            return row;
    }
    return -1;
}

DiaryBook::Stamp DiaryBook::stampFor(const QString &cell)
{
    if (cell.isEmpty())
        return {QStringLiteral("Unknown"), QStringLiteral("Unknown")};
    // A stamp written under another date format may not parse: show it as stored.
    const QDateTime stamp = DateText::parseDateTime(cell);
    return {stamp.isValid() ? DateText::format(stamp.date()) : cell, cell};
}

void DiaryBook::showPage()
{
    const int row = rowFor(m_day);
    // Filling the document fires contentsChanged as typing does; this flag keeps a load from
    // counting as an edit.
    m_loading = true;
    if (row >= 0) {
        RtfReader::read(m_table.cell(ColEntry, row).toUtf8(), m_page);
        m_created = stampFor(m_table.cell(ColCreated, row));
        m_modified = stampFor(m_table.cell(ColModified, row));
    } else {
        m_page->clear();
        m_created = m_modified = {QStringLiteral("-"), QStringLiteral("-")};
    }
    // Without this, Undo could bring the previous day's text back into this day's page.
    m_page->clearUndoRedoStacks();
    m_page->setModified(false);
    m_loading = false;
    m_changed = m_typedSinceStored = false;
    emit pageShown();
}

void DiaryBook::pageExit()
{
    // An untouched page is already stored as it is: writing it again would only churn the file.
    if (!m_changed)
        return;
    // Only this flag is cleared. m_changed stays set until showPage(), so a later pageExit()
    // stores the page again, while storeTyping() waits for new typing.
    m_typedSinceStored = false;
    int row = rowFor(m_day);
    if (row < 0) {
        m_table.appendRow();
        row = m_table.rowCount() - 1;
        m_table.setCell(ColDate, row, keyFor(m_day));
        m_table.setCell(ColCreated, row, DateText::formatDateTime(Clock::now()));
    }
    // Only a page with no characters counts as empty; one with a single space is kept. A row
    // appended just above is removed again here.
    if (m_page->toPlainText().isEmpty()) {
        m_table.deleteRow(row);
        return;
    }
    m_table.setCell(ColEntry, row, QString::fromLatin1(RtfWriter::write(m_page)));
    m_table.setCell(ColModified, row, DateText::formatDateTime(Clock::now()));
}

// Unlike setDay(), this also runs for the day already shown, which stores the page and reloads it
// with fresh stamps.
void DiaryBook::moveTo(const QDate &day)
{
    // Must come before m_day changes, because pageExit() files the page under m_day.
    pageExit();
    m_day = day;
    emit dayChanged(m_day);
    showPage();
}

void DiaryBook::storeTyping()
{
    if (m_typedSinceStored)
        pageExit();
}

void DiaryBook::previousDay()
{
    moveTo(m_day.addDays(-1));
}

void DiaryBook::nextDay()
{
    moveTo(m_day.addDays(1));
}

void DiaryBook::currentDay()
{
    moveTo(Clock::today());
}
