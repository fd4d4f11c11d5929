#include "ui/widgets/ColumnFit.h"

#include "core/DateText.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace {

QList<QFont> rowFonts(const QAbstractItemView &view)
{
    QFont bold = view.font();
    bold.setBold(true);
    QFont boldItalic = bold;
    boldItalic.setItalic(true);
    return {view.font(), bold, boldItalic};
}

int cellWidth(const QAbstractItemView &view, const QFont &font, const QString &text, bool withIcon)
{
    // Ask the style as the item delegate does, so margins match what is painted.
    QStyleOptionViewItem option;
    // initFrom() brings the view's own font metrics, so the row's font and metrics have to be set
    // after it.
    option.initFrom(&view);
    option.widget = &view;
    option.font = font;
    option.fontMetrics = QFontMetrics(font);
    option.text = text;
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.decorationSize = QSize(16, 16);
    option.decorationPosition = QStyleOptionViewItem::Left;
    // The style counts the decoration size only with this flag; without it the 16 pixels above add
    // nothing to the width.
    if (withIcon)
        option.features |= QStyleOptionViewItem::HasDecoration;
    const int grid = 1; // a table view draws its grid line inside the column
    return view.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &view).width() + grid;
}

} // namespace

namespace ColumnFit {

int needed(const QAbstractItemView &view, const QStringList &texts, bool withIcon)
{
    // Stays 0 when there are no texts.
    int width = 0;
    for (const QFont &font : rowFonts(view)) {
        for (const QString &text : texts)
            width = std::max(width, cellWidth(view, font, text, withIcon));
    }
    return width;
}

int neededForDates(const QAbstractItemView &view)
{
    int width = 0;
    for (const QFont &font : rowFonts(view)) {
        // Digits need not be of one width: write every date with the widest one.
        const QFontMetrics metrics(font);
        // Sought anew for each font, as bold digits may differ in width from plain ones.
        QChar widest = QLatin1Char('0');
        for (char c = '1'; c <= '9'; ++c) {
            if (metrics.horizontalAdvance(QLatin1Char(c)) > metrics.horizontalAdvance(widest))
                widest = QLatin1Char(c);
        }
        QStringList dates;
        // All twelve months are tried because a format may spell out their names; day 28 exists in
        // each and has two digits. With "8" as the widest digit, a date written 2000-03-28 is
        // measured as 8888-88-88, which need not be a real date.
        for (int month = 1; month <= 12; ++month) {
            QString text = DateText::format(QDate(2000, month, 28));
            for (QChar &ch : text) {
                if (ch.isDigit())
                    ch = widest;
            }
            dates.append(text);
        }
        for (const QString &text : std::as_const(dates))
            width = std::max(width, cellWidth(view, font, text, false));
    }
    return width;
}

int shown(int stored, int builtIn, int needed)
{
    // With 60 built in and 85 needed, a stored 60 becomes 85 and a stored 70 stays 70. With 100
    // built in, a stored 100 stays 100, since a width is never reduced.
    return stored > 0 && stored == builtIn ? std::max(builtIn, needed) : stored;
}

} // namespace ColumnFit
