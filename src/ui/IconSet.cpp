/*
 * Draws the 16 x 16 icon set with vector code on first use and keeps it in one static list. Small
 * helpers set pen and brush or draw shapes that several icons share; pictures() gathers the
 * drawing functions of the even icons, and build() runs them in number order, making each odd icon
 * from the picture just before it with greyed(). image() checks the range and then looks the
 * number up in that list. Coordinates are pixels from the top left corner, and many edges lie on
 * half pixels so that an outline one pixel wide covers exactly one row or column.
 */
#include "ui/IconSet.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>
#include <functional>

namespace {

using IconSet::Count;
using IconSet::Size;

using Draw = std::function<void(QPainter &)>;

// Takes 0xRRGGBB and gives an opaque colour: 0xE03030 is red 224, green 48, blue 48.
QColor rgb(unsigned value)
{
    return QColor::fromRgb(QRgb(0xFF000000u | value));
}

// Replaces the whole pen, so a width set for one stroke does not carry over to the next call,
// which falls back to 1. The round cap is what makes drawPoint() leave a round dot as wide as the
// pen, as in the exclamation mark and the calendar.
void pen(QPainter &p, const QColor &c, qreal width = 1.0)
{
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// The brush stays set until it is changed, so later closed shapes and paths in the same icon are
// filled with it too. A drawing that then wants a bare outline has to clear it with Qt::NoBrush.
void fill(QPainter &p, const QColor &c)
{
    p.setBrush(c);
}

void flag(QPainter &p, const QColor &c)
{
    pen(p, rgb(0x5A4632), 1.4);
    p.drawLine(QPointF(3.5, 1.5), QPointF(3.5, 15));
    QPainterPath cloth;
    cloth.moveTo(4, 2);
    cloth.cubicTo(7, 0.5, 9, 3.5, 14, 2);
    cloth.lineTo(14, 9);
    // The lower edge runs back along the control points of the upper one moved down by 7, (9, 3.5)
    // becoming (9, 10.5) and (7, 0.5) becoming (7, 7.5), so both edges wave alike.
    cloth.cubicTo(9, 10.5, 7, 7.5, 4, 9);
    cloth.closeSubpath();
    pen(p, c.darker(150));
    fill(p, c);
    p.drawPath(cloth);
}

// The scale shrinks the figure, but the body keeps standing on y 15, so figures of different
// scales share a ground line.
void person(QPainter &p, qreal x, qreal scale, const QColor &shirt)
{
    pen(p, shirt.darker(160));
    fill(p, rgb(0xF2C9A0));
    // The second term moves a smaller head down towards the body: at scale 1 the centre is at y
    // 4.5, at 0.8 it is at 3.6 + 1.6 = 5.2, with a radius of 2.24.
    p.drawEllipse(QPointF(x, 4.5 * scale + (1 - scale) * 8), 2.8 * scale, 2.8 * scale);
    fill(p, shirt);
    QPainterPath body;
    // This is the height of the curve's control points, not of the shoulders: the curve rises
    // three quarters of the way from 15 towards it. At scale 1 it is 8.5 and the body peaks near
    // 10.1; at 0.8 it is 6.8 + 2 = 8.8.
    const qreal top = 8.5 * scale + (1 - scale) * 10;
    body.moveTo(x - 5 * scale, 15);
    body.cubicTo(x - 5 * scale, top, x + 5 * scale, top, x + 5 * scale, 15);
    body.closeSubpath();
    p.drawPath(body);
}

// The box from 1.5 to 14.5 is centred on 8, so signs on the badge take 8 as their middle. Pen and
// brush are left in the badge's colours, so a caller drawing on top sets its own pen.
void roundBadge(QPainter &p, const QColor &c)
{
    pen(p, c.darker(150));
    fill(p, c);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
}

void arrow(QPainter &p, const QColor &c, bool up)
{
    QPolygonF shape({{8, 1.5}, {14.5, 8}, {10.5, 8}, {10.5, 14.5}, {5.5, 14.5}, {5.5, 8}, {1.5, 8}});
    // Mirrors the shape about y 8 for the downward arrow: the tip moves from 1.5 to 14.5, the foot
    // from 14.5 to 1.5, and the corners at 8 stay.
    if (!up) {
        for (QPointF &pt : shape)
            pt.setY(16 - pt.y());
    }
    pen(p, c.darker(150));
    fill(p, c);
    p.drawPolygon(shape);
}

// The list is indexed by half the icon number, so entry 5 draws icon 10 and, through the greyed
// copy, decides icon 11. Each function gets a fresh painter from build() and need not restore pen
// or brush. Later shapes cover earlier ones, so the order of the calls is part of the picture.
QList<Draw> pictures()
{
    // Makes 75 empty functions, indexes 0 to 74. A further picture needs Count raised by 2, and
    // Count must stay even: with 151 the list would still have 75 entries while build() asked for
    // entry 75.
    QList<Draw> d(Count / 2);
    // Index k draws icon 2k; icon 0 stays empty.
    d[1] = [](QPainter &p) { flag(p, rgb(0xE03030)); };
    d[2] = [](QPainter &p) { flag(p, rgb(0x3070E0)); };
    d[3] = [](QPainter &p) { flag(p, rgb(0x30A040)); };
    d[4] = [](QPainter &p) { person(p, 8, 1.0, rgb(0x4080D0)); };
    d[5] = [](QPainter &p) { // clock
        pen(p, rgb(0x404040));
        fill(p, rgb(0xFFFFFF));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        pen(p, rgb(0x202020), 1.3);
        p.drawLine(QPointF(8, 8), QPointF(8, 4));
        p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
    };
    d[6] = [](QPainter &p) { flag(p, rgb(0xF0D020)); };
    d[7] = [](QPainter &p) { flag(p, rgb(0x9040C0)); };
    d[8] = [](QPainter &p) { flag(p, rgb(0xF08020)); };
    d[9] = [](QPainter &p) { // folder
        pen(p, rgb(0xB08020));
        fill(p, rgb(0xF0C040));
        p.drawPolygon(QPolygonF({{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {14.5, 5}, {14.5, 13.5}, {1.5, 13.5}}));
        fill(p, rgb(0xF8D870));
        p.drawRect(QRectF(1.5, 6.5, 13, 7));
    };
    d[10] = [](QPainter &p) { // star
        QPolygonF star;
        // Ten corners 36 degrees apart, alternating between radius 7 for the tips and 3 for the
        // notches. Since y grows downwards, starting at -90 degrees puts the first tip straight
        // up, at (8, 1.5).
        for (int i = 0; i < 10; ++i) {
            const qreal r = i % 2 ? 3.0 : 7.0;
            const qreal a = -M_PI / 2 + i * M_PI / 5;
            // The centre is at y 8.5, not 8, because the lower tips reach less far than the top
            // one: the star spans from 1.5 to about 14.2.
            star << QPointF(8 + r * std::cos(a), 8.5 + r * std::sin(a));
        }
        pen(p, rgb(0xC09000));
        fill(p, rgb(0xFFD700));
        p.drawPolygon(star);
    };
    d[11] = [](QPainter &p) { // critical: red badge with an exclamation mark
        roundBadge(p, rgb(0xE02020));
        pen(p, Qt::white, 2);
        p.drawLine(QPointF(8, 4), QPointF(8, 9));
        p.drawPoint(QPointF(8, 12));
    };
    d[12] = [](QPainter &p) { arrow(p, rgb(0xF08020), true); };
    d[13] = [](QPainter &p) { // medium: yellow badge with a bar
        roundBadge(p, rgb(0xF0D020));
        pen(p, rgb(0x806000), 2);
        p.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
    };
    d[14] = [](QPainter &p) { roundBadge(p, rgb(0x40B040)); };
    d[15] = [](QPainter &p) { arrow(p, rgb(0x3070E0), false); };
    d[16] = [](QPainter &p) { // not started: hollow ring
        pen(p, rgb(0x808080), 2);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    };
    d[17] = [](QPainter &p) { // unknown: question mark
        roundBadge(p, rgb(0x5080C0));
        pen(p, Qt::white, 1.8);
        QPainterPath q;
        q.moveTo(5.5, 6);
        q.cubicTo(5.5, 2.5, 10.5, 2.5, 10.5, 6);
        q.cubicTo(10.5, 8, 8, 8, 8, 10);
        p.setBrush(Qt::NoBrush);
        p.drawPath(q);
        p.drawPoint(QPointF(8, 12.5));
    };
    d[18] = [](QPainter &p) { // delayed: hourglass
        pen(p, rgb(0x6B4A2A), 1.4);
        p.drawLine(QPointF(3, 1.5), QPointF(13, 1.5));
        p.drawLine(QPointF(3, 14.5), QPointF(13, 14.5));
        pen(p, rgb(0x808080));
        fill(p, rgb(0xE8E8F0));
        p.drawPolygon(QPolygonF({{4, 2}, {12, 2}, {8.6, 8}, {12, 14}, {4, 14}, {7.4, 8}}));
        fill(p, rgb(0xE0B040));
        // Without this the grey pen of the glass would draw an outline round the sand.
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({{5.5, 13.5}, {10.5, 13.5}, {8, 10}}));
    };
    d[19] = [](QPainter &p) { // pending: pause bars
        pen(p, rgb(0xB06000));
        fill(p, rgb(0xF0A030));
        p.drawRect(QRectF(3.5, 2.5, 3, 11));
        p.drawRect(QRectF(9.5, 2.5, 3, 11));
    };
    d[20] = [](QPainter &p) { // started: play triangle
        pen(p, rgb(0x207020));
        fill(p, rgb(0x40B040));
        p.drawPolygon(QPolygonF({{4, 2}, {13.5, 8}, {4, 14}}));
    };
    d[21] = [](QPainter &p) { // completed: tick
        pen(p, rgb(0x20A020), 2.6);
        p.drawPolyline(QPolygonF({{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}}));
    };
    d[22] = [](QPainter &p) { // cancelled: cross
        pen(p, rgb(0xD02020), 2.6);
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
    };
    d[23] = [](QPainter &p) { // people
        // The smaller figure is painted first, so the larger one stands in front: the bodies span
        // x 1.5 to 9.5 and 5.5 to 15.5 and overlap between.
        person(p, 5.5, 0.8, rgb(0x40A060));
        person(p, 10.5, 1.0, rgb(0x4080D0));
    };
    d[24] = [](QPainter &p) { // house
        pen(p, rgb(0x803020));
        fill(p, rgb(0xD05030));
        p.drawPolygon(QPolygonF({{1, 8}, {8, 1.5}, {15, 8}}));
        pen(p, rgb(0x806040));
        fill(p, rgb(0xF0E0C0));
        p.drawRect(QRectF(3.5, 8, 9, 6.5));
        fill(p, rgb(0x805030));
        p.drawRect(QRectF(7, 10.5, 2.5, 4));
    };
    d[25] = [](QPainter &p) { // book
        pen(p, rgb(0x203080));
        fill(p, rgb(0x3050B0));
        p.drawRect(QRectF(3.5, 1.5, 10, 13));
        fill(p, rgb(0xF8F8F0));
        p.drawRect(QRectF(3.5, 12, 10, 2.5));
        pen(p, rgb(0xF0D060));
        p.drawLine(QPointF(6, 5), QPointF(11, 5));
    };
    d[26] = [](QPainter &p) { // bell
        pen(p, rgb(0xA07000));
        fill(p, rgb(0xF0C020));
        QPainterPath bell;
        bell.moveTo(2.5, 12);
        bell.cubicTo(4.5, 10, 3.5, 3, 8, 3);
        bell.cubicTo(12.5, 3, 11.5, 10, 13.5, 12);
        bell.closeSubpath();
        p.drawPath(bell);
        p.drawEllipse(QPointF(8, 13.5), 1.6, 1.6);
        p.drawLine(QPointF(8, 1.5), QPointF(8, 3));
    };
    d[27] = [](QPainter &p) { // cake
        pen(p, rgb(0x905030));
        fill(p, rgb(0xF0B8C8));
        p.drawRect(QRectF(2.5, 8.5, 11, 6));
        fill(p, rgb(0xFFFFFF));
        p.drawRect(QRectF(2.5, 8.5, 11, 2));
        pen(p, rgb(0x4060C0), 1.3);
        p.drawLine(QPointF(8, 4.5), QPointF(8, 8));
        pen(p, rgb(0xF08000), 1.5);
        p.drawPoint(QPointF(8, 3));
    };
    d[28] = [](QPainter &p) { // heart
        QPainterPath heart;
        heart.moveTo(8, 14);
        heart.cubicTo(1, 9, 0.5, 3, 4.5, 2.5);
        heart.cubicTo(6.5, 2.3, 7.5, 3.5, 8, 4.8);
        // The right half mirrors the left about x 8, an x becoming 16 - x, as 4.5 becomes 11.5;
        // change both halves together. The path ends where it began, at (8, 14), so it needs no
        // closeSubpath().
        heart.cubicTo(8.5, 3.5, 9.5, 2.3, 11.5, 2.5);
        heart.cubicTo(15.5, 3, 15, 9, 8, 14);
        pen(p, rgb(0xA01020));
        fill(p, rgb(0xE03040));
        p.drawPath(heart);
    };
    d[29] = [](QPainter &p) { // phone handset
        pen(p, rgb(0x202020), 3);
        QPainterPath h;
        h.moveTo(3.5, 4);
        h.cubicTo(2.5, 9, 7, 13.5, 12, 12.5);
        p.setBrush(Qt::NoBrush);
        p.drawPath(h);
        pen(p, rgb(0x202020), 4);
        p.drawPoint(QPointF(4, 3.5));
        p.drawPoint(QPointF(12.5, 12));
    };
    d[30] = [](QPainter &p) { // car
        pen(p, rgb(0x802020));
        fill(p, rgb(0xD03030));
        p.drawPolygon(QPolygonF({{1.5, 11.5}, {1.5, 8}, {4, 7.5}, {6, 4.5}, {11, 4.5}, {13, 7.5}, {14.5, 8}, {14.5, 11.5}}));
        fill(p, rgb(0xC0E0F0));
        p.drawPolygon(QPolygonF({{5, 7.5}, {6.5, 5.5}, {10.5, 5.5}, {12, 7.5}}));
        pen(p, rgb(0x202020));
        // The wheels come last so that they cover the body's lower edge at y 11.5: centred on 12
        // with radius 1.8, they run from 10.2 to 13.8.
        fill(p, rgb(0x404040));
        p.drawEllipse(QPointF(4.5, 12), 1.8, 1.8);
        p.drawEllipse(QPointF(11.5, 12), 1.8, 1.8);
    };
    d[31] = [](QPainter &p) { // plane
        pen(p, rgb(0x506070));
        fill(p, rgb(0xD8E0E8));
        // The outline is symmetric about x 8, so a corner moved on one side has to move on the
        // other: 9.2 pairs with 6.8, 15 with 1, and 11 with 5.
        p.drawPolygon(QPolygonF({{8, 1}, {9.2, 3}, {9.2, 6.5}, {15, 10}, {15, 11}, {9.2, 9}, {9.2, 12.5}, {11, 14}, {11, 15}, {8, 14},
                                 {5, 15}, {5, 14}, {6.8, 12.5}, {6.8, 9}, {1, 11}, {1, 10}, {6.8, 6.5}, {6.8, 3}}));
    };
    d[32] = [](QPainter &p) { // money: a banknote
        pen(p, rgb(0x206020));
        fill(p, rgb(0x80C080));
        p.drawRect(QRectF(0.5, 3.5, 15, 9));
        fill(p, rgb(0xC8E8C0));
        p.drawEllipse(QPointF(8, 8), 2.8, 2.8);
        pen(p, rgb(0x206020), 1.2);
        p.drawLine(QPointF(8, 6), QPointF(8, 10));
    };
    d[33] = [](QPainter &p) { // envelope
        pen(p, rgb(0x806040));
        fill(p, rgb(0xF8F0D8));
        p.drawRect(QRectF(1.5, 3.5, 13, 9));
        p.drawPolyline(QPolygonF({{1.5, 3.5}, {8, 9}, {14.5, 3.5}}));
    };
    d[34] = [](QPainter &p) { // calendar
        pen(p, rgb(0x606060));
        fill(p, rgb(0xFFFFFF));
        p.drawRect(QRectF(1.5, 2.5, 13, 12));
        fill(p, rgb(0xD03030));
        p.drawRect(QRectF(1.5, 2.5, 13, 3.5));
        pen(p, rgb(0x606060), 1.2);
        for (int x : {5, 8, 11})
            for (int y : {9, 12})
                p.drawPoint(QPointF(x, y));
    };
    d[35] = [](QPainter &p) { // gift
        pen(p, rgb(0x205080));
        fill(p, rgb(0x40A0E0));
        p.drawRect(QRectF(2.5, 6.5, 11, 8));
        p.drawRect(QRectF(1.5, 4.5, 13, 2.5));
        pen(p, rgb(0xE03030), 2);
        p.drawLine(QPointF(8, 4.5), QPointF(8, 14.5));
        // Otherwise the loops of the bow would be filled with the blue of the box.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(6, 3), 1.8, 1.3);
        p.drawEllipse(QPointF(10, 3), 1.8, 1.3);
    };
    d[36] = [](QPainter &p) { // music note
        pen(p, rgb(0x202040), 1.5);
        p.drawLine(QPointF(6.5, 12), QPointF(6.5, 2.5));
        p.drawLine(QPointF(6.5, 2.5), QPointF(12.5, 1.5));
        p.drawLine(QPointF(12.5, 1.5), QPointF(12.5, 11));
        fill(p, rgb(0x202040));
        p.drawEllipse(QPointF(4.8, 12.5), 2, 1.6);
        p.drawEllipse(QPointF(10.8, 11.5), 2, 1.6);
    };
    d[37] = [](QPainter &p) { // camera
        pen(p, rgb(0x202020));
        fill(p, rgb(0x505860));
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
        p.drawRect(QRectF(5.5, 2.5, 5, 2));
        fill(p, rgb(0x90C0E0));
        p.drawEllipse(QPointF(8, 9), 3, 3);
    };
    d[38] = [](QPainter &p) { // key
        pen(p, rgb(0x906000), 1.6);
        fill(p, rgb(0xE0B030));
        p.drawEllipse(QPointF(4.5, 6), 3, 3);
        p.drawLine(QPointF(7, 8), QPointF(14, 14));
        p.drawLine(QPointF(11, 11), QPointF(9.5, 12.5));
        p.drawLine(QPointF(13, 13), QPointF(11.5, 14.5));
    };
    d[39] = [](QPainter &p) { // light bulb
        pen(p, rgb(0xA08000));
        fill(p, rgb(0xFFF060));
        p.drawEllipse(QRectF(3, 1, 10, 10));
        fill(p, rgb(0x909090));
        p.drawRect(QRectF(5.5, 10.5, 5, 4));
    };
    d[40] = [](QPainter &p) { // globe
        pen(p, rgb(0x205080));
        fill(p, rgb(0x60A0E0));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(5, 1.5, 6, 13));
        p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
    };
    d[41] = [](QPainter &p) { // briefcase
        pen(p, rgb(0x503010));
        fill(p, rgb(0x906030));
        p.drawRect(QRectF(1.5, 5.5, 13, 9));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(5.5, 2.5, 5, 3));
        pen(p, rgb(0xE0C060), 1.5);
        p.drawLine(QPointF(7, 9), QPointF(9, 9));
    };
    d[42] = [](QPainter &p) { // shopping cart
        pen(p, rgb(0x303030), 1.4);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({{1, 2.5}, {3.5, 2.5}, {5, 10}, {13, 10}, {14.5, 4.5}, {4, 4.5}}));
        fill(p, rgb(0x303030));
        p.drawEllipse(QPointF(6, 13), 1.3, 1.3);
        p.drawEllipse(QPointF(12, 13), 1.3, 1.3);
    };
    d[43] = [](QPainter &p) { // wrench
        pen(p, rgb(0x606870), 2.6);
        p.drawLine(QPointF(3, 13), QPointF(10, 6));
        pen(p, rgb(0x606870), 1.4);
        fill(p, rgb(0x909aa0));
        QPainterPath head;
        head.addEllipse(QPointF(11, 5), 3.6, 3.6);
        QPainterPath notch;
        notch.addRect(QRectF(10.5, 0.5, 4, 4));
        // Cutting the 4 x 4 square out of the disc's upper right leaves the open jaw. The result
        // of subtracted() is a single path, so the outline follows the cut edges as well.
        p.drawPath(head.subtracted(notch));
    };
    d[44] = [](QPainter &p) { // pencil
        pen(p, rgb(0x805000));
        fill(p, rgb(0xF0C030));
        p.drawPolygon(QPolygonF({{11, 1.5}, {14.5, 5}, {5, 14.5}, {1.5, 14.5}, {1.5, 11}}));
        fill(p, rgb(0xF0A0A0));
        p.drawPolygon(QPolygonF({{11, 1.5}, {14.5, 5}, {13, 6.5}, {9.5, 3}}));
    };
    d[45] = [](QPainter &p) { // computer monitor
        pen(p, rgb(0x303030));
        fill(p, rgb(0x404850));
        p.drawRect(QRectF(1.5, 2.5, 13, 9));
        fill(p, rgb(0x70B0F0));
        p.drawRect(QRectF(3, 4, 10, 6));
        fill(p, rgb(0x606060));
        p.drawRect(QRectF(5.5, 12.5, 5, 2));
    };
    d[46] = [](QPainter &p) { // graduation cap
        pen(p, rgb(0x101010));
        fill(p, rgb(0x303040));
        p.drawPolygon(QPolygonF({{8, 2}, {15, 5.5}, {8, 9}, {1, 5.5}}));
        p.drawPolygon(QPolygonF({{4, 7.5}, {4, 11.5}, {8, 13.5}, {12, 11.5}, {12, 7.5}, {8, 9.5}}));
        pen(p, rgb(0xE0B020), 1.2);
        p.drawLine(QPointF(14, 6), QPointF(14, 11));
    };
    d[47] = [](QPainter &p) { // first aid
        pen(p, rgb(0xA0A0A0));
        fill(p, Qt::white);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setPen(Qt::NoPen);
        fill(p, rgb(0xE02020));
        p.drawRect(QRectF(6.5, 3.5, 3, 9));
        p.drawRect(QRectF(3.5, 6.5, 9, 3));
    };
    d[48] = [](QPainter &p) { // dumbbell
        pen(p, rgb(0x303030), 1.6);
        p.drawLine(QPointF(3, 8), QPointF(13, 8));
        fill(p, rgb(0x505050));
        pen(p, rgb(0x202020));
        p.drawRect(QRectF(1.5, 4.5, 3, 7));
        p.drawRect(QRectF(11.5, 4.5, 3, 7));
    };
    d[49] = [](QPainter &p) { // ball
        pen(p, rgb(0x202020));
        fill(p, Qt::white);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        fill(p, rgb(0x202020));
        QPolygonF pent;
        for (int i = 0; i < 5; ++i) {
            const qreal a = -M_PI / 2 + i * 2 * M_PI / 5;
            pent << QPointF(8 + 2.8 * std::cos(a), 8 + 2.8 * std::sin(a));
        }
        p.drawPolygon(pent);
    };
    d[50] = [](QPainter &p) { // tree
        pen(p, rgb(0x603010), 2);
        p.drawLine(QPointF(8, 10), QPointF(8, 15));
        pen(p, rgb(0x206020));
        fill(p, rgb(0x40A040));
        p.drawEllipse(QRectF(2.5, 1, 11, 10.5));
    };
    d[51] = [](QPainter &p) { // sun
        pen(p, rgb(0xF0A000), 1.4);
        // Eight rays 45 degrees apart, from radius 5 to 7.2. The disc below keeps the same 1.4
        // pen, so its outline reaches out to 3.6 + 0.7 = 4.3, and the round caps of the rays reach
        // in to 5 - 0.7 = 4.3: they just touch.
        for (int i = 0; i < 8; ++i) {
            const qreal a = i * M_PI / 4;
            p.drawLine(QPointF(8 + 5 * std::cos(a), 8 + 5 * std::sin(a)), QPointF(8 + 7.2 * std::cos(a), 8 + 7.2 * std::sin(a)));
        }
        fill(p, rgb(0xFFD020));
        p.drawEllipse(QPointF(8, 8), 3.6, 3.6);
    };
    d[52] = [](QPainter &p) { // moon
        QPainterPath disc;
        disc.addEllipse(QRectF(2, 1.5, 12, 12));
        QPainterPath bite;
        bite.addEllipse(QRectF(6, 0, 11, 11));
        pen(p, rgb(0x807020));
        fill(p, rgb(0xF0E080));
        p.drawPath(disc.subtracted(bite));
    };
    d[53] = [](QPainter &p) { // cloud with rain
        pen(p, rgb(0x607080));
        fill(p, rgb(0xD0D8E0));
        QPainterPath cloud;
        cloud.addEllipse(QRectF(1.5, 5, 6, 5));
        cloud.addEllipse(QRectF(4.5, 2, 7, 7));
        cloud.addEllipse(QRectF(9, 4.5, 6, 5.5));
        // The rule must be set before simplified(), which follows it when merging the ellipses.
        // Under the default odd-even rule the places where two ellipses overlap would count as
        // outside and become holes in the cloud.
        cloud.setFillRule(Qt::WindingFill);
        p.drawPath(cloud.simplified());
        pen(p, rgb(0x3070E0), 1.4);
        p.drawLine(QPointF(5, 12), QPointF(4, 14.5));
        p.drawLine(QPointF(8.5, 12), QPointF(7.5, 14.5));
        p.drawLine(QPointF(12, 12), QPointF(11, 14.5));
    };
    d[54] = [](QPainter &p) { // coffee cup
        pen(p, rgb(0x603010));
        fill(p, rgb(0xF8F0E8));
        p.drawRect(QRectF(2.5, 5.5, 8, 8));
        // The handle's ring starts at x 9.5, inside the cup that ends at 10.5, so a filled ring
        // would paint over the cup's side.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(9.5, 7, 4, 4));
        pen(p, rgb(0xA09080));
        p.drawLine(QPointF(5, 1.5), QPointF(5, 4));
        p.drawLine(QPointF(8, 1.5), QPointF(8, 4));
    };
    d[55] = [](QPainter &p) { // fork and knife
        pen(p, rgb(0x606870), 1.4);
        p.drawLine(QPointF(4.5, 1.5), QPointF(4.5, 14.5));
        p.drawLine(QPointF(2.5, 1.5), QPointF(2.5, 5.5));
        p.drawLine(QPointF(6.5, 1.5), QPointF(6.5, 5.5));
        p.drawLine(QPointF(2.5, 5.5), QPointF(6.5, 5.5));
        fill(p, rgb(0xB0B8C0));
        p.drawPolygon(QPolygonF({{11, 1.5}, {13.5, 3}, {13.5, 9}, {11.5, 9}, {11.5, 14.5}, {11, 14.5}}));
    };
    d[56] = [](QPainter &p) { // map pin
        QPainterPath pin;
        pin.moveTo(8, 15);
        pin.cubicTo(3, 9, 2.5, 7, 2.5, 6);
        // A curve does not reach its control points: with ends at y 6 and controls at 0, the top
        // of the pin lies at y 1.5, inside the picture.
        pin.cubicTo(2.5, 0, 13.5, 0, 13.5, 6);
        pin.cubicTo(13.5, 7, 13, 9, 8, 15);
        pen(p, rgb(0x901010));
        fill(p, rgb(0xE03030));
        p.drawPath(pin);
        fill(p, Qt::white);
        p.drawEllipse(QPointF(8, 6), 2, 2);
    };
    d[57] = [](QPainter &p) { // padlock
        pen(p, rgb(0x707070), 1.8);
        p.setBrush(Qt::NoBrush);
        // drawArc() counts in sixteenths of a degree, anticlockwise from three o'clock, so 0 and
        // 180 * 16 give the upper half. It ends at y 6, the middle of its box, where the two
        // straight sides take over down to the body.
        p.drawArc(QRectF(4.5, 1.5, 7, 9), 0, 180 * 16);
        p.drawLine(QPointF(4.5, 6), QPointF(4.5, 7.5));
        p.drawLine(QPointF(11.5, 6), QPointF(11.5, 7.5));
        pen(p, rgb(0x806000));
        fill(p, rgb(0xE0B030));
        p.drawRect(QRectF(2.5, 7.5, 11, 7));
    };
    d[58] = [](QPainter &p) { // paperclip
        pen(p, rgb(0x707880), 1.3);
        p.setBrush(Qt::NoBrush);
        QPainterPath clip;
        clip.moveTo(6, 5);
        clip.lineTo(6, 12);
        clip.cubicTo(6, 15, 10.5, 15, 10.5, 12);
        clip.lineTo(10.5, 3.5);
        clip.cubicTo(10.5, 0.5, 4, 0.5, 4, 3.5);
        clip.lineTo(4, 12);
        p.drawPath(clip);
    };
    d[59] = [](QPainter &p) { // leisure: beach umbrella on sand
        pen(p, rgb(0xC0A060));
        fill(p, rgb(0xF0D890));
        p.drawRect(QRectF(0.5, 12.5, 15, 3));
        pen(p, rgb(0x604020), 1.2);
        p.drawLine(QPointF(8, 5), QPointF(9.5, 13));
        pen(p, rgb(0xA02020));
        fill(p, rgb(0xF04040));
        QPainterPath shade;
        shade.moveTo(1, 6.5);
        // The control point at y -1 lies outside the picture, but the curve does not: halfway
        // along it is at about y 1.4.
        shade.cubicTo(2, 1, 13, -1, 15, 4.5);
        shade.closeSubpath();
        p.drawPath(shade);
    };
    d[60] = [](QPainter &p) { // bicycle
        pen(p, rgb(0x303030), 1.2);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(4, 11), 3, 3);
        p.drawEllipse(QPointF(12, 11), 3, 3);
        pen(p, rgb(0x2060C0), 1.3);
        p.drawPolyline(QPolygonF({{4, 11}, {7, 6}, {11, 6}, {12, 11}}));
        p.drawLine(QPointF(7, 6), QPointF(8, 11));
        p.drawLine(QPointF(8, 11), QPointF(11, 6));
        p.drawLine(QPointF(6, 4.5), QPointF(8, 4.5));
    };
    d[61] = [](QPainter &p) { // bus
        pen(p, rgb(0x806000));
        fill(p, rgb(0xF0C020));
        p.drawRoundedRect(QRectF(1.5, 2.5, 13, 10), 2, 2);
        fill(p, rgb(0xC0E0F0));
        p.drawRect(QRectF(3, 4, 10, 4));
        fill(p, rgb(0x303030));
        p.drawEllipse(QPointF(4.5, 13), 1.5, 1.5);
        p.drawEllipse(QPointF(11.5, 13), 1.5, 1.5);
    };
    d[62] = [](QPainter &p) { // anchor
        pen(p, rgb(0x204060), 1.6);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(8, 2.8), 1.5, 1.5);
        p.drawLine(QPointF(8, 4.3), QPointF(8, 14));
        p.drawLine(QPointF(5, 6.5), QPointF(11, 6.5));
        // Starts at nine o'clock and runs anticlockwise through the bottom, giving the lower half
        // of the ellipse. Its lowest point, 6 + 8 = 14, is where the shaft ends.
        p.drawArc(QRectF(2.5, 6, 11, 8), 180 * 16, 180 * 16);
    };
    d[63] = [](QPainter &p) { // paw print
        p.setPen(Qt::NoPen);
        fill(p, rgb(0x805030));
        p.drawEllipse(QPointF(8, 10.5), 3.5, 3);
        p.drawEllipse(QPointF(3, 6.5), 1.6, 2);
        p.drawEllipse(QPointF(6, 3.5), 1.6, 2);
        p.drawEllipse(QPointF(10, 3.5), 1.6, 2);
        p.drawEllipse(QPointF(13, 6.5), 1.6, 2);
    };
    d[64] = [](QPainter &p) { // flower
        pen(p, rgb(0x208020), 1.3);
        p.drawLine(QPointF(8, 8), QPointF(8, 15));
        p.setPen(Qt::NoPen);
        fill(p, rgb(0xE060A0));
        // Neighbouring petal centres are about 3.5 apart, less than two radii of 2.2, so the
        // petals overlap; with no pen they merge into one shape. The yellow centre has to follow
        // them to stay on top.
        for (int i = 0; i < 5; ++i) {
            const qreal a = -M_PI / 2 + i * 2 * M_PI / 5;
            p.drawEllipse(QPointF(8 + 3 * std::cos(a), 6 + 3 * std::sin(a)), 2.2, 2.2);
        }
        fill(p, rgb(0xF8E040));
        p.drawEllipse(QPointF(8, 6), 1.8, 1.8);
    };
    d[65] = [](QPainter &p) { // film strip
        pen(p, rgb(0x101010));
        fill(p, rgb(0x303030));
        p.drawRect(QRectF(2.5, 0.5, 11, 15));
        p.setPen(Qt::NoPen);
        fill(p, rgb(0xF0F0F0));
        // Five holes on each side, at y 2, 5, 8, 11 and 14; the last one ends at 15.5, the edge of
        // the strip.
        for (int y = 2; y < 15; y += 3) {
            p.drawRect(QRectF(3.3, y, 1.5, 1.5));
            p.drawRect(QRectF(11.2, y, 1.5, 1.5));
        }
        fill(p, rgb(0x80B0E0));
        p.drawRect(QRectF(5.5, 2, 5, 5));
        p.drawRect(QRectF(5.5, 9, 5, 5));
    };
    d[66] = [](QPainter &p) { // game pad
        pen(p, rgb(0x202020));
        fill(p, rgb(0x505060));
        p.drawRoundedRect(QRectF(0.5, 4.5, 15, 8), 3.5, 3.5);
        pen(p, Qt::white, 1.3);
        p.drawLine(QPointF(3, 8.5), QPointF(6, 8.5));
        p.drawLine(QPointF(4.5, 7), QPointF(4.5, 10));
        pen(p, rgb(0xF04040), 1.8);
        p.drawPoint(QPointF(11, 7.5));
        pen(p, rgb(0x40C040), 1.8);
        p.drawPoint(QPointF(12.8, 9.5));
    };
    d[67] = [](QPainter &p) { // bank building
        pen(p, rgb(0x606060));
        fill(p, rgb(0xD8D8D0));
        p.drawPolygon(QPolygonF({{1, 5}, {8, 1}, {15, 5}}));
        p.drawRect(QRectF(1.5, 13, 13, 2));
        for (qreal x : {2.5, 6.5, 10.5})
            p.drawRect(QRectF(x, 6, 2.5, 6.5));
    };
    d[68] = [](QPainter &p) { // bar chart
        pen(p, rgb(0x404040));
        p.drawLine(QPointF(1.5, 14.5), QPointF(14.5, 14.5));
        fill(p, rgb(0x3070E0));
        p.drawRect(QRectF(2.5, 8.5, 3, 6));
        fill(p, rgb(0x40B040));
        p.drawRect(QRectF(6.5, 4.5, 3, 10));
        fill(p, rgb(0xF08020));
        p.drawRect(QRectF(10.5, 1.5, 3, 13));
    };
    d[69] = [](QPainter &p) { // target
        pen(p, rgb(0x901010));
        fill(p, rgb(0xE03030));
        p.drawEllipse(QPointF(8, 8), 6.8, 6.8);
        fill(p, Qt::white);
        p.drawEllipse(QPointF(8, 8), 4.5, 4.5);
        fill(p, rgb(0xE03030));
        p.drawEllipse(QPointF(8, 8), 2.2, 2.2);
    };
    d[70] = [](QPainter &p) { // trophy
        pen(p, rgb(0xA07000));
        fill(p, rgb(0xF0C020));
        QPainterPath cup;
        cup.moveTo(4, 1.5);
        cup.lineTo(12, 1.5);
        cup.cubicTo(12, 7, 10, 9, 8, 9);
        cup.cubicTo(6, 9, 4, 7, 4, 1.5);
        p.drawPath(cup);
        p.setBrush(Qt::NoBrush);
        // The left handle runs from twelve o'clock anticlockwise to six, the right one from six
        // anticlockwise to twelve, so both bulge away from the cup.
        p.drawArc(QRectF(1, 2.5, 4, 4), 90 * 16, 180 * 16);
        p.drawArc(QRectF(11, 2.5, 4, 4), 270 * 16, 180 * 16);
        // The brush was cleared for the handles and has to be set again for the stem and base.
        fill(p, rgb(0xF0C020));
        p.drawRect(QRectF(7, 9, 2, 3));
        p.drawRect(QRectF(4.5, 12, 7, 2.5));
    };
    d[71] = [](QPainter &p) { // document
        pen(p, rgb(0x707070));
        fill(p, Qt::white);
        p.drawPolygon(QPolygonF({{2.5, 0.5}, {10, 0.5}, {13.5, 4}, {13.5, 15.5}, {2.5, 15.5}}));
        pen(p, rgb(0x7090C0));
        for (int y : {6, 8, 10, 12})
            p.drawLine(QPointF(4.5, y), QPointF(11.5, y));
    };
    d[72] = [](QPainter &p) { flag(p, rgb(0x303030)); };
    d[73] = [](QPainter &p) { flag(p, rgb(0xF070B0)); };
    d[74] = [](QPainter &p) { // bug
        pen(p, rgb(0x202020), 1.1);
        for (int y : {6, 9, 12}) {
            p.drawLine(QPointF(2, y - 1), QPointF(5, y));
            p.drawLine(QPointF(14, y - 1), QPointF(11, y));
        }
        fill(p, rgb(0x40A030));
        p.drawEllipse(QRectF(4.5, 4.5, 7, 10));
        fill(p, rgb(0x202020));
        p.drawEllipse(QPointF(8, 4), 2.2, 2);
    };
    return d;
}

// An icon's number is its index in the list. The order of the loop matters, because an odd icon is
// made from set.at(n - 1), which must already be there.
QList<QImage> build()
{
    const QList<Draw> drawers = pictures();
    QList<QImage> set;
    set.reserve(Count);
    for (int n = 0; n < Count; ++n) {
        if (n % 2) {
            set.append(IconSet::greyed(set.at(n - 1)));
            continue;
        }
        // A new QImage has undefined contents, so it is cleared before drawing; icon 0 stays like
        // this.
        QImage img(Size, Size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        // Entry 0 holds no function and tests false; calling an empty std::function would throw.
        // The painter lives only inside this block, so it has finished with the image before the
        // image goes into the list.
        if (const Draw &draw = drawers.at(n / 2)) {
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            draw(p);
        }
        set.append(img);
    }
    return set;
}

} // namespace

namespace IconSet {

// Builds the set at the first call and returns the same list afterwards. C++ runs the
// initialisation of a local static once even if several threads arrive together, and the first
// caller bears the cost of drawing.
const QList<QImage> &images()
{
    static const QList<QImage> set = build();
    return set;
}

QImage image(int number)
{
    // Numbers below 0 or from 150 up give a transparent image of the normal size, so they look
    // like icon 0 and do not index past the list.
    if (number < 0 || number >= Count) {
        QImage empty(Size, Size, QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        return empty;
    }
    return images().at(number);
}

// Gives 75 numbers, 0 to 148, the empty icon 0 among them.
QList<int> pickable()
{
    QList<int> numbers;
    for (int n = 0; n < Count; n += 2)
        numbers.append(n);
    return numbers;
}

// Works at the image's own size; a null image has no rows, so the loop does not run. The source
// keeps its pixels, because scanLine() detaches the copy if it still shares data.
QImage greyed(const QImage &source)
{
    // Premultiplied colours are already darkened at half transparent edges and would give too dark
    // a grey, so the pixels are unpacked first. The cast below also relies on this format's 32
    // bits per pixel.
    QImage out = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb px = line[x];
            // An opaque 255 becomes 153, and a fully transparent pixel stays at 0.
            const int alpha = qAlpha(px) * 3 / 5;
            // Squeezes the brightness into 110 to 210, so black turns mid grey and white light
            // grey. The flag red 0xE03030 has a qGray of 108, which gives 110 + 42 = 152.
            // Multiplying before dividing keeps the integer division from losing the value.
            const int grey = 110 + qGray(px) * 100 / 255;
            line[x] = qRgba(grey, grey, grey, alpha);
        }
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace IconSet
