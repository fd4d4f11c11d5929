#pragma once

#include <QObject>

class OptionBinder;
class Options;
class QSpinBox;
class QWidget;

// The settings tab "Maintainance": backups, "Save Database Now" and the auto-save.
class MaintenanceSettingsTab final : public QObject
{
    Q_OBJECT
public:
    MaintenanceSettingsTab(QWidget *tab, Options &options, OptionBinder &binder, QObject *parent);
    // The minutes follow their box's switch.
    void applyRules();

signals:
    void manageBackupsClicked();
    void saveNowClicked();

private:
    Options &m_options;
    QSpinBox *m_minutes = nullptr;
};
