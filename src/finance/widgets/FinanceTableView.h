#pragma once

#include <QTableView>

// The finance table's view: Ctrl+Z, Ctrl+Y and Ctrl+C (Ctrl alone held) and the
// right click on a day's cell, which selects the cell first.
class FinanceTableView final : public QTableView
{
    Q_OBJECT
public:
    using QTableView::QTableView;

signals:
    void undoRequested();
    void redoRequested();
    void copyRequested();
    void menuRequested(const QPoint &globalPos);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
};
