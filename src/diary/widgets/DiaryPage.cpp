/*
 * Builds the diary's page, with day navigation, format bar, editor and stamps, and keeps it in
 * step with a DiaryBook. Buttons and menu items call the book, which stores and loads through the
 * editor's document and answers with signals: dayChanged renews the heading, pageShown the stamps.
 * Losing focus stores the page as well, so the table is up to date when the user turns to
 * something else. Nothing is loaded here; the owner calls showPage() on the book.
 */
#include "diary/widgets/DiaryPage.h"

#include "diary/DiaryBook.h"
#include "richtext/LinkOpener.h"
#include "richtext/widgets/RichEditor.h"
#include "richtext/widgets/RichTextToolBar.h"
#include "richtext/widgets/Spelling.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

DiaryPage::DiaryPage(GridTable &table, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("panel_Diary"));
    // Created without a parent; adding it to the layout below makes this page its owner.
    m_editor = new RichEditor;
    m_editor->setObjectName(QStringLiteral("diaryPage"));
    m_editor->setLinkDetection(true);
    // The book watches the editor's own document, so the editor has to exist first and must keep
    // that document.
    m_book = new DiaryBook(table, m_editor->document(), this);

    auto *navigation = new QToolBar;
    navigation->setObjectName(QStringLiteral("toolbar_Diary"));
    navigation->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The toolbar makes the button for an action itself, so the object name is set on the widget
    // looked up afterwards.
    const auto addDay = [&](const char *name, const QString &caption, const QString &hint, QStyle::StandardPixmap icon, void (DiaryPage::*slot)()) {
        QAction *action = navigation->addAction(style()->standardIcon(icon), caption, this, slot);
        action->setToolTip(hint);
        navigation->widgetForAction(action)->setObjectName(QLatin1String(name));
    };
    addDay("toolbutton_DiaryPrevious", QStringLiteral("Previous"), QStringLiteral("View Previous Day"), QStyle::SP_ArrowBack, &DiaryPage::previousDay);
    addDay("toolbutton_DiaryCurrent", QStringLiteral("Current"), QStringLiteral("View Current Day"), QStyle::SP_ArrowUp, &DiaryPage::currentDay);
    addDay("toolbutton_DiaryNext", QStringLiteral("Next"), QStringLiteral("View Next Day"), QStyle::SP_ArrowForward, &DiaryPage::nextDay);

    m_current = new QLabel;
    m_current->setObjectName(QStringLiteral("diary_Current"));
    QFont big = m_current->font();
    big.setBold(true);
    // Scales the widget's own font, so the heading follows the user's font size: 10 points become
    // 14.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    m_current->setFont(big);

    m_format = new RichTextToolBar(RichTextToolBar::Mode::Page, RichTextToolBar::diaryNames());
    m_format->setEditor(m_editor);
    m_format->insertSpellingButton();
    Spelling::follow(m_format->spellingAction());
    connect(m_format, &RichTextToolBar::spellingRequested, this, [this] { Spelling::checkEditor(m_editor, window()); });

    QMenu *menu = m_editor->contextMenu();
    menu->setObjectName(QStringLiteral("menu_Diary"));
    // The editor's own first item, remembered before anything is inserted. It is null for an empty
    // menu, and the insertions then append.
    QAction *first = menu->actions().value(0);
    const QList<QPair<QString, void (DiaryPage::*)()>> days = {
        {QStringLiteral("Previous Day"), &DiaryPage::previousDay},
        {QStringLiteral("Current Day"), &DiaryPage::currentDay},
        {QStringLiteral("Next Day"), &DiaryPage::nextDay},
    };
    // Each item goes directly before the same remembered action, so they end up in the order
    // listed: previous, current, next, then the separator.
    for (const auto &[caption, slot] : days) {
        auto *action = new QAction(caption, menu);
        connect(action, &QAction::triggered, this, slot);
        menu->insertAction(first, action);
    }
    menu->insertSeparator(first);
    menu->addSeparator();
    QAction *spellItem = menu->addAction(QStringLiteral("Check S&pelling..."));
    spellItem->setObjectName(QStringLiteral("item_DiarySpell"));
    Spelling::follow(spellItem);
    connect(spellItem, &QAction::triggered, this, [this] { Spelling::checkEditor(m_editor, window()); });

    m_created = new QLabel(QStringLiteral("Unknown"));
    m_created->setObjectName(QStringLiteral("diary_Created"));
    m_modified = new QLabel(QStringLiteral("Unknown"));
    m_modified->setObjectName(QStringLiteral("diary_Modified"));

    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("panel_DiaryHeader"));
    auto *top = new QHBoxLayout(header);
    top->setContentsMargins(0, 0, 6, 0);
    top->addWidget(navigation);
    top->addStretch();
    top->addWidget(m_current);
    auto *stamps = new QHBoxLayout;
    stamps->addWidget(new QLabel(QStringLiteral("Created:")));
    stamps->addWidget(m_created);
    stamps->addSpacing(16);
    stamps->addWidget(new QLabel(QStringLiteral("Modified:")));
    stamps->addWidget(m_modified);
    stamps->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(m_format);
    // The stretch of 1 gives the editor the spare height; the header, format bar and stamps keep
    // theirs.
    layout->addWidget(m_editor, 1);
    layout->addLayout(stamps);

    // Lets eventFilter() see the editor's focus changes without a subclass of the editor.
    m_editor->installEventFilter(this);
    connect(m_editor, &RichEditor::linkActivated, this, [](const QUrl &url) { LinkOpener::open(url); });
    // Connected after the book is built, so the first showPage() by the owner already reaches
    // these slots.
    connect(m_book, &DiaryBook::dayChanged, this, &DiaryPage::showDate);
    connect(m_book, &DiaryBook::pageShown, this, &DiaryPage::showStamps);
}

// Stores on a loss of focus for whatever reason; pageExit() does nothing when the page is
// unchanged. The event is only watched and goes on to the base class, so the editor still handles
// it.
bool DiaryPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && event->type() == QEvent::FocusOut)
        m_book->pageExit();
    return QWidget::eventFilter(watched, event);
}

// Runs on dayChanged, when the document may still hold the old day's text, so it touches only the
// heading and the format bar. The owner also calls it directly.
void DiaryPage::showDate()
{
    m_current->setText(m_book->caption());
    m_format->sync();
}

// Runs after a load, when document and stamps belong to the same day. A stamp shows just the date
// and keeps the stored date and time as its tool tip.
void DiaryPage::showStamps()
{
    // Puts the cursor at the top of the new page, before sync() brings the format bar in line with
    // the editor.
    m_editor->moveCursor(QTextCursor::Start);
    const DiaryBook::Stamp created = m_book->created();
    const DiaryBook::Stamp modified = m_book->modified();
    m_created->setText(created.text);
    m_created->setToolTip(created.toolTip);
    m_modified->setText(modified.text);
    m_modified->setToolTip(modified.toolTip);
    m_format->sync();
}

// The three day slots only forward to the book; heading and stamps follow from its signals, so
// nothing is refreshed here.
void DiaryPage::previousDay()
{
    m_book->previousDay();
}

void DiaryPage::nextDay()
{
    m_book->nextDay();
}

void DiaryPage::currentDay()
{
    m_book->currentDay();
}
