#include "TmainForm.h"

#include "ui/OptionBinder.h"
#include "PlannerTaskRows.h"
#include "SettingsPage.h"

#include "core/AtomicFile.h"
#include "core/Clock.h"
#include "core/Dialogs.h"
#include "core/NotesSession.h"
#include "tasks/TasksComponent.h"
#include "tasks/TasksPage.h"
#include "tasks/TcommentsForm.h"
#include "ui/TdateForm.h"
#include "diary/DiaryBook.h"
#include "diary/DiaryPage.h"
#include "notes/NoteAssociation.h"
#include "notes/NotesPage.h"
#include "notes/NotesSettingsTabs.h"
#include "notes/NotesWorkspace.h"
#include "planner/Planner.h"
#include "planner/PlannerComponent.h"
#include "tasks/TaskList.h"
#include "diary/DiaryTable.h"
#include "tasks/TaskTable.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kModules = QStringLiteral("Modules");
const QString kGeneral = QStringLiteral("General");
const QString kFormSize = QStringLiteral("Form Size");
const QString kBackup = QStringLiteral("Backup");

const int kBuiltInWidth = 925;
const int kBuiltInHeight = 677;

struct NavEntry {
    const char *objectName;
    const char *caption;
    const char *hint;
    const char *moduleKey; // nullptr: always on
    const char *pageName;
};
const NavEntry kNav[] = {
    {"button_Planner", "Planner", "Show Planner", "Planner", "Planner"},
    {"button_Tasks", "Tasks", "Show Tasks", "Tasks", "Tasks"},
    {"button_Diary", "Diary", "Show Diary", "Diary", "Diary"},
    {"button_Notes", "Notes", "Show Notes", "Notes", "Notes"},
    {"button_Money", "Finance", "Show Finance", "Money", "Finance"},
    {"button_Tools", "Settings", "Show Settings", nullptr, "Settings"},
};

} // namespace

TmainForm::TmainForm(const QString &programDir, QWidget *parent)
    : QMainWindow(parent)
    , m_db(DataFolders::resolve(programDir))
{
    setObjectName(QStringLiteral("TmainForm"));
    setMinimumSize(790, 590);
    resize(kBuiltInWidth, kBuiltInHeight);
    m_binder = new OptionBinder(m_options, this);
    m_autoSaveTimer = new QTimer(this);
    m_autoSaveTimer->setObjectName(QStringLiteral("timer_AutoSave"));
    connect(m_autoSaveTimer, &QTimer::timeout, this, &TmainForm::autoSaveTick);
    connect(&m_options, &Options::changed, this, &TmainForm::onOptionChanged);

    buildNavigation();
    buildPages();
    buildSettingsTabs();
    installComponents();
    FormCreate();
}

TmainForm::~TmainForm()
{
    // The pages go while the tables still exist: an editor that loses the focus as
    // the window closes writes its text into them.
    delete m_pages;
}

void TmainForm::FormCreate()
{
    m_startupComplete = false;
    const DataFolders &folders = m_db.folders();
    const QString caption = DataFolders::caption(folders.isPortable());
    QCoreApplication::setApplicationName(caption);
    setWindowTitle(caption);

    folders.createTree();
    folders.deleteLegacyFiles();

    QString error;
    if (!m_settings.load(folders.dataPath(QStringLiteral("settings/settings.ini")), &error)) {
        // An unreadable settings file must not be replaced by defaults at exit.
        Dialogs::error(error);
        enterReadOnlySession();
        return;
    }
    applyDynamicDefaults();
    m_options.readFrom(m_settings);

    const bool loaded = m_db.loadAll(&error);
    reportRepairedFiles();
    if (!loaded) {
        Dialogs::error(error);
        enterReadOnlySession();
        return;
    }
    checkDataFolderWritable();

    m_binder->loadControls();
    m_tasks->startup();
    m_planner->startup();

    const QString diary = QStringLiteral("Diary");
    QDate day = Clock::today();
    if (m_options.boolValue(diary, QStringLiteral("Remember Day"))) {
        const QDate stored(m_options.intValue(diary, QStringLiteral("Year")), m_options.intValue(diary, QStringLiteral("Month")),
                           m_options.intValue(diary, QStringLiteral("Day")));
        day = stored.isValid() ? stored : day;
    }
    m_diaryPage->book()->setDay(day);
    m_diaryPage->book()->showPage();
    m_diaryPage->showDate();
    if (folders.isPortable()) {
        m_options.setValue(kGeneral, QStringLiteral("File Associations"), false);
        m_registerNotes->setChecked(false);
        m_registerNotes->setEnabled(false);
    }
    applyNoteAssociation();
    NotesSettingsTabs::applyLoaded(m_settingsPage->tab(SettingsPage::Notes, QStringLiteral("General")), m_options);
    m_notesPage->applyOptions();
    m_notesPage->workspace()->reopenFromList();

    applyAutoSave();
    applyComponents();
    applyWindowOptions();
    setAlwaysOnTop(m_options.boolValue(kGeneral, QStringLiteral("Always on Top")));
    chooseStartComponent();
    m_startupComplete = true;
}

void TmainForm::enterReadOnlySession()
{
    setWindowTitle(windowTitle() + QStringLiteral(" - read-only for this session"));
}

void TmainForm::reportRepairedFiles()
{
    if (m_db.repairs().isEmpty())
        return;
    QStringList parts;
    for (const Database::Repair &repair : m_db.repairs()) {
        parts << QStringLiteral("%1 was damaged. %2\n\rThe original file was kept unchanged as %3.")
                     .arg(repair.path, repair.what.join(QLatin1Char(' ')), repair.copy);
    }
    Dialogs::instance().message(QStringLiteral("Damaged Files"), QStringLiteral("Some data files were damaged and have been repaired"),
                                parts.join(QStringLiteral("\n\r\n\r")), Dialogs::Warning, Dialogs::Ok);
}

void TmainForm::checkDataFolderWritable()
{
    // Found now, not at the first save: the user should know before making changes.
    const QString folder = m_db.folders().dataPath(QStringLiteral("settings"));
    const QString probe = folder + QStringLiteral("/.write-test");
    QString error;
    if (AtomicFile::write(probe, QByteArray(), &error)) {
        QFile::remove(probe);
        return;
    }
    const QString reason = error.section(QStringLiteral("\n\r"), 1);
    Dialogs::instance().message(QStringLiteral("Data Folder"), QStringLiteral("The data folder cannot be written"),
                                QStringLiteral("Morvane cannot write in %1 (%2).\n\rChanges made in this session cannot be saved "
                                               "until the folder can be written again.")
                                    .arg(folder, reason),
                                Dialogs::Warning, Dialogs::Ok);
}

void TmainForm::applyDynamicDefaults()
{
    const QDate today = Clock::today();
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect(0, 0, 1920, 1080);
    m_options.setDefault(kFormSize, QStringLiteral("Left"), qRound(screen.width() / 2.0 - kBuiltInWidth / 2.0));
    m_options.setDefault(kFormSize, QStringLiteral("Top"), qRound(screen.height() / 2.0 - kBuiltInHeight / 2.0));
    m_options.setDefault(QStringLiteral("Planner"), QStringLiteral("Month"), today.month());
    m_options.setDefault(QStringLiteral("Planner"), QStringLiteral("Year"), today.year());
    m_options.setDefault(QStringLiteral("Diary"), QStringLiteral("Day"), today.day());
    m_options.setDefault(QStringLiteral("Diary"), QStringLiteral("Month"), today.month());
    m_options.setDefault(QStringLiteral("Diary"), QStringLiteral("Year"), today.year());
    m_options.setDefault(QStringLiteral("Countdown"), QStringLiteral("Date"), today);
    m_options.setDefault(QStringLiteral("Backups"), QStringLiteral("Directory"), m_db.folders().dataPath(QStringLiteral("backups")));
}

// ---- navigation -------------------------------------------------------------

void TmainForm::buildNavigation()
{
    m_navBar = addToolBar(QStringLiteral("Navigation"));
    m_navBar->setObjectName(QStringLiteral("toolbar_Navigation"));
    m_navBar->setMovable(false);
    m_navBar->setFloatable(false);
    m_navBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_navBar->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);

    m_navGroup = new QButtonGroup(this);
    m_navGroup->setExclusive(true);
    for (int i = 0; i < 6; ++i) {
        auto *spacer = new QWidget;
        spacer->setFixedWidth(8);
        m_navSpacers.append(m_navBar->addWidget(spacer));
        auto *button = new QToolButton;
        button->setObjectName(QLatin1String(kNav[i].objectName));
        button->setText(QLatin1String(kNav[i].caption));
        button->setToolTip(QLatin1String(kNav[i].hint));
        button->setCheckable(true);
        button->setAutoRaise(true);
        // The bar is for the mouse and Alt shortcuts: typing in a page must never press it.
        button->setFocusPolicy(Qt::NoFocus);
        m_navGroup->addButton(button, i);
        m_navButtons.append(button);
        m_navActions.append(m_navBar->addWidget(button));
        connect(button, &QToolButton::clicked, this, [this, i] { showComponent(Page(i)); });
    }

    auto *stretch = new QWidget;
    stretch->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_navBar->addWidget(stretch);

    const auto addMenuButton = [this](const char *name, const QString &caption, const QString &hint, QMenu *menu) {
        auto *button = new QToolButton;
        button->setObjectName(QLatin1String(name));
        button->setText(caption);
        button->setToolTip(hint);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        if (menu) {
            button->setMenu(menu);
            button->setPopupMode(QToolButton::InstantPopup);
        }
        return std::make_pair(button, m_navBar->addWidget(button));
    };

    auto *printMenu = new QMenu(this);
    printMenu->setObjectName(QStringLiteral("Menu_Print"));
    std::tie(m_printButton, m_printAction) = addMenuButton("button_ShowPrint", QStringLiteral("Print"), QStringLiteral("Show Printing & Exporting"), printMenu);
    // Print and export commands register themselves; until then there is nothing to offer.
    m_printButton->setEnabled(false);
    connect(printMenu, &QMenu::aboutToShow, this, [printMenu, this] { m_printButton->setEnabled(!printMenu->isEmpty()); });

    auto *toolsMenu = new QMenu(this);
    toolsMenu->setObjectName(QStringLiteral("menu_Tools"));
    m_alwaysOnTop = toolsMenu->addAction(QStringLiteral("&Always on Top"));
    m_alwaysOnTop->setObjectName(QStringLiteral("item_AlwaysOnTop"));
    m_alwaysOnTop->setCheckable(true);
    connect(m_alwaysOnTop, &QAction::triggered, this, [this](bool on) {
        m_options.setValue(kGeneral, QStringLiteral("Always on Top"), on);
    });
    QAction *viewSettings = toolsMenu->addAction(QStringLiteral("&View Settings..."));
    viewSettings->setObjectName(QStringLiteral("item_ViewSettings"));
    connect(viewSettings, &QAction::triggered, this, [this] {
        static const QHash<int, SettingsPage::Group> groups = {
            {PagePlanner, SettingsPage::Planner}, {PageTasks, SettingsPage::Tasks}, {PageNotes, SettingsPage::Notes},
            {PageFinance, SettingsPage::Finance}, {PageDiary, SettingsPage::Diary},
        };
        m_settingsPage->showGroup(groups.value(currentPage(), SettingsPage::About));
        m_navButtons[PageSettings]->click();
    });
    QToolButton *toolsButton = nullptr;
    std::tie(toolsButton, m_toolsAction) = addMenuButton("button_ShowTools", QStringLiteral("Tools"), QStringLiteral("Show Tools"), toolsMenu);

    QToolButton *countdown = nullptr;
    std::tie(countdown, m_countdownAction) = addMenuButton("button_Countdown", QString(), QStringLiteral("Show Countdown"), nullptr);
    QToolButton *calendar = nullptr;
    std::tie(calendar, m_calendarAction) = addMenuButton("button_Calendar", QStringLiteral("Calendar"), QStringLiteral("Show Calendar"), nullptr);
    connect(calendar, &QToolButton::clicked, this, [calendar] { TdateForm::popUp(calendar); });

    const QList<QPair<QKeySequence, int>> alt = {
        {QKeySequence(Qt::ALT | Qt::Key_P), PagePlanner}, {QKeySequence(Qt::ALT | Qt::Key_T), PageTasks},
        {QKeySequence(Qt::ALT | Qt::Key_D), PageDiary},   {QKeySequence(Qt::ALT | Qt::Key_N), PageNotes},
        {QKeySequence(Qt::ALT | Qt::Key_F), PageFinance}, {QKeySequence(Qt::ALT | Qt::Key_S), PageSettings},
    };
    for (const auto &[keys, index] : alt) {
        auto *shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, index = index] {
            if (m_navActions[index]->isVisible())
                m_navButtons[index]->click();
        });
    }
}

QWidget *TmainForm::page(Page page) const
{
    return m_pages->widget(page);
}

TmainForm::Page TmainForm::currentPage() const
{
    return Page(m_pages->currentIndex());
}

void TmainForm::buildPages()
{
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pagecontrol_Main"));
    const char *names[] = {"page_Planner", "page_Tasks", "page_Diary", "page_Notes", "page_Finance"};
    for (const char *name : names) {
        auto *page = new QWidget;
        page->setObjectName(QLatin1String(name));
        m_pages->addWidget(page);
    }
    m_settingsPage = new SettingsPage;
    m_pages->addWidget(m_settingsPage);
    auto *password = new QWidget;
    password->setObjectName(QStringLiteral("page_Password"));
    m_pages->addWidget(password);
    setCentralWidget(m_pages);

    connect(m_pages, &QStackedWidget::currentChanged, this, [this](int index) {
        m_printButton->setEnabled(index != PageSettings && index != PagePassword && !m_printButton->menu()->isEmpty());
    });
}

void TmainForm::showComponent(Page page)
{
    // Access checks for protected components hook in here.
    setUpdatesEnabled(false);
    m_pages->setCurrentIndex(page);
    if (page <= PageSettings)
        m_navButtons[page]->setChecked(true);
    setUpdatesEnabled(true);
    emit componentShown(page);
}

void TmainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_firstShow) {
        m_firstShow = false;
        const Page shown = currentPage();
        m_navButtons[shown >= PageSettings ? PageSettings : shown]->click();
        if (!m_pendingNoteFile.isEmpty() && m_startupComplete)
            emit noteFileRequested(std::exchange(m_pendingNoteFile, QString()));
    }
}

void TmainForm::bringToFront()
{
    show();
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}

// ---- settings tabs ----------------------------------------------------------

void TmainForm::buildSettingsTabs()
{
    // About
    {
        auto *layout = new QVBoxLayout(m_settingsPage->tab(SettingsPage::About, QStringLiteral("About")));
        auto *name = new QLabel(QStringLiteral("<h2>Morvane</h2>"));
        auto *version = new QLabel(QStringLiteral("Version %1").arg(QStringLiteral(MORVANE_VERSION)));
        auto *tagline = new QLabel(QStringLiteral("The Task Organiser"));
        auto *info = new QGroupBox(QStringLiteral("Program Information"));
        auto *infoLayout = new QVBoxLayout(info);
        auto *text = new QLabel(QStringLiteral("A personal information manager: planner, tasks, diary, notes and finance, "
                                               "with all data kept in plain files in your data folder:<br><b>%1</b>")
                                    .arg(m_db.folders().dataDir().toHtmlEscaped()));
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        infoLayout->addWidget(text);
        for (QWidget *w : {static_cast<QWidget *>(name), static_cast<QWidget *>(version), static_cast<QWidget *>(tagline), static_cast<QWidget *>(info)})
            layout->addWidget(w);
        layout->addStretch();
    }

    // General / Maintainance
    {
        auto *layout = new QVBoxLayout(m_settingsPage->tab(SettingsPage::General, QStringLiteral("Maintainance")));
        auto *box = new QGroupBox(QStringLiteral("Database Backups && Database Saving"));
        box->setObjectName(QStringLiteral("group_DatabaseSaving"));
        auto *inner = new QVBoxLayout(box);
        auto *save = new QPushButton(QStringLiteral("Save Database Now"));
        save->setObjectName(QStringLiteral("Button_Save"));
        connect(save, &QPushButton::clicked, this, &TmainForm::saveDatabaseNow);
        auto *autoRow = new QHBoxLayout;
        m_autoSave = new QCheckBox(QStringLiteral("Auto-Save Every"));
        m_autoSave->setObjectName(QStringLiteral("option_AutoSave"));
        m_autoSaveMinutes = new QSpinBox;
        m_autoSaveMinutes->setObjectName(QStringLiteral("option_AutoSaveMinutes"));
        m_autoSaveMinutes->setRange(1, 50);
        m_autoSaveMinutes->setValue(5);
        autoRow->addWidget(m_autoSave);
        autoRow->addWidget(m_autoSaveMinutes);
        autoRow->addWidget(new QLabel(QStringLiteral("Minutes")));
        autoRow->addStretch();
        m_binder->bindCheck(m_autoSave, kBackup, QStringLiteral("Autosave"));
        m_binder->bindSpin(m_autoSaveMinutes, kBackup, QStringLiteral("Autosave Minutes"));
        auto *saveRow = new QHBoxLayout;
        saveRow->addWidget(save);
        saveRow->addStretch();
        inner->addLayout(saveRow);
        inner->addLayout(autoRow);
        layout->addWidget(box);
        layout->addStretch();
    }

    // General / Components
    {
        auto *layout = new QVBoxLayout(m_settingsPage->tab(SettingsPage::General, QStringLiteral("Components")));
        auto *outer = new QGroupBox(QStringLiteral("Component && Appearance Options"));
        auto *outerLayout = new QHBoxLayout(outer);
        auto *enabled = new QGroupBox(QStringLiteral("Enabled Components"));
        auto *enabledLayout = new QVBoxLayout(enabled);
        m_binder->addChecks(enabledLayout, kModules,
                            {{"Tasks", "option_ModuleTasks", "Tasks"},
                             {"Planner", "option_ModulePlanner", "Planner"},
                             {"Finance", "option_ModuleMoney", "Money"},
                             {"Diary", "option_ModuleDiary", "Diary"},
                             {"Notes", "option_ModuleNotes", "Notes"},
                             {"Calendar", "option_ModuleCalendar", "Calendar"},
                             {"Countdown", "option_ModuleCountdown", "Countdown"},
                             {"Tools", "option_ModuleTools", "Tools"}});
        outerLayout->addWidget(enabled);

        auto *startup = new QGroupBox(QStringLiteral("Startup Options"));
        auto *startupLayout = new QVBoxLayout(startup);
        startupLayout->addWidget(new QLabel(QStringLiteral("Initial Component:")));
        m_initialComponent = new QComboBox;
        m_initialComponent->setObjectName(QStringLiteral("option_InitialComponent"));
        startupLayout->addWidget(m_initialComponent);
        m_binder->addCheck(startupLayout, kGeneral, {"Remember Last Active Component Between Sessions", "option_RememberTab", "Remember Tab"});
        startupLayout->addStretch();
        outerLayout->addWidget(startup);
        connect(m_initialComponent, &QComboBox::currentTextChanged, this, [this](const QString &text) {
            if (!text.isEmpty())
                m_options.setValue(kGeneral, QStringLiteral("Startup Tab String"), text);
        });
        layout->addWidget(outer);
        layout->addStretch();
    }

    // General / General
    {
        auto *layout = new QVBoxLayout(m_settingsPage->tab(SettingsPage::General, QStringLiteral("General")));
        auto *box = new QGroupBox(QStringLiteral("Window, Grid && Spell Checking Options"));
        auto *inner = new QVBoxLayout(box);
        m_binder->addChecks(inner, kGeneral,
                            {{"Allow The Window To Be Resized And Maximized", "option_WindowResize", "Window Resize"},
                             {"Remember The Window Position Between Sessions", "option_RememberPos", "Remember Pos"},
                             {"Remember The Window Size Between Sessions", "option_RememberSize", "Remember Size"}});
        auto *reset = new QPushButton(QStringLiteral("Reset Window Size && Location"));
        reset->setObjectName(QStringLiteral("button_ResetWindowSize"));
        connect(reset, &QPushButton::clicked, this, [this] { resetWindowGeometry(false); });
        auto *row = new QHBoxLayout;
        row->addWidget(reset);
        row->addStretch();
        inner->addLayout(row);
        layout->addWidget(box);
        layout->addStretch();
    }
}

// Each component builds its page and settings tabs here, over the tables and
// options the window owns; start-up then loads the data and applies the options.
void TmainForm::installComponents()
{
    m_tasks = new TasksComponent(m_db, m_options, *m_binder, page(PageTasks), m_settingsPage->tab(SettingsPage::Tasks, QStringLiteral("General")),
                                 m_settingsPage->tab(SettingsPage::Tasks, QStringLiteral("Custom Lists")), this);
    TcommentsForm::buildSettingsTab(m_settingsPage->tab(SettingsPage::Tasks, QStringLiteral("Details")), *m_binder);
    connect(m_tasks->page(), &TasksPage::detailsRequested, this, [this](int row) {
        TcommentsForm::showTask(*m_tasks->taskList(), row, m_db.folders(), this);
        m_tasks->page()->refreshMarks();
    });
    connect(this, &TmainForm::componentShown, this, [this](Page shown) {
        if (shown == PageTasks)
            m_tasks->pageShown();
    });
    // The countdown date sits on this tab; "Change Settings..." shows it.
    QWidget *miscellanyTab = m_settingsPage->tab(SettingsPage::General, QStringLiteral("General"));
    m_planner = new PlannerComponent(m_db, m_options, *m_binder,
                                     {page(PagePlanner), m_settingsPage->tab(SettingsPage::Planner, QStringLiteral("General")),
                                      m_settingsPage->tab(SettingsPage::Planner, QStringLiteral("Custom Lists")),
                                      miscellanyTab,
                                      findChild<QToolButton *>(QStringLiteral("button_Countdown"))},
                                     this);
    m_planner->planner()->taskRows = [this] { return plannerTaskRows(TaskTable::tables(m_db).tasks); };
    m_planner->planner()->diary = &DiaryTable::table(m_db);
    m_planner->planner()->tasksHideCompleted = [this] { return m_tasks->taskList()->hideCompleted(); };
    m_planner->planner()->deleteTaskRow = [this](int row) { m_tasks->taskList()->deleteTask(row); };
    m_planner->planner()->openTaskDetails = [this](int row) {
        TcommentsForm::showTask(*m_tasks->taskList(), row, m_db.folders(), this);
        m_tasks->page()->refreshMarks();
    };
    connect(this, &TmainForm::componentShown, this, [this](Page shown) {
        if (shown == PagePlanner)
            m_planner->pageShown();
    });
    connect(m_planner, &PlannerComponent::diaryDayRequested, this, [this](const QDate &day) {
        m_diaryPage->book()->pageExit();
        m_diaryPage->book()->setDay(day);
        showComponent(PageDiary);
        m_diaryPage->book()->showPage();
    });
    connect(m_planner, &PlannerComponent::countdownSettingsRequested, this, [this, miscellanyTab] {
        m_settingsPage->showGroup(SettingsPage::General);
        m_settingsPage->tabs()->setCurrentWidget(miscellanyTab);
        showComponent(PageSettings);
    });
    // Insert belongs to the page shown: on the Planner page (with any modifiers) it adds an
    // event; elsewhere the key reaches the focused control, such as the task table.
    auto *addEvent = new QShortcut(page(PagePlanner));
    QList<QKeySequence> insertKeys;
    for (int mods = 0; mods < 16; ++mods) {
        insertKeys.append(QKeySequence(QKeyCombination(Qt::KeyboardModifiers((mods & 1 ? Qt::ShiftModifier : Qt::NoModifier)
                                                                              | (mods & 2 ? Qt::ControlModifier : Qt::NoModifier)
                                                                              | (mods & 4 ? Qt::AltModifier : Qt::NoModifier)
                                                                              | (mods & 8 ? Qt::MetaModifier : Qt::NoModifier)),
                                                        Qt::Key_Insert)));
    }
    addEvent->setKeys(insertKeys);
    connect(addEvent, &QShortcut::activated, this, [this] { m_planner->planner()->addEvent(0); });

    m_diaryPage = new DiaryPage(DiaryTable::table(m_db));
    (new QVBoxLayout(page(PageDiary)))->addWidget(m_diaryPage);
    m_binder->addCheck(new QVBoxLayout(m_settingsPage->tab(SettingsPage::Diary, QStringLiteral("General"))), QStringLiteral("Diary"),
                       {"Remember Current Day Between Sessions", "option_RememberDay", "Remember Day"});
    m_settingsPage->tab(SettingsPage::Diary, QStringLiteral("General"))->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    m_notesPage = new NotesPage(m_db.folders().dataDir(), m_options);
    (new QVBoxLayout(page(PageNotes)))->addWidget(m_notesPage);
    m_registerNotes = NotesSettingsTabs::build(m_settingsPage->tab(SettingsPage::Notes, QStringLiteral("General")),
                                               m_settingsPage->tab(SettingsPage::Notes, QStringLiteral("File Management")), *m_binder, m_options);
    setNotesSession(m_notesPage->workspace());
    // The open-notes list is written at exit between the tasks and the events.
    m_db.addSaveStep(-1, 25, [this](QString *err) { return !m_notes || m_notes->writeNotesList(err); });
    connect(this, &TmainForm::noteFileRequested, m_notesPage, &NotesPage::openFromOutside);
    connect(m_notesPage, &NotesPage::showRequested, this, [this] { showComponent(PageNotes); });
    connect(this, &TmainForm::componentShown, this, [this](Page shown) {
        if (shown == PageDiary)
            m_diaryPage->showDate();
        m_notesPage->setPageShown(shown == PageNotes);
    });
    connect(&m_options, &Options::changed, this, [this](const QString &section, const QString &key) {
        if (m_startupComplete && ((section == kGeneral && key == QLatin1String("File Associations")) || (section == kModules && key == QLatin1String("Notes"))))
            applyNoteAssociation();
    });

    // The same keys step days on the Diary page and months on the Planner page.
    const QList<std::tuple<QKeySequence, void (DiaryPage::*)(), void (Planner::*)()>> days = {
        {QKeySequence(Qt::ALT | Qt::Key_Left), &DiaryPage::previousDay, &Planner::previousMonth},
        {QKeySequence(Qt::ALT | Qt::Key_Right), &DiaryPage::nextDay, &Planner::nextMonth},
        {QKeySequence(Qt::ALT | Qt::Key_Up), &DiaryPage::currentDay, &Planner::currentMonth},
    };
    for (const auto &[keys, move, month] : days) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this, move = move, month = month] {
            if (currentPage() == PageDiary)
                (m_diaryPage->*move)();
            else if (currentPage() == PagePlanner)
                (m_planner->planner()->*month)();
        });
    }
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this), &QShortcut::activated, this, [this] {
        if (currentPage() == PageNotes)
            m_notesPage->toggleFindBar();
        else if (currentPage() == PageTasks)
            m_tasks->page()->toggleSearchBar();
    });
}

// ---- option handlers --------------------------------------------------------

void TmainForm::applyNoteAssociation()
{
    QString error;
    if (!NoteAssociation::apply(m_options.boolValue(kGeneral, QStringLiteral("File Associations")), m_options.boolValue(kModules, QStringLiteral("Notes")),
                                m_db.folders().isPortable(), QCoreApplication::applicationFilePath(), &error))
        Dialogs::instance().message(QStringLiteral("File Associations"), QStringLiteral("File Associations"),
                                    QStringLiteral("Morvane note files could not be registered with the desktop, so opening one from "
                                                   "the file manager may not start Morvane.\n\r\n\r")
                                        + error,
                                    Dialogs::Warning, Dialogs::Ok);
}

void TmainForm::onOptionChanged(const QString &section, const QString &key)
{
    if (section == kBackup && (key == QLatin1String("Autosave") || key == QLatin1String("Autosave Minutes")))
        applyAutoSave();
    else if (section == kModules)
        applyComponents();
    else if (section == kGeneral && key == QLatin1String("Remember Tab"))
        m_initialComponent->setEnabled(!m_options.boolValue(kGeneral, key));
    else if (section == kGeneral && key == QLatin1String("Window Resize"))
        applyWindowOptions();
    else if (section == kGeneral && key == QLatin1String("Always on Top"))
        setAlwaysOnTop(m_options.boolValue(kGeneral, key));
}

void TmainForm::applyAutoSave()
{
    const bool on = m_options.boolValue(kBackup, QStringLiteral("Autosave"));
    m_autoSaveMinutes->setEnabled(on);
    m_autoSaveTimer->setInterval(m_options.intValue(kBackup, QStringLiteral("Autosave Minutes")) * 60000);
    if (!on)
        m_autoSaveTimer->stop();
    else if (!m_autoSaveTimer->isActive())
        m_autoSaveTimer->start();
}

void TmainForm::applyComponents()
{
    for (int i = 0; i < 5; ++i) {
        const bool on = m_options.boolValue(kModules, QLatin1String(kNav[i].moduleKey));
        m_navActions[i]->setVisible(on);
        m_navSpacers[i]->setVisible(on);
    }
    m_settingsPage->groupButton(SettingsPage::Planner)->setEnabled(m_options.boolValue(kModules, QStringLiteral("Planner")));
    m_settingsPage->groupButton(SettingsPage::Tasks)->setEnabled(m_options.boolValue(kModules, QStringLiteral("Tasks")));
    m_settingsPage->groupButton(SettingsPage::Diary)->setEnabled(m_options.boolValue(kModules, QStringLiteral("Diary")));
    m_settingsPage->groupButton(SettingsPage::Notes)->setEnabled(m_options.boolValue(kModules, QStringLiteral("Notes")));
    m_settingsPage->groupButton(SettingsPage::Finance)->setEnabled(m_options.boolValue(kModules, QStringLiteral("Money")));
    m_calendarAction->setVisible(m_options.boolValue(kModules, QStringLiteral("Calendar")));
    m_countdownAction->setVisible(m_options.boolValue(kModules, QStringLiteral("Countdown")));
    m_toolsAction->setVisible(m_options.boolValue(kModules, QStringLiteral("Tools")));
    rebuildInitialComponentList();
}

void TmainForm::rebuildInitialComponentList()
{
    const QString previous = m_options.textValue(kGeneral, QStringLiteral("Startup Tab String"));
    QStringList items;
    for (int i = 0; i < 5; ++i) {
        if (m_options.boolValue(kModules, QLatin1String(kNav[i].moduleKey)))
            items.append(QLatin1String(kNav[i].pageName));
    }
    items.append(QStringLiteral("Settings"));
    {
        const QSignalBlocker block(m_initialComponent);
        m_initialComponent->clear();
        m_initialComponent->addItems(items);
        m_initialComponent->setCurrentIndex(qMax(0, int(items.indexOf(previous))));
    }
    m_options.setValue(kGeneral, QStringLiteral("Startup Tab String"), m_initialComponent->currentText());
    m_initialComponent->setEnabled(!m_options.boolValue(kGeneral, QStringLiteral("Remember Tab")));
}

void TmainForm::chooseStartComponent()
{
    m_settingsPage->showGroup(SettingsPage::About);
    int index = PageSettings;
    if (m_options.boolValue(kGeneral, QStringLiteral("Remember Tab"))) {
        index = m_options.intValue(kGeneral, QStringLiteral("Last Tab"));
    } else {
        const QString name = m_initialComponent->currentText();
        for (int i = 0; i < 6; ++i) {
            if (name == QLatin1String(kNav[i].pageName))
                index = i;
        }
    }
    // A remembered component that is now switched off (or a damaged index) opens the Settings.
    if (index < 0 || index > PageSettings || (index < PageSettings && !m_options.boolValue(kModules, QLatin1String(kNav[index].moduleKey))))
        index = PageSettings;
    m_pages->setCurrentIndex(index);
}

// ---- window size and position ----------------------------------------------

void TmainForm::applyWindowOptions()
{
    const bool resizable = m_options.boolValue(kGeneral, QStringLiteral("Window Resize"));
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowMaximizeButtonHint, resizable);
    if (flags != windowFlags())
        setWindowFlags(flags);
    if (!m_startupComplete) {
        restoreWindowGeometry();
        resetWindowGeometry(true);
    }
    if (resizable)
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    else
        setFixedSize(size());
}

void TmainForm::restoreWindowGeometry()
{
    const bool rememberSize = m_options.boolValue(kGeneral, QStringLiteral("Remember Size"));
    const bool rememberPos = m_options.boolValue(kGeneral, QStringLiteral("Remember Pos"));
    if (!rememberSize && !rememberPos)
        return;
    const QPoint stored(m_options.intValue(kFormSize, QStringLiteral("Left")), m_options.intValue(kFormSize, QStringLiteral("Top")));
    // The stored values may come from another screen layout or a damaged file: the
    // window must fit the screen it lands on, title bar included.
    const QScreen *screen = rememberPos ? QGuiApplication::screenAt(stored) : nullptr;
    if (!screen)
        screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
    if (rememberSize) {
        const QSize wanted(m_options.intValue(kFormSize, QStringLiteral("Width")), m_options.intValue(kFormSize, QStringLiteral("Height")));
        resize(wanted.boundedTo(area.size()).expandedTo(minimumSize()));
    }
    if (rememberPos) {
        const int x = std::clamp(stored.x(), area.left(), std::max(area.left(), area.left() + area.width() - width()));
        const int y = std::clamp(stored.y(), area.top(), std::max(area.top(), area.top() + area.height() - height()));
        move(x, y);
        if (m_options.boolValue(kFormSize, QStringLiteral("Maximized")))
            setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void TmainForm::resetWindowGeometry(bool atStart)
{
    const bool maximized = isMaximized() || windowState().testFlag(Qt::WindowMaximized);
    if (maximized)
        setWindowState(windowState() & ~Qt::WindowMaximized);
    const bool resetSize = !atStart || !m_options.boolValue(kGeneral, QStringLiteral("Remember Size"));
    const bool resetPos = !atStart || !m_options.boolValue(kGeneral, QStringLiteral("Remember Pos"));
    if (resetSize)
        resize(kBuiltInWidth, kBuiltInHeight);
    if (resetPos) {
        const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
        move(area.x() + qRound(area.width() / 2.0 - width() / 2.0), area.y() + qRound(area.height() / 2.0 - height() / 2.0));
    }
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
    const QPoint corner = normal.topLeft() - (geometry().topLeft() - pos());
    m_options.setValue(kFormSize, QStringLiteral("Maximized"), maximized);
    m_options.setValue(kFormSize, QStringLiteral("Height"), normal.height());
    m_options.setValue(kFormSize, QStringLiteral("Width"), normal.width());
    m_options.setValue(kFormSize, QStringLiteral("Top"), corner.y());
    m_options.setValue(kFormSize, QStringLiteral("Left"), corner.x());
}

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

// ---- saving and closing -----------------------------------------------------

bool TmainForm::saveDatabaseNow()
{
    if (!m_startupComplete) {
        Dialogs::instance().message(QStringLiteral("Save Database Now"), QStringLiteral("Nothing is saved in this session"),
                                    QStringLiteral("Morvane could not read all of its data at start. Saving now would replace "
                                                   "the files it could not read, so this session is read-only."),
                                    Dialogs::Warning, Dialogs::Ok);
        return false;
    }
    QString error;
    if (!m_db.saveTables(&error)) {
        Dialogs::error(error);
        return false;
    }
    emit databaseSaved();
    return true;
}

void TmainForm::autoSaveTick()
{
    if (m_startupComplete) {
        saveDatabaseNow();
        return;
    }
    // The reason is given once; a message every few minutes would only get in the way.
    if (std::exchange(m_autoSaveRefusalShown, true))
        return;
    Dialogs::instance().message(QStringLiteral("Auto Save"), QStringLiteral("Auto save writes nothing in this session"),
                                QStringLiteral("Morvane could not read all of its data at start. Saving would replace "
                                               "the files it could not read, so this session is read-only."),
                                Dialogs::Warning, Dialogs::Ok);
}

bool TmainForm::writeEverything(QString *error)
{
    m_tasks->finishEditing();
    m_diaryPage->book()->pageExit();
    const QDate day = m_diaryPage->book()->day();
    m_options.setValue(QStringLiteral("Diary"), QStringLiteral("Day"), day.day());
    m_options.setValue(QStringLiteral("Diary"), QStringLiteral("Month"), day.month());
    m_options.setValue(QStringLiteral("Diary"), QStringLiteral("Year"), day.year());
    if (!m_db.saveForExit(error))
        return false;
    m_options.setValue(kGeneral, QStringLiteral("Last Tab"), int(currentPage() == PagePassword ? PageSettings : currentPage()));
    writeWindowGeometry();
    m_options.writeTo(m_settings);
    return m_settings.save(m_db.folders().dataPath(QStringLiteral("settings/settings.ini")), error);
}

bool TmainForm::FormCloseQuery()
{
    if (m_startupComplete && m_notes && m_notes->hasUnsavedNotes()) {
        int answer = Dialogs::ResultYes;
        if (!m_options.boolValue(QStringLiteral("Notes"), QStringLiteral("Auto Save"))) {
            answer = Dialogs::instance().message(
                QStringLiteral("Exit Morvane"), QStringLiteral("Exit Morvane"),
                QStringLiteral("There are some notes that have not been saved.\n\r\n\rDo you wish to save all notes before quitting Morvane?"),
                Dialogs::Question, Dialogs::YesNoCancel);
        }
        if (answer == Dialogs::ResultYes) {
            if (!m_notes->saveAllNotes())
                return false;
        } else if (answer != Dialogs::ResultNo) {
            return false;
        }
    }
    if (!m_startupComplete) {
        // Exit writes nothing after a failed start; closing must not look like saving.
        return Dialogs::instance().message(QStringLiteral("Exit Morvane"), QStringLiteral("Quit without saving?"),
                                           QStringLiteral("Morvane could not read all of its data at start, so nothing "
                                                          "from this session will be saved."),
                                           Dialogs::Question, Dialogs::YesNo)
            == Dialogs::ResultYes;
    }
    for (;;) {
        QString error;
        if (writeEverything(&error))
            return true;
        const int answer = Dialogs::instance().message(
            QStringLiteral("Exit Morvane"), QStringLiteral("Your data could not be saved"),
            error + QStringLiteral("\n\r\n\rRetry once the cause is fixed, quit without saving (changes since the last save are lost), or cancel to keep working."),
            Dialogs::Error, Dialogs::RetryCloseCancel);
        if (answer == Dialogs::ResultClose)
            return true;
        if (answer != Dialogs::ResultRetry)
            return false;
    }
}

void TmainForm::closeEvent(QCloseEvent *event)
{
    if (FormCloseQuery()) {
        m_autoSaveTimer->stop();
        event->accept();
    } else {
        event->ignore();
    }
}
