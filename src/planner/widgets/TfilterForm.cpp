/*
 * Lets the user browse events by category and year in a two-column list. The constructor builds
 * the widgets, fills the category box from the types table once, and connects both choosers to
 * fill(), which asks EventBrowser for the matching rows and rebuilds the list. The events table is
 * held by reference and read again on each fill, so it must outlive the dialog, while the types
 * table is needed only during construction.
 */
#include "planner/widgets/TfilterForm.h"

#include "planner/EventBrowser.h"
#include "planner/EventTable.h"

#include "core/GridTable.h"
#include "ui/IconSet.h"
#include "ui/ThemeColours.h"
#include "ui/widgets/ColumnFit.h"
#include "ui/widgets/ElidedTipDelegate.h"
#include "ui/widgets/ThemePaint.h"
#include "ui/widgets/IconComboBox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

TfilterForm::TfilterForm(const GridTable &events, const GridTable &types, const Options &options, int year, QWidget *parent)
    : QDialog(parent)
    , m_events(events)
    , m_type(new IconComboBox(30))
    , m_year(new QSpinBox)
    , m_list(new QTableWidget(0, 2))
{
    setObjectName(QStringLiteral("TfilterForm"));
    setWindowTitle(QStringLiteral("Browse Events"));
    auto *layout = new QVBoxLayout(this);
    auto *header = new QLabel(QStringLiteral("Browse Events"));
    header->setObjectName(QStringLiteral("label_Header"));
    QFont big = header->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    header->setFont(big);
    layout->addWidget(header);

    m_type->setObjectName(QStringLiteral("Field_Type"));
    for (const EventTable::Category &category : EventTable::categoryChoices(types))
        m_type->addEntry(IconSet::image(category.icon), category.name);
    m_year->setObjectName(QStringLiteral("Field_Year"));
    // The range has to come before the value: a new QSpinBox stops at 99, so a year such as 2024
    // would be cut to 99. A year outside 1899 to 2999 is moved to the nearer end.
    m_year->setRange(1899, 2999);
    m_year->setValue(year);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Event Type"), m_type);
    fields->addRow(QStringLiteral("Event Year"), m_year);
    layout->addLayout(fields);
    auto *note = new QLabel(QStringLiteral("Repeating Events Only Show Their First Occurance."));
    note->setObjectName(QStringLiteral("label_Note"));
    layout->addWidget(note);

    m_list->setObjectName(QStringLiteral("Grid_Events"));
    m_list->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Title")});
    m_list->setItemDelegate(new ElidedTipDelegate(m_list)); // a cut title shows whole in its tooltip
    m_list->setColumnWidth(0, std::max(70, ColumnFit::neededForDates(*m_list)));
    m_list->setColumnWidth(1, 275);
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->verticalHeader()->hide();
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMinimumSize(370, 220);
    layout->addWidget(m_list, 1);

    auto *buttons = new QDialogButtonBox;
    QPushButton *close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("button_Close"));
    // The button box only emits rejected() when Close is pressed; this connection is what ends the
    // dialog.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    const QColor field = ThemeColours::control(options, palette());
    for (QWidget *widget : {static_cast<QWidget *>(m_type), static_cast<QWidget *>(m_year), static_cast<QWidget *>(m_list)})
        ThemePaint::field(widget, field); // with a text colour that reads on it

    // The type is settled before the signals are connected, so building the dialog does not fill
    // the list early; the explicit fill() below then runs once with both choosers ready.
    m_type->setCurrentIndex(0);
    connect(m_type, &QComboBox::currentIndexChanged, this, &TfilterForm::fill);
    connect(m_year, &QSpinBox::valueChanged, this, &TfilterForm::fill);
    fill();
}

void TfilterForm::fill()
{
    const QList<EventBrowser::Row> rows = EventBrowser::list(m_events, m_type->currentText(), m_year->value());
    // An empty list keeps one empty row, as the table it stands for does.
    m_list->setRowCount(std::max<int>(1, int(rows.size())));
    // Changing the row count keeps the items of the rows that remain. Without this, going from ten
    // events to none would leave the first old event in the single empty row. The header labels
    // are kept.
    m_list->clearContents();
    for (int i = 0; i < rows.size(); ++i) {
        m_list->setItem(i, 0, new QTableWidgetItem(rows[i].date));
        auto *title = new QTableWidgetItem(rows[i].title);
        if (rows[i].repeats)
            title->setIcon(repeatIcon());
        m_list->setItem(i, 1, title);
    }
}

// The icon is drawn on the first call and shared by later ones. It uses a QPixmap, so the
// application object must exist by then.
QIcon TfilterForm::repeatIcon()
{
    // Two arrows chasing each other round a circle.
    static const QIcon icon = [] {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor blue(0x2E, 0x6D, 0xB4);
        p.setPen(QPen(blue, 1.6, Qt::SolidLine, Qt::RoundCap));
        const QRectF ring(3, 3, 10, 10);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // The arcs run from 30 to 180 and from 210 to 360 degrees, leaving two gaps of 30 degrees.
        p.drawArc(ring, 30 * 16, 150 * 16);
        p.drawArc(ring, 210 * 16, 150 * 16);
        p.setBrush(blue);
        p.setPen(Qt::NoPen);
        // The arrowheads sit where the arcs end: this one at the left points down, the next at the
        // right points up, both following the counter-clockwise turn.
        p.drawPolygon(QPolygonF({QPointF(1.5, 7), QPointF(5.5, 7), QPointF(3.5, 10)}));
        p.drawPolygon(QPolygonF({QPointF(10.5, 9), QPointF(14.5, 9), QPointF(12.5, 6)}));
        return QIcon(pixmap);
    }();
    return icon;
}
