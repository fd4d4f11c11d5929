#pragma once

#include <QList>

class Component;
class TmainForm;

// Every component of the main window, in the order of the navigation bar (the
// stored "Last Tab" numbers follow it), and the links between them.
namespace ComponentList {

QList<Component *> create(TmainForm *window);
// Once every component is installed.
void link(const QList<Component *> &components, TmainForm *window);

} // namespace ComponentList
