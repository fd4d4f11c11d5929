/*
 * Shows the workspace's notes as tabs and keeps the tab strip, the toolbar and the find bar in
 * step with it. Commands go from the actions to the workspace, whose signals come back here to
 * add, fill, caption, select or remove a tab, so a tab's index is also its note's index. Editors
 * are made when the workspace asks for a document and are found again through m_editors by that
 * document. m_syncingTabs marks changes to the strip that came from the workspace, so that they
 * are not sent back to it. A note reopened at start has no editor until its file is read.
 */
#include "notes/widgets/NotesPage.h"

#include "core/Options.h"
#include "notes/NoteSearch.h"
#include "notes/NotesWorkspace.h"
#include "notes/widgets/NoteTabWidget.h"
#include "richtext/LinkOpener.h"
#include "richtext/widgets/RichEditor.h"
#include "richtext/widgets/RichTextToolBar.h"
#include "richtext/widgets/Spelling.h"
#include "richtext/widgets/SymbolDialog.h"
#include "richtext/widgets/TinsertForm.h"
#include "ui/ThemeColours.h"
#include "ui/widgets/ThemePaint.h"
#include "notes/NoteOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// The order of the steps counts: the toolbar exists before addButton() fills it, the actions
// before makeEditor() puts them in an editor's menu, and the signals are connected before the
// owner has the listed notes reopened. The options are kept by reference and must outlive the
// page.
NotesPage::NotesPage(const QString &dataDir, Options &options, QWidget *parent)
    : QWidget(parent)
    , m_options(options)
    , m_dataDir(dataDir)
{
    setObjectName(QStringLiteral("panel_Notes"));
    m_workspace = new NotesWorkspace(dataDir, this);
    m_search = new NoteSearch;
    // Set before any note is opened: without a factory the workspace makes plain documents, for
    // which m_editors would hold no editor.
    m_workspace->setDocumentFactory([this] { return makeEditor(); }, [this](QTextDocument *doc) { releaseEditor(doc); });
    m_workspace->setReadProgress([this](const QString &path, int percent) { showReadProgress(path, percent); });

    m_format = new RichTextToolBar(RichTextToolBar::Mode::Page, RichTextToolBar::notesNames());
    m_format->setObjectName(QStringLiteral("toolbar_Notes"));

    // Commands, with the captions of the menus they appear in.
    const auto action = [this](const QString &caption, auto slot) {
        // Slots that return bool, such as save(), fit here too: the connection drops both the
        // result and the signal's checked argument.
        auto *a = new QAction(caption, this);
        connect(a, &QAction::triggered, m_workspace, slot);
        return a;
    };
    QAction *newNote = action(QStringLiteral("&New Note..."), &NotesWorkspace::newNote);
    QAction *openNote = action(QStringLiteral("&Open Note..."), &NotesWorkspace::openNote);
    QAction *closeNote = action(QStringLiteral("&Close Note..."), &NotesWorkspace::closeNote);
    m_save = action(QStringLiteral("&Save Note..."), &NotesWorkspace::save);
    m_save->setObjectName(QStringLiteral("item_SaveNote"));
    // A second action for the same command, as the tab menu has its own; updateCommands() has to
    // switch both.
    m_saveTab = action(QStringLiteral("&Save Note..."), &NotesWorkspace::save);
    m_saveTab->setObjectName(QStringLiteral("item_SaveNoteTab"));
    QAction *saveAs = action(QStringLiteral("&Save Note As..."), &NotesWorkspace::saveAs);
    QAction *saveAsTab = action(QStringLiteral("S&ave Note As..."), &NotesWorkspace::saveAs);
    QAction *saveAll = action(QStringLiteral("Save Al&l Notes..."), &NotesWorkspace::saveAll);
    m_rename = action(QStringLiteral("R&ename Note..."), &NotesWorkspace::renameNote);
    m_rename->setObjectName(QStringLiteral("item_RenameNote"));
    m_delete = action(QStringLiteral("&Delete Note..."), &NotesWorkspace::deleteNote);
    m_delete->setObjectName(QStringLiteral("item_DeleteNote"));

    m_saveMenu = new QMenu(this);
    m_saveMenu->setObjectName(QStringLiteral("menu_NotesSave"));
    m_saveMenu->addActions({m_save, saveAs, saveAll, m_rename, m_delete});
    m_saveMenu->setDefaultAction(m_save);

    m_tabMenu = new QMenu(this);
    m_tabMenu->setObjectName(QStringLiteral("menu_NoteTab"));
    m_tabMenu->addActions({newNote, openNote, m_saveTab, saveAsTab, closeNote});

    // The toolbar's own buttons stay enabled: the drop-down must stay reachable.
    QAction *first = m_format->firstFormattingAction();
    // The toolbar gets an action of its own with an icon and a short caption, which triggers the
    // menu's action. A trigger on a disabled action does nothing, so the button can look enabled
    // while its command is off.
    const auto button = [&](const char *name, const QString &hint, QStyle::StandardPixmap icon, QAction *runs) {
        auto *a = new QAction(style()->standardIcon(icon), hint, this);
        a->setToolTip(hint);
        connect(a, &QAction::triggered, runs, &QAction::trigger);
        return addButton(name, hint, hint, a);
    };
    button("toolbutton_NewNote", QStringLiteral("New Note"), QStyle::SP_FileIcon, newNote);
    button("toolbutton_OpenNote", QStringLiteral("Open Note"), QStyle::SP_DialogOpenButton, openNote);
    QToolButton *save = addButton("toolbutton_SaveNote", QStringLiteral("Save Note"), QStringLiteral("Save Note"),
                                  new QAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Save Note"), this));
    m_saveToolbar = save->defaultAction();
    // Connected to save() itself: passed on through m_save, as button() does it, a click would be
    // lost while m_save is disabled.
    connect(m_saveToolbar, &QAction::triggered, m_workspace, &NotesWorkspace::save);
    save->setMenu(m_saveMenu);
    save->setPopupMode(QToolButton::MenuButtonPopup);
    button("toolbutton_CloseNote", QStringLiteral("Close Note"), QStyle::SP_DialogCloseButton, closeNote);
    m_format->insertSeparator(first);

    m_find = new QAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QStringLiteral("Find Note"), this);
    m_find->setCheckable(true);
    // A click flips the check mark before the slot runs, and toggleFindBar() then sets it from the
    // bar's real state. setChecked() does not emit triggered, so this cannot loop.
    connect(m_find, &QAction::triggered, this, &NotesPage::toggleFindBar);
    addButton("toolbutton_FindNote", QStringLiteral("Find Note"), QStringLiteral("Find Note"), m_find);
    m_findItem = new QAction(QStringLiteral("&Find Note..."), this);
    connect(m_findItem, &QAction::triggered, this, &NotesPage::toggleFindBar);
    // The editor is looked up at each call, since the current note changes; there is none while no
    // note is open or the current one is unread.
    const auto checkSpelling = [this] {
        if (RichEditor *editor = currentEditor())
            Spelling::checkEditor(editor, window());
    };
    m_format->insertSpellingButton(first);
    Spelling::follow(m_format->spellingAction());
    connect(m_format, &RichTextToolBar::spellingRequested, this, checkSpelling);
    m_spellItem = new QAction(QStringLiteral("Check S&pelling..."), this);
    m_spellItem->setObjectName(QStringLiteral("item_SpellCheck"));
    Spelling::follow(m_spellItem);
    connect(m_spellItem, &QAction::triggered, this, checkSpelling);

    m_insertDate = new QAction(QStringLiteral("&Insert Date..."), this);
    m_insertDate->setObjectName(QStringLiteral("item_InsertNote"));
    connect(m_insertDate, &QAction::triggered, this, [this] {
        // Stays disabled until the form is destroyed, so only one form is open at a time. The
        // toolbar's button runs this same action and is held back with it.
        m_insertDate->setEnabled(false);
        TinsertForm *form = TinsertForm::showNonModal(m_options, window());
        // The form is not modal, so another tab may be current by now: the text goes to the note
        // current at the moment of inserting.
        connect(form, &TinsertForm::insertRequested, this, [this](const QString &text, bool before, bool after) {
            if (RichEditor *editor = currentEditor())
                editor->insertDateText(text, before, after);
        });
        connect(form, &QObject::destroyed, this, [this] { m_insertDate->setEnabled(true); });
    });
    m_insertSymbol = new QAction(QStringLiteral("Inser&t Symbol..."), this);
    connect(m_insertSymbol, &QAction::triggered, this, [this] {
        auto *dialog = new SymbolDialog(window());
        // Nothing here keeps the dialog, so it deletes itself when closed.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &SymbolDialog::symbolChosen, this, [this](char32_t code, const QString &font) {
            if (RichEditor *editor = currentEditor())
                editor->insertSymbol(code, font);
        });
        dialog->show();
    });
    auto *insertMenu = new QMenu(this);
    insertMenu->setObjectName(QStringLiteral("menu_Insert"));
    insertMenu->addAction(m_insertDate);
    QAction *symbolFromMenu = insertMenu->addAction(QStringLiteral("&Insert Symbol..."));
    connect(symbolFromMenu, &QAction::triggered, m_insertSymbol, &QAction::trigger);
    // An object, on this desktop, is a picture.
    m_insertObject = new QAction(QStringLiteral("Ins&ert Object..."), this);
    m_insertObject->setObjectName(QStringLiteral("item_InsertObjectNote"));
    connect(m_insertObject, &QAction::triggered, this, [this] {
        if (RichEditor *editor = currentEditor())
            editor->askInsertPicture();
    });
    QAction *objectFromMenu = insertMenu->addAction(QStringLiteral("&Insert Object..."));
    objectFromMenu->setObjectName(QStringLiteral("item_InsertObject"));
    connect(objectFromMenu, &QAction::triggered, m_insertObject, &QAction::trigger);
    insertMenu->setDefaultAction(m_insertDate);
    auto *insertRun = new QAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("Insert Date"), this);
    connect(insertRun, &QAction::triggered, m_insertDate, &QAction::trigger);
    QToolButton *insert = addButton("toolbutton_Insert", QStringLiteral("Insert Date"), QStringLiteral("Insert Date"), insertRun);
    insert->setMenu(insertMenu);
    insert->setPopupMode(QToolButton::MenuButtonPopup);
    m_format->insertSeparator(first);

    m_tabs = new NoteTabWidget;
    m_tabs->setObjectName(QStringLiteral("pagecontrol_Notes"));
    m_tabs->setTabPosition(QTabWidget::South);
    m_tabs->setTabShape(QTabWidget::Rounded);
    // Tabs must stay in the workspace's order, because their index is used as the note's index; a
    // tab dragged elsewhere would stand for another note.
    m_tabs->setMovable(false);
    // Bold can make the selected tab wider than the same caption unselected, so a size kept by
    // NoteTabBar holds only together with the tab's current state, which is part of its key.
    m_tabs->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));
    m_tabs->tabBar()->installEventFilter(this);
    m_tabs->installEventFilter(this);
    // Only the user's own tab changes go on to the workspace; those made by onCurrentChanged() and
    // onNoteRemoved() came from it.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (!m_syncingTabs)
            m_workspace->setCurrentIndex(index);
    });
    // The strip's own close request only ever runs Close.
    connect(m_tabs, &QTabWidget::tabCloseRequested, m_workspace, &NotesWorkspace::closeNoteAt);

    // Built after m_tabs: this puts the event filter on the search box, and eventFilter() uses
    // m_tabs for whatever event it gets.
    m_findBar = buildFindBar();
    m_findBar->hide();

    // The toolbar, the tabs and the find bar were made without a parent; the layout makes them
    // children of the page, which then deletes them.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_format);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(m_findBar);

    m_notesTimer = new QTimer(this);
    m_notesTimer->setObjectName(QStringLiteral("notesTimer"));
    m_notesTimer->setInterval(500);
    connect(m_notesTimer, &QTimer::timeout, this, &NotesPage::onNotesTimer);

    connect(m_workspace, &NotesWorkspace::noteAdded, this, &NotesPage::onNoteAdded);
    connect(m_workspace, &NotesWorkspace::noteRemoved, this, &NotesPage::onNoteRemoved);
    connect(m_workspace, &NotesWorkspace::noteLoaded, this, [this](int index) {
        // The text was inserted where the editor's caret stood, which pushed it to the
        // end: a note opens at its top, and showing the end of a large note would lay
        // out every line of it first (seconds for a note of some megabytes).
        if (RichEditor *editor = editorAt(index))
            editor->moveCursor(QTextCursor::Start);
        placeEditor(index);
    });
    connect(m_workspace, &NotesWorkspace::currentChanged, this, &NotesPage::onCurrentChanged);
    connect(m_workspace, &NotesWorkspace::captionChanged, this, &NotesPage::updateCaption);
    connect(m_workspace, &NotesWorkspace::commandsChanged, this, &NotesPage::updateCommands);
    connect(&m_options, &Options::changed, this, [this](const OptionKey &key) {
        if (key.section == Opt::Section::Notes || key == Opt::GeneralWhiteControls || key == Opt::GeneralCurrentTheme)
            applyOptions();
    });
    // Run once by hand, since no option has changed yet and the workspace still has to learn
    // whether deleting a note closes it.
    applyOptions();
}

NotesPage::~NotesPage()
{
    // Made without a parent, so no object tree frees it.
    delete m_search;
}

QToolButton *NotesPage::addButton(const char *name, const QString &caption, const QString &hint, QAction *runs)
{
    runs->setText(caption);
    runs->setToolTip(hint);
    auto *button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    // The button takes its text, tip, icon and enabled state from the action and follows them
    // later, so they are set on the action and not on the button.
    button->setDefaultAction(runs);
    button->setAutoRaise(true);
    // Each button goes in before the formatting actions, so the buttons stand in the order in
    // which they were added.
    m_format->insertWidget(m_format->firstFormattingAction(), button);
    return button;
}

QWidget *NotesPage::buildFindBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("PanelSearchNotes"));
    m_searchBox = new QLineEdit;
    m_searchBox->setObjectName(QStringLiteral("NoteSearch"));
    m_searchBox->installEventFilter(this);
    m_findNextButton = new QPushButton(QStringLiteral("Find Next"));
    m_findNextButton->setObjectName(QStringLiteral("button_FindNextNote"));
    m_findNextButton->setToolTip(QStringLiteral("Find Next Occurence"));
    m_findPreviousButton = new QPushButton(QStringLiteral("Find Previous"));
    m_findPreviousButton->setObjectName(QStringLiteral("button_FindPreviousNote"));
    m_findPreviousButton->setToolTip(QStringLiteral("Find Previous Occurence"));
    m_matchCase = new QCheckBox(QStringLiteral("Match Case"));
    m_matchCase->setObjectName(QStringLiteral("check_MatchCaseNote"));
    m_wholeWords = new QCheckBox(QStringLiteral("Whole Words"));
    m_wholeWords->setObjectName(QStringLiteral("check_WholeWordsNote"));
    // Not passed to m_search, which looks through one document: findNext() reads this box when a
    // note has no further match.
    m_searchAll = new QCheckBox(QStringLiteral("Search All"));
    m_searchAll->setObjectName(QStringLiteral("check_SearchAllNote"));
    m_noMatch = new QLabel(QStringLiteral("No Matches Found"));
    m_noMatch->setObjectName(QStringLiteral("noMatchNote"));
    m_noMatch->setStyleSheet(QStringLiteral("color: #FF0000; font-weight: bold;"));
    // Hidden on its own account, so showing the bar does not bring it up; only showNoMatch() does.
    m_noMatch->hide();
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("button_CloseSearchNote"));
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setToolTip(QStringLiteral("Close"));
    close->setAutoRaise(true);

    m_findNextButton->setEnabled(false);
    m_findPreviousButton->setEnabled(false);
    // Changing the text, or either option below, takes the message away, since it spoke of the
    // search before the change.
    connect(m_searchBox, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_search->setText(text);
        m_findNextButton->setEnabled(!text.isEmpty());
        m_findPreviousButton->setEnabled(!text.isEmpty());
        showNoMatch(false);
    });
    connect(m_searchBox, &QLineEdit::returnPressed, this, &NotesPage::findNext);
    connect(m_matchCase, &QCheckBox::clicked, this, [this](bool on) {
        m_search->setMatchCase(on);
        showNoMatch(false);
    });
    connect(m_wholeWords, &QCheckBox::clicked, this, [this](bool on) {
        m_search->setWholeWords(on);
        showNoMatch(false);
    });
    connect(m_findNextButton, &QPushButton::clicked, this, &NotesPage::findNext);
    connect(m_findPreviousButton, &QPushButton::clicked, this, &NotesPage::findPrevious);
    connect(close, &QToolButton::clicked, this, &NotesPage::toggleFindBar);

    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(m_searchBox, 1);
    for (QWidget *w : std::initializer_list<QWidget *>{m_findNextButton, m_findPreviousButton, m_matchCase, m_wholeWords, m_searchAll, m_noMatch})
        layout->addWidget(w);
    layout->addStretch();
    layout->addWidget(close);
    return bar;
}

// The workspace calls this for each note it gives a document. The editor is a child of the page
// until placeEditor() moves it into its tab, and the entry in m_editors is the only way back from
// the document to it.
QTextDocument *NotesPage::makeEditor()
{
    auto *editor = new RichEditor(this);
    editor->setObjectName(QStringLiteral("noteEditor"));
    editor->setRightClickMovesCaret(true);
    editor->setLinkDetection(m_options.boolValue(Opt::NotesFormatURL));
    applyBackground(editor);
    QMenu *menu = editor->contextMenu();
    menu->setObjectName(QStringLiteral("menu_Notes"));
    menu->addSeparator();
    menu->addActions({m_findItem, m_spellItem, m_insertDate, m_insertSymbol, m_insertObject});
    // Works only while this very editor has the focus. With a wider context the Ctrl+S of several
    // open editors would be ambiguous and none would save.
    auto *save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), editor, nullptr, nullptr, Qt::WidgetShortcut);
    connect(save, &QShortcut::activated, m_workspace, &NotesWorkspace::save);
    connect(editor, &RichEditor::linkActivated, this, [this](const QUrl &url) {
        // Read at each click, so a change of this option needs no pass over the open editors.
        if (m_options.boolValue(Opt::NotesLaunchURL))
            LinkOpener::open(url);
    });
    m_editors.insert(editor->document(), editor);
    return editor->document();
}

void NotesPage::releaseEditor(QTextDocument *document)
{
    // Taken out of the map at once, so that neither editorAt() nor applyOptions() meets it again,
    // but deleted only from the event loop, as code of the editor may still be running. Its tab
    // goes the same way; whichever is deleted first, Qt drops the other deletion if it no longer
    // applies.
    if (RichEditor *editor = m_editors.take(document))
        editor->deleteLater();
}

// Callers must expect null in two cases: the index is outside the list, as -1 is when no note is
// open, or the note is unread and its document is null.
RichEditor *NotesPage::editorAt(int index) const
{
    if (index < 0 || index >= m_workspace->count())
        return nullptr;
    return m_editors.value(m_workspace->note(index).document);
}

RichEditor *NotesPage::currentEditor() const
{
    return editorAt(m_workspace->currentIndex());
}

void NotesPage::onNoteAdded(int index)
{
    // The first tab inserted becomes current by itself and would be reported as a change; which
    // note is current is for the workspace to say.
    const QSignalBlocker block(m_tabs);
    // The editor comes into its tab when the note is read: a note reopened at start has none yet.
    m_tabs->insertTab(index, new QWidget, m_workspace->caption(index).replace(QLatin1Char('&'), QLatin1String("&&")));
    placeEditor(index);
}

// The first call below 100 opens the dialog and sets the wait cursor; the call with 100 closes the
// dialog and takes the cursor back.
void NotesPage::showReadProgress(const QString &path, int percent)
{
    if (percent >= 100) {
        // With no dialog shown there is no cursor of ours to take back, and restoring would remove
        // one set elsewhere.
        if (m_readProgress) {
            m_readProgress->hide();
            m_readProgress->deleteLater();
            QApplication::restoreOverrideCursor();
        }
        return;
    }
    if (!m_readProgress) {
        // The null string leaves out the cancel button: the reading cannot be stopped from here.
        m_readProgress = new QProgressDialog(QStringLiteral("Opening %1...").arg(QFileInfo(path).fileName()), QString(), 0, 100, window());
        m_readProgress->setObjectName(QStringLiteral("progress_OpenNote"));
        m_readProgress->setWindowTitle(QStringLiteral("Open Note"));
        // Painted as it goes, never through an event loop: nothing else may run while
        // the document is half read.
        m_readProgress->setWindowModality(Qt::NonModal);
        // The dialog must not hide itself: the branch above does that, together with restoring the
        // cursor.
        m_readProgress->setAutoReset(false);
        m_readProgress->setAutoClose(false);
        m_readProgress->setMinimumDuration(0);
        m_readProgress->show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    m_readProgress->setValue(percent);
    // Drawn at once, because a normal update would wait for the event loop, which does not run
    // during the reading.
    m_readProgress->repaint();
}

// Called when a tab is added and again when its note is loaded. It acts once both editor and tab
// exist; a tab that has a layout already holds its editor and is left alone.
void NotesPage::placeEditor(int index)
{
    RichEditor *editor = editorAt(index);
    QWidget *tab = m_tabs->widget(index);
    if (!editor || !tab || tab->layout())
        return;
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor);
    // Shown now, not at the next event, so that it can take the focus at once.
    editor->show();
    // The note may have become current while unread, when onCurrentChanged() could give the
    // toolbar no editor; it gets the editor now.
    if (index == m_workspace->currentIndex()) {
        m_format->setEditor(editor);
        m_format->sync();
    }
}

void NotesPage::onNoteRemoved(int index)
{
    // Fetched first: removeTab() does not delete the page, and afterwards the index belongs to the
    // next tab.
    QWidget *tab = m_tabs->widget(index);
    // Removing the current tab makes the strip pick a neighbour; the workspace must not take that
    // for the user's choice.
    m_syncingTabs = true;
    m_tabs->removeTab(index);
    m_syncingTabs = false;
    tab->deleteLater();
}

void NotesPage::onCurrentChanged(int index)
{
    m_syncingTabs = true;
    m_tabs->setCurrentIndex(index);
    m_syncingTabs = false;
    // A note that cannot be read closed its tab, and the note then current was shown in its place.
    if (m_pageShown && !m_workspace->ensureLoaded(index))
        return;
    // Null when the page is hidden and the note is still unread; placeEditor() hands the editor
    // over later.
    RichEditor *editor = editorAt(index);
    m_format->setEditor(editor);
    m_format->sync();
    // Only when the page is shown, so that a note opened in the background does not draw the focus
    // away.
    if (m_pageShown && editor)
        editor->setFocus();
}

void NotesPage::updateCaption(int index)
{
    QString caption = m_workspace->caption(index);
    // A single & in a tab's text marks the access key, so "Q&A" is passed as "Q&&A" to be shown as
    // written.
    m_tabs->setTabText(index, caption.replace(QLatin1Char('&'), QLatin1String("&&")));
}

void NotesPage::updateCommands()
{
    m_save->setEnabled(m_workspace->canSave());
    m_saveTab->setEnabled(m_workspace->canSave());
    m_rename->setEnabled(m_workspace->canRenameOrDelete());
    m_delete->setEnabled(m_workspace->canRenameOrDelete());
}

void NotesPage::applyOptions()
{
    m_workspace->setCloseOnDelete(m_options.boolValue(Opt::NotesCloseOnDelete));
    const bool links = m_options.boolValue(Opt::NotesFormatURL);
    // Only notes that have been read have an editor here; the others get the same settings from
    // makeEditor() when they are read.
    for (RichEditor *editor : std::as_const(m_editors)) {
        // This runs for a change of any Notes option, so detection is set again only where it
        // really differs.
        if (editor->linkDetection() != links)
            editor->setLinkDetection(links);
        applyBackground(editor);
    }
}

void NotesPage::applyBackground(RichEditor *editor) const
{
    ThemePaint::field(editor, ThemeColours::control(m_options, QApplication::palette()));
}

void NotesPage::setPageShown(bool shown)
{
    // Set before the call below, since onCurrentChanged() reads the note and gives it the focus
    // only while this is true.
    m_pageShown = shown;
    if (!shown)
        return;
    if (!currentEditor()) {
        // A note reopened at start is read now; onCurrentChanged does the rest.
        onCurrentChanged(m_workspace->currentIndex());
        return;
    }
    currentEditor()->setFocus();
}

void NotesPage::toggleFindBar()
{
    // isHidden() tells the bar's own state. isVisible() would also be false while the whole page
    // is hidden, and an open bar would then count as closed.
    const bool show = m_findBar->isHidden();
    m_findBar->setVisible(show);
    m_find->setChecked(show);
    if (show) {
        m_searchBox->setFocus();
        // The former search text is selected, so typing replaces it.
        m_searchBox->selectAll();
    } else if (RichEditor *editor = currentEditor()) {
        editor->setFocus();
    }
}

void NotesPage::showNoMatch(bool shown)
{
    m_noMatch->setVisible(shown);
}

// Looks on from the editor's cursor, and the match found becomes that cursor, so repeated calls
// walk through the note. An editor here means at least one note is open, so the count divided by
// further down is not zero.
void NotesPage::findNext()
{
    RichEditor *editor = currentEditor();
    if (!editor || m_search->text().isEmpty())
        return;
    const QTextCursor match = m_search->findNext(editor->textCursor());
    if (!match.isNull()) {
        editor->setTextCursor(match);
        editor->ensureCursorVisible();
        showNoMatch(false);
        return;
    }
    if (!m_searchAll->isChecked()) {
        showNoMatch(true);
        return;
    }
    // Search All: the next note, from its start, without a message.
    m_workspace->setCurrentIndex((m_workspace->currentIndex() + 1) % m_workspace->count());
    // With three notes and the last one current, (2 + 1) % 3 gives 0 and the first note follows; a
    // single note starts again at its own top. Nothing is searched yet: the next Find Next looks
    // there. If the note cannot be read, no caret is moved.
    if (m_workspace->ensureLoaded(m_workspace->currentIndex()))
        currentEditor()->moveCursor(QTextCursor::Start);
}

// Stays within the current note: Search All is not looked at here, and a miss always shows the
// message.
void NotesPage::findPrevious()
{
    RichEditor *editor = currentEditor();
    if (!editor || m_search->text().isEmpty())
        return;
    const QTextCursor match = m_search->findPrevious(editor->textCursor());
    if (match.isNull()) {
        showNoMatch(true);
        return;
    }
    editor->setTextCursor(match);
    editor->ensureCursorVisible();
    showNoMatch(false);
}

void NotesPage::openFromOutside(const QString &path)
{
    m_workspace->openFile(path);
    // start() on a running timer begins the wait anew, so files coming in quick succession raise
    // the window once: with calls at 0 and 300 ms it fires at 800 ms.
    m_notesTimer->start();
}

void NotesPage::onNotesTimer()
{
    // The timer repeats by nature; stopping it here gives one run for each start.
    m_notesTimer->stop();
    QWidget *w = window();
    // Only the minimized flag is cleared, so a window that was maximized comes back maximized.
    if (w->isMinimized())
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    emit showRequested();
    // Left behind by older versions; rmdir takes it only when empty.
    QDir().rmdir(m_dataDir + QLatin1String("notes/settings"));
}

// Sees the events of the strip, the tab widget and the search box before they do. True means the
// event was used up here; whatever matches no case goes on as usual.
bool NotesPage::eventFilter(QObject *watched, QEvent *event)
{
    QTabBar *bar = m_tabs->tabBar();
    if (watched == bar && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const int index = bar->tabAt(mouse->position().toPoint());
        if (index >= 0 && mouse->button() == Qt::RightButton) {
            // The menu's commands work on the current note, so the tab under the pointer becomes
            // current before the menu opens.
            m_workspace->setCurrentIndex(index);
            m_saveTab->setEnabled(m_save->isEnabled());
            m_tabMenu->popup(mouse->globalPosition().toPoint());
            return true;
        }
        if (index >= 0 && mouse->button() == Qt::MiddleButton && m_options.boolValue(Opt::NotesCloseSwitcher)) {
            // Closes the tab under the pointer without making it current first; the note being
            // read stays in front unless it is the one closed.
            m_workspace->closeNoteAt(index);
            return true;
        }
    } else if ((watched == bar || watched == m_tabs) && event->type() == QEvent::MouseButtonDblClick) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // On the strip, blank means that tabAt() finds no tab and gives -1; a double-click that
        // reaches the tab widget itself counts as blank without a further test.
        const bool blank = watched == m_tabs || bar->tabAt(mouse->position().toPoint()) < 0;
        if (blank && mouse->button() == Qt::LeftButton && m_options.boolValue(Opt::NotesNewSwitcher)) {
            m_workspace->newNote();
            return true;
        }
    } else if (watched == m_searchBox && event->type() == QEvent::KeyPress
               && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // The box gets keys only while the bar is open, so toggling here closes it and gives the
        // focus back to the editor.
        toggleFindBar();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
