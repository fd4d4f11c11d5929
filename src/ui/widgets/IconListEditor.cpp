/*
 * Edits an IconList through a table view and a set of buttons. Insert, Delete and the two move
 * buttons call the list, which returns the row to go to, and that row becomes current; the move
 * buttons are then enabled from the list's answers for it. Column widths travel both ways:
 * resizing a column writes to the table, and applyWidths() reads from it at construction and after
 * a model reset.
 */
#include "ui/widgets/IconListEditor.h"

#include "ui/GridTableModel.h"
#include "ui/IconList.h"
#include "ui/widgets/IconNumberDelegate.h"

#include "core/GridTable.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

IconListEditor::IconListEditor(IconList &list, const Names &names, Qt::Orientation buttons, QWidget *parent)
    : QWidget(parent)
    , m_list(list)
    , m_grid(new QTableView(this))
{
    GridTableModel *model = &list.model();
    m_grid->setObjectName(names.grid);
    // setModel() gives the view a new selection model, so the currentChanged connection below has
    // to come after it.
    m_grid->setModel(model);
    m_grid->setItemDelegateForColumn(0, new IconNumberDelegate(m_grid));
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(false);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this, [model](int col, int, int size) {
        // A column being hidden reports size 0, which must not replace its stored width.
        if (size > 0)
            model->table().setColWidth(col, size);
    });
    // The view connected itself to the reset in setModel(), so it has already dropped its current
    // index when applyWidths() looks at it.
    connect(model, &QAbstractItemModel::modelReset, this, &IconListEditor::applyWidths);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &IconListEditor::refreshButtons);

    auto *row = new QBoxLayout(buttons == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    const auto addButton = [&](const QString &caption, const QString &name) {
        auto *b = new QPushButton(QLatin1Char(' ') + caption, this);
        b->setToolTip(caption);
        b->setObjectName(name);
        row->addWidget(b);
        return b;
    };
    QPushButton *insert = addButton(QStringLiteral("Insert"), names.insert);
    QPushButton *remove = addButton(QStringLiteral("Delete"), names.remove);
    m_up = addButton(QStringLiteral("Move Up"), names.moveUp);
    m_down = addButton(QStringLiteral("Move Down"), names.moveDown);
    QPushButton *reset = addButton(QStringLiteral("Reset"), names.reset);
    row->addStretch();

    connect(insert, &QPushButton::clicked, this, [this, model] {
        const int row = m_list.insert();
        m_grid->setCurrentIndex(model->cellIndex(1, row)); // the name is typed next
        m_grid->setFocus();
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        selectRow(m_list.remove(selectedRow()));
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

    auto *layout = new QBoxLayout(buttons == Qt::Horizontal ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid, 1);
    layout->addLayout(row);
    // Comes last because it reaches refreshButtons(), which uses m_up and m_down.
    applyWidths();
}

// 0 stands for no selection; it lies below the first row that selectRow() accepts.
int IconListEditor::selectedRow() const
{
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() ? GridTableModel::tableRow(current) : 0;
}

// A row below 1 leaves the selection alone. The current column is kept, so going from column 0 of
// row 3 to row 2 stays in column 0. The buttons are refreshed by hand because setting the same
// index again emits no currentChanged, though the row's neighbours may have changed.
void IconListEditor::selectRow(int row)
{
    if (row < 1)
        return;
    const int col = m_grid->currentIndex().isValid() ? m_grid->currentIndex().column() : 1;
    m_grid->setCurrentIndex(m_list.model().cellIndex(col, row));
    refreshButtons();
}

void IconListEditor::applyWidths()
{
    const GridTable &table = m_list.model().table();
    for (int col = 0; col < table.colCount(); ++col)
        m_grid->setColumnWidth(col, table.colWidth(col));
    if (!m_grid->currentIndex().isValid() && table.rowCount() > 1)
        selectRow(1);
    refreshButtons();
}

void IconListEditor::refreshButtons()
{
    const int row = selectedRow();
    m_up->setEnabled(m_list.canMoveUp(row));
    m_down->setEnabled(m_list.canMoveDown(row));
}
