#include "finance/widgets/FinanceChart.h"

#include "finance/FinanceStore.h"
#include "finance/widgets/ChartMarks.h"
#include "finance/widgets/FinanceChartView.h"

#include <QActionGroup>
#include <QChart>
#include <QCheckBox>
#include <QDateTimeAxis>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QScrollArea>
#include <QToolBar>
#include <QValueAxis>

#include <algorithm>

#include "core/Clock.h"

namespace {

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

} // namespace

FinanceChart::FinanceChart(FinanceCharts::Chart kind, FinanceStore &store, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_store(store)
    , m_chart(new QChart)
    , m_axisX(new QDateTimeAxis)
    , m_axisY(new QValueAxis)
{
    const bool values = kind == FinanceCharts::Chart::Values;
    setObjectName(values ? QStringLiteral("Chart_FinanceValues") : QStringLiteral("Chart_FinanceChanges"));
    m_chart->setTitle(values ? QStringLiteral("Account Values") : QStringLiteral("Account Changes"));
    QFont titleFont = m_chart->titleFont();
    titleFont.setBold(true);
    m_chart->setTitleFont(titleFont);
    m_chart->legend()->hide(); // the check boxes beside the chart are the legend
    m_chart->setLocalizeNumbers(true);
    m_axisX->setFormat(QStringLiteral("dd/MM"));
    m_chart->addAxis(m_axisX, Qt::AlignBottom);
    m_chart->addAxis(m_axisY, Qt::AlignLeft);
    m_marks = new ChartMarks(m_chart);
    m_view = new FinanceChartView(m_chart);
    m_view->setObjectName(objectName() + QStringLiteral("View"));

    m_legend = new QWidget;
    m_legend->setObjectName(objectName() + QStringLiteral("Legend"));
    m_legendLayout = new QVBoxLayout(m_legend);
    m_legendLayout->setContentsMargins(4, 4, 4, 4);
    m_legendLayout->addStretch();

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
        const FinanceChartView::Mode mode = m.mode;
        connect(action, &QAction::triggered, this, [this, mode] { m_view->setMode(mode); });
    }
    QAction *fit = tools->addAction(QStringLiteral("Reset View"));
    fit->setObjectName(QStringLiteral("action_ChartResetView"));
    fit->setToolTip(QStringLiteral("Show the whole chart again"));
    connect(fit, &QAction::triggered, m_chart, &QChart::zoomReset);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_view, 1);
    row->addWidget(m_legend);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(row, 1);
    layout->addWidget(tools);
    m_chart->setBackgroundRoundness(0);
    setAutoFillBackground(true); // the legend column shares the chart's colour
    followPalette();
}

void FinanceChart::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        followPalette();
    QWidget::changeEvent(event);
}

void FinanceChart::followPalette()
{
    setColours(palette().color(QPalette::Window), palette().color(QPalette::WindowText));
}

void FinanceChart::setColours(const QColor &background, const QColor &text)
{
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
    m_marks->setSeries({}, 0);
    m_chart->removeAllSeries();
    m_chart->zoomReset();
    m_series.clear();
    for (QCheckBox *box : std::as_const(m_boxes))
        delete box;
    m_boxes.clear();

    qint64 firstMs = std::numeric_limits<qint64>::max();
    qint64 lastMs = std::numeric_limits<qint64>::min();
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
        QPen pen = series->pen();
        pen.setWidth(2);
        series->setPen(pen);
        if (look.points) {
            series->setLightMarker(downTriangle(series->color()));
            series->setMarkerSize(9);
        }
        series->setPointsVisible(look.points);
        series->setVisible(FinanceCharts::isShown(m_store.document(), m_kind, s.title));
        m_series.append(series);

        auto *box = new QCheckBox(s.title);
        box->setObjectName(QStringLiteral("legend_") + s.name);
        box->setIcon(swatch(series->color()));
        box->setChecked(series->isVisible());
        connect(box, &QCheckBox::toggled, this, [this, series](bool on) {
            series->setVisible(on);
            legendToggled();
        });
        m_legendLayout->insertWidget(m_legendLayout->count() - 1, box);
        m_boxes.append(box);
    }
    if (firstMs > lastMs) {
        firstMs = Clock::today().startOfDay().toMSecsSinceEpoch();
        lastMs = firstMs;
    }
    if (firstMs == lastMs) { // one day: a day of room on each side
        firstMs -= 86400000;
        lastMs += 86400000;
    }
    m_axisX->setRange(QDateTime::fromMSecsSinceEpoch(firstMs), QDateTime::fromMSecsSinceEpoch(lastMs));
    // No more ticks than days, or a short range labels the same day twice.
    m_axisX->setTickCount(int(std::min<qint64>((lastMs - firstMs) / 86400000, 7)) + 1);
    const double room = std::max(1.0, (high - low) * 0.08);
    m_axisY->setRange(low < 0 ? low - room : 0, high + room);
    m_axisY->applyNiceNumbers();
    const QString symbol = MoneyFormat::current().symbol;
    m_axisY->setLabelFormat(QString(symbol).replace(u'%', QLatin1String("%%")) + QStringLiteral("%.2f"));
    m_marks->setSeries(m_series, look.marks ? std::max(1, look.markEvery) : 0);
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

void FinanceChart::paint(QPainter &painter, const QRectF &target)
{
    const QRectF shown = m_chart->geometry();
    setColours(Qt::white, Qt::black);
    // Laid out about as wide as a page's picture, so the texts keep their size beside the lines.
    const QSizeF size(900, 900 * target.height() / qMax<qreal>(1, target.width()));
    m_chart->setGeometry(QRectF(shown.topLeft(), size));
    m_view->scene()->render(&painter, target, QRectF(shown.topLeft(), size));
    m_chart->setGeometry(shown);
    followPalette();
}

QImage FinanceChart::picture()
{
    setColours(Qt::white, Qt::black);
    const QImage image = m_view->grab().toImage();
    followPalette();
    return image;
}
