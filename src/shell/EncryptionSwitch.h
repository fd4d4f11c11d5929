#pragma once

#include <QObject>

#include <functional>

class PasswordGuard;
class QCheckBox;
class QLabel;
class QLineEdit;

// "Encrypt my data with this password" on the password page, and what it says.
// A click converts the data folder at once; for a new password the switch is on
// already and takes effect at settle(), once the password is typed.
class EncryptionSwitch final : public QObject
{
    Q_OBJECT
public:
    EncryptionSwitch(QLineEdit *password, PasswordGuard &guard, QObject *parent);

    QCheckBox *box() const { return m_box; }
    QLabel *note() const { return m_note; }
    // Runs before any file is converted: no save may write meanwhile.
    void setBeforeSwitch(std::function<void()> wait) { m_beforeSwitch = std::move(wait); }

    // The box as the folder is, after the start.
    void applyLoaded();
    // Brings the folder in line with the box and the password.
    void settle();

private:
    void clicked(bool on);
    bool switchOn(const QString &password);
    void switchOff();
    void showRecoveryKey(const QString &key);
    void showState();

    QLineEdit *m_password;
    PasswordGuard &m_guard;
    QCheckBox *m_box;
    QLabel *m_note;
    std::function<void()> m_beforeSwitch;
};
