/*
 * Turns three shortcuts and the right click into signals, leaving the work to whoever connects to
 * them.
 */
#include "finance/widgets/FinanceTableView.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

void FinanceTableView::keyPressEvent(QKeyEvent *event)
{
    // Handled keys return early, so QTableView never sees them; other combinations, such as
    // Ctrl+Shift+Z, go to the base class.
    if (event->modifiers() == Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_Z:
            emit undoRequested();
            return;
        case Qt::Key_Y:
            emit redoRequested();
            return;
        case Qt::Key_C:
            emit copyRequested();
            return;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(event);
}

void FinanceTableView::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    setCurrentIndex(index);
    emit menuRequested(event->globalPos());
}
