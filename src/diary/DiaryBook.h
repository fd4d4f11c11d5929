#pragma once

#include <QDate>
#include <QObject>
#include <QString>

class GridTable;
class QTextDocument;

// One rich-text page per day, kept in the diary table: which day is current,
// what its page holds, and when a page is created, renewed or removed.
class DiaryBook final : public QObject
{
    Q_OBJECT
public:
    // The page document is the editor's; the book loads it and watches it for changes.
    DiaryBook(GridTable &table, QTextDocument *page, QObject *parent = nullptr);

    QDate day() const { return m_day; }
    // Changes the day only; callers store the old page first when they should.
    void setDay(const QDate &day);
    // The day as the locale's long date.
    QString caption() const;

    // Loads the current day's page (or an empty one) and clears the changed flag.
    void showPage();
    // Stores a changed page as the current day's row: creates the row when needed,
    // removes it when the page is empty, renews "Modified". An unchanged page stays as stored.
    void pageExit();
    // The same for a save while the page stays open, only when it was typed in since
    // it was last stored: a save with nothing new typed leaves the table as it is.
    void storeTyping();

    void previousDay();
    void nextDay();
    void currentDay();

    bool changed() const { return m_changed; }

    struct Stamp {
        QString text;
        QString toolTip;
    };
    Stamp created() const { return m_created; }
    Stamp modified() const { return m_modified; }

    // The last row whose "Date" equals the day's key, or -1.
    int rowFor(const QDate &day) const;
    static QString keyFor(const QDate &day);

signals:
    void dayChanged(const QDate &day);
    // After showPage(): the stamps and the document are current.
    void pageShown();

private:
    void moveTo(const QDate &day);
    static Stamp stampFor(const QString &cell);

    GridTable &m_table;
    QTextDocument *m_page;
    QDate m_day;
    bool m_changed = false;
    bool m_typedSinceStored = false;
    bool m_loading = false;
    Stamp m_created;
    Stamp m_modified;
};
