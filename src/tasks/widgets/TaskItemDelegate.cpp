/*
 * Paints task cells and supplies the drop-downs of the columns that have a custom list. Painting
 * draws the item, then the misspelling waves, then the marker picture in a strip kept free at the
 * right. For editing, the list found for the column decides whether there is a drop-down, and an
 * option decides which kind. The two kinds are told apart later by their widget type, not by the
 * option, so changing the option does not confuse an editor already open.
 */
#include "tasks/widgets/TaskItemDelegate.h"

#include "tasks/TaskCustomList.h"
#include "tasks/TaskGridModel.h"
#include "tasks/TaskImages.h"
#include "tasks/TaskList.h"
#include "tasks/TaskTable.h"

#include "core/GridTable.h"
#include "richtext/widgets/Spelling.h"
#include "core/Options.h"
#include "ui/IconSet.h"
#include "ui/widgets/IconComboBox.h"
#include "ui/widgets/OneLineEdit.h"
#include "tasks/TaskOptions.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace {

// Pixels taken from the text at the right end of a marked cell.
constexpr int kMarkerRoom = 18;

} // namespace

TaskItemDelegate::TaskItemDelegate(TaskList &list, QObject *parent)
    : TaskGridDelegate(list, parent)
    , m_list(list)
{
}

void TaskItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int marker = index.data(TaskGridModel::MarkerRole).toInt();
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // An invalid variant converts to 0, which is also a possible marker number, so validity is
    // tested separately.
    if (marker < 0 || !index.data(TaskGridModel::MarkerRole).isValid()) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        underlineMisspelt(painter, opt, index);
        return;
    }
    // The background spans the cell; the text stops short of the marker.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    // Only the copy is narrowed; option.rect keeps the full cell for placing the picture. With a
    // right edge of 199 the text ends at 181 and the picture starts at 182.
    opt.rect.setRight(opt.rect.right() - kMarkerRoom);
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    underlineMisspelt(painter, opt, index);
    const QImage picture = TaskImages::image(marker);
    painter->drawImage(QPoint(option.rect.right() - kMarkerRoom + 1, option.rect.top() + (option.rect.height() - picture.height()) / 2), picture);
}

void TaskItemDelegate::underlineMisspelt(QPainter *painter, const QStyleOptionViewItem &opt, const QModelIndex &index) const
{
    Spelling *spelling = Spelling::instance();
    LiveSpellChecker *checker = spelling ? spelling->liveChecker() : nullptr;
    if (!checker || index.column() != TaskTable::columnByTitle(m_list.table(), TaskTable::Task))
        return;
    // The checker gets the text as initStyleOption prepared it, so the ranges refer to the string
    // being drawn.
    const QString text = opt.text;
    const QList<LiveSpellChecker::Range> ranges = checker->misspelled(text);
    if (ranges.isEmpty())
        return;
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    // This matches the inset Qt's common style puts before item text, so that a wave starts under
    // its word.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QFontMetrics metrics(opt.font);
    // Two pixels below the baseline of vertically centred text. For top 0, height 20, ascent 12
    // and descent 4 this is (20 + 8) / 2 + 2 = 16.
    const int baseline = area.top() + (area.height() + metrics.ascent() - metrics.descent()) / 2 + 2;
    painter->save();
    painter->setClipRect(area);
    painter->setPen(QPen(QColor(255, 0, 0), 1));
    for (const LiveSpellChecker::Range &range : ranges) {
        const int left = area.left() + margin + metrics.horizontalAdvance(text.left(range.start));
        const int right = left + metrics.horizontalAdvance(text.mid(range.start, range.length));
        // The same wave the editors draw: up and down every two pixels.
        QPainterPath wave(QPointF(left, baseline));
        // From left 10 to right 17 the points are x = 12, 14 and 16, one pixel above, below and
        // above the wave's middle line.
        for (int x = left + 2, up = 1; x <= right; x += 2, up = -up)
            wave.lineTo(x, baseline - up);
        painter->drawPath(wave);
    }
    painter->restore();
}

QWidget *TaskItemDelegate::ownEditor(QWidget *parent, const QModelIndex &index) const
{
    const TaskCustomList *list = m_list.listFor(index.column());
    if (!list)
        return nullptr;
    if (m_list.options().boolValue(Opt::TasksNewEditor)) {
        auto *box = new IconComboBox(20, parent);
        box->setObjectName(QStringLiteral("IconEditor"));
        // List entries count from 1 and drop-down indexes from 0. Adding them in list order keeps
        // index = entry - 1, which showInOwnEditor relies on.
        for (int row = 1; row <= list->entryCount(); ++row)
            box->addEntry(IconSet::image(list->iconFor(list->name(row))), list->name(row));
        return box;
    }
    auto *box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("ComboEditor"));
    box->setEditable(true);
    box->setLineEdit(new OneLineEdit(box));
    // Text typed into the box may go into the cell, but it does not become a new choice in the
    // drop-down.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(list->names());
    return box;
}

bool TaskItemDelegate::showInOwnEditor(QWidget *editor, const QModelIndex &index, const QString &text) const
{
    // This test has to come before the one for QComboBox, since the icon drop-down passes that
    // cast as well and would be filled as editable text.
    if (auto *box = qobject_cast<IconComboBox *>(editor)) {
        const TaskCustomList *list = m_list.listFor(index.column());
        box->setCurrentIndex(list ? list->findEntry(text) - 1 : -1);
        return true;
    }
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (combo)
        combo->setEditText(text);
    return combo;
}

bool TaskItemDelegate::takeFromOwnEditor(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    // A drop-down with icons sets only a name of its list.
    if (combo && (!qobject_cast<IconComboBox *>(editor) || combo->currentIndex() >= 0))
        model->setData(index, combo->currentText());
    // The result says whose editor it was, not whether a value was written. An icon drop-down with
    // nothing selected leaves the cell as it was and still returns true, which keeps the base
    // class from writing it.
    return combo;
}
