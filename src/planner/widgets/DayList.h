#pragma once

#include "planner/EntryStyle.h"
#include "planner/MonthLayout.h"

#include <QTableView>
#include <functional>

// The list of one day cell of the month view: an icon column, the entry's text,
// and two hidden columns (source row, occurrence date).
class DayListModel;

class DayList final : public QTableView
{
    Q_OBJECT
public:
    explicit DayList(int cell, QWidget *parent = nullptr);

    // Computes an entry's look when it is drawn, and its hint (empty for none).
    std::function<EntryStyle(const DayEntry &)> styleOf;
    std::function<QString(const DayEntry &)> toolTipOf;

    int cell() const { return m_cell; }
    int day() const { return m_day; }
    void setEntries(int day, const QList<DayEntry> &entries);
    // The entry of a row; an empty entry for the empty row.
    DayEntry entry(int row) const;
    // The row the menu commands act on, or -1. It is never shown: a day list
    // has no visible selection.
    int selectedRow() const { return m_selectedRow; }
    void setSelectedRow(int row);

signals:
    void entryClicked(const DayEntry &entry);
    // row: the entry double-clicked, or -1 for the day's empty area.
    void listDoubleClicked(DayList *list, int row);
    void menuRequested(DayList *list, int row, const QPoint &globalPos);

protected:
    void wheelEvent(QWheelEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_cell;
    int m_day = 0;
    int m_selectedRow = -1;
    bool m_inDoubleClick = false;
    DayListModel *m_model;
};
