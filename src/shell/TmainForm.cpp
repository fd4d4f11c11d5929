/*
 * Runs the main window: it builds the navigation bar, pages and settings tabs, loads settings and
 * data, and passes pages, keys and options on to the components. One number ties these together:
 * position i in the component list is also that component's page, navigation button and tray
 * entry, and the Settings page comes right after the last component. The constructor builds the
 * controls and FormCreate() then loads into them, stopping early if the user is refused or a file
 * cannot be read. Later changes arrive through onOptionChanged(), and page changes by the user
 * through showComponent(), which checks access and emits componentShown.
 */
#include "shell/TmainForm.h"

#include "shell/PasswordSettingsTab.h"
#include "core/DataEncryption.h"

#include "shell/ComponentList.h"
#include "shell/Desktop.h"
#include "shell/DesktopSettings.h"
#include "shell/SystemDesktop.h"
#include "shell/TrayIcon.h"
#include "shell/TremindersForm.h"
#include "shell/KeyboardRoutes.h"
#include "shell/ThemePainter.h"
#include "shell/WindowPlacement.h"
#include "reminders/StartupReminders.h"
#include "shell/NavigationWidths.h"
#include "shell/AboutTab.h"
#include "shell/ComponentsSettingsTab.h"
#include "shell/GeneralSettingsTab.h"
#include "shell/MaintenanceSettingsTab.h"
#include "shell/SessionSaver.h"
#include "shell/SettingsPage.h"
#include "shell/TupdateForm.h"
#include "richtext/RichTextOptions.h"
#include "richtext/widgets/Spelling.h"

#include "backup/BackupFolder.h"
#include "backup/widgets/TbackupForm.h"
#include "backup/widgets/TbackupsCleanForm.h"
#include "core/AtomicFile.h"
#include "core/Clock.h"
#include "core/Dialogs.h"
#include "core/FileGuard.h"
#include "ui/widgets/OptionBinder.h"
#include "ui/widgets/TdateForm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Used at construction, for the default position and by a window reset; the last two pass it
// through WindowPlacement::fitted() together with the minimum size.
const int kBuiltInWidth = 925;
const int kBuiltInHeight = 677;
const int kMinimumWidth = 790;
const int kMinimumHeight = 590;

} // namespace

// The order of the steps matters. The binder, checker, component list and saver must exist before
// the build steps that use them, the settings tabs need the settings page made by buildPages(),
// and FormCreate() comes last because it loads values into controls built by the steps before it.
TmainForm::TmainForm(const QString &programDir, QWidget *parent)
    : QMainWindow(parent)
    , m_db(DataFolders::resolve(programDir))
{
    setObjectName(QStringLiteral("TmainForm"));
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    resize(kBuiltInWidth, kBuiltInHeight);
    // Every editor's options, whichever component it sits in.
    m_options.add(Opt::richTextKeys);
    m_binder = new OptionBinder(m_options, this);
    connect(&m_options, &Options::changed, this, &TmainForm::onOptionChanged);

    // Before any editor exists: each attaches itself to the one checker.
    m_spelling = new Spelling(this);
    m_components = ComponentList::create(this);
    m_saver = new SessionSaver(m_db, m_options, m_settings, m_components, this);
    connect(m_saver, &SessionSaver::saved, this, &TmainForm::databaseSaved);
    // Brings the options up to date before the settings are written: the page last shown, what the
    // password tab still holds, and the window's place and size.
    m_saver->setBeforeSettingsWrite([this] {
        // The password notice is stored as Settings, since it is no page to start on;
        // chooseStartComponent() accepts only component pages and Settings.
        m_options.setValue(Opt::GeneralLastTab, int(currentPage() == PagePassword ? PageSettings : currentPage()));
        m_passwordTab->flush();
        m_guard.beforeExit();
        writeWindowGeometry();
    });
    buildNavigation();
    buildPages();
    buildSettingsTabs();
    buildDesktop();
    installComponents();
    m_desktopSettings->addReminders(m_components);
    FormCreate();
}

TmainForm::~TmainForm()
{
    // The pages go while the tables still exist: an editor that loses the focus as
    // the window closes writes its text into them.
    delete m_pages;
}

// Loads in a fixed order: folders, unlocking, settings, password check, tables, and last the
// controls and the window. An early return leaves m_startupComplete false, which keeps
// applyTheme() and themeShownPage() idle. The two refusals also set m_refused, so that closing
// does not consult the saver.
void TmainForm::FormCreate()
{
    m_startupComplete = false;
    const DataFolders &folders = m_db.folders();
    const QString caption = DataFolders::caption(folders.isPortable());
    QCoreApplication::setApplicationName(caption);
    setWindowTitle(caption);

    folders.createTree();
    folders.deleteLegacyFiles();
    folders.deleteInterruptedSaves();
    FileGuard::reset();
    // Unlocking comes before the first read of settings or tables.
    if (!DataEncryption::unlockAtStart(folders.dataDir())) {
        m_refused = true;
        return;
    }

    QString error;
    const QString settingsPath = folders.dataPath(QStringLiteral("settings/settings.ini"));
    if (!m_settings.load(settingsPath, &error)) {
        // An unreadable settings file must not be replaced by defaults at exit; nor are
        // the tables shown: whether a password guards them is not known.
        FileGuard::tellRepairs();
        Dialogs::error(error);
        enterReadOnlySession();
        return;
    }
    // Taken straight after loading, before the options can change anything, so the saver holds the
    // state that matches the file. On a first start there is no file and nothing is handed over.
    if (QFileInfo::exists(settingsPath))
        m_saver->setSettingsOnDisk(m_settings.serialize());
    applyDynamicDefaults();
    m_options.readFrom(m_settings);
    if (!m_guard.checkAtStart()) {
        m_refused = true;
        return;
    }

    const bool loaded = m_db.loadAll(&error);
    FileGuard::tellRepairs();
    if (!loaded) {
        Dialogs::error(error);
        enterReadOnlySession();
        return;
    }
    checkDataFolderWritable();

    // The checker learns its folders and language before it is switched on. Later changes to the
    // two switches below arrive through onOptionChanged().
    m_spelling->configure(folders.programDir(), folders.dataDir(), m_options.textValue(Opt::GeneralSpellingLanguage));
    m_spelling->setLive(m_options.boolValue(Opt::TasksContextCheck));
    m_spelling->setEnabled(m_options.boolValue(Opt::GeneralSpelling));
    m_binder->loadControls();
    m_passwordTab->applyLoaded();
    for (Component *component : Component::byPlace(m_components))
        component->startup();

    // Placed before any window of its own (the day's backup) makes it native: until it is
    // mapped its frame is unknown, and a move then would put the inside where the frame belongs.
    applyWindowOptions();
    backupsAtStart();
    applyAutoSave();
    applyComponents();
    setAlwaysOnTop(m_options.boolValue(Opt::GeneralAlwaysOnTop));
    // Chosen here but shown last, after the theme and the reminders have been dealt with.
    const Page start = chooseStartComponent();
    desktopAtStart();
    // Must be set before showComponent() below: themeShownPage() does nothing while this is false,
    // and a start page built at that moment would stay unpainted.
    m_startupComplete = true;
    m_saver->setStartupComplete(true);
    // Shown as a click on its button shows it, before the window is: its access check
    // (once) and its "page shown" step; a refused page is never current, even unseen.
    showComponent(start);
}

// Leaves the window open with a note in its title. The page is set directly and not through
// showComponent(), so neither the access check nor pageShown() runs on data that was not loaded.
// Both callers return before setStartupComplete(true), so the saver is not told that start-up has
// finished.
void TmainForm::enterReadOnlySession()
{
    setWindowTitle(windowTitle() + QStringLiteral(" - read-only for this session"));
    setCurrentPage(m_pages->currentIndex());
}

void TmainForm::checkDataFolderWritable()
{
    // Found now, not at the first save: the user should know before making changes.
    const QString folder = m_db.folders().dataPath(QStringLiteral("settings"));
    // Only a real write shows whether the folder takes files; the empty probe is removed at once.
    const QString probe = folder + QStringLiteral("/.write-test");
    QString error;
    if (AtomicFile::write(probe, QByteArray(), &error)) {
        QFile::remove(probe);
        return;
    }
    // Keeps what follows the first separator of the error text: "A\n\rB" gives "B", and a text
    // without the separator gives an empty reason.
    const QString reason = error.section(QStringLiteral("\n\r"), 1);
    Dialogs::instance().message(QStringLiteral("Data Folder"), QStringLiteral("The data folder cannot be written"),
                                QStringLiteral("Morvane cannot write in %1 (%2).\n\rChanges made in this session cannot be saved "
                                               "until the folder can be written again.")
                                    .arg(folder, reason),
                                Dialogs::Warning, Dialogs::Ok);
}

// Sets the defaults that depend on the screen and on the data folder and so are known only at run
// time. FormCreate() calls this before it reads the stored options. The centre is worked out for
// the fitted size, not the built-in one, so that it is also right on a small screen.
void TmainForm::applyDynamicDefaults()
{
    // A new data folder opens where "Reset Window Size & Location" puts the window.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize size = WindowPlacement::fitted(QSize(kBuiltInWidth, kBuiltInHeight), minimumSize(), WindowPlacement::innerArea(*this, screen));
    const QPoint centre = WindowPlacement::centred(*this, screen, size);
    m_options.setDefault(Opt::FormSizeLeft, centre.x());
    m_options.setDefault(Opt::FormSizeTop, centre.y());
    m_options.setDefault(Opt::BackupsDirectory, m_db.folders().dataPath(QStringLiteral("backups")));
}

// ---- navigation -------------------------------------------------------------

void TmainForm::buildNavigation()
{
    m_navBar = addToolBar(QStringLiteral("Navigation"));
    m_navBar->setObjectName(QStringLiteral("toolbar_Navigation"));
    m_navBar->setMovable(false);
    fixNavigationSpacing();
    // A change of style (the gradient tool bars) puts the style's gaps back.
    m_navBar->installEventFilter(this);
    m_navBar->setFloatable(false);
    m_navBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_navBar->toggleViewAction()->setVisible(false);
    // Turns off QMainWindow's own right-click menu, which offers to hide the tool bars.
    setContextMenuPolicy(Qt::NoContextMenu);

    m_navGroup = new QButtonGroup(this);
    m_navGroup->setExclusive(true);
    struct NavEntry {
        QString objectName;
        QString caption;
        QKeySequence key;
    };
    // The order decides the numbers: the components come first and Settings last, matching the
    // Page values, so button i shows Page(i). With five components Settings becomes entry 5.
    QList<NavEntry> entries;
    for (const Component *component : std::as_const(m_components))
        entries.append({component->info().buttonName, component->info().caption, component->info().showKey});
    entries.append({QStringLiteral("button_Tools"), QStringLiteral("Settings"), QKeySequence(Qt::ALT | Qt::Key_S)});
    for (int i = 0; i < entries.size(); ++i) {
        auto *spacer = new QWidget;
        spacer->setFixedWidth(NavigationWidths::ComponentGap);
        // A widget in a tool bar is hidden through the action that addWidget() returns, not
        // through the widget itself. The actions of spacers and buttons are therefore kept for
        // applyComponents().
        m_navSpacers.append(m_navBar->addWidget(spacer));
        auto *button = new QToolButton;
        button->setObjectName(entries[i].objectName);
        button->setText(entries[i].caption);
        button->setToolTip(QStringLiteral("Show ") + entries[i].caption);
        button->setCheckable(true);
        button->setAutoRaise(true);
        // The cast needs the first NavigationWidths elements to stand in the same order as these
        // entries; applyNavigationWidths() relies on this too.
        button->setFixedWidth(NavigationWidths::width(NavigationWidths::Element(i)));
        // The bar is for the mouse and Alt shortcuts: typing in a page must never press it.
        button->setFocusPolicy(Qt::NoFocus);
        m_navGroup->addButton(button, i);
        m_navButtons.append(button);
        m_navActions.append(m_navBar->addWidget(button));
        // `clicked` comes from the user or from click(), but not from setChecked(), so
        // showComponent() can press the button in without being called again.
        connect(button, &QToolButton::clicked, this, [this, i] { showComponent(Page(i)); });
        connect(new QShortcut(entries[i].key, this), &QShortcut::activated, this, [this, i] {
            // The action of a component that is switched off is hidden, and its shortcut then does
            // nothing.
            if (m_navActions[i]->isVisible())
                m_navButtons[i]->click();
        });
    }

    // Fills the room between the page buttons and the right-hand buttons; applyLayoutRule() gives
    // it its width.
    m_navStretch = new QWidget;
    m_navStretch->setObjectName(QStringLiteral("spacer_Navigation"));
    m_navBar->addWidget(m_navStretch);

    // Makes one right-hand button and returns it together with its tool bar action, because the
    // button is needed for clicks and the action for hiding. With a menu the button opens it at
    // the first press; a null menu leaves a plain button.
    const auto addMenuButton = [this](const char *name, NavigationWidths::Element element, const QString &caption, const QString &hint, QMenu *menu) {
        auto *button = new QToolButton;
        button->setObjectName(QLatin1String(name));
        button->setText(caption);
        button->setToolTip(hint);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedWidth(NavigationWidths::width(element));
        if (menu) {
            button->setMenu(menu);
            button->setPopupMode(QToolButton::InstantPopup);
        }
        return std::make_pair(button, m_navBar->addWidget(button));
    };

    auto *printMenu = new QMenu(this);
    printMenu->setObjectName(QStringLiteral("Menu_Print"));
    std::tie(m_printButton, m_printAction) = addMenuButton("button_ShowPrint", NavigationWidths::Print, QStringLiteral("Print"), QStringLiteral("Show Printing & Exporting"), printMenu);
    // The menu offers exactly the entries of the component shown.
    connect(printMenu, &QMenu::aboutToShow, this, [printMenu, this] {
        // clear() deletes only actions that the menu itself owns, so entries with another owner
        // can be added again at the next opening.
        printMenu->clear();
        if (const Component *shown = currentComponent())
            printMenu->addActions(shown->printEntries());
    });

    auto *toolsMenu = new QMenu(this);
    toolsMenu->setObjectName(QStringLiteral("menu_Tools"));
    m_alwaysOnTop = toolsMenu->addAction(QStringLiteral("&Always on Top"));
    m_alwaysOnTop->setObjectName(QStringLiteral("item_AlwaysOnTop"));
    m_alwaysOnTop->setCheckable(true);
    // `triggered` is not emitted by setChecked(), so the tick set in setAlwaysOnTop() does not
    // write the option a second time.
    connect(m_alwaysOnTop, &QAction::triggered, this, [this](bool on) {
        m_options.setValue(Opt::GeneralAlwaysOnTop, on);
    });
    QAction *viewSettings = toolsMenu->addAction(QStringLiteral("&View Settings..."));
    viewSettings->setObjectName(QStringLiteral("item_ViewSettings"));
    connect(viewSettings, &QAction::triggered, this, [this] {
        const Component *shown = currentComponent();
        // Opens the settings at the group of the component on screen, found by its caption, or at
        // About when the current page is not a component's. The click that follows goes through
        // showComponent() and so through the access check.
        m_settingsPage->showGroup(shown ? m_settingsPage->group(shown->info().caption) : SettingsPage::About);
        m_navButtons[PageSettings]->click();
    });
    QToolButton *toolsButton = nullptr;
    std::tie(toolsButton, m_toolsAction) = addMenuButton("button_ShowTools", NavigationWidths::Tools, QStringLiteral("Tools"), QStringLiteral("Show Tools"), toolsMenu);

    QToolButton *countdown = nullptr;
    std::tie(countdown, m_countdownAction) = addMenuButton("button_Countdown", NavigationWidths::Countdown, QString(), QStringLiteral("Show Countdown"), nullptr);
    QToolButton *calendar = nullptr;
    std::tie(calendar, m_calendarAction) = addMenuButton("button_Calendar", NavigationWidths::Calendar, QStringLiteral("Calendar"), QStringLiteral("Show Calendar"), nullptr);
    connect(calendar, &QToolButton::clicked, this, [calendar] { TdateForm::popUp(calendar); });

    auto *routes = new KeyboardRoutes(this); // F10 and Alt letters reach every button of the bar
    for (int i = 0; i < entries.size(); ++i)
        routes->addToMenu(m_navButtons[i], m_navActions[i], entries[i].caption, entries[i].key);
    routes->add(m_printButton, m_printAction, QStringLiteral("Print"), QKeySequence(Qt::ALT | Qt::Key_R));
    routes->add(toolsButton, m_toolsAction, QStringLiteral("Tools"), QKeySequence(Qt::ALT | Qt::Key_O));
    routes->addToMenu(countdown, m_countdownAction, QStringLiteral("Countdown"), QKeySequence(Qt::ALT | Qt::Key_U));
    routes->add(calendar, m_calendarAction, QStringLiteral("Calendar"), QKeySequence(Qt::ALT | Qt::Key_C));

}

QWidget *TmainForm::page(Page page) const
{
    return m_pages->widget(page);
}

TmainForm::Page TmainForm::currentPage() const
{
    return Page(m_pages->currentIndex());
}

// The order of adding fixes each page's index: the components, then Settings, then the password
// notice. GeneralLastTab stores such an index, so a changed order would make existing settings
// open a different page. Component pages start as empty widgets and are handed to their components
// in installComponents().
void TmainForm::buildPages()
{
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pagecontrol_Main"));
    Q_ASSERT_X(m_components.size() == PageSettings, "TmainForm", "the stored page numbers count five components");
    for (const Component *component : std::as_const(m_components)) {
        auto *page = new QWidget;
        page->setObjectName(component->info().pageName);
        m_pages->addWidget(page);
    }
    m_settingsPage = new SettingsPage;
    m_pages->addWidget(m_settingsPage);
    auto *password = new QWidget;
    password->setObjectName(QStringLiteral("page_Password"));
    {
        auto *layout = new QVBoxLayout(password);
        auto *header = new QLabel(QStringLiteral("<h2>Password Protection</h2>"));
        auto *title = new QLabel(QStringLiteral("<b>Invalid Password Entered</b>"));
        auto *text = new QLabel(QStringLiteral("The password you have entered is incorrect.\nPlease select a module from the "
                                               "navigation bar at the top to attempt to enter the password again."));
        text->setObjectName(QStringLiteral("label_InvalidPassword"));
        text->setWordWrap(true);
        layout->addWidget(header);
        layout->addWidget(title);
        layout->addWidget(text);
        layout->addStretch();
    }
    m_pages->addWidget(password);
    setCentralWidget(m_pages);

    connect(m_pages, &QStackedWidget::currentChanged, this, [this](int index) {
        // Nothing can be printed from Settings or the password notice. The button already exists,
        // as buildNavigation() runs before this method.
        m_printButton->setEnabled(index != PageSettings && index != PagePassword);
    });
}

// Checks access, switches the page, sets the button, tells the component left and the one entered,
// and signals last, so that listeners find the new page in place. A refused page is replaced by
// the password notice, for which currentComponent() is null; the component left is still told that
// it is hidden. Asking for the page already shown runs pageShown() again without a pageHidden()
// before it.
void TmainForm::showComponent(Page page)
{
    if (page <= PageSettings && !mayShow(page)) {
        // Every button up, the previous page hidden behind the notice.
        m_navGroup->setExclusive(false);
        // An exclusive group does not let its checked button be unchecked, so the rule is lifted
        // around this loop.
        for (QToolButton *button : std::as_const(m_navButtons))
            button->setChecked(false);
        m_navGroup->setExclusive(true);
        page = PagePassword;
    }
    // Painting is held back because setCurrentPage() may first have to build the page; otherwise
    // the steps in between could be seen.
    setUpdatesEnabled(false);
    setCurrentPage(page);
    if (page <= PageSettings)
        m_navButtons[page]->setChecked(true);
    setUpdatesEnabled(true);
    // Read after the switch, so this is already the new component; the one being left is known
    // only from m_shownComponent.
    Component *shown = currentComponent();
    if (m_shownComponent && m_shownComponent != shown)
        m_shownComponent->pageHidden();
    m_shownComponent = shown;
    if (shown)
        shown->pageShown();
    emit componentShown(page);
}

// flush() runs first, so that what the password tab still holds counts in the guard's answer. Call
// this only for a component page or Settings: another number would index past m_components.
bool TmainForm::mayShow(Page page)
{
    m_passwordTab->flush();
    return m_guard.mayShow(page == PageSettings ? Opt::PasswordsSettings : m_components[page]->info().protectKey);
}

// Finds the page by the component's module key. A key that no component has leaves the current
// page as it is.
void TmainForm::showComponent(const OptionKey &moduleKey)
{
    for (int i = 0; i < m_components.size(); ++i) {
        if (m_components[i]->info().moduleKey == moduleKey)
            showComponent(Page(i));
    }
}

// Null on Settings and on the password notice, whose indexes lie past the component list, and for
// the index -1 of an empty stack. With five components, indexes 0 to 4 give a component.
Component *TmainForm::currentComponent() const
{
    const int index = m_pages->currentIndex();
    return index >= 0 && index < m_components.size() ? m_components[index] : nullptr;
}

// The component's own entries get the key first; handleKey() is called only when runKeyEntry()
// returns false. On a page without a component the key has no effect.
void TmainForm::dispatchKey(Component::Key key)
{
    if (Component *shown = currentComponent(); shown && !shown->runKeyEntry(key))
        shown->handleKey(key);
}

QWidget *TmainForm::settingsTab(const QString &group, const QString &title)
{
    return m_settingsPage->tab(m_settingsPage->group(group), title);
}

// The group has to come first, since the tab widget shows the tabs of one group at a time. The
// page itself is shown last, with the wanted tab already selected, and may still be replaced by
// the password notice.
void TmainForm::showSettingsTab(QWidget *tab)
{
    m_settingsPage->showGroup(m_settingsPage->groupOf(tab));
    m_settingsPage->tabs()->setCurrentWidget(tab);
    showComponent(PageSettings);
}

QToolButton *TmainForm::toolButton(const QString &objectName)
{
    return m_navBar->findChild<QToolButton *>(objectName);
}

void TmainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A window that comes back from the tray gets another show event, so the flag limits these
    // steps to the first one.
    if (m_firstShow) {
        m_firstShow = false;
        QMetaObject::invokeMethod(this, &TmainForm::showPendingReminders, Qt::QueuedConnection);
        // std::exchange() empties the member before the listeners run, so the file is asked for
        // once. If start-up did not complete, no request goes out.
        if (!m_pendingNoteFile.isEmpty() && m_startupComplete)
            emit noteFileRequested(std::exchange(m_pendingNoteFile, QString()));
    }
}

// Ctrl+S arrives here only if the widget with the focus has not used it, unlike the QShortcut keys
// set up in installComponents(). The modifiers are compared exactly, so Ctrl+Shift+S goes on to
// the base class.
void TmainForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_S && event->modifiers() == Qt::ControlModifier) {
        dispatchKey(Component::Key::Export);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TmainForm::bringToFront()
{
    show();
    // Only the minimised bit is cleared, so a window that was maximised comes back maximised.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}

// ---- settings tabs ----------------------------------------------------------

void TmainForm::buildSettingsTabs()
{
    // About
    {
        QWidget *tab = m_settingsPage->tab(SettingsPage::About, QStringLiteral("About"));
        auto *about = new AboutTab(m_db.folders().dataDir(), tab);
        (new QVBoxLayout(tab))->addWidget(about);
        connect(about, &AboutTab::checkForUpdatesClicked, this, &TmainForm::checkForUpdates);
    }

    // General / Passwords
    {
        // Sorts a copy, because positions in m_components are page numbers and must not move. The
        // stable sort keeps components with the same protectPlace in list order.
        QList<Component *> byProtectPlace = m_components;
        std::stable_sort(byProtectPlace.begin(), byProtectPlace.end(),
                         [](const Component *a, const Component *b) { return a->info().protectPlace < b->info().protectPlace; });
        QList<PasswordSettingsTab::Protectable> protectable;
        for (const Component *component : std::as_const(byProtectPlace))
            protectable.append({component->info().caption, component->info().protectKey, component->info().moduleKey});
        protectable.append({QStringLiteral("Settings"), Opt::PasswordsSettings, {}});
        m_passwordTab = new PasswordSettingsTab(m_settingsPage->tab(SettingsPage::General, QStringLiteral("Passwords")),
                                                protectable, m_options, *m_binder, m_guard, this);
        m_passwordTab->setBeforeSwitch([this] { m_db.waitForSaves(); });
        connect(m_settingsPage, &SettingsPage::tabShown, this, [this](int group, const QString &title) {
            if (group == SettingsPage::General && title == QLatin1String("Passwords")) {
                // Access is asked for again each time this tab is shown, after the tab has handed
                // over what it still holds.
                m_passwordTab->flush();
                m_passwordTab->setUnlocked(m_guard.mayChangeOptions());
            }
        });
    }

    m_maintenanceTab = new MaintenanceSettingsTab(m_settingsPage->tab(SettingsPage::General, QStringLiteral("Maintainance")), m_options, *m_binder, this);
    connect(m_maintenanceTab, &MaintenanceSettingsTab::manageBackupsClicked, this, &TmainForm::openBackupManager);
    connect(m_maintenanceTab, &MaintenanceSettingsTab::saveNowClicked, this, &TmainForm::saveDatabaseNow);

    m_componentsTab = new ComponentsSettingsTab(m_settingsPage->tab(SettingsPage::General, QStringLiteral("Components")), m_components, m_options, *m_binder, this);

    auto *general = new GeneralSettingsTab(m_settingsPage->tab(SettingsPage::General, QStringLiteral("General")), m_options, *m_binder, *m_spelling, this);
    connect(general, &GeneralSettingsTab::resetWindowClicked, this, [this] { resetWindowGeometry(false); });
    connect(general, &GeneralSettingsTab::resetColumnsClicked, this, &TmainForm::resetColumnSizes);
}

// Each component builds its page and settings tabs and registers its tables;
// start-up then loads the data and applies the options.
void TmainForm::installComponents()
{
    for (int i = 0; i < m_components.size(); ++i) {
        Component *component = m_components[i];
        const Component::Info &info = component->info();
        // applyComponents(), settingsTab() and "View Settings" find this group again by its
        // caption, so each component needs a caption of its own.
        const int group = m_settingsPage->addGroup(info.caption, info.settingsName);
        for (const auto &[title, objectName] : info.settingsTabs)
            m_settingsPage->addTab(group, title, objectName);
        // The group and its tabs are added before install(), so they can already be found while
        // the component builds itself.
        component->install(*this, page(Page(i)));
    }
    // Linking gets the whole list and therefore waits until every component in it is installed.
    ComponentList::link(m_components, this);

    // A component's tools entries follow a separator and show only with its page.
    auto *toolsMenu = findChild<QMenu *>(QStringLiteral("menu_Tools"));
    QAction *toolsSeparator = toolsMenu->addSeparator();
    for (Component *component : std::as_const(m_components))
        toolsMenu->addActions(component->toolsEntries());
    // Decided as pages change, the start page included.
    const auto showToolsEntries = [this, toolsSeparator] {
        // On Settings and the password notice this is null, so all component entries and the
        // separator are hidden.
        Component *shown = currentComponent();
        for (Component *component : std::as_const(m_components)) {
            for (QAction *entry : component->toolsEntries())
                entry->setVisible(component == shown);
        }
        toolsSeparator->setVisible(shown && !shown->toolsEntries().isEmpty());
    };
    // Run once by hand, as no page change has been signalled yet.
    showToolsEntries();
    connect(this, &TmainForm::componentShown, this, showToolsEntries);

    // The same keys step through the period a page shows (days, months) and find in
    // the page shown: each component gives them its own meaning.
    const QList<QPair<QKeySequence, Component::Key>> keys = {
        {QKeySequence(Qt::ALT | Qt::Key_Left), Component::Key::PreviousPeriod},
        {QKeySequence(Qt::ALT | Qt::Key_Right), Component::Key::NextPeriod},
        {QKeySequence(Qt::ALT | Qt::Key_Up), Component::Key::CurrentPeriod},
        {QKeySequence(Qt::CTRL | Qt::Key_F), Component::Key::Find},
        {QKeySequence(Qt::CTRL | Qt::Key_P), Component::Key::Print},
    };
    // `key = key` makes a copy for the lambda, because C++17 does not let a structured binding be
    // captured by its name alone.
    for (const auto &[sequence, key] : keys)
        connect(new QShortcut(sequence, this), &QShortcut::activated, this, [this, key = key] { dispatchKey(key); });
}

// ---- option handlers --------------------------------------------------------

void TmainForm::onOptionChanged(const OptionKey &key)
{
    // The first matching branch decides, and a key not named here needs no work in this window. As
    // the handlers act on the option and not on a control, a change has the same effect wherever
    // it was made.
    if (key == Opt::BackupAutosave || key == Opt::BackupAutosaveMinutes)
        applyAutoSave();
    else if (key.section == Opt::Section::Modules)
        applyComponents();
    else if (key == Opt::GeneralRememberTab)
        m_componentsTab->applyRememberTab();
    else if (key == Opt::GeneralWindowResize)
        applyWindowOptions();
    else if (key == Opt::GeneralSpelling)
        m_spelling->setEnabled(m_options.boolValue(key));
    else if (key == Opt::TasksContextCheck)
        m_spelling->setLive(m_options.boolValue(key));
    else if (key == Opt::GeneralAlwaysOnTop)
        setAlwaysOnTop(m_options.boolValue(key));
    else if (key == Opt::GeneralSystemTray)
        m_tray->setEnabled(m_options.boolValue(key));
    else if (key == Opt::GeneralCurrentTheme || key == Opt::GeneralWhiteControls || key == Opt::GeneralHover)
        applyTheme();
}

void TmainForm::applyAutoSave()
{
    m_maintenanceTab->applyRules();
    m_saver->applyAutoSave();
}

// Brings every place that shows a component in line with its Modules option: button and spacer,
// settings group and tray entry. The whole list is done for whichever module key changed. The
// bar's widths come after the loop and the right-hand buttons, since hidden items change the room
// left for the stretch.
void TmainForm::applyComponents()
{
    for (int i = 0; i < m_components.size(); ++i) {
        const Component::Info &info = m_components[i]->info();
        const bool on = m_options.boolValue(info.moduleKey);
        m_navActions[i]->setVisible(on);
        m_navSpacers[i]->setVisible(on);
        m_settingsPage->groupButton(m_settingsPage->group(info.caption))->setEnabled(on);
        m_tray->setComponentVisible(i, on);
    }
    m_calendarAction->setVisible(m_options.boolValue(Opt::ModulesCalendar));
    m_countdownAction->setVisible(m_options.boolValue(Opt::ModulesCountdown));
    m_toolsAction->setVisible(m_options.boolValue(Opt::ModulesTools));
    applyNavigationWidths();
    m_componentsTab->rebuildInitialList();
    m_passwordTab->applyRules();
}

void TmainForm::fixNavigationSpacing()
{
    // The widths of the layout rule are the whole bar: no gaps of the style's between items.
    m_navBar->layout()->setSpacing(0);
    m_navBar->layout()->setContentsMargins(4, 2, 4, 2);
}

bool TmainForm::eventFilter(QObject *watched, QEvent *event)
{
    // Queued because a filter runs before the bar itself handles the style change; a direct call
    // would be undone by the gaps the new style brings.
    if (watched == m_navBar && event->type() == QEvent::StyleChange)
        QMetaObject::invokeMethod(this, &TmainForm::fixNavigationSpacing, Qt::QueuedConnection);
    return QMainWindow::eventFilter(watched, event);
}

// The layout rule: the spacer's width follows the window's and what is switched off.
void TmainForm::applyNavigationWidths()
{
    // Collects what is switched off on both sides of the bar. adjustment() turns the list into one
    // value, which is kept so that resizeEvent() can set the stretch again without reading the
    // options.
    QList<NavigationWidths::Element> off;
    for (int i = 0; i < m_components.size(); ++i) {
        if (!m_options.boolValue(m_components[i]->info().moduleKey))
            off.append(NavigationWidths::Element(i));
    }
    const QList<QPair<OptionKey, NavigationWidths::Element>> rightHand = {
        {Opt::ModulesTools, NavigationWidths::Tools}, {Opt::ModulesCountdown, NavigationWidths::Countdown}, {Opt::ModulesCalendar, NavigationWidths::Calendar}};
    for (const auto &[key, element] : rightHand) {
        if (!m_options.boolValue(key))
            off.append(element);
    }
    m_navAdjustment = NavigationWidths::adjustment(off, true);
    applyLayoutRule();
}

void TmainForm::applyLayoutRule()
{
    m_navStretch->setFixedWidth(NavigationWidths::spacerWidth(width(), m_navAdjustment));
}

void TmainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    applyLayoutRule();
}

// Picks the remembered page, or else the component whose caption is set as the initial one;
// Settings is the answer if no caption matches. With five components a stored 9 or -1 becomes 5,
// the Settings page, while a stored 2 stays only if component 2 is switched on. The range is
// tested before the index is used on the list.
TmainForm::Page TmainForm::chooseStartComponent()
{
    // Makes About the group in view if the Settings page turns out to be the start page.
    m_settingsPage->showGroup(SettingsPage::About);
    int index = PageSettings;
    if (m_options.boolValue(Opt::GeneralRememberTab)) {
        index = m_options.intValue(Opt::GeneralLastTab);
    } else {
        const QString name = m_componentsTab->initialComponent();
        for (int i = 0; i < m_components.size(); ++i) {
            if (name == m_components[i]->info().caption)
                index = i;
        }
    }
    // A remembered component that is now switched off (or a damaged index) opens the Settings.
    if (index < 0 || index > PageSettings || (index < PageSettings && !m_options.boolValue(m_components[index]->info().moduleKey)))
        index = PageSettings;
    return Page(index);
}

// ensurePage() runs before the switch, so a component's page has its contents by the time it is
// seen. Settings and the password notice were built in advance and skip this step.
void TmainForm::setCurrentPage(int index)
{
    if (index >= 0 && index < m_components.size())
        m_components[index]->ensurePage();
    m_pages->setCurrentIndex(index);
}

// ---- window size and position ----------------------------------------------

void TmainForm::applyWindowOptions()
{
    const bool resizable = m_options.boolValue(Opt::GeneralWindowResize);
    // New flags unmap a shown window: it must come back where it was, or nothing is left on screen.
    const bool wasVisible = isVisible();
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowMaximizeButtonHint, resizable);
    // Skipped when nothing changes, so that a visible window is not unmapped without need.
    if (flags != windowFlags())
        setWindowFlags(flags);
    // At start the two calls share the work: the first restores what is to be remembered, the
    // second resets only the rest. Both must come before setFixedSize() below, which would freeze
    // the size the window had until then.
    if (!m_startupComplete) {
        restoreWindowGeometry();
        resetWindowGeometry(true);
    }
    if (resizable) {
        // Lifts the limits of an earlier setFixedSize(), which sets minimum and maximum to the
        // same size.
        setMinimumSize(kMinimumWidth, kMinimumHeight);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(size());
    }
    if (wasVisible && !isVisible())
        show();
}

// Restores the size, the position or both, and does nothing if neither is to be remembered. The
// size goes first because clamped() needs the final one. The maximised state goes last, after the
// normal size and place are set, and is restored only along with the position.
void TmainForm::restoreWindowGeometry()
{
    const bool rememberSize = m_options.boolValue(Opt::GeneralRememberSize);
    const bool rememberPos = m_options.boolValue(Opt::GeneralRememberPos);
    if (!rememberSize && !rememberPos)
        return;
    const QPoint stored(m_options.intValue(Opt::FormSizeLeft), m_options.intValue(Opt::FormSizeTop));
    // The stored values may come from another screen layout or a damaged file: the
    // window must fit the screen it lands on, title bar included.
    const QScreen *screen = rememberPos ? QGuiApplication::screenAt(stored) : nullptr;
    // Reached without a remembered position, or when the stored point lies on no present screen,
    // as after a monitor was unplugged.
    if (!screen)
        screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (rememberSize) {
        const QSize wanted(m_options.intValue(Opt::FormSizeWidth), m_options.intValue(Opt::FormSizeHeight));
        resize(WindowPlacement::fitted(wanted, minimumSize(), WindowPlacement::innerArea(*this, screen)));
    }
    if (rememberPos) {
        move(WindowPlacement::clamped(*this, screen, size(), stored));
        if (m_options.boolValue(Opt::FormSizeMaximized))
            setWindowState(windowState() | Qt::WindowMaximized);
    }
}

// From the settings button both size and position are reset; at start only those the user does not
// want remembered. A maximised window is made normal first, so that resize() and move() act on its
// normal geometry, and is maximised again at the end.
void TmainForm::resetWindowGeometry(bool atStart)
{
    const bool maximized = isMaximized() || windowState().testFlag(Qt::WindowMaximized);
    if (maximized)
        setWindowState(windowState() & ~Qt::WindowMaximized);
    const bool resetSize = !atStart || !m_options.boolValue(Opt::GeneralRememberSize);
    const bool resetPos = !atStart || !m_options.boolValue(Opt::GeneralRememberPos);
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (resetSize)
        resize(WindowPlacement::fitted(QSize(kBuiltInWidth, kBuiltInHeight), minimumSize(), WindowPlacement::innerArea(*this, screen)));
    if (resetPos)
        move(WindowPlacement::centred(*this, screen, size()));
    if (maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TmainForm::writeWindowGeometry()
{
    // The normal geometry is stored, never the maximised one. Left and Top are the
    // frame's corner, as move() takes them back; the inner corner would drift down
    // by the title bar at every start.
    const bool maximized = isMaximized();
    const QRect normal = maximized ? normalGeometry() : geometry();
    // geometry() excludes the frame and pos() includes it, so their difference is the frame's
    // width at the left and top. With geometry() at (108, 130) and pos() at (100, 100) it is (8,
    // 30), and a normal corner of (108, 130) is stored as (100, 100).
    const QPoint corner = normal.topLeft() - (geometry().topLeft() - pos());
    m_options.setValue(Opt::FormSizeMaximized, maximized);
    m_options.setValue(Opt::FormSizeHeight, normal.height());
    m_options.setValue(Opt::FormSizeWidth, normal.width());
    m_options.setValue(Opt::FormSizeTop, corner.y());
    m_options.setValue(Opt::FormSizeLeft, corner.x());
}

// Sets the menu's tick and the window flag together. It returns early if the flag is already
// right, because setWindowFlag() hides the window. For the same reason a visible window is shown
// again afterwards, while at start the window stays unseen.
void TmainForm::setAlwaysOnTop(bool on)
{
    m_alwaysOnTop->setChecked(on);
    const bool current = windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (current == on)
        return;
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (wasVisible)
        show();
}

// ---- backups ----------------------------------------------------------------

void TmainForm::backupsAtStart()
{
    // At most one automatic backup is made a day: a file with today's name in the folder means it
    // is already there. Cleaning runs second, so it finds today's backup in place.
    const QString folder = BackupFolder::location(m_options);
    if (m_options.boolValue(Opt::BackupCreate) && !QFileInfo::exists(QDir(folder).filePath(BackupFolder::fileName(Clock::today()))))
        makeBackup(folder);
    if (m_options.boolValue(Opt::BackupsCleanBackups))
        BackupFolder::cleanAutomatically(folder);
}

void TmainForm::makeBackup(const QString &folder)
{
    // exec() runs an event loop in which timers go on firing, so the whole dialog runs inside
    // withoutAutoSave().
    m_saver->withoutAutoSave([&] {
        TbackupForm form(m_db, folder, Clock::today(), this);
        form.exec();
    });
}

void TmainForm::checkForUpdates()
{
    TupdateForm form(m_options, m_db.folders().dataDir(), this);
    form.exec();
}

void TmainForm::resetColumnSizes()
{
    if (Dialogs::instance().message(QStringLiteral("Reset Column Sizes"), QStringLiteral("Reset Column Sizes"),
                                    QStringLiteral("Are you sure you wish to reset the column sizes in all of the grids?"),
                                    Dialogs::Question, Dialogs::YesNo)
        != Dialogs::ResultYes)
        return;
    for (Component *component : std::as_const(m_components))
        component->resetColumnWidths();
}

void TmainForm::openBackupManager()
{
    // The manager gets makeBackup() as a callback, so a backup started there also runs with
    // auto-save held off.
    TbackupsCleanForm manager(m_options, [this](const QString &folder) { makeBackup(folder); }, this);
    manager.exec();
}

// ---- saving and closing -----------------------------------------------------

void TmainForm::saveDatabaseNow()
{
    m_saver->saveNow();
}

bool TmainForm::writeEverything(QString *error)
{
    return m_saver->writeEverything(error);
}

// A refused start returned before any table was loaded, so the window may close without asking the
// saver.
bool TmainForm::FormCloseQuery()
{
    return m_refused || m_saver->closeQuery();
}

// Closing only hides the window if the tray options allow it and exitProgram() is not at work.
// Otherwise FormCloseQuery() decides, and the saver is stopped only after it agrees, so a refused
// close leaves the saver running.
void TmainForm::closeEvent(QCloseEvent *event)
{
    if (!m_exiting && mayHideToTray(Opt::GeneralSystemTrayClose)) {
        event->ignore();
        hideToTray();
        return;
    }
    if (FormCloseQuery()) {
        m_saver->stop();
        event->accept();
        emit windowClosed();
    } else {
        event->ignore();
    }
}

// ---- the desktop: tray icon, hiding and start-up notices ---------------------

void TmainForm::buildDesktop()
{
    m_desktop = Desktop::installed();
    // Without an installed Desktop the window makes its own, as a child that goes when the window
    // does.
    if (!m_desktop)
        m_desktop = new SystemDesktop(this);
    // The captions keep the component order, so the number the tray sends back is a page number
    // and also fits setComponentVisible().
    QStringList captions;
    for (const Component *component : std::as_const(m_components))
        captions.append(component->info().caption);
    m_tray = new TrayIcon(*m_desktop, captions, this);
    connect(m_tray, &TrayIcon::pageRequested, this, [this](int page) {
        bringToFront();
        // The button's click runs the password check, as a click on the bar does.
        m_navButtons[page]->click();
    });
    connect(m_tray, &TrayIcon::showRequested, this, &TmainForm::bringToFront);
    connect(m_tray, &TrayIcon::hideRequested, this, &TmainForm::hideToTray);
    connect(m_tray, &TrayIcon::exitRequested, this, &TmainForm::exitProgram);
    m_desktopSettings = new DesktopSettings(m_options, *m_binder, *m_desktop, m_settingsPage->tab(SettingsPage::General, QStringLiteral("Components")),
                                            m_settingsPage->tab(SettingsPage::General, QStringLiteral("General")),
                                            m_settingsPage->tab(SettingsPage::General, QStringLiteral("Reminders")), m_settingsPage->tabs(), this);
    m_startMinimizedTimer = new QTimer(this);
    m_startMinimizedTimer->setObjectName(QStringLiteral("timer_StartMinimized"));
    m_startMinimizedTimer->setSingleShot(true);
    // The window hides 250 ms after the timer is started, through hideToTray(), which leaves it
    // open if no tray icon is shown by then.
    m_startMinimizedTimer->setInterval(250);
    connect(m_startMinimizedTimer, &QTimer::timeout, this, &TmainForm::hideToTray);
    m_theme = std::make_unique<ThemePainter>(m_options);
    connect(this, &TmainForm::componentShown, this, [this](Page page) { themeShownPage(page); });
}

void TmainForm::desktopAtStart()
{
    m_desktopSettings->applyRules();
    // Must come before showStartupReminders(), which asks whether the tray icon is shown.
    m_tray->setEnabled(m_options.boolValue(Opt::GeneralSystemTray));
    m_theme->apply(this);
    // The start page is painted as it is shown, after this.
    m_themedPages = {PageSettings, PagePassword};
    if (m_options.boolValue(Opt::GeneralSystemTrayStart) && m_options.boolValue(Opt::GeneralSystemTray))
        m_startMinimizedTimer->start();
    showStartupReminders();
}

// Repaints the window after a change of theme. Besides the page on screen only Settings and the
// notice are marked as painted, so the other pages are painted again when next shown.
void TmainForm::applyTheme()
{
    // Start-up applies it once, after every option is read.
    if (!m_startupComplete)
        return;
    m_theme->apply(this);
    // Pages built later are painted when they are shown.
    m_themedPages = {currentPage(), PageSettings, PagePassword};
}

// Paints a page the first time it is shown since the theme was last applied; m_themedPages holds
// the pages already done.
void TmainForm::themeShownPage(int page)
{
    if (!m_startupComplete || m_themedPages.contains(page))
        return;
    m_themedPages.insert(page);
    m_theme->apply(m_pages->widget(page));
}

// Tries the tray icon first, then a desktop notification, and then a window of its own. That
// window is only prepared here: it appears at once if the main window is visible, and otherwise
// after the first show event. Nothing happens if no reminder is triggered or the message is empty.
void TmainForm::showStartupReminders()
{
    StartupReminders::Settings settings;
    settings.trayIcon = m_options.boolValue(Opt::GeneralSystemTray);
    for (const auto &[reminder, component] : Component::allReminders(m_components))
        settings.kinds.append({m_options.boolValue(reminder.on), m_options.boolValue(reminder.atStart), m_options.boolValue(component), reminder.says});
    if (!StartupReminders::triggered(settings))
        return;
    const QString text = StartupReminders::message(settings, Clock::today());
    if (text.isEmpty())
        return;
    const QString title = StartupReminders::title();
    if (m_desktop->trayAvailable() && m_tray->isShown())
        m_desktop->trayMessage(title, text, StartupReminders::DisplayMsecs);
    else if (!m_desktop->notify(title, text, StartupReminders::DisplayMsecs))
        m_pendingReminders = new TremindersForm(title, text, StartupReminders::DisplayMsecs, this);
    if (isVisible())
        showPendingReminders();
}

void TmainForm::showPendingReminders()
{
    // Shown after the window is on screen, so it lies above it, not under it.
    if (TremindersForm *reminders = m_pendingReminders.data()) {
        // Both showEvent() and showStartupReminders() can lead here; clearing the pointer first
        // makes a second call do nothing.
        m_pendingReminders.clear();
        reminders->show();
        reminders->raise();
    }
}

bool TmainForm::mayHideToTray(const OptionKey &option) const
{
    // Without a tray to click, a hidden window could not be brought back.
    return m_options.boolValue(Opt::GeneralSystemTray) && m_options.boolValue(option) && m_desktop->trayAvailable() && m_tray->isShown();
}

// Tests the tray again itself, because the tray menu and the start timer call it without going
// through mayHideToTray().
void TmainForm::hideToTray()
{
    if (!m_options.boolValue(Opt::GeneralSystemTray) || !m_desktop->trayAvailable() || !m_tray->isShown())
        return;
    hide();
}

// m_exiting keeps closeEvent() from hiding the window to the tray again. The window is brought up
// first, so that a question asked while closing has a visible window behind it.
void TmainForm::exitProgram()
{
    m_exiting = true;
    bringToFront();
    close();
    // A close refused (a note kept open) leaves the window as it was, tray and all.
    m_exiting = false;
}

void TmainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // This event also reports maximising and restoring, hence the test for the minimised state.
    // The delayed call tests it again, because the window may have been restored in the meantime.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && mayHideToTray(Opt::GeneralSystemTrayMin)) {
        // After the minimise has run, so the window comes back restored, not minimised.
        QTimer::singleShot(0, this, [this] {
            if (isMinimized())
                hideToTray();
        });
    }
}
