#include "planner/widgets/PlannerSearchBar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

PlannerSearchBar::PlannerSearchBar(const GridTable &events, QWidget *parent)
    : QWidget(parent)
    , m_events(events)
    , m_box(new QLineEdit(this))
    , m_next(new QToolButton(this))
    , m_previous(new QToolButton(this))
    , m_matchCase(new QCheckBox(QStringLiteral("Match Case"), this))
    , m_wholeWords(new QCheckBox(QStringLiteral("Whole Words"), this))
    , m_yearOn(new QCheckBox(QStringLiteral("Year"), this))
    , m_year(new QSpinBox(this))
    , m_noMatch(new QLabel(QStringLiteral("No Matches Found"), this))
{
    setObjectName(QStringLiteral("PanelSearch"));
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("button_PlannerCloseSearch"));
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setToolTip(QStringLiteral("Close"));
    close->setAutoRaise(true);

    m_box->setObjectName(QStringLiteral("PlannerSearch"));
    m_box->setClearButtonEnabled(true);
    m_box->setFixedWidth(220);
    m_box->installEventFilter(this);

    m_next->setObjectName(QStringLiteral("button_PlannerFindNext"));
    m_next->setText(QStringLiteral("Find Next"));
    m_next->setToolTip(QStringLiteral("Find Next Occurence"));
    m_next->setArrowType(Qt::DownArrow);
    m_previous->setObjectName(QStringLiteral("button_PlannerFindPrevious"));
    m_previous->setText(QStringLiteral("Find Previous"));
    m_previous->setToolTip(QStringLiteral("Find Previous Occurence"));
    m_previous->setArrowType(Qt::UpArrow);
    for (QToolButton *button : {m_next, m_previous}) {
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        button->setEnabled(false);
    }
    m_matchCase->setObjectName(QStringLiteral("check_PlannerMatchCase"));
    m_wholeWords->setObjectName(QStringLiteral("check_PlannerWholeWords"));
    m_yearOn->setObjectName(QStringLiteral("check_PlannerYear"));
    m_year->setObjectName(QStringLiteral("edit_PlannerYear"));
    m_year->setRange(1901, 2999);
    m_year->setEnabled(false);

    m_noMatch->setObjectName(QStringLiteral("noMatchPlanner"));
    QFont bold = m_noMatch->font();
    bold.setBold(true);
    m_noMatch->setFont(bold);
    QPalette red = m_noMatch->palette();
    red.setColor(QPalette::WindowText, QColor(0xFF, 0x00, 0x00));
    m_noMatch->setPalette(red);
    m_noMatch->hide();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(close);
    layout->addWidget(m_box);
    layout->addWidget(m_next);
    layout->addWidget(m_previous);
    layout->addWidget(m_matchCase);
    layout->addWidget(m_wholeWords);
    layout->addWidget(m_yearOn);
    layout->addWidget(m_year);
    layout->addStretch();
    layout->addWidget(m_noMatch);

    connect(close, &QToolButton::clicked, this, &PlannerSearchBar::toggle);
    connect(m_box, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_next->setEnabled(!text.isEmpty());
        m_previous->setEnabled(!text.isEmpty());
        m_search.setText(text);
        m_noMatch->hide();
    });
    connect(m_box, &QLineEdit::returnPressed, this, &PlannerSearchBar::findNext);
    connect(m_next, &QToolButton::clicked, this, &PlannerSearchBar::findNext);
    connect(m_previous, &QToolButton::clicked, this, &PlannerSearchBar::findPrevious);
    connect(m_matchCase, &QCheckBox::clicked, this, [this](bool on) {
        m_search.setMatchCase(on);
        m_noMatch->hide();
    });
    connect(m_wholeWords, &QCheckBox::clicked, this, [this](bool on) {
        m_search.setWholeWords(on);
        m_noMatch->hide();
    });
    connect(m_yearOn, &QCheckBox::clicked, this, [this](bool on) {
        m_year->setEnabled(on);
        applyYear();
        m_noMatch->hide();
    });
    // Another year is another search too.
    connect(m_year, &QSpinBox::valueChanged, this, [this] {
        if (m_yearOn->isChecked())
            applyYear();
    });
}

void PlannerSearchBar::setYear(int year)
{
    m_year->setValue(year);
}

void PlannerSearchBar::applyYear()
{
    m_search.setYear(m_yearOn->isChecked() ? std::optional<int>(m_year->value()) : std::nullopt);
}

void PlannerSearchBar::toggle()
{
    const bool show = isHidden();
    setVisible(show);
    if (show)
        m_box->setFocus();
    emit shownChanged(show);
}

void PlannerSearchBar::findNext()
{
    if (!m_box->text().isEmpty())
        showResult(m_search.findNext(m_events));
}

void PlannerSearchBar::findPrevious()
{
    if (!m_box->text().isEmpty())
        showResult(m_search.findPrevious(m_events));
}

void PlannerSearchBar::showResult(const std::optional<EventSearch::Cell> &cell)
{
    m_noMatch->setVisible(!cell);
    if (cell)
        emit matched(cell->col, cell->row);
}

bool PlannerSearchBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        toggle();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
