/*
 * Supplies toolbar icons by looking up a theme name and handing over a painted icon as the
 * fallback. The painted one holds two pixmaps, at 16 and 32 pixels, both made by the same drawing
 * code. Coordinates are laid out on a 16 by 16 grid and multiplied by a unit of size / 16, so one
 * description serves both sizes. A new enumerator needs a case in the name lookup and another in
 * the drawing switch.
 */
#include "richtext/RichTextIcons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace {

using Icon = RichTextIcons::Icon;

const char *themeName(Icon which)
{
    switch (which) {
    case Icon::Bold: return "format-text-bold";
    case Icon::Italic: return "format-text-italic";
    case Icon::Underline: return "format-text-underline";
    case Icon::StrikeOut: return "format-text-strikethrough";
    case Icon::Grow: return "format-font-size-more";
    case Icon::Shrink: return "format-font-size-less";
    case Icon::Bullets: return "format-list-unordered";
    case Icon::Numbers: return "format-list-ordered";
    case Icon::Left: return "format-justify-left";
    case Icon::Center: return "format-justify-center";
    case Icon::Right: return "format-justify-right";
    case Icon::Justify: return "format-justify-fill";
    case Icon::Spelling: return "tools-check-spelling";
    case Icon::Superscript: return "format-text-superscript";
    case Icon::Subscript: return "format-text-subscript";
    case Icon::LevelDown: return "format-indent-more";
    case Icon::LevelUp: return "format-indent-less";
    case Icon::Table: return "insert-table";
    case Icon::Picture: return "insert-image";
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return "";
}

void drawLetter(QPainter &p, int size, const QString &text, const QFont &base)
{
    QFont font = base;
    // Integer arithmetic: 13 pixels at size 16, 26 at size 32.
    font.setPixelSize(size * 13 / 16);
    p.setFont(font);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, text);
}

// Horizontal lines standing for text: widths in sixteenths, aligned as given.
void drawLines(QPainter &p, int size, const QList<int> &widths, Qt::Alignment align, int indent = 0)
{
    const qreal unit = size / 16.0;
    // The lines share 12 units of height, from y = 2 to y = 14: three lines lie 6 units apart,
    // four lie 4 apart. The qMax keeps a single line from dividing by zero.
    const qreal step = 12.0 * unit / qMax(1, int(widths.size()) - 1);
    for (int i = 0; i < widths.size(); ++i) {
        const qreal w = widths[i] * unit;
        const qreal left = indent * unit;
        // Leaves a margin of one unit on the right. At size 16 without indent the room is 15, so a
        // line of width 9 runs from 1 to 10 when left aligned and from 6 to 15 when right aligned.
        const qreal room = size - unit - left;
        qreal x = left + unit;
        if (align & Qt::AlignRight)
            x = left + room - w;
        else if (align & Qt::AlignHCenter)
            x = left + (room - w) / 2 + unit / 2;
        const qreal y = 2 * unit + i * step;
        p.drawLine(QPointF(x, y), QPointF(x + w, y));
    }
}

QPixmap draw(Icon which, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap's contents are undefined until filled, and the background has to stay
    // see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 40, 40);
    // Flat caps end each stroke exactly at its given width; the pen is 1.5 pixels at size 16 and 3
    // at size 32.
    p.setPen(QPen(ink, size / 16.0 * 1.5, Qt::SolidLine, Qt::FlatCap));
    QFont serif(QStringLiteral("Serif"));
    const qreal unit = size / 16.0;
    switch (which) {
    case Icon::Bold:
        serif.setBold(true);
        drawLetter(p, size, QStringLiteral("B"), serif);
        break;
    case Icon::Italic:
        serif.setItalic(true);
        drawLetter(p, size, QStringLiteral("I"), serif);
        break;
    case Icon::Underline:
        serif.setUnderline(true);
        drawLetter(p, size, QStringLiteral("U"), serif);
        break;
    case Icon::StrikeOut:
        serif.setStrikeOut(true);
        drawLetter(p, size, QStringLiteral("S"), serif);
        break;
    case Icon::Grow:
    case Icon::Shrink: {
        QFont font(QStringLiteral("Sans Serif"));
        font.setPixelSize(size * 11 / 16);
        p.setFont(font);
        p.drawText(QRectF(0, 3 * unit, 11 * unit, 13 * unit), Qt::AlignCenter, QStringLiteral("A"));
        p.setPen(QPen(QColor(0, 110, 200), 1.5 * unit));
        p.drawLine(QPointF(10 * unit, 4 * unit), QPointF(15 * unit, 4 * unit));
        // The bar above is a minus for Shrink; this upright through its middle, at x = 12.5, turns
        // it into a plus for Grow.
        if (which == Icon::Grow)
            p.drawLine(QPointF(12.5 * unit, 1.5 * unit), QPointF(12.5 * unit, 6.5 * unit));
        break;
    }
    case Icon::Bullets:
    case Icon::Numbers:
        // An indent of 5 starts the lines at x = 6 and keeps the left columns free for the
        // markers.
        drawLines(p, size, {9, 9, 9}, Qt::AlignLeft, 5);
        for (int i = 0; i < 3; ++i) {
            // Must match the spacing drawLines gives three lines, y = 2, 8 and 14, or the markers
            // drift away from their lines.
            const qreal y = 2 * unit + i * 6 * unit;
            if (which == Icon::Bullets) {
                p.save();
                p.setBrush(ink);
                p.drawEllipse(QPointF(2.5 * unit, y), unit, unit);
                p.restore();
            } else {
                QFont font(QStringLiteral("Sans Serif"));
                // Gives 5 pixels at size 16 and 10 at size 32; the floor of 5 only takes effect at
                // smaller sizes.
                font.setPixelSize(qMax(5, size * 5 / 16));
                p.setFont(font);
                // The box reaches 3 units above and below y, so centring puts the digit level with
                // its line.
                p.drawText(QRectF(0, y - 3 * unit, 5 * unit, 6 * unit), Qt::AlignCenter, QString::number(i + 1));
            }
        }
        break;
    case Icon::Left: drawLines(p, size, {14, 9, 14, 9}, Qt::AlignLeft); break;
    case Icon::Center: drawLines(p, size, {14, 8, 14, 8}, Qt::AlignHCenter); break;
    case Icon::Right: drawLines(p, size, {14, 9, 14, 9}, Qt::AlignRight); break;
    case Icon::Justify: drawLines(p, size, {14, 14, 14, 14}, Qt::AlignLeft); break;
    case Icon::Spelling: {
        QFont font(QStringLiteral("Sans Serif"));
        font.setPixelSize(size * 7 / 16);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(0, 0, size, 8 * unit), Qt::AlignCenter, QStringLiteral("ABC"));
        p.setPen(QPen(QColor(0, 140, 60), 2 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF{QPointF(4 * unit, 11 * unit), QPointF(7 * unit, 14 * unit), QPointF(13 * unit, 8.5 * unit)});
        break;
    }
    case Icon::Superscript:
    case Icon::Subscript: {
        QFont font(QStringLiteral("Sans Serif"));
        font.setPixelSize(size * 10 / 16);
        p.setFont(font);
        p.drawText(QRectF(0, 3 * unit, 10 * unit, 12 * unit), Qt::AlignCenter, QStringLiteral("x"));
        font.setPixelSize(qMax(5, size * 6 / 16));
        p.setFont(font);
        p.setPen(QColor(0, 110, 200));
        // The small digit's box spans 0 to 7 for superscript and 9 to 16 for subscript, while the
        // x stays in place.
        const qreal top = which == Icon::Superscript ? 0 : 9 * unit;
        p.drawText(QRectF(9 * unit, top, 7 * unit, 7 * unit), Qt::AlignCenter, QStringLiteral("2"));
        break;
    }
    case Icon::LevelDown:
    case Icon::LevelUp: {
        drawLines(p, size, {14, 8, 8, 14}, Qt::AlignLeft);
        p.setPen(QPen(QColor(0, 110, 200), 1.5 * unit));
        // The arrowhead's point lies right of its open end for LevelDown and left of it for
        // LevelUp; swapping the two x values mirrors the same two strokes.
        const qreal tip = which == Icon::LevelDown ? 5 * unit : 1.5 * unit;
        const qreal tail = which == Icon::LevelDown ? 1.5 * unit : 5 * unit;
        p.drawLine(QPointF(tail, 6 * unit), QPointF(tip, 8 * unit));
        p.drawLine(QPointF(tip, 8 * unit), QPointF(tail, 10 * unit));
        break;
    }
    case Icon::Table:
        // A thinner pen than the one set at the top, one unit instead of 1.5.
        p.setPen(QPen(ink, unit));
        p.drawRect(QRectF(1.5 * unit, 2.5 * unit, 13 * unit, 11 * unit));
        p.drawLine(QPointF(1.5 * unit, 6 * unit), QPointF(14.5 * unit, 6 * unit));
        p.drawLine(QPointF(1.5 * unit, 10 * unit), QPointF(14.5 * unit, 10 * unit));
        p.drawLine(QPointF(8 * unit, 2.5 * unit), QPointF(8 * unit, 13.5 * unit));
        break;
    case Icon::Picture:
        p.setPen(QPen(ink, unit));
        p.drawRect(QRectF(1.5 * unit, 2.5 * unit, 13 * unit, 11 * unit));
        // Set after the frame is drawn, so that only the hills are filled and the frame stays
        // hollow.
        p.setBrush(QColor(0, 140, 60));
        p.drawPolygon(QPolygonF{QPointF(2 * unit, 13 * unit), QPointF(6 * unit, 7 * unit), QPointF(9 * unit, 11 * unit),
                                QPointF(11 * unit, 9 * unit), QPointF(14 * unit, 13 * unit)});
        break;
    }
    return pixmap;
}

} // namespace

// Both sizes are painted on each call, even when the theme has the icon, because the fallback is
// passed as a finished argument.
QIcon RichTextIcons::icon(Icon which)
{
    QIcon drawn;
    drawn.addPixmap(draw(which, 16));
    drawn.addPixmap(draw(which, 32));
    return QIcon::fromTheme(QString::fromLatin1(themeName(which)), drawn);
}
