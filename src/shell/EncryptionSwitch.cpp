/*
 * Ties a checkbox and a note to the state of data encryption. A click acts at once when a password
 * is at hand; otherwise the ticked box is only a wish, which settle() carries out when a password
 * has been typed. Both paths go through switchOn() and switchOff(), which call DataEncryption and
 * report failures. DataCipher::isOn() is the real state, and the checkbox is brought back to it
 * where a switch started by a click fails.
 */
#include "shell/EncryptionSwitch.h"

#include "core/AtomicFile.h"
#include "core/DataCipher.h"
#include "core/DataEncryption.h"
#include "core/Dialogs.h"
#include "core/PasswordGuard.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

EncryptionSwitch::EncryptionSwitch(QLineEdit *password, PasswordGuard &guard, QObject *parent)
    : QObject(parent)
    , m_password(password)
    , m_guard(guard)
    , m_box(new QCheckBox(QStringLiteral("Encrypt my data with this password")))
    , m_note(new QLabel)
{
    m_box->setObjectName(QStringLiteral("option_EncryptData"));
    m_note->setObjectName(QStringLiteral("label_EncryptionState"));
    m_note->setWordWrap(true);
    // Uses clicked and not toggled, because clicked is emitted only for the user's action. The
    // setChecked() calls in this class therefore do not start another switch.
    connect(m_box, &QAbstractButton::clicked, this, &EncryptionSwitch::clicked);
    applyLoaded();
}

void EncryptionSwitch::applyLoaded()
{
    // On by default while there is no password: a new one then encrypts.
    m_box->setChecked(DataCipher::isOn() || !m_guard.passwordSet());
    showState();
}

void EncryptionSwitch::settle()
{
    // Expects the password guard to be up to date with the field already, since the second branch
    // asks whether a password is still set.
    const QString typed = m_password->text();
    if (m_box->isChecked() && !typed.isEmpty() && !DataCipher::isOn())
        switchOn(typed);
    else if (DataCipher::isOn() && m_password->isModified() && !m_guard.passwordSet())
        switchOff(); // the box was emptied: nothing is left to encrypt with
    showState();
}

void EncryptionSwitch::clicked(bool on)
{
    // With an empty field and no password set, nothing is switched here: the box stays ticked and
    // settle() encrypts once a password is typed.
    if (on && !DataCipher::isOn()) {
        QString password = m_password->text();
        if (password.isEmpty() && m_guard.passwordSet()) {
            // The password of an earlier session is known only by its verifier.
            password = Dialogs::instance().password();
            if (!m_guard.checks(password)) {
                Dialogs::error(QStringLiteral("The password you have entered is incorrect. Your data stays unencrypted."));
                // The cleared password makes the check below skip switchOn().
                password.clear();
                m_box->setChecked(false);
            }
        }
        if (!password.isEmpty() && !switchOn(password))
            m_box->setChecked(false);
    } else if (!on && DataCipher::isOn()) {
        switchOff();
    }
    showState();
}

bool EncryptionSwitch::switchOn(const QString &password)
{
    // The optional callback runs before the conversion starts, so it has also run when the
    // conversion then fails.
    if (m_beforeSwitch)
        m_beforeSwitch();
    QString recoveryKey;
    QString error;
    if (!DataEncryption::turnOn(password, &recoveryKey, &error)) {
        Dialogs::error(error + QStringLiteral("\n\rYour data was left unencrypted."));
        return false;
    }
    // Updates the note before the recovery key message opens; the key is shown only after
    // encryption has succeeded.
    showState();
    showRecoveryKey(recoveryKey);
    return true;
}

void EncryptionSwitch::switchOff()
{
    if (m_beforeSwitch)
        m_beforeSwitch();
    QString error;
    // The box keeps what the user chose: after an emptied password box a new password encrypts again.
    if (!DataEncryption::turnOff(&error)) {
        Dialogs::error(error + QStringLiteral("\n\rYour data was left encrypted."));
        // The data is still encrypted, so the box is ticked again.
        m_box->setChecked(true);
    }
}

// The key exists here only as an argument and is not kept in the object. Any answer but Yes ends
// without a file, and so does an empty path.
void EncryptionSwitch::showRecoveryKey(const QString &key)
{
    const QString content = QStringLiteral("%1\n\rThe recovery key opens your data if you forget your password: type it instead of the "
                                           "password. Write it down or save it to a file, and keep it away from this computer. "
                                           "It is shown only this once.\n\rSave it to a file now?")
                                .arg(key);
    if (Dialogs::instance().message(QStringLiteral("Recovery Key"), QStringLiteral("Keep your recovery key"), content, Dialogs::Information,
                                    Dialogs::YesNo)
        != Dialogs::ResultYes)
        return;
    const QString path = Dialogs::instance().saveFile(QStringLiteral("Save Recovery Key"),
                                                      QDir::home().filePath(QStringLiteral("Morvane recovery key.txt")),
                                                      QStringLiteral("Text files (*.txt)"));
    QString error;
    if (!path.isEmpty() && !AtomicFile::write(path, key.toLatin1() + '\n', &error))
        Dialogs::error(error);
}

// The note tells apart encrypted now, encrypted as soon as a password is typed, and not encrypted.
// The warning about losing the key follows the box, so the user reads it before encryption is
// switched on as well.
void EncryptionSwitch::showState()
{
    QString text;
    if (DataCipher::isOn())
        text = QStringLiteral("Your data and its backups are encrypted with this password.");
    else if (m_box->isChecked())
        text = QStringLiteral("Your data and its backups will be encrypted with the password you type.");
    else
        text = QStringLiteral("The password only guards the window: your data is stored unencrypted, and anyone who can open the data "
                              "folder or a backup can read it.");
    if (m_box->isChecked())
        text += QStringLiteral(" If you forget the password and lose the recovery key, nobody can read your data again, you included.");
    m_note->setText(text);
}
