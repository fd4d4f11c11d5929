/*
 * Opens a library with dlopen() on the first load() and remembers the outcome; symbol() then looks
 * functions up in the open handle, so load() must succeed first.
 */
#include "core/SharedLibrary.h"

#include <dlfcn.h>

SharedLibrary::SharedLibrary(const char *soname)
    : m_soname(soname)
{
}

bool SharedLibrary::load(std::initializer_list<const char *> functions, QString *error)
{
    const std::lock_guard lock(m_mutex);
    if (!m_tried) {
        m_tried = true;
        // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the
        // load and not a later call.
        m_handle = ::dlopen(m_soname, RTLD_NOW | RTLD_LOCAL);
        if (!m_handle) {
            m_error = QString::fromLocal8Bit(::dlerror());
        } else {
            for (const char *name : functions) {
                if (!symbol(name)) {
                    m_error = QStringLiteral("%1 has no function %2.").arg(QLatin1String(m_soname), QLatin1String(name));
                    ::dlclose(m_handle);
                    // A null handle with m_tried set marks the lasting failure.
                    m_handle = nullptr;
                    break;
                }
            }
        }
        if (!m_handle)
            m_error = QStringLiteral("The library %1 could not be loaded: %2").arg(QLatin1String(m_soname), m_error);
    }
    if (!m_handle && error)
        *error = m_error;
    return m_handle != nullptr;
}

void *SharedLibrary::symbol(const char *name) const
{
    return m_handle ? ::dlsym(m_handle, name) : nullptr;
}
