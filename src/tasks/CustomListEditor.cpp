/*
 * Shows a TaskCustomList in a table with buttons to insert, delete, move and reset its entries.
 * The buttons call the list, which returns the row to select afterwards, and selectRow() makes it
 * current. Rows are counted from 1 here and in the list, while the view's indexes count from 0,
 * and 0 means no row. Column widths pass both ways between the header and the list's GridTable.
 * The list is held by reference and must outlive the editor.
 */
#include "CustomListEditor.h"

#include "TaskCustomList.h"

#include "core/GridTable.h"
#include "ui/GridTableModel.h"
#include "ui/IconNumberDelegate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

CustomListEditor::CustomListEditor(TaskCustomList &list, const QString &label, const QString &gridName, QWidget *parent)
    : QWidget(parent)
    , m_list(list)
    , m_grid(new QTableView(this))
{
    auto *title = new QLabel(label, this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    m_grid->setObjectName(gridName);
    m_grid->setModel(list.model());
    m_grid->setItemDelegateForColumn(0, new IconNumberDelegate(m_grid));
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(false);
    // Widths the user drags are stored in the table at once. A size of 0, as for a hidden column,
    // is left out so the stored width survives.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        if (size > 0)
            m_list.model()->table().setColWidth(col, size);
    });
    // Connected after setModel(), so the view has handled the reset, and dropped its current
    // index, before applyWidths() runs.
    connect(list.model(), &QAbstractItemModel::modelReset, this, &CustomListEditor::applyWidths);
    // The selection model is created by setModel(), so this connection has to come after it.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &CustomListEditor::refreshButtons);

    auto *buttons = new QHBoxLayout;
    const auto addButton = [&](const QString &caption, const QString &hint) {
        auto *b = new QPushButton(caption, this);
        b->setToolTip(hint);
        // The hint without its spaces ends the name: "Move Up" for a grid called "list" gives
        // "button_listMoveUp".
        b->setObjectName(QStringLiteral("button_%1%2").arg(gridName, hint.simplified().remove(u' ')));
        buttons->addWidget(b);
        return b;
    };
    QPushButton *insert = addButton(QStringLiteral(" Insert"), QStringLiteral("Insert"));
    QPushButton *remove = addButton(QStringLiteral(" Delete"), QStringLiteral("Delete"));
    m_up = addButton(QStringLiteral(" Move Up"), QStringLiteral("Move Up"));
    m_down = addButton(QStringLiteral(" Move Down"), QStringLiteral("Move Down"));
    QPushButton *reset = addButton(QStringLiteral(" Reset"), QStringLiteral("Reset"));
    buttons->addStretch();

    connect(insert, &QPushButton::clicked, this, [this] {
        // The new row's column 1 becomes current and takes the focus, so typing starts the edit
        // through AnyKeyPressed.
        const int row = m_list.insertEntry();
        m_grid->setCurrentIndex(m_list.model()->cellIndex(1, row)); // the name is typed next
        m_grid->setFocus();
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        // The row is passed as 0 when nothing is selected, and a returned row below 1 leaves the
        // selection alone.
        selectRow(m_list.deleteEntry(selectedRow()));
        m_grid->setFocus();
    });
    connect(m_up, &QPushButton::clicked, this, [this] {
        selectRow(m_list.moveUp(selectedRow()));
        m_grid->setFocus();
    });
    connect(m_down, &QPushButton::clicked, this, [this] {
        selectRow(m_list.moveDown(selectedRow()));
        m_grid->setFocus();
    });
    connect(reset, &QPushButton::clicked, this, [this] {
        if (m_list.reset())
            selectRow(1);
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    // Comes last because it ends in refreshButtons(), which needs m_up and m_down to be set.
    applyWidths();
}

int CustomListEditor::selectedRow() const
{
    const QModelIndex current = m_grid->currentIndex();
    // The view's row 0 is row 1 of the list.
    return current.isValid() ? current.row() + 1 : 0;
}

void CustomListEditor::selectRow(int row)
{
    if (row < 1)
        return;
    // Keeps the user's column, so repeated moves stay in the same one; column 1 is used when there
    // is no current cell.
    const int col = m_grid->currentIndex().isValid() ? m_grid->currentIndex().column() : 1;
    m_grid->setCurrentIndex(m_list.model()->cellIndex(col, row));
    // currentChanged is not emitted when the index was already current, yet the moves allowed for
    // that row may have changed.
    refreshButtons();
}

void CustomListEditor::applyWidths()
{
    const GridTable &table = m_list.model()->table();
    // Each call also triggers the sectionResized handler, which writes the same width back.
    for (int col = 0; col < table.colCount(); ++col)
        m_grid->setColumnWidth(col, table.colWidth(col));
    // After a reset nothing is current, so the first entry is chosen. A row count of 1 leaves
    // nothing to select.
    if (!m_grid->currentIndex().isValid() && table.rowCount() > 1)
        selectRow(1);
    refreshButtons();
}

void CustomListEditor::refreshButtons()
{
    // Runs on every change of the current cell; with no selection the list is asked about row 0.
    const int row = selectedRow();
    m_up->setEnabled(m_list.canMoveUp(row));
    m_down->setEnabled(m_list.canMoveDown(row));
}
