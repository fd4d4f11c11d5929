#include "planner/widgets/EventFindFooter.h"

#include "ui/GridTableModel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

EventFindFooter::EventFindFooter(GridTableModel &model, QTableView *view, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_view(view)
    , m_box(new QLineEdit(this))
    , m_next(new QToolButton(this))
    , m_previous(new QToolButton(this))
    , m_matchCase(new QCheckBox(QStringLiteral("Match Case"), this))
    , m_highlight(new QCheckBox(QStringLiteral("Highlight"), this))
    , m_noMatch(new QLabel(QStringLiteral("No Matches Found"), this))
{
    setObjectName(QStringLiteral("panel_EventsFind"));
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("button_EventsFindClose"));
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setToolTip(QStringLiteral("Close"));
    close->setAutoRaise(true);
    m_box->setObjectName(QStringLiteral("edit_EventsFind"));
    m_box->setClearButtonEnabled(true);
    m_box->installEventFilter(this);
    m_next->setObjectName(QStringLiteral("button_EventsFindNext"));
    m_next->setText(QStringLiteral("Find Next"));
    m_next->setToolTip(QStringLiteral("Find Next Occurence"));
    m_next->setArrowType(Qt::DownArrow);
    m_previous->setObjectName(QStringLiteral("button_EventsFindPrevious"));
    m_previous->setText(QStringLiteral("Find Previous"));
    m_previous->setToolTip(QStringLiteral("Find Previous Occurence"));
    m_previous->setArrowType(Qt::UpArrow);
    for (QToolButton *button : {m_next, m_previous}) {
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
    }
    m_matchCase->setObjectName(QStringLiteral("check_EventsMatchCase"));
    m_highlight->setObjectName(QStringLiteral("check_EventsHighlight"));
    m_highlight->setToolTip(QStringLiteral("Highlight Occurences"));
    m_noMatch->setObjectName(QStringLiteral("noMatchEvents"));
    m_noMatch->hide();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->addWidget(close);
    layout->addWidget(m_box, 1);
    layout->addWidget(m_next);
    layout->addWidget(m_previous);
    layout->addWidget(m_matchCase);
    layout->addWidget(m_highlight);
    layout->addWidget(m_noMatch);

    const auto repaint = [this] { m_view->viewport()->update(); };
    connect(close, &QToolButton::clicked, this, &EventFindFooter::toggle);
    connect(m_box, &QLineEdit::textChanged, this, [this, repaint](const QString &text) {
        m_search.setText(text);
        m_noMatch->hide();
        repaint();
    });
    connect(m_box, &QLineEdit::returnPressed, this, &EventFindFooter::findNext);
    connect(m_next, &QToolButton::clicked, this, &EventFindFooter::findNext);
    connect(m_previous, &QToolButton::clicked, this, &EventFindFooter::findPrevious);
    connect(m_matchCase, &QCheckBox::clicked, this, [this, repaint](bool on) {
        m_search.setMatchCase(on);
        m_noMatch->hide();
        repaint();
    });
    connect(m_highlight, &QCheckBox::clicked, this, repaint);
}

bool EventFindFooter::highlighted(int col, int row) const
{
    return m_highlight->isChecked() && isVisible() && m_search.matches(m_model.table(), col, row);
}

void EventFindFooter::toggle()
{
    const bool show = isHidden();
    setVisible(show);
    if (show)
        m_box->setFocus();
    m_view->viewport()->update();
    emit shownChanged(show);
}

void EventFindFooter::findNext()
{
    if (!m_box->text().isEmpty())
        showResult(m_search.findNext(m_model.table()));
}

void EventFindFooter::findPrevious()
{
    if (!m_box->text().isEmpty())
        showResult(m_search.findPrevious(m_model.table()));
}

void EventFindFooter::showResult(const std::optional<EventSearch::Cell> &cell)
{
    m_noMatch->setVisible(!cell);
    if (!cell)
        return;
    const QModelIndex index = m_model.cellIndex(cell->col, cell->row);
    m_view->setCurrentIndex(index);
    m_view->scrollTo(index);
}

bool EventFindFooter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        toggle();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
