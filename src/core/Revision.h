#pragma once

#include <QtGlobal>

// Stamps for the states of documents kept in memory: every call gives a number
// no earlier call gave, from any thread. A document takes a new one at each
// change and keeps it in copies, so an equal stamp means the same contents.
namespace Revision {

quint64 next();

} // namespace Revision
