#pragma once

#include "core/OptionKey.h"

#include <QString>

class Options;

// The password rules of a session: the check at start, the check before a
// protected component is shown, the check of the password options, and what the
// password box stores. Asks through the Dialogs seam.
class PasswordGuard final
{
public:
    explicit PasswordGuard(Options &options);

    // Before any table is read. False after a wrong answer (the user has been told):
    // the program ends without reading or writing anything.
    bool checkAtStart();
    // Before a component is shown; `protectKey` is its box among the protected
    // components ("Settings" for the settings page).
    bool mayShow(const OptionKey &protectKey);
    // When the password options are opened: whether they may be changed now.
    bool mayChangeOptions();

    bool passwordSet() const;
    // Whether `typed` is the stored password; asks nothing.
    bool checks(const QString &typed) const;
    // The password box's text became `typed`: its verifier is stored (none for an
    // empty box). The legacy form, if any, is gone with it.
    void storePassword(const QString &typed);
    // At exit: without a password the protection is switched off.
    void beforeExit();

private:
    bool prompt();

    Options &m_options;
    bool m_accepted = false;
    bool m_free = false;
};
