#pragma once

#include <QString>

#include <optional>

// What the settings file keeps of the password: a salted one-way hash (Argon2id,
// one line of text), never anything the password can be read back from. Values
// written by earlier versions (each byte of the password complemented) are still
// accepted until the password is next set.
namespace PasswordVerifier {

// The verifier of a password; an empty password gives an empty value. std::nullopt
// when none could be made (out of memory).
std::optional<QString> make(const QString &password);
// Whether a typed answer matches the stored value. An empty stored value accepts
// only an empty answer.
bool check(const QString &typed, const QString &stored);
bool isLegacy(const QString &stored);

} // namespace PasswordVerifier
