/*
 * Fills a combo box with colour swatches, each item holding its colour as item data. The standard
 * colours come first and stay fixed; setColor() selects one of them or puts the given colour into
 * a single extra item at the end, which it reuses afterwards.
 */
#include "richtext/widgets/ColorBox.h"

#include <QPainter>
#include <QPixmap>

namespace {

QIcon swatch(const QColor &color)
{
    QPixmap pixmap(28, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(96, 96, 96));
    painter.setBrush(color);
    // A one-pixel outline reaches one pixel beyond the rectangle's size, so 27 by 13 fills the 28
    // by 14 pixmap without losing the right and bottom edges.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

ColorBox::ColorBox(QWidget *parent)
    : QComboBox(parent)
{
    setIconSize(QSize(28, 14));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const QColor &color : standardColors())
        addItem(swatch(color), QString(), color);
    setCurrentIndex(0);
    // activated comes only from the user's choice, not from setCurrentIndex(), which keeps
    // setColor() silent.
    connect(this, &QComboBox::activated, this, [this](int index) { emit colorChosen(itemData(index).value<QColor>()); });
}

const QList<QColor> &ColorBox::standardColors()
{
    static const QList<QColor> colors{
        QColor(0, 0, 0), QColor(128, 0, 0), QColor(0, 128, 0), QColor(128, 128, 0),
        QColor(0, 0, 128), QColor(128, 0, 128), QColor(0, 128, 128), QColor(128, 128, 128),
        QColor(192, 192, 192), QColor(255, 0, 0), QColor(0, 255, 0), QColor(255, 255, 0),
        QColor(0, 0, 255), QColor(255, 0, 255), QColor(0, 255, 255), QColor(255, 255, 255),
    };
    return colors;
}

QColor ColorBox::color() const
{
    return currentData().value<QColor>();
}

void ColorBox::setColor(const QColor &color)
{
    // rgb() ignores transparency, so only red, green and blue decide a match.
    const QRgb rgb = color.rgb();
    for (int i = 0; i < count(); ++i) {
        if (i != m_extraIndex && itemData(i).value<QColor>().rgb() == rgb) {
            setCurrentIndex(i);
            return;
        }
    }
    // The first unlisted colour adds item 16; a later one overwrites that item's icon and data.
    if (m_extraIndex < 0) {
        addItem(QIcon(), QString());
        m_extraIndex = count() - 1;
    }
    setItemIcon(m_extraIndex, swatch(color));
    setItemData(m_extraIndex, QColor(rgb));
    setCurrentIndex(m_extraIndex);
}
