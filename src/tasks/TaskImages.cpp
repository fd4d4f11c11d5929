/*
 * Paints the small 16 by 16 pictures for column headers and cell markers in code, so no image
 * files are loaded for them. The pictures are drawn once, on the first request, and kept for later
 * ones. Numbers beyond these pictures carry on into the icon set, so one number can name a picture
 * from either source.
 */
#include "tasks/TaskImages.h"

#include "ui/IconSet.h"

#include <QList>
#include <QPainter>
#include <QPainterPath>

namespace {

QColor rgb(unsigned value)
{
    return QColor::fromRgb(QRgb(0xFF000000u | value));
}

// The tail starts half a pixel above the bottom edge so that it overlaps the body; united() then
// merges both into one outline with no line between them. The tail reaches 3 below the rectangle,
// so callers must leave that room: a bubble ending at 11.5 has its tip at 14.5.
void bubble(QPainter &p, const QRectF &r)
{
    QPainterPath path;
    path.addRoundedRect(r, 2.5, 2.5);
    QPainterPath tail;
    tail.moveTo(r.left() + 3, r.bottom() - 0.5);
    tail.lineTo(r.left() + 2.5, r.bottom() + 3);
    tail.lineTo(r.left() + 6.5, r.bottom() - 0.5);
    tail.closeSubpath();
    p.setPen(QPen(rgb(0x3A6EA5), 1));
    p.setBrush(rgb(0xFFF7C8));
    p.drawPath(path.united(tail));
}

// x and y are the top left of the first tick, each line is 10 wide, and lines are 4 apart. Three
// lines from y 2.5 start at 2.5, 6.5 and 10.5.
void checklist(QPainter &p, qreal x, qreal y, int lines)
{
    for (int i = 0; i < lines; ++i) {
        const qreal ly = y + i * 4;
        p.setPen(QPen(rgb(0x2E8B2E), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({{x, ly + 1}, {x + 1.2, ly + 2.2}, {x + 3, ly}}));
        p.setPen(QPen(rgb(0x505050), 1.2));
        p.drawLine(QPointF(x + 4.5, ly + 1.2), QPointF(x + 10, ly + 1.2));
    }
}

// Shapes mostly sit on half coordinates because a 1-wide pen centred on 2.5 fills exactly the
// pixel from 2 to 3, which keeps straight edges sharp under antialiasing. An index without a case
// gives a fully transparent image.
QImage draw(int index)
{
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before painting.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case TaskImages::Completion:
        p.setPen(QPen(rgb(0x606060), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
        p.setPen(QPen(rgb(0x20A020), 2));
        p.drawPolyline(QPolygonF({{4.5, 8}, {7, 10.5}, {11.5, 5}}));
        break;
    case TaskImages::TaskHeader:
        p.setPen(QPen(rgb(0x808080), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 1.5, 11, 13));
        p.setPen(QPen(rgb(0x4070C0), 1));
        for (int y : {5, 8, 11})
            p.drawLine(QPointF(4.5, y), QPointF(11.5, y));
        break;
    case TaskImages::StatusHeader:
        p.setPen(QPen(rgb(0x3A6EA5), 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(rgb(0x40A0E0));
        // Qt counts pie angles in sixteenths of a degree from three o'clock, with negative spans
        // clockwise: this starts at twelve o'clock and sweeps 200 degrees.
        p.drawPie(QRectF(1.5, 1.5, 13, 13), 90 * 16, -200 * 16);
        break;
    case TaskImages::DateHeader:
        p.setPen(QPen(rgb(0x606060), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 2.5, 13, 12));
        p.setBrush(rgb(0x3A6EA5));
        p.drawRect(QRectF(1.5, 2.5, 13, 3.5));
        p.setPen(QPen(rgb(0xD03030), 1.6));
        p.drawPoint(QPointF(10, 11));
        break;
    case TaskImages::CategoryHeader:
        p.setPen(QPen(rgb(0x806020), 1));
        p.setBrush(rgb(0xF0C860));
        p.drawPolygon(QPolygonF({{1.5, 6}, {6, 1.5}, {14.5, 1.5}, {14.5, 10}, {10, 14.5}, {1.5, 14.5}}));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(11, 5), 1.4, 1.4);
        break;
    case TaskImages::PriorityHeader:
        p.setPen(QPen(rgb(0xA07000), 1));
        p.setBrush(rgb(0xFFD030));
        p.drawPolygon(QPolygonF({{8, 1.5}, {15, 14.5}, {1, 14.5}}));
        p.setPen(QPen(rgb(0x202020), 1.6));
        p.drawLine(QPointF(8, 6), QPointF(8, 10));
        p.drawPoint(QPointF(8, 12.5));
        break;
    case TaskImages::CommentMarker:
        bubble(p, QRectF(1.5, 2.5, 13, 9));
        break;
    case TaskImages::SubtaskMarker:
        checklist(p, 2.5, 2.5, 3);
        break;
    case TaskImages::BothMarker:
        // Both shapes share one image, so the bubble is smaller and the list has two lines; its
        // last tick ends at 15.7, just inside the 16 pixels.
        bubble(p, QRectF(0.5, 0.5, 10, 7));
        checklist(p, 4.5, 9.5, 2);
        break;
    case TaskImages::Percent:
        p.setPen(QPen(rgb(0x2E8B2E), 1));
        p.setBrush(rgb(0xE8F5E8));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(rgb(0x40B040));
        p.drawPie(QRectF(1.5, 1.5, 13, 13), 90 * 16, -270 * 16);
        break;
    default:
        break;
    }
    return img;
}

} // namespace

namespace TaskImages {

QImage image(int index)
{
    // Every number below Count needs a case in draw(), or its picture stays blank.
    static const QList<QImage> own = [] {
        QList<QImage> list;
        for (int i = 0; i < Count; ++i)
            list.append(draw(i));
        return list;
    }();
    if (index >= 0 && index < Count)
        return own.at(index);
    // Count + 3, for example, is picture 3 of the icon set.
    return IconSet::image(index - Count);
}

} // namespace TaskImages
