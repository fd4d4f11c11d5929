/*
 * Draws and edits cells that hold an icon number as text. iconNumber() is the shared parser:
 * paint() uses it to find the picture, setEditorData() to find the matching picker entry.
 * setModelData() writes the picked entry's text back.
 */
#include "ui/widgets/IconNumberDelegate.h"

#include "ui/widgets/IconComboBox.h"
#include "ui/IconSet.h"

#include <QApplication>
#include <QPainter>

// toInt() gives 0 on failure too, so ok tells a real "0" from "abc" or an empty text.
int IconNumberDelegate::iconNumber(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 0 && n < IconSet::Count ? n : -1;
}

void IconNumberDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // The style draws the background and selection without the text, which follows right-aligned
    // below.
    opt.text.clear();
    QWidget *widget = const_cast<QWidget *>(option.widget);
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    if (text.isEmpty())
        return;
    const QRect area = option.rect.adjusted(2, 0, -3, 0);
    const int n = iconNumber(text);
    if (n >= 0) {
        const QImage picture = IconSet::image(n);
        // Centred vertically: a 16 pixel picture in a 30 pixel row starts 7 pixels down.
        painter->drawImage(QPoint(area.left(), area.top() + (area.height() - picture.height()) / 2), picture);
    }
    painter->save();
    painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(area, Qt::AlignRight | Qt::AlignVCenter, text);
    painter->restore();
}

QWidget *IconNumberDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *picker = new IconComboBox(30, parent);
    picker->setObjectName(QStringLiteral("IconPicker"));
    for (int n : IconSet::pickable())
        picker->addEntry(IconSet::image(n), QString::number(n));
    return picker;
}

void IconNumberDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *picker = static_cast<IconComboBox *>(editor);
    // Parsing and printing again turns " 00 " into "0", the form createEditor() gave the entries.
    // Without a match the picker has no selection, and setModelData() then leaves the cell as it
    // was.
    picker->setCurrentIndex(picker->findEntry(QString::number(iconNumber(index.data(Qt::EditRole).toString()))));
}

void IconNumberDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *picker = static_cast<IconComboBox *>(editor);
    if (picker->currentIndex() >= 0)
        model->setData(index, picker->currentText(), Qt::EditRole);
}
