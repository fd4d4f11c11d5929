#include "tasks/widgets/TaskSearchBar.h"

#include "tasks/TaskGridModel.h"
#include "tasks/TaskList.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

TaskSearchBar::TaskSearchBar(TaskList &list, QAbstractItemView *view, QWidget *parent)
    : QWidget(parent)
    , m_list(list)
    , m_view(view)
    , m_box(new QLineEdit(this))
    , m_next(new QToolButton(this))
    , m_previous(new QToolButton(this))
    , m_matchCase(new QCheckBox(QStringLiteral("Match Case"), this))
    , m_wholeWords(new QCheckBox(QStringLiteral("Whole Words"), this))
    , m_noMatch(new QLabel(QStringLiteral("No Matches Found"), this))
{
    setObjectName(QStringLiteral("PanelSearchTasks"));
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("button_CloseSearch"));
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setToolTip(QStringLiteral("Close"));
    close->setAutoRaise(true);

    m_box->setObjectName(QStringLiteral("TaskSearch"));
    m_box->setClearButtonEnabled(true);
    m_box->setFixedWidth(220);
    m_box->installEventFilter(this);

    m_next->setObjectName(QStringLiteral("button_FindNext"));
    m_next->setText(QStringLiteral("Find Next"));
    m_next->setToolTip(QStringLiteral("Find Next Occurence"));
    m_next->setArrowType(Qt::DownArrow);
    m_previous->setObjectName(QStringLiteral("button_FindPrevious"));
    m_previous->setText(QStringLiteral("Find Previous"));
    m_previous->setToolTip(QStringLiteral("Find Previous Occurence"));
    m_previous->setArrowType(Qt::UpArrow);
    for (QToolButton *button : {m_next, m_previous}) {
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        button->setEnabled(false);
    }
    m_matchCase->setObjectName(QStringLiteral("check_MatchCase"));
    m_wholeWords->setObjectName(QStringLiteral("check_WholeWords"));

    m_noMatch->setObjectName(QStringLiteral("noMatchTask"));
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
    layout->addStretch();
    layout->addWidget(m_noMatch);

    connect(close, &QToolButton::clicked, this, &TaskSearchBar::toggle);
    connect(m_box, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_next->setEnabled(!text.isEmpty());
        m_previous->setEnabled(!text.isEmpty());
        m_search.setText(text);
        m_noMatch->hide();
    });
    connect(m_box, &QLineEdit::returnPressed, this, &TaskSearchBar::findNext);
    connect(m_next, &QToolButton::clicked, this, &TaskSearchBar::findNext);
    connect(m_previous, &QToolButton::clicked, this, &TaskSearchBar::findPrevious);
    connect(m_matchCase, &QCheckBox::clicked, this, [this](bool on) {
        m_search.setMatchCase(on);
        m_noMatch->hide();
    });
    connect(m_wholeWords, &QCheckBox::clicked, this, [this](bool on) {
        m_search.setWholeWords(on);
        m_noMatch->hide();
    });
}

void TaskSearchBar::toggle()
{
    const bool show = isHidden();
    setVisible(show);
    if (show)
        m_box->setFocus();
    emit shownChanged(show);
}

void TaskSearchBar::findNext()
{
    if (m_box->text().isEmpty())
        return;
    showResult(m_search.findNext(m_list.table(), [this](int row) { return !m_list.isHidden(row); }));
}

void TaskSearchBar::findPrevious()
{
    if (m_box->text().isEmpty())
        return;
    showResult(m_search.findPrevious(m_list.table(), [this](int row) { return !m_list.isHidden(row); }));
}

void TaskSearchBar::showResult(const std::optional<TaskSearch::Cell> &cell)
{
    m_noMatch->setVisible(!cell);
    if (!cell)
        return;
    // The table's current-row handling re-sorts and follows the new task.
    const QModelIndex index = m_list.model()->cellIndex(cell->col, cell->row);
    m_view->setCurrentIndex(index);
    m_view->scrollTo(index);
}

bool TaskSearchBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        toggle();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
