#pragma once

#include "core/OptionKey.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class EncryptionSwitch;
class Options;
class OptionBinder;
class PasswordGuard;
class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTimer;
class QWidget;

// The "Passwords" settings tab: the protection options and the password box,
// which stores the verifier of what it holds shortly after each change.
class PasswordSettingsTab final : public QObject
{
    Q_OBJECT
public:
    // A box "option_Protect<caption>".
    struct Protectable {
        QString caption;
        OptionKey protectKey;
        OptionKey moduleKey; // empty section: always there (the settings)
    };
    PasswordSettingsTab(QWidget *tab, const QList<Protectable> &components, Options &options, OptionBinder &binder,
                        PasswordGuard &guard, QObject *parent = nullptr);

    // After the options are read: the mode buttons and the enabling rules.
    void applyLoaded();
    // "Password Protection" can be changed only after the password was given.
    void setUnlocked(bool unlocked);
    // Stores the box's text now if it changed since it was last stored.
    void flush();
    // Runs before the data files are converted by the encryption switch.
    void setBeforeSwitch(std::function<void()> wait);
    // A component was switched on or off, or the mode or protection changed.
    void applyRules();

private:
    Options &m_options;
    PasswordGuard &m_guard;
    QList<Protectable> m_components;
    QGroupBox *m_protection;
    QCheckBox *m_enabled;
    QLineEdit *m_password;
    QRadioButton *m_entire;
    QRadioButton *m_selected;
    QCheckBox *m_once;
    QList<QCheckBox *> m_boxes;
    QTimer *m_store;
    EncryptionSwitch *m_encryption;
};
