#pragma once

#include "core/Database.h"
#include "core/IniFile.h"
#include "core/Options.h"
#include "core/PasswordGuard.h"
#include "ui/widgets/Component.h"

#include <QByteArray>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <memory>
#include <optional>

class ComponentsSettingsTab;
class Desktop;
class DesktopSettings;
class OptionBinder;
class MaintenanceSettingsTab;
class PasswordSettingsTab;
class QAction;
class QButtonGroup;
class QComboBox;
class QSpinBox;
class QStackedWidget;
class QToolBar;
class QToolButton;
class SessionSaver;
class SettingsPage;
class ThemePainter;
class TrayIcon;
class TremindersForm;
class Spelling;

// The main window: owns the table store and the options, installs the
// components, runs start-up, and writes everything back when it closes.
class TmainForm final : public QMainWindow, public ComponentHost
{
    Q_OBJECT
public:
    // Page numbers as "Last Tab" stores them: the components in list order, then these two.
    enum Page { PagePlanner, PageTasks, PageDiary, PageNotes, PageFinance, PageSettings, PagePassword };

    // Runs the start-up sequence; startupComplete() tells whether it finished.
    explicit TmainForm(const QString &programDir, QWidget *parent = nullptr);
    ~TmainForm() override;

    bool startupComplete() const { return m_startupComplete; }
    // A wrong password at start: nothing was read, nothing will be written.
    bool refusedAtStart() const { return m_refused; }
    Database &database() override { return m_db; }
    Options &options() override { return m_options; }
    OptionBinder &binder() override { return *m_binder; }
    IniFile &settingsFile() override { return m_settings; }
    QWidget *dialogParent() override { return this; }
    QWidget *settingsTab(const QString &group, const QString &title) override;
    void showSettingsTab(QWidget *tab) override;
    void showComponent(const OptionKey &moduleKey) override;
    QToolButton *toolButton(const QString &objectName) override;
    TrayIcon *trayIcon() const { return m_tray; }

    const QList<Component *> &components() const { return m_components; }
    template <typename T>
    T *component() const
    {
        for (Component *c : m_components) {
            if (auto *found = qobject_cast<T *>(c))
                return found;
        }
        return nullptr;
    }
    SettingsPage *settingsPage() const { return m_settingsPage; }
    QWidget *page(Page page) const;
    Page currentPage() const;

    // A note named on the command line opens once the window is first shown.
    void setPendingNoteFile(const QString &path) { m_pendingNoteFile = path; }
    void bringToFront();
    // Closes and writes everything, never to the tray: the tray's "Exit" and the end of a session.
    void exitProgram();

    // "Save Database Now" and the auto-save tick: returns while the changed tables are
    // written in the background; databaseSaved() follows, or the error is shown.
    void saveDatabaseNow();
    // The exit writes, in order; false with *error set when one failed.
    bool writeEverything(QString *error);
    void showComponent(Page page);
    void resetWindowGeometry(bool atStart);
    // Today's backup into `folder` behind the backup window; saves wait until it is done.
    void makeBackup(const QString &folder);
    void openBackupManager();
    // "Check for Updates" on the About tab: the modal update window.
    void checkForUpdates();
    // "Reset Data Grid Column Sizes": after a question, every grid's built-in widths.
    void resetColumnSizes();

signals:
    void componentShown(TmainForm::Page page);
    // A note file to open: from the command line, or handed over by a second start.
    void noteFileRequested(const QString &path);
    void databaseSaved();
    // The close went ahead: everything is written and the program ends.
    void windowClosed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Ctrl+S exports the component shown, unless the control with the focus used it (a note saves).
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    bool FormCloseQuery();

    void buildNavigation();
    void buildPages();
    void buildSettingsTabs();
    void installComponents();
    void applyDynamicDefaults();
    void applyAutoSave();
    void applyComponents();
    void fixNavigationSpacing();
    void applyNavigationWidths();
    void applyLayoutRule();
    void applyWindowOptions();
    Page chooseStartComponent();
    // Every switch of page goes here: a component's page is built before it is first shown.
    void setCurrentPage(int index);
    void writeWindowGeometry();
    void restoreWindowGeometry();
    void backupsAtStart();
    void checkDataFolderWritable();
    void enterReadOnlySession();
    void onOptionChanged(const OptionKey &key);
    Component *currentComponent() const;
    // The password check before a page is shown.
    bool mayShow(Page page);
    void dispatchKey(Component::Key key);
    void setAlwaysOnTop(bool on);

    void buildDesktop();
    void desktopAtStart();
    bool mayHideToTray(const OptionKey &option) const;
    void hideToTray();
    void applyTheme();
    void themeShownPage(int page);
    void showStartupReminders();
    void showPendingReminders();

    Database m_db;
    Options m_options;
    PasswordGuard m_guard{m_options};
    IniFile m_settings;
    bool m_startupComplete = false;
    bool m_refused = false;
    QList<Component *> m_components;
    Component *m_shownComponent = nullptr;
    OptionBinder *m_binder = nullptr;

    QToolBar *m_navBar = nullptr;
    QButtonGroup *m_navGroup = nullptr;
    QList<QToolButton *> m_navButtons; // the components', then Settings
    QList<QAction *> m_navActions;     // their toolbar actions, hidden with the spacer before each
    QList<QAction *> m_navSpacers;
    QWidget *m_navStretch = nullptr;
    int m_navAdjustment = 0;
    QAction *m_printAction = nullptr;
    QAction *m_toolsAction = nullptr;
    QAction *m_countdownAction = nullptr;
    QAction *m_calendarAction = nullptr;
    QToolButton *m_printButton = nullptr;
    QAction *m_alwaysOnTop = nullptr;

    QStackedWidget *m_pages = nullptr;
    SettingsPage *m_settingsPage = nullptr;
    ComponentsSettingsTab *m_componentsTab = nullptr;
    MaintenanceSettingsTab *m_maintenanceTab = nullptr;
    PasswordSettingsTab *m_passwordTab = nullptr;
    Spelling *m_spelling = nullptr;

    SessionSaver *m_saver = nullptr;
    bool m_firstShow = true;
    QString m_pendingNoteFile;

    Desktop *m_desktop = nullptr;
    TrayIcon *m_tray = nullptr;
    DesktopSettings *m_desktopSettings = nullptr;
    QTimer *m_startMinimizedTimer = nullptr;
    QPointer<TremindersForm> m_pendingReminders; // made at start, shown once the window is
    bool m_exiting = false; // while the tray's exit closes the window
    std::unique_ptr<ThemePainter> m_theme;
    QSet<int> m_themedPages;
};
