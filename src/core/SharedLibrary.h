#pragma once

#include <QString>

#include <initializer_list>
#include <mutex>

// A C library opened when a feature first needs it, so that starting the program
// does not pay for loading it and everything it pulls in. Safe from any thread.
// An opened library stays until the process ends: its own exit handlers may run late.
class SharedLibrary final
{
public:
    explicit SharedLibrary(const char *soname);
    SharedLibrary(const SharedLibrary &) = delete;
    SharedLibrary &operator=(const SharedLibrary &) = delete;

    // Opens the library once; every function named must be found. A failure is
    // kept and given again on every later call.
    bool load(std::initializer_list<const char *> functions, QString *error);

    template <typename Function>
    Function function(const char *name) const
    {
        return reinterpret_cast<Function>(symbol(name));
    }

private:
    void *symbol(const char *name) const;

    const char *m_soname;
    std::mutex m_mutex;
    void *m_handle = nullptr;
    bool m_tried = false;
    QString m_error;
};
