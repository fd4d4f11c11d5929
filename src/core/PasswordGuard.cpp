#include "core/PasswordGuard.h"

#include "core/DataCipher.h"
#include "core/DataEncryption.h"
#include "core/Dialogs.h"
#include "core/OptionKeys.h"
#include "core/Options.h"
#include "core/PasswordVerifier.h"

namespace {

constexpr int kEntireProgram = 0;
constexpr int kSelectedComponents = 1;

void refused(const QString &content)
{
    Dialogs::instance().message(QStringLiteral("Morvane"), QStringLiteral("Morvane"), content, Dialogs::Error, Dialogs::Ok);
}

} // namespace

PasswordGuard::PasswordGuard(Options &options)
    : m_options(options)
{
}

bool PasswordGuard::prompt()
{
    const QString typed = Dialogs::instance().password();
    m_accepted = PasswordVerifier::check(typed, m_options.textValue(Opt::PasswordsPassword));
    return m_accepted;
}

bool PasswordGuard::checkAtStart()
{
    // An encrypted folder asked already: nothing could be read without the answer.
    if (DataEncryption::askedAtStart())
        m_free = true;
    else if (m_options.boolValue(Opt::PasswordsEnabled) && m_options.intValue(Opt::PasswordsMode) == kEntireProgram)
        prompt();
    else
        m_free = true;
    if (!m_accepted && !m_free) {
        refused(QStringLiteral("Morvane has been password protected and you have entered an incorrect password. The program will now close."));
        return false;
    }
    // The answer at start unlocks the program, not the protected components.
    m_accepted = false;
    return true;
}

bool PasswordGuard::mayShow(const OptionKey &protectKey)
{
    const bool protectedNow = m_options.boolValue(Opt::PasswordsEnabled)
        && m_options.intValue(Opt::PasswordsMode) == kSelectedComponents && m_options.boolValue(protectKey);
    if (protectedNow) {
        m_free = false;
        if (!(m_accepted && m_options.boolValue(Opt::PasswordsSingle)))
            prompt();
    } else {
        m_free = true;
    }
    return m_accepted || m_free;
}

bool PasswordGuard::mayChangeOptions()
{
    // Whoever opened the data with the recovery key may set a new password.
    if (!passwordSet() || DataEncryption::openedWithRecoveryKey())
        return true;
    if (prompt())
        return true;
    refused(QStringLiteral("Password Options have been password protected and you have entered an incorrect password. The password options will be disabled."));
    return false;
}

bool PasswordGuard::passwordSet() const
{
    return !m_options.textValue(Opt::PasswordsPassword).isEmpty();
}

bool PasswordGuard::checks(const QString &typed) const
{
    return PasswordVerifier::check(typed, m_options.textValue(Opt::PasswordsPassword));
}

void PasswordGuard::storePassword(const QString &typed)
{
    // The data key follows the password at once; an emptied box ends the encryption
    // where the switch on the page settles it.
    QString error;
    if (DataCipher::isOn() && !typed.isEmpty() && !DataEncryption::changePassword(typed, &error)) {
        Dialogs::error(error);
        return;
    }
    if (const std::optional<QString> verifier = PasswordVerifier::make(typed))
        m_options.setValue(Opt::PasswordsPassword, *verifier);
}

void PasswordGuard::beforeExit()
{
    if (!passwordSet())
        m_options.setValue(Opt::PasswordsEnabled, false);
}
