/*
 * Shows one line per account and a total over a date axis, and prints or exports the same chart.
 * rebuild() replaces the series, check boxes, ranges and marks from a list whose last entry is
 * taken as the total. A change of the plot area or the date range leads to applyDateTicks(), which
 * picks date labels that fit. The check boxes switch series on and off and write the choice to the
 * store's document. paint() and picture() both go through render(), which lays out the live chart
 * at another size in black on white, then puts its geometry and colours back.
 */
#include "finance/widgets/FinanceChart.h"

#include "finance/FinanceStore.h"
#include "finance/widgets/ChartMarks.h"
#include "finance/widgets/FinanceChartView.h"

#include <QActionGroup>
#include <QCategoryAxis>
#include <QChart>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QToolBar>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

#include "core/Clock.h"

namespace {

// The marker of a data point. Its 9 pixels match the marker size set in rebuild(), and the corners
// stay half a pixel inside so that the outline is not cut off.
QImage downTriangle(const QColor &colour)
{
    QImage image(9, 9, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colour.darker(140));
    p.setBrush(colour);
    const QPointF corners[] = {{0.5, 1.0}, {8.5, 1.0}, {4.5, 8.5}};
    p.drawPolygon(corners, 3);
    return image;
}

QIcon swatch(const QColor &colour)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// A day stands on the axis at its local midnight. rebuild() places the points the same way, so a
// tick falls exactly under its day's point.
qreal msOf(const QDate &date)
{
    return qreal(date.startOfDay().toMSecsSinceEpoch());
}

// The whole days within an axis range.
QDate firstDayFrom(qreal ms)
{
    // A range that starts at midnight on 3 March gives 3 March; one that starts at 10:00 that day
    // gives 4 March, because the start of the 3rd lies before the range.
    const QDate date = QDateTime::fromMSecsSinceEpoch(qint64(std::ceil(ms))).date();
    return msOf(date) < ms ? date.addDays(1) : date;
}

// The legend under a printed chart: a swatch and the title of each series, row after row.
const qreal kSwatch = 12;
const qreal kEntryGap = 18;
const qreal kLegendPad = 6;

QFont printedFont(const QFont &labels)
{
    // A size in points would come out differently on a printer than on the screen; a size in
    // pixels makes the measured widths hold for the drawing too.
    QFont font = labels;
    font.setPixelSize(QFontInfo(labels).pixelSize());
    return font;
}

} // namespace

FinanceChart::FinanceChart(FinanceCharts::Chart kind, FinanceStore &store, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_store(store)
    , m_chart(new QChart)
    , m_axisX(new QCategoryAxis)
    , m_axisY(new QValueAxis)
{
    const bool values = kind == FinanceCharts::Chart::Values;
    setObjectName(values ? QStringLiteral("Chart_FinanceValues") : QStringLiteral("Chart_FinanceChanges"));
    m_chart->setTitle(values ? QStringLiteral("Account Values") : QStringLiteral("Account Changes"));
    QFont titleFont = m_chart->titleFont();
    titleFont.setBold(true);
    m_chart->setTitleFont(titleFont);
    m_chart->legend()->hide(); // the check boxes under the chart are the legend
    m_chart->setLocalizeNumbers(true);
    // Each category ends at the start of a day, and its label belongs at that end value, not in
    // the middle of the category.
    m_axisX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // The steps are chosen so that the labels have room; cut short they cannot be read.
    m_axisX->setTruncateLabels(false);
    m_chart->addAxis(m_axisX, Qt::AlignBottom);
    // The labels suit the plot's width and the days shown, after a resize or a zoom as well.
    connect(m_chart, &QChart::plotAreaChanged, this, &FinanceChart::applyDateTicks);
    connect(m_axisX, &QValueAxis::rangeChanged, this, &FinanceChart::applyDateTicks);
    m_chart->addAxis(m_axisY, Qt::AlignLeft);
    m_marks = new ChartMarks(m_chart);
    m_view = new FinanceChartView(m_chart);
    m_view->setObjectName(objectName() + QStringLiteral("View"));

    m_legend = new QWidget;
    m_legend->setObjectName(objectName() + QStringLiteral("Legend"));
    m_legendLayout = new QGridLayout(m_legend);
    m_legendLayout->setContentsMargins(6, 2, 6, 2);
    m_legendLayout->setHorizontalSpacing(12);
    m_legendLayout->setVerticalSpacing(2);

    auto *tools = new QToolBar;
    tools->setObjectName(objectName() + QStringLiteral("Tools"));
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *group = new QActionGroup(this);
    const struct {
        const char *caption;
        FinanceChartView::Mode mode;
    } modes[] = {{"Normal", FinanceChartView::Mode::Normal}, {"Move", FinanceChartView::Mode::Move}, {"Zoom", FinanceChartView::Mode::Zoom}};
    for (const auto &m : modes) {
        QAction *action = tools->addAction(QLatin1String(m.caption));
        action->setObjectName(QStringLiteral("action_Chart") + QLatin1String(m.caption));
        action->setToolTip(QLatin1String(m.caption));
        action->setCheckable(true);
        action->setChecked(m.mode == FinanceChartView::Mode::Normal);
        group->addAction(action);
        // Copied for the lambda, since the array that m refers to is gone by the time the action
        // is triggered.
        const FinanceChartView::Mode mode = m.mode;
        connect(action, &QAction::triggered, this, [this, mode] { m_view->setMode(mode); });
    }
    QAction *fit = tools->addAction(QStringLiteral("Reset View"));
    fit->setObjectName(QStringLiteral("action_ChartResetView"));
    fit->setToolTip(QStringLiteral("Show the whole chart again"));
    connect(fit, &QAction::triggered, m_chart, &QChart::zoomReset);

    // The legend goes under the plot, where it takes rows instead of the plot's width.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_legend);
    layout->addWidget(tools);
    m_chart->setBackgroundRoundness(0);
    setAutoFillBackground(true); // the legend shares the chart's colour
    // Comes last because it colours the view and both axes, which must exist by now.
    followPalette();
}

void FinanceChart::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        followPalette();
    QWidget::changeEvent(event);
}

// Reads the widget's palette without setting it, so the PaletteChange handler does not set itself
// off. render() also uses it to undo its print colours.
void FinanceChart::followPalette()
{
    setColours(palette().color(QPalette::Window), palette().color(QPalette::WindowText));
}

void FinanceChart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    reflowLegend();
}

void FinanceChart::reflowLegend()
{
    int widest = 1;
    for (QCheckBox *box : std::as_const(m_boxes))
        widest = std::max(widest, box->sizeHint().width());
    const QMargins margins = m_legendLayout->contentsMargins();
    const int spacing = m_legendLayout->horizontalSpacing();
    const int room = width() - margins.left() - margins.right();
    // n columns need n widths but only n - 1 gaps, so one gap is added to the room before
    // dividing. With 488 pixels of room, a widest box of 110 and gaps of 12, 500 / 122 gives 4
    // columns. The clamp keeps one column even when the room is too small or there are no boxes.
    const int columns = std::clamp((room + spacing) / (widest + spacing), 1, std::max<int>(1, int(m_boxes.size())));
    // rebuild() sets the stored count to 0, which no result here can equal, so new boxes are laid
    // out even when the number of columns stays the same.
    if (columns == m_legendColumns)
        return;
    m_legendColumns = columns;
    for (QCheckBox *box : std::as_const(m_boxes))
        m_legendLayout->removeWidget(box);
    for (int i = 0; i < m_boxes.size(); ++i)
        m_legendLayout->addWidget(m_boxes[i], i / columns, i % columns, Qt::AlignLeft);
}

// Position alone tells the total from an account, so a single series counts as the total.
QColor FinanceChart::colourOf(int index) const
{
    return index == m_series.size() - 1 ? m_text : ChartLayout::seriesColour(index);
}

void FinanceChart::setColours(const QColor &background, const QColor &text)
{
    // Kept for colourOf(), so that a later rebuild() gives its new total the same colour.
    m_text = text;
    if (!m_series.isEmpty()) {
        // The total follows the text, so it shows on any background.
        QLineSeries *total = m_series.last();
        QPen pen = total->pen();
        pen.setColor(text);
        total->setPen(pen);
        if (m_points)
            total->setLightMarker(downTriangle(text));
        if (!m_boxes.isEmpty())
            m_boxes.last()->setIcon(swatch(text));
    }
    m_chart->setBackgroundBrush(background);
    m_view->setBackgroundBrush(background);
    m_chart->setTitleBrush(text);
    QColor grid = text;
    grid.setAlpha(60);
    for (QAbstractAxis *axis : {static_cast<QAbstractAxis *>(m_axisX), static_cast<QAbstractAxis *>(m_axisY)}) {
        axis->setLabelsBrush(text);
        axis->setLinePenColor(text);
        axis->setGridLineColor(grid);
    }
}

void FinanceChart::rebuild(const QList<FinanceCharts::Series> &list, const Look &look)
{
    // The marks let go of the old series before removeAllSeries() deletes them.
    m_marks->setSeries({}, 0);
    m_chart->removeAllSeries();
    m_chart->zoomReset();
    m_series.clear();
    // Deleting a box also takes it out of the legend's layout.
    for (QCheckBox *box : std::as_const(m_boxes))
        delete box;
    m_boxes.clear();
    m_legendColumns = 0;
    m_points = look.points;

    qint64 firstMs = std::numeric_limits<qint64>::max();
    qint64 lastMs = std::numeric_limits<qint64>::min();
    // Both start at 0, so the value axis takes in zero even when the amounts all lie on one side
    // of it.
    double low = 0;
    double high = 0;
    for (const FinanceCharts::Series &s : list) {
        auto *series = new QLineSeries;
        series->setObjectName(s.name);
        series->setName(s.title);
        QList<QPointF> points;
        points.reserve(s.points.size());
        for (const FinanceCharts::Point &p : s.points) {
            const qint64 ms = p.date.startOfDay().toMSecsSinceEpoch();
            points.append(QPointF(double(ms), p.units));
            firstMs = std::min(firstMs, ms);
            lastMs = std::max(lastMs, ms);
            low = std::min(low, p.units);
            high = std::max(high, p.units);
        }
        series->replace(points);
        m_chart->addSeries(series);
        series->attachAxis(m_axisX);
        series->attachAxis(m_axisY);
        m_series.append(series);
    }
    // A second pass, because colourOf() knows the total only by its being last in the finished
    // list.
    for (int i = 0; i < m_series.size(); ++i) {
        QLineSeries *series = m_series[i];
        const QColor colour = colourOf(i);
        series->setPen(QPen(colour, 2));
        if (look.points) {
            series->setLightMarker(downTriangle(colour));
            series->setMarkerSize(9);
        }
        series->setPointsVisible(look.points);
        // The choice is looked up by the series' name, the same key that legendToggled() writes.
        series->setVisible(FinanceCharts::isShown(m_store.document(), m_kind, series->name()));

        auto *box = new QCheckBox(series->name());
        box->setObjectName(QStringLiteral("legend_") + series->objectName());
        box->setIcon(swatch(colour));
        box->setChecked(series->isVisible());
        connect(box, &QCheckBox::toggled, this, [this, series](bool on) {
            // The series changes first, since legendToggled() reads the state back from
            // isVisible().
            series->setVisible(on);
            legendToggled();
        });
        m_boxes.append(box);
    }
    reflowLegend();
    // The two extremes are still at their starting values, so there was no point at all and today
    // stands in. The step after this one then gives the axis some width.
    if (firstMs > lastMs) {
        firstMs = Clock::today().startOfDay().toMSecsSinceEpoch();
        lastMs = firstMs;
    }
    if (firstMs == lastMs) { // one day: a day of room on each side
        firstMs -= 86400000;
        lastMs += 86400000;
    }
    // Forgets the last labels, so that applyDateTicks() makes them anew even for the same days and
    // step.
    m_ticked = false;
    m_axisX->setRange(qreal(firstMs), qreal(lastMs));
    // setRange() signals only when the range really changes, so the labels are asked for directly
    // as well.
    applyDateTicks();
    // Amounts from -200 to 800 give a room of 80 and a range from -280 to 880 before the rounding
    // to nice numbers. The minimum of 1 keeps a chart of zeros from having an empty range.
    const double room = std::max(1.0, (high - low) * 0.08);
    m_axisY->setRange(low < 0 ? low - room : 0, high + room);
    m_axisY->applyNiceNumbers();
    const QString symbol = MoneyFormat::current().symbol;
    // The format is in printf style, where a single % in the currency symbol would start a
    // conversion; doubled, it prints as one.
    m_axisY->setLabelFormat(QString(symbol).replace(u'%', QLatin1String("%%")) + QStringLiteral("%.2f"));
    // The total first: it keeps its marks when there is room for few.
    QList<QLineSeries *> marked = m_series;
    // Turns A, B, total into total, A, B. Only the copy is reordered, as colourOf() relies on the
    // total being last in m_series.
    if (!marked.isEmpty())
        marked.move(marked.size() - 1, 0);
    // At least 1 when marks are wanted, because 0 means no marks.
    m_marks->setSeries(marked, look.marks ? std::max(1, look.markEvery) : 0);
}

void FinanceChart::applyDateTicks()
{
    const qreal width = m_chart->plotArea().width();
    // The changes made to the axis below can signal again and lead back here; m_ticking turns such
    // nested calls away. Without a width or a range there is nothing to place labels on, and the
    // division further down needs max above min.
    if (m_ticking || width <= 0 || m_axisX->max() <= m_axisX->min())
        return;
    const QDate first = firstDayFrom(m_axisX->min());
    const QDate last = QDateTime::fromMSecsSinceEpoch(qint64(m_axisX->max())).date();
    const QFontMetricsF metrics(m_axisX->labelsFont());
    const ChartLayout::Step step
        = ChartLayout::chooseStep(first, last, width, [&metrics](const QString &text) { return metrics.horizontalAdvance(text); });
    if (m_ticked && step == m_step && first == m_first && last == m_last)
        return;
    m_ticking = true;
    m_ticked = true;
    m_step = step;
    m_first = first;
    m_last = last;
    // Saved before the labels are replaced, so that the closing setRange() can put the visible
    // range back.
    const qreal min = m_axisX->min();
    const qreal max = m_axisX->max();
    for (const QString &label : m_axisX->categoriesLabels())
        m_axisX->remove(label);
    m_axisX->setStartValue(min);
    const QRectF plot = m_chart->plotArea();
    const qreal chartWidth = m_chart->size().width();
    for (const ChartLayout::Tick &tick : ChartLayout::ticks(first, last, step)) {
        // A label at the very edge that would stick out of the chart is left out.
        const qreal x = plot.left() + (msOf(tick.date) - min) / (max - min) * plot.width();
        // With a plot that starts at 60 and is 800 wide in a chart 880 wide, a day at the right
        // edge falls at 860. A label 60 wide would reach 890 there, so the tick is dropped with
        // its label.
        const qreal half = metrics.horizontalAdvance(tick.label) / 2;
        if (x - half >= 0 && x + half <= chartWidth)
            m_axisX->append(tick.label, msOf(tick.date));
    }
    m_axisX->setRange(min, max);
    m_ticking = false;
}

void FinanceChart::setLegendShown(bool shown)
{
    m_legend->setVisible(shown);
}

void FinanceChart::setTitleShown(bool shown)
{
    m_chart->setTitle(shown ? (m_kind == FinanceCharts::Chart::Values ? QStringLiteral("Account Values") : QStringLiteral("Account Changes"))
                            : QString());
}

// Needs the exact title; the result is null when no series has it, and the first one when two
// share it.
QLineSeries *FinanceChart::series(const QString &title) const
{
    for (QLineSeries *s : m_series) {
        if (s->name() == title)
            return s;
    }
    return nullptr;
}

QCheckBox *FinanceChart::legendBox(const QString &title) const
{
    for (QCheckBox *box : m_boxes) {
        if (box->text() == title)
            return box;
    }
    return nullptr;
}

void FinanceChart::legendToggled()
{
    for (QLineSeries *s : std::as_const(m_series))
        FinanceCharts::setShown(m_store.document(), m_kind, s->name(), s->isVisible());
}

qreal FinanceChart::printedLegendHeight(qreal width) const
{
    // isHidden() tells only of an explicit hide. isVisible() would also be false while the page is
    // not open, and the legend would then be lost from a print.
    if (m_legend->isHidden())
        return 0;
    const QFontMetricsF metrics(printedFont(m_axisX->labelsFont()));
    qreal x = 0;
    int rows = 0;
    for (QLineSeries *s : m_series) {
        if (!s->isVisible())
            continue;
        const qreal entry = kSwatch + 4 + metrics.horizontalAdvance(s->name()) + kEntryGap;
        // The gap after a row's last entry need not fit. At a width of 900 there is room for 888;
        // texts 100 wide make entries of 134, so six fit, and the seventh would end at 920 and
        // starts a new row. Two rows of text 14 high then take 2 * 18 + 8 = 44.
        if (rows == 0 || x + entry - kEntryGap > width - 2 * kLegendPad) {
            ++rows;
            x = 0;
        }
        x += entry;
    }
    return rows == 0 ? 0 : rows * (metrics.height() + 4) + 8;
}

void FinanceChart::paintLegend(QPainter &painter, const QRectF &area) const
{
    if (area.height() <= 0)
        return;
    const QFont font = printedFont(m_axisX->labelsFont());
    const QFontMetricsF metrics(font);
    const qreal line = metrics.height() + 4;
    painter.save();
    painter.setFont(font);
    qreal x = 0;
    // Starts one line too high, so the first shown entry takes the wrap branch below and lands 8
    // under the top. The test for a new row must stay the same as in printedLegendHeight(), or the
    // rows would not fit the height measured there.
    qreal y = area.top() + 8 - line;
    for (QLineSeries *s : m_series) {
        if (!s->isVisible())
            continue;
        const qreal text = metrics.horizontalAdvance(s->name());
        const qreal entry = kSwatch + 4 + text + kEntryGap;
        if (y < area.top() || x + entry - kEntryGap > area.width() - 2 * kLegendPad) {
            x = 0;
            y += line;
        }
        const qreal left = area.left() + kLegendPad + x;
        painter.fillRect(QRectF(std::round(left), std::round(y + (line - kSwatch) / 2), kSwatch, kSwatch), s->color());
        painter.setPen(Qt::black);
        painter.drawText(QRectF(left + kSwatch + 4, y, text + 2, line), Qt::AlignLeft | Qt::AlignVCenter, s->name());
        x += entry;
    }
    painter.restore();
}

void FinanceChart::render(QPainter &painter, const QRectF &target, qreal width)
{
    // The chart on screen is borrowed for the drawing, so its geometry is kept here to be restored
    // at the end.
    const QRectF shown = m_chart->geometry();
    setColours(Qt::white, Qt::black);
    const qreal scale = target.width() / std::max<qreal>(1, width);
    const qreal legend = printedLegendHeight(width);
    // A target of 450 by 300 at a width of 900 gives a scale of 0.5 and 600 units of height; a
    // legend of 44 leaves 556 for the chart.
    const QSizeF size(width, std::max<qreal>(100, target.height() / scale - legend));
    m_chart->setGeometry(QRectF(shown.topLeft(), size));
    // A layout otherwise waits for the event loop. It is run now so that the date labels are
    // chosen for the new plot width, and once more below because new labels can move the plot
    // area.
    if (m_chart->layout())
        m_chart->layout()->activate();
    applyDateTicks();
    if (m_chart->layout())
        m_chart->layout()->activate();
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(QPointF(), QSizeF(size.width(), size.height() + legend)));
    m_view->scene()->render(&painter, QRectF(QPointF(), size), QRectF(shown.topLeft(), size), Qt::IgnoreAspectRatio);
    // The check boxes are widgets outside the chart's scene, so the legend is painted separately,
    // in the strip kept free under the chart.
    paintLegend(painter, QRectF(0, size.height(), size.width(), legend));
    painter.restore();
    m_chart->setGeometry(shown);
    if (m_chart->layout())
        m_chart->layout()->activate();
    applyDateTicks();
    followPalette();
}

void FinanceChart::paint(QPainter &painter, const QRectF &target)
{
    // Laid out about as wide as a page's picture, so the texts keep their size beside the lines.
    render(painter, target, 900);
}

QImage FinanceChart::picture()
{
    const qreal width = std::max(200, m_view->width());
    // The legend's height is added here and taken off again in render(), so the chart keeps the
    // view's height and the scale is 1.
    const qreal height = std::max(150, m_view->height()) + printedLegendHeight(width);
    QImage image(QSizeF(width, height).toSize(), QImage::Format_RGB32);
    // The scene covers only the chart's part of the image; the legend's strip gets its background
    // from this fill.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    render(painter, QRectF(0, 0, width, height), width);
    return image;
}
