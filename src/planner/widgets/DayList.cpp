#include "planner/widgets/DayList.h"

#include "planner/DayListModel.h"

#include "ui/IconSet.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QWheelEvent>

namespace {

constexpr int kRowHeight = 21;
constexpr int kIconColumn = 24;

// Draws the icon in column 0 and the styled text in column 1, without any
// selection or focus marks.
class DayListDelegate final : public QStyledItemDelegate
{
public:
    explicit DayListDelegate(DayList *list)
        : QStyledItemDelegate(list)
        , m_list(list)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const DayEntry entry = m_list->entry(index.row());
        const EntryStyle style = m_list->styleOf && !entry.text.isEmpty() ? m_list->styleOf(entry) : EntryStyle();
        if (index.column() == 0) {
            if (style.icon >= 0) {
                const QRect r = option.rect;
                painter->drawImage(QPoint(r.left() + 2, r.top() + (r.height() - IconSet::Size) / 2), IconSet::image(style.icon));
            }
            return;
        }
        if (index.column() != 1)
            return;
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
        if (style.color.isValid())
            opt.palette.setColor(QPalette::Text, style.color);
        opt.font.setItalic(style.italic);
        QStyledItemDelegate::paint(painter, opt, index);
    }

private:
    DayList *m_list;
};

} // namespace

DayList::DayList(int cell, QWidget *parent)
    : QTableView(parent)
    , m_cell(cell)
    , m_model(new DayListModel(this))
{
    setModel(m_model);
    setObjectName(QStringLiteral("planner_%1").arg(cell + 1));
    setItemDelegate(new DayListDelegate(this));
    horizontalHeader()->hide();
    // The style's minimum section width would widen the icon and row-number
    // columns past the cell, and the list would scroll sideways.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    setShowGrid(false);
    // A row is one line high: a wrapped text would show only its first words.
    setWordWrap(false);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setColumnWidth(0, kIconColumn);
    setColumnWidth(2, 1);
    setColumnHidden(3, true);
    // The text takes whatever the icon leaves, however the viewport changes
    // (a scroll bar coming or going), so no entry is cut short with room to spare.
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
    connect(this, &QTableView::clicked, this, [this](const QModelIndex &index) {
        // The release that ends a double click is not a second click.
        if (!m_inDoubleClick)
            emit entryClicked(entry(index.row()));
    });
}

void DayList::setEntries(int day, const QList<DayEntry> &entries)
{
    m_day = day;
    m_selectedRow = -1;
    m_model->setEntries(entries);
}

void DayList::setSelectedRow(int row)
{
    m_selectedRow = row >= 0 && row < m_model->rowCount() ? row : -1;
}

DayEntry DayList::entry(int row) const
{
    return m_model->entry(row);
}

void DayList::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}

bool DayList::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString tip = index.isValid() && index.column() != 0 && toolTipOf ? toolTipOf(entry(index.row())) : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, viewport());
        return true;
    }
    return QTableView::viewportEvent(event);
}

void DayList::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex index = indexAt(viewport()->mapFrom(this, event->pos()));
    emit menuRequested(this, index.isValid() ? index.row() : -1, event->globalPos());
}

void DayList::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The whole cell answers, not only its rows: the area below the entries is the day's too.
    const QModelIndex index = indexAt(event->position().toPoint());
    const int row = index.isValid() && !entry(index.row()).text.isEmpty() ? index.row() : -1;
    event->accept();
    m_inDoubleClick = true;
    emit listDoubleClicked(this, row);
}

void DayList::mousePressEvent(QMouseEvent *event)
{
    // A modal window opened by the double click may have taken its release.
    m_inDoubleClick = false;
    QTableView::mousePressEvent(event);
}

void DayList::mouseReleaseEvent(QMouseEvent *event)
{
    QTableView::mouseReleaseEvent(event);
    m_inDoubleClick = false;
}
