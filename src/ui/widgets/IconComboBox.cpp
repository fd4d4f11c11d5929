/*
 * Shows a combo box whose popup has a picture column beside a text column. Both live in one
 * two-column model that addEntry() fills; the closed box, findEntry() and the typed-letter search
 * work on column 1, the text. The popup's width is worked out each time it opens.
 */
#include "ui/widgets/IconComboBox.h"

#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>

IconComboBox::IconComboBox(int pictureWidth, QWidget *parent)
    : QComboBox(parent)
    , m_entries(new QStandardItemModel(0, 2, this))
    , m_pictureWidth(pictureWidth)
{
    auto *view = new QTreeView(this);
    // Without this the picture column would start with the indent for a tree's branches.
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->header()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setAllColumnsShowFocus(true);
    setModel(m_entries);
    setView(view);
    setModelColumn(1);
    setMaxVisibleItems(16);
}

void IconComboBox::addEntry(const QImage &picture, const QString &text)
{
    auto *pictureItem = new QStandardItem;
    pictureItem->setData(QPixmap::fromImage(picture), Qt::DecorationRole);
    pictureItem->setEditable(false);
    auto *textItem = new QStandardItem(text);
    textItem->setEditable(false);
    m_entries->appendRow({pictureItem, textItem});
}

int IconComboBox::findEntry(const QString &text) const
{
    // Searches from the end, so of several equal texts the last one added is found. The comparison
    // is case-sensitive; -1 means no entry.
    for (int row = m_entries->rowCount() - 1; row >= 0; --row) {
        if (m_entries->item(row, 1)->text() == text)
            return row;
    }
    return -1;
}

void IconComboBox::showPopup()
{
    // Holds because the constructor set a QTreeView; giving the box another kind of view would
    // break this cast.
    auto *tree = static_cast<QTreeView *>(view());
    tree->setColumnWidth(0, m_pictureWidth);
    tree->resizeColumnToContents(1);
    // A picture of 40, text of 120 and a scroll bar of 16 want 184 pixels: a box 150 wide opens a
    // popup of at least 184, one 200 wide at least 200.
    const int wanted = m_pictureWidth + tree->columnWidth(1) + tree->verticalScrollBar()->sizeHint().width() + 8;
    tree->setMinimumWidth(std::max(width(), wanted));
    QComboBox::showPopup();
}

void IconComboBox::keyPressEvent(QKeyEvent *event)
{
    // With no entry chosen the box's own search would look in the picture column.
    const QString text = event->text();
    // Return or Escape give no printable text, and Ctrl or Alt combinations are no typed letters;
    // these go to the base class.
    if (currentIndex() < 0 && !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        for (int row = 0; row < m_entries->rowCount(); ++row) {
            // The first entry in list order wins: with "Birthday" before "Bank", typing "b"
            // chooses "Birthday".
            if (m_entries->item(row, 1)->text().startsWith(text, Qt::CaseInsensitive)) {
                setCurrentIndex(row);
                event->accept();
                return;
            }
        }
    }
    QComboBox::keyPressEvent(event);
}
