/*
 * Holds what the reports share: page setup, fonts, text measuring and the loop that paints the
 * pages. render() converts the device's printable area to 96-per-inch units, lets the subclass
 * paginate the body, then paints the frame and calls paintPage() for each page. Pagination comes
 * first because the footer of the first page already needs the total.
 */
#include "reports/Report.h"

#include "core/DateText.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {

// Header, footer and a gap beside each take 34 + 22 + 2 * 8 = 72 units off the page height; the
// rest is the body.
const qreal kHeaderHeight = 34;
const qreal kFooterHeight = 22;
const qreal kGap = 8;

} // namespace

Report::Report(Frame frame)
    : m_frame(std::move(frame))
    , m_title(m_frame.defaultTitle)
{
}

Report::~Report() = default;

QPageLayout Report::pageLayout() const
{
    return QPageLayout(QPageSize(QPageSize::A4), m_frame.orientation, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

// 10 points become 10 * 96 / 72 = 13.3, rounded to 13 pixels. At least 1 is kept because Qt
// refuses a pixel size of 0. Underline and italic are cleared in case the application's font has
// them.
QFont Report::font(qreal points, bool bold)
{
    QFont f = QGuiApplication::font();
    // Pixels, not points: a point size would be resolved again at the device's resolution.
    f.setPixelSize(qMax(1, qRound(points * Dpi / 72)));
    f.setBold(bold);
    f.setUnderline(false);
    f.setItalic(false);
    return f;
}

QPaintDevice *Report::measureDevice()
{
    // Only the image's resolution matters, so one pixel is enough. It is shared by all callers,
    // who must not delete it.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(Dpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

QString Report::printedAtLine(const QString &name, const QDateTime &printedAt)
{
    return QStringLiteral("%1 Printed at %2 on %3")
        .arg(name, QLocale().toString(printedAt.time(), QLocale::ShortFormat), DateText::format(printedAt.date()));
}

bool Report::render(QPagedPaintDevice *device, const QDateTime &printedAt)
{
    // Only the size is used: the painter's origin already lies at the corner of the printable
    // area.
    const QRectF paint = device->pageLayout().paintRect(QPageLayout::Point);
    const QRectF page(0, 0, paint.width() * Dpi / 72, paint.height() * Dpi / 72);
    const QRectF body(0, kHeaderHeight + kGap, page.width(), page.height() - kHeaderHeight - kFooterHeight - 2 * kGap);
    // A result below 1 still gives one framed page, and paintPage() is then called for page 0.
    m_pages = qMax(1, paginate(body.size()));

    QPainter painter;
    if (!painter.begin(device))
        return false;
    // Dpi is a qreal, so this is no integer division: at 600 dots per inch the scale is 6.25.
    painter.scale(device->logicalDpiX() / Dpi, device->logicalDpiY() / Dpi);
    for (int i = 0; i < m_pages; ++i) {
        // The device starts with a page open; asking for one at index 0 would put a blank page in
        // front.
        if (i > 0)
            device->newPage();
        paintFrame(painter, page, i, printedAt);
        // Drops the shift, clip, pen and font of the body, so paintPage() may leave them changed
        // and the next frame still starts at the page's corner.
        painter.save();
        painter.translate(body.topLeft());
        painter.setClipRect(QRectF(QPointF(0, 0), body.size()));
        paintPage(painter, i, body.size());
        painter.restore();
    }
    return painter.end();
}

void Report::paintFrame(QPainter &painter, const QRectF &page, int index, const QDateTime &printedAt) const
{
    painter.save();
    painter.setPen(Qt::black);
    const QFont titleFont = font(14, true);
    const QFont fieldFont = font(10);
    const QRectF header(0, 0, page.width(), kHeaderHeight - 6);
    // The field gets at most half the width and the title what remains less 12, so long texts are
    // shortened and do not run into each other.
    const QString field = QFontMetricsF(fieldFont, measureDevice()).elidedText(m_frame.headerField, Qt::ElideRight, page.width() / 2);
    const qreal fieldWidth = QFontMetricsF(fieldFont, measureDevice()).horizontalAdvance(field) + 12;
    painter.setFont(titleFont);
    const QString title = QFontMetricsF(titleFont, measureDevice()).elidedText(m_title, Qt::ElideRight, page.width() - fieldWidth);
    painter.drawText(header, Qt::AlignLeft | Qt::AlignBottom, title);
    painter.setFont(fieldFont);
    painter.drawText(header, Qt::AlignRight | Qt::AlignBottom, field);
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.drawLine(QPointF(0, kHeaderHeight - 2), QPointF(page.width(), kHeaderHeight - 2));

    const QRectF footer(0, page.height() - kFooterHeight + 4, page.width(), kFooterHeight - 4);
    painter.drawLine(QPointF(0, footer.top() - 2), QPointF(page.width(), footer.top() - 2));
    painter.setPen(Qt::black);
    painter.setFont(font(8));
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, printedAtLine(m_frame.footerName, printedAt));
    painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Page %1 of %2").arg(index + 1).arg(m_pages));
    painter.restore();
}
