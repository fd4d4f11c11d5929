#pragma once

#include <QByteArray>

#include <cstddef>
#include <memory>

// A 32-byte key kept out of swap where the system allows it and wiped when it
// goes. Never copied: a copy would be one more place to wipe.
class SecretKey final
{
public:
    static constexpr std::size_t Size = 32;

    // Zeroed; false from isNull() only if memory could be had.
    SecretKey();
    static SecretKey random();
    SecretKey(SecretKey &&) noexcept = default;
    SecretKey &operator=(SecretKey &&) noexcept = default;

    bool isNull() const { return !m_bytes; }
    void reset() { m_bytes.reset(); }
    unsigned char *data() { return m_bytes.get(); }
    const unsigned char *data() const { return m_bytes.get(); }

private:
    struct Free {
        void operator()(unsigned char *bytes) const;
    };
    std::unique_ptr<unsigned char, Free> m_bytes;
};

// Wipes a buffer that held a password or key material.
void wipe(QByteArray &bytes);
