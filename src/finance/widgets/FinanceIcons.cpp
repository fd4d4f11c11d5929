/*
 * Paints the table's trend marks and header pictures in code on transparent 16 by 16 pixel
 * canvases. The two public functions build their icon arrays on the first call and hand out copies
 * after that. They index by the enum's integer value, so array order and enum order must agree.
 */
#include "finance/widgets/FinanceIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPixmap canvas()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QIcon drawTrend(FinanceSheet::Trend trend)
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QPainterPath path;
    switch (trend) {
    case FinanceSheet::Trend::Up:
        p.setBrush(QColor(0x00, 0x90, 0x00));
        // Y grows downwards, so the point at y 3 lies above the base at y 12 and the triangle
        // points up.
        path.moveTo(8, 3);
        path.lineTo(14, 12);
        path.lineTo(2, 12);
        break;
    case FinanceSheet::Trend::Down:
        p.setBrush(QColor(0xD0, 0x00, 0x00));
        path.moveTo(2, 4);
        path.lineTo(14, 4);
        path.lineTo(8, 13);
        break;
    case FinanceSheet::Trend::Unchanged:
        p.setBrush(QColor(0x80, 0x80, 0x80));
        path.addRect(3, 7, 10, 3);
        break;
    }
    path.closeSubpath();
    p.drawPath(path);
    return QIcon(pixmap);
}

QIcon drawHeader(FinanceSheet::HeaderPicture picture)
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (picture) {
    case FinanceSheet::HeaderPicture::Date:
        p.setPen(QColor(0x40, 0x40, 0x40));
        p.setBrush(Qt::white);
        p.drawRect(2, 3, 12, 11);
        p.fillRect(2, 3, 13, 3, QColor(0xC0, 0x30, 0x30));
        break;
    case FinanceSheet::HeaderPicture::Cash:
        p.setPen(QColor(0x90, 0x70, 0x00));
        p.setBrush(QColor(0xF0, 0xC8, 0x30));
        // Boxes of 12 and 6 pixels starting at 2 and 5 both centre on 8, which puts one ring
        // inside the other.
        p.drawEllipse(2, 2, 12, 12);
        p.drawEllipse(5, 5, 6, 6);
        break;
    case FinanceSheet::HeaderPicture::Account:
        p.setPen(QColor(0x30, 0x50, 0x80));
        p.setBrush(QColor(0x90, 0xB0, 0xE0));
        p.drawRect(2, 6, 12, 8);
        p.drawLine(1, 5, 8, 1);
        p.drawLine(8, 1, 15, 5);
        break;
    case FinanceSheet::HeaderPicture::Sum: {
        QFont font = p.font();
        font.setBold(true);
        // A pixel size, unlike a point size, keeps the glyph fitted to the canvas whatever the
        // screen's resolution.
        font.setPixelSize(14);
        p.setFont(font);
        p.setPen(QColor(0x30, 0x30, 0x30));
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(QChar(0x03A3)));
        break;
    }
    }
    return QIcon(pixmap);
}

} // namespace

QIcon FinanceIcons::trend(FinanceSheet::Trend trend)
{
    // Trend must number Unchanged 0, Up 1 and Down 2. The array is local because a QPixmap needs
    // the GUI application to exist first.
    static const QIcon icons[] = {drawTrend(FinanceSheet::Trend::Unchanged), drawTrend(FinanceSheet::Trend::Up),
                                  drawTrend(FinanceSheet::Trend::Down)};
    return icons[int(trend)];
}

QIcon FinanceIcons::header(FinanceSheet::HeaderPicture picture)
{
    static const QIcon icons[] = {drawHeader(FinanceSheet::HeaderPicture::Date), drawHeader(FinanceSheet::HeaderPicture::Cash),
                                  drawHeader(FinanceSheet::HeaderPicture::Account), drawHeader(FinanceSheet::HeaderPicture::Sum)};
    return icons[int(picture)];
}
