/*
 * Holds one process-wide Desktop pointer, which is null until install() sets it.
 */
#include "shell/Desktop.h"

namespace {
Desktop *g_installed = nullptr;
}

Desktop *Desktop::installed()
{
    return g_installed;
}

void Desktop::install(Desktop *desktop)
{
    g_installed = desktop;
}
