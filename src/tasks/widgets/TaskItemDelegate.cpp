#include "tasks/widgets/TaskItemDelegate.h"

#include "tasks/TaskCustomList.h"
#include "tasks/TaskGridModel.h"
#include "tasks/TaskImages.h"
#include "tasks/TaskList.h"
#include "tasks/TaskTable.h"

#include "core/GridTable.h"
#include "core/Options.h"
#include "ui/IconSet.h"
#include "ui/widgets/IconComboBox.h"
#include "ui/widgets/OneLineEdit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>

namespace {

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
    if (marker < 0 || !index.data(TaskGridModel::MarkerRole).isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // The background spans the cell; the text stops short of the marker.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    opt.rect.setRight(opt.rect.right() - kMarkerRoom);
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    const QImage picture = TaskImages::image(marker);
    painter->drawImage(QPoint(option.rect.right() - kMarkerRoom + 1, option.rect.top() + (option.rect.height() - picture.height()) / 2), picture);
}

QWidget *TaskItemDelegate::ownEditor(QWidget *parent, const QModelIndex &index) const
{
    const TaskCustomList *list = m_list.listFor(index.column());
    if (!list)
        return nullptr;
    if (m_list.options().boolValue(Opt::TasksNewEditor)) {
        auto *box = new IconComboBox(20, parent);
        box->setObjectName(QStringLiteral("IconEditor"));
        for (int row = 1; row <= list->entryCount(); ++row)
            box->addEntry(IconSet::image(list->iconFor(list->name(row))), list->name(row));
        return box;
    }
    auto *box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("ComboEditor"));
    box->setEditable(true);
    box->setLineEdit(new OneLineEdit(box));
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(list->names());
    return box;
}

bool TaskItemDelegate::showInOwnEditor(QWidget *editor, const QModelIndex &index, const QString &text) const
{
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
    return combo;
}
