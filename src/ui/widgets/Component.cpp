#include "ui/widgets/Component.h"

#include <QAction>

QAction *Component::addPrintEntry(const QString &caption, const char *objectName, std::function<void()> run)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(QLatin1String(objectName));
    connect(action, &QAction::triggered, this, std::move(run));
    m_printEntries.append(action);
    return action;
}

bool Component::runKeyEntry(Key key)
{
    QAction *entry = m_keyEntries.value(int(key));
    if (!entry)
        return false;
    entry->trigger();
    return true;
}
