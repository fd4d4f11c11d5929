/*
 * Builds the backup and auto-save options on the given tab and passes the two button clicks on as
 * signals; no backup or save is done here. The auto-save box and its minutes are bound to separate
 * options, and applyRules() links them by greying the minutes while auto-save is off. The
 * constructor neither calls applyRules() nor connects it, so it has to be called once the options
 * are read and again when the switch changes.
 */
#include "shell/MaintenanceSettingsTab.h"

#include "core/Options.h"
#include "ui/widgets/OptionBinder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

MaintenanceSettingsTab::MaintenanceSettingsTab(QWidget *tab, Options &options, OptionBinder &binder, QObject *parent)
    : QObject(parent)
    , m_options(options)
{
    auto *layout = new QVBoxLayout(tab);
    auto *box = new QGroupBox(QStringLiteral("Database Backups && Database Saving"));
    box->setObjectName(QStringLiteral("group_DatabaseSaving"));
    auto *inner = new QVBoxLayout(box);
    binder.addChecks(inner, {{"Automatic Backups", "option_AutomaticBackups", Opt::BackupCreate},
                             {"Automatically Clean Backups", "option_CleanBackups", Opt::BackupsCleanBackups}});
    auto *manage = new QPushButton(QStringLiteral("Manage Backup Files"));
    manage->setObjectName(QStringLiteral("Button_Clean"));
    connect(manage, &QPushButton::clicked, this, &MaintenanceSettingsTab::manageBackupsClicked);
    auto *manageRow = new QHBoxLayout;
    manageRow->addWidget(manage);
    manageRow->addStretch();
    inner->addLayout(manageRow);
    auto *save = new QPushButton(QStringLiteral("Save Database Now"));
    save->setObjectName(QStringLiteral("Button_Save"));
    connect(save, &QPushButton::clicked, this, &MaintenanceSettingsTab::saveNowClicked);
    auto *autoRow = new QHBoxLayout;
    auto *autoSave = new QCheckBox(QStringLiteral("Auto-Save Every"));
    autoSave->setObjectName(QStringLiteral("option_AutoSave"));
    // Kept as a member because applyRules() needs it after construction; the other widgets are
    // reached through the tab or the binder.
    m_minutes = new QSpinBox;
    m_minutes->setObjectName(QStringLiteral("option_AutoSaveMinutes"));
    autoRow->addWidget(autoSave);
    autoRow->addWidget(m_minutes);
    autoRow->addWidget(new QLabel(QStringLiteral("Minutes")));
    autoRow->addStretch();
    binder.bindCheck(autoSave, Opt::BackupAutosave);
    binder.bindSpin(m_minutes, Opt::BackupAutosaveMinutes);
    auto *saveRow = new QHBoxLayout;
    saveRow->addWidget(save);
    saveRow->addStretch();
    // The order of these two calls sets the order on screen: the save button above the auto-save
    // row, though its row was made later.
    inner->addLayout(saveRow);
    inner->addLayout(autoRow);
    layout->addWidget(box);
    layout->addStretch();
}

void MaintenanceSettingsTab::applyRules()
{
    // Reads the stored option, not the check box, so the option must already hold the new value
    // when this is called.
    m_minutes->setEnabled(m_options.boolValue(Opt::BackupAutosave));
}
