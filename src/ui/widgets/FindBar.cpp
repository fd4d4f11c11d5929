/*
 * Builds the search controls and turns their use into calls on a CellSearch and on the subclass. A
 * change of text or option is stored in the search first and then announced with searchChanged().
 * Find Next, Find Previous and Return go through find(), whose result either reaches showMatch()
 * or brings up the "No Matches Found" label.
 */
#include "ui/widgets/FindBar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

FindBar::FindBar(CellSearch &search, const Names &names, Look look, QWidget *parent)
    : QWidget(parent)
    , m_box(new QLineEdit(this))
    , m_noMatch(new QLabel(QStringLiteral("No Matches Found"), this))
    , m_options(new QHBoxLayout)
{
    const bool bar = look == Look::Bar;
    setObjectName(QLatin1String(names.panel));
    auto *close = new QToolButton(this);
    close->setObjectName(QLatin1String(names.close));
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setToolTip(QStringLiteral("Close"));
    close->setAutoRaise(true);

    m_box->setObjectName(QLatin1String(names.box));
    m_box->setClearButtonEnabled(true);
    if (bar)
        m_box->setFixedWidth(220);
    // Keys go to the box while it has the focus, so eventFilter() watches it for Escape.
    m_box->installEventFilter(this);

    auto *next = new QToolButton(this);
    next->setObjectName(QLatin1String(names.next));
    next->setText(QStringLiteral("Find Next"));
    next->setToolTip(QStringLiteral("Find Next Occurence"));
    next->setArrowType(Qt::DownArrow);
    auto *previous = new QToolButton(this);
    previous->setObjectName(QLatin1String(names.previous));
    previous->setText(QStringLiteral("Find Previous"));
    previous->setToolTip(QStringLiteral("Find Previous Occurence"));
    previous->setArrowType(Qt::UpArrow);
    for (QToolButton *button : {next, previous}) {
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        // A bar starts with an empty box and so with disabled buttons; the textChanged handler
        // below switches them as text comes and goes. A footer's buttons stay enabled, and an
        // empty box is caught in findNext() and findPrevious().
        button->setEnabled(!bar);
    }

    auto *matchCase = new QCheckBox(QStringLiteral("Match Case"), this);
    matchCase->setObjectName(QLatin1String(names.matchCase));
    m_options->setContentsMargins(0, 0, 0, 0);
    m_options->addWidget(matchCase);
    // With a null name no box is made, and the bar leaves the search's whole words setting alone.
    if (names.wholeWords) {
        auto *wholeWords = new QCheckBox(QStringLiteral("Whole Words"), this);
        wholeWords->setObjectName(QLatin1String(names.wholeWords));
        m_options->addWidget(wholeWords);
        connect(wholeWords, &QCheckBox::clicked, this, [this, &search](bool on) {
            search.setWholeWords(on);
            optionChanged();
        });
    }

    m_noMatch->setObjectName(QLatin1String(names.noMatch));
    if (bar) {
        QFont bold = m_noMatch->font();
        bold.setBold(true);
        m_noMatch->setFont(bold);
        QPalette red = m_noMatch->palette();
        red.setColor(QPalette::WindowText, QColor(0xFF, 0x00, 0x00));
        m_noMatch->setPalette(red);
    }
    // Hidden explicitly, so that showing the bar does not bring the label up with it.
    m_noMatch->hide();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(bar ? 4 : 0, 2, bar ? 4 : 0, 2);
    layout->addWidget(close);
    layout->addWidget(m_box, bar ? 0 : 1);
    layout->addWidget(next);
    layout->addWidget(previous);
    layout->addLayout(m_options);
    // The stretch keeps a bar's controls together at the left and pushes the label to the right
    // end; in a footer the box takes the spare width instead.
    if (bar)
        layout->addStretch();
    layout->addWidget(m_noMatch);

    connect(close, &QToolButton::clicked, this, &FindBar::toggle);
    // The handlers hold `search` by reference, so it must live as long as these controls can send
    // signals.
    connect(m_box, &QLineEdit::textChanged, this, [this, &search, bar, next, previous](const QString &text) {
        if (bar) {
            next->setEnabled(!text.isEmpty());
            previous->setEnabled(!text.isEmpty());
        }
        // The search takes the new text before searchChanged() goes out, so a receiver that reads
        // it finds the current state.
        search.setText(text);
        optionChanged();
    });
    connect(m_box, &QLineEdit::returnPressed, this, &FindBar::findNext);
    connect(next, &QToolButton::clicked, this, &FindBar::findNext);
    connect(previous, &QToolButton::clicked, this, &FindBar::findPrevious);
    connect(matchCase, &QCheckBox::clicked, this, [this, &search](bool on) {
        search.setMatchCase(on);
        optionChanged();
    });
}

void FindBar::addOption(QWidget *option)
{
    // Goes after the built-in boxes. Nothing is connected here: the owner has to call
    // optionChanged() when its option changes.
    m_options->addWidget(option);
}

void FindBar::optionChanged()
{
    // An earlier miss says nothing about the changed search.
    m_noMatch->hide();
    emit searchChanged();
}

void FindBar::toggle()
{
    // isHidden() tells whether the bar itself was hidden, so a bar left open on a page out of view
    // still counts as open. The text in the box survives closing.
    const bool show = isHidden();
    setVisible(show);
    if (show)
        m_box->setFocus();
    emit shownChanged(show);
}

void FindBar::findNext()
{
    // Return arrives here even while the buttons are disabled, so the empty box is checked again.
    if (!m_box->text().isEmpty())
        showResult(find(true));
}

void FindBar::findPrevious()
{
    if (!m_box->text().isEmpty())
        showResult(find(false));
}

void FindBar::showResult(const std::optional<CellSearch::Cell> &cell)
{
    // Set on every search, so a hit also removes the label a miss left behind.
    m_noMatch->setVisible(!cell);
    if (cell)
        showMatch(*cell);
}

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        toggle();
        // Escape stops here; passed on, it could also close a dialog around the bar.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
