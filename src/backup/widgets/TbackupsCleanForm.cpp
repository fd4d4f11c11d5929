/*
 * Lists the zips of one backup folder and runs the commands on them. The read-only location field
 * holds the current folder, and every command builds its paths from it through folder(). The first
 * show loads the options and lists the folder; commands that change files end in listFolder(),
 * which rebuilds the list, the totals, the clean limit and the enabled buttons from disk. Closing
 * goes through done(), which writes the options back.
 */
#include "backup/widgets/TbackupsCleanForm.h"

#include "backup/BackupFolder.h"
#include "core/Clock.h"
#include "core/Dialogs.h"
#include "core/Options.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QPushButton *commandButton(const QString &caption, const QString &objectName)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(objectName);
    button->setStyleSheet(QStringLiteral("text-align: left; padding: 3px 8px;"));
    return button;
}

} // namespace

TbackupsCleanForm::TbackupsCleanForm(Options &options, MakeBackup makeBackup, QWidget *parent)
    : QDialog(parent)
    , m_options(options)
    , m_makeBackup(std::move(makeBackup))
    , m_location(new QLineEdit)
    , m_pick(new QToolButton)
    , m_ignoreDrive(new QCheckBox(QStringLiteral("Ignore Drive Letter and Use Current Drive")))
    , m_list(new QListWidget)
    , m_count(new QLabel(QStringLiteral("0 Backup Files")))
    , m_size(new QLabel(QStringLiteral("0 MB Used Disk Space")))
    , m_oldestLabel(new QLabel(QStringLiteral("Oldest Backups")))
    , m_oldest(new QSpinBox)
    , m_delete(commandButton(QStringLiteral("  Delete Selected Backup File"), QStringLiteral("button_DeleteBackup")))
    , m_view(commandButton(QStringLiteral("  View Selected Backup File"), QStringLiteral("button_ViewBackup")))
    , m_browse(commandButton(QStringLiteral("  Browse Backups in Explorer"), QStringLiteral("button_BrowseBackups")))
    , m_clean(commandButton(QStringLiteral("  Clean Backup Files"), QStringLiteral("button_CleanBackups")))
    , m_manual(commandButton(QStringLiteral("  Perform Manual Backup"), QStringLiteral("button_ManualBackup")))
    , m_closeButton(new QPushButton(QStringLiteral("Close")))
{
    setObjectName(QStringLiteral("TbackupsCleanForm"));
    setWindowTitle(QStringLiteral("Manage Backup Files"));
    setModal(true);

    m_location->setObjectName(QStringLiteral("edit_BackupLocation"));
    // Chosen only through the picker, so the text is always a folder the user picked.
    m_location->setReadOnly(true);
    m_pick->setObjectName(QStringLiteral("button_BackupLocation"));
    m_pick->setText(QStringLiteral("..."));
    m_ignoreDrive->setObjectName(QStringLiteral("option_IgnoreDrive"));
    m_ignoreDrive->setToolTip(QStringLiteral("Linux paths have no drive letter: this setting is kept but changes nothing here."));
    m_list->setObjectName(QStringLiteral("list_BackupFiles"));
    m_count->setObjectName(QStringLiteral("label_BackupCount"));
    m_size->setObjectName(QStringLiteral("label_BackupSize"));
    m_oldestLabel->setObjectName(QStringLiteral("label_OldestBackups"));
    m_oldest->setObjectName(QStringLiteral("spin_OldestBackups"));
    // A starting range only: listFolder() lowers the maximum to what a clean may really remove.
    m_oldest->setRange(1, 1000);
    m_closeButton->setObjectName(QStringLiteral("button_Close"));

    auto *locationBox = new QGroupBox(QStringLiteral("Backup File Location"));
    auto *locationLayout = new QVBoxLayout(locationBox);
    auto *locationRow = new QHBoxLayout;
    locationRow->addWidget(m_location, 1);
    locationRow->addWidget(m_pick);
    locationLayout->addLayout(locationRow);
    locationLayout->addWidget(m_ignoreDrive);

    auto *listBox = new QGroupBox(QStringLiteral("Backup File List"));
    auto *listLayout = new QHBoxLayout(listBox);
    listLayout->addWidget(m_list, 1);
    auto *commands = new QVBoxLayout;
    for (QPushButton *button : {m_delete, m_view, m_browse, m_clean, m_manual})
        commands->addWidget(button);
    auto *oldestRow = new QHBoxLayout;
    oldestRow->addWidget(m_oldest);
    oldestRow->addWidget(m_oldestLabel, 1);
    commands->addLayout(oldestRow);
    commands->addStretch();
    commands->addWidget(m_count);
    commands->addWidget(m_size);
    listLayout->addLayout(commands);

    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(m_closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(locationBox);
    layout->addWidget(listBox, 1);
    layout->addLayout(closeRow);
    resize(560, 420);

    connect(m_pick, &QToolButton::clicked, this, &TbackupsCleanForm::chooseFolder);
    connect(m_list, &QListWidget::currentRowChanged, this, &TbackupsCleanForm::updateCommands);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TbackupsCleanForm::viewSelected);
    connect(m_delete, &QPushButton::clicked, this, &TbackupsCleanForm::deleteSelected);
    connect(m_view, &QPushButton::clicked, this, &TbackupsCleanForm::viewSelected);
    connect(m_browse, &QPushButton::clicked, this, &TbackupsCleanForm::browseFolder);
    // Wrapped in a lambda because clicked() carries a bool, which a direct connection would pass
    // on as `silent`.
    connect(m_clean, &QPushButton::clicked, this, [this] { cleanBackups(false); });
    connect(m_manual, &QPushButton::clicked, this, &TbackupsCleanForm::manualBackup);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

QString TbackupsCleanForm::folder() const
{
    return m_location->text();
}

// The names as last listed, not a fresh look at the disk.
QStringList TbackupsCleanForm::files() const
{
    QStringList names;
    for (int i = 0; i < m_list->count(); ++i)
        names.append(m_list->item(i)->text());
    return names;
}

void TbackupsCleanForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Read on the first show only, so showing the window again keeps the folder chosen in it.
    // done() also relies on m_shown.
    if (!std::exchange(m_shown, true))
        readOptions();
}

void TbackupsCleanForm::readOptions()
{
    m_firstListing = true;
    m_ignoreDrive->setChecked(m_options.boolValue(Opt::BackupsIgnoreDrive));
    m_location->setText(BackupFolder::location(m_options));
    // mkdir() makes just the last level of the path; it does not create missing parents.
    if (!QFileInfo::exists(folder()))
        QDir().mkdir(folder());
    listFolder();
}

void TbackupsCleanForm::listFolder()
{
    // The name is kept as text because clear() deletes the items. If the file is still there after
    // the new listing it is selected again, otherwise nothing is.
    const QString selected = m_list->currentItem() ? m_list->currentItem()->text() : QString();
    m_list->clear();
    m_list->addItems(BackupFolder::list(folder()));
    const QList<QListWidgetItem *> again = m_list->findItems(selected, Qt::MatchExactly);
    m_list->setCurrentItem(again.isEmpty() ? nullptr : again.first());

    const int count = m_list->count();
    m_count->setText(QStringLiteral("%1 Backup Files").arg(count));
    m_size->setText(QStringLiteral("%1 MB Used Disk Space").arg(BackupFolder::megabytes(BackupFolder::usedBytes(folder()))));
    const int cleanable = BackupFolder::cleanable(count);
    const bool canClean = cleanable > 0;
    // With 12 backups, 7 can go: the box allows 1 to 7 and the first listing proposes 7. A smaller
    // number the user entered, say 3, survives later listings until fewer than 3 can go, when
    // setMaximum() pulls it down. With nothing to clean the limit is left alone, since a maximum
    // of 0 would drag the minimum of 1 down with it.
    if (canClean) {
        m_oldest->setMaximum(cleanable);
        if (m_firstListing || m_oldest->value() >= cleanable)
            m_oldest->setValue(cleanable);
    }
    m_firstListing = false;
    m_oldest->setEnabled(canClean);
    m_oldestLabel->setEnabled(canClean);
    // This state is more than looks: cleanBackups() reads it to decide whether it may run.
    m_clean->setEnabled(canClean);
    // Called directly as well as by the list's signal, which stays quiet when the current row does
    // not change.
    updateCommands();
}

void TbackupsCleanForm::updateCommands()
{
    const bool selected = m_list->currentItem() != nullptr;
    m_delete->setEnabled(selected);
    m_view->setEnabled(selected);
}

void TbackupsCleanForm::deleteSelected()
{
    // Public and callable without the button, so the selection is checked here too.
    if (!m_list->currentItem())
        return;
    if (!Dialogs::confirm(QStringLiteral("Delete Backup File"), QStringLiteral("Are you sure you wish to delete the selected backup file?")))
        return;
    const QString name = m_list->currentItem()->text();
    if (!BackupFolder::moveToTrash(QDir(folder()).filePath(name)))
        Dialogs::error(QStringLiteral("The backup file %1 could not be moved to the trash; it was left where it is.").arg(name));
    // Listed again even after a failure, so the window shows what is really in the folder.
    listFolder();
}

void TbackupsCleanForm::viewSelected()
{
    if (!m_list->currentItem())
        return;
    // openUrl() returns false when the desktop could not open the file; only then is the message
    // shown.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(QDir(folder()).filePath(m_list->currentItem()->text()))))
        return;
    Dialogs::instance().message(QStringLiteral("View Backup File"), QStringLiteral("View Backup File"),
                                QStringLiteral("The desktop is unable to open the backup file. Please check that there is a program "
                                               "associated with zip files."),
                                Dialogs::Warning, Dialogs::Ok);
}

void TbackupsCleanForm::browseFolder()
{
    // The path is made absolute because a relative one would not give a full file URL; the slash
    // at the end marks it as a folder.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QDir(folder()).absolutePath() + QLatin1Char('/')));
}

void TbackupsCleanForm::cleanBackups(bool silent)
{
    // Also stops a silent call when the last listing found nothing to clean.
    if (!m_clean->isEnabled())
        return;
    // Taken once, before the clean: listFolder() may change the box, and the message below needs
    // the number asked for. If 7 were asked for and 5 moved, it reports 2 of the 7.
    const int count = m_oldest->value();
    if (!silent
        && !Dialogs::confirm(QStringLiteral("Clean Backup Files"),
                             QStringLiteral("Are you sure you wish to delete the %1 oldest backup files?").arg(count)))
        return;
    setCursor(Qt::BusyCursor);
    const int moved = BackupFolder::clean(folder(), count);
    listFolder();
    unsetCursor();
    // A clean that moved less than asked must not look like a success.
    if (moved < count && !silent)
        Dialogs::error(QStringLiteral("%1 of the %2 oldest backup files could not be moved to the trash; they were left where they are.")
                           .arg(count - moved)
                           .arg(count));
}

void TbackupsCleanForm::manualBackup()
{
    // There is one file name per day, so an existing backup of today is never handed to
    // m_makeBackup; the user has to delete it first.
    if (QFileInfo::exists(QDir(folder()).filePath(BackupFolder::fileName(Clock::today())))) {
        Dialogs::instance().message(QStringLiteral("Perform Manual Backup"), QStringLiteral("Perform Manual Backup"),
                                    QStringLiteral("A backup file has already been created for today. If you want to recreate the "
                                                   "backup file, please delete the existing one first."),
                                    Dialogs::Warning, Dialogs::Ok);
    } else if (m_makeBackup) {
        // Reached only when a function was given, as calling an empty std::function throws.
        m_makeBackup(folder());
    }
    listFolder();
}

void TbackupsCleanForm::chooseFolder()
{
    const QString chosen = Dialogs::instance().folder(QStringLiteral("Please select the location that is to be used for Morvane Backup Files."), folder());
    // An empty answer means no folder was chosen: location, files and list stay as they are.
    if (chosen.isEmpty())
        return;
    // Both paths are cleaned before comparing, so "/a/b/" and "/a/b" count as the same folder and
    // no move is offered. Answering no still changes the location and leaves the old backups
    // behind.
    if (QDir::cleanPath(chosen) != QDir::cleanPath(folder())
        && Dialogs::confirm(QStringLiteral("Change Backup Location"), QStringLiteral("Do you want to move all of the existing backups to the new location?")))
        BackupFolder::moveFiles(folder(), chosen, files());
    // Set only after the move, because folder() and files() must still describe the old location
    // there.
    m_location->setText(chosen);
    listFolder();
}

void TbackupsCleanForm::done(int result)
{
    // Close, Escape and the title bar all end here, so each of them saves the options; there is no
    // way to cancel a new location. A window that was never shown has not read them, and would
    // overwrite the stored folder with an empty text.
    if (m_shown) {
        m_options.setValue(Opt::BackupsDirectory, folder());
        m_options.setValue(Opt::BackupsIgnoreDrive, m_ignoreDrive->isChecked());
    }
    QDialog::done(result);
}
