/*
 * Keeps a component's print entries and the keys that trigger them, and puts components and their
 * reminders in order of place.
 */
#include "ui/widgets/Component.h"

#include <QAction>

#include <algorithm>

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
    // A key without an entry yields a null pointer here. True means that an entry exists:
    // triggering a disabled action runs nothing, yet the key counts as used.
    QAction *entry = m_keyEntries.value(int(key));
    if (!entry)
        return false;
    entry->trigger();
    return true;
}

QList<Component *> Component::byPlace(QList<Component *> components)
{
    // Stable, so components with equal places keep the order they came in. The list is a copy, and
    // the caller's own order is untouched.
    std::stable_sort(components.begin(), components.end(), [](const Component *a, const Component *b) { return a->info().place < b->info().place; });
    return components;
}

QList<std::pair<Component::Reminder, OptionKey>> Component::allReminders(const QList<Component *> &components)
{
    QList<std::pair<Reminder, OptionKey>> all;
    for (const Component *component : components) {
        for (const Reminder &reminder : component->reminders())
            all.append({reminder, component->info().moduleKey});
    }
    // Sorted across components after collecting; reminders with equal places keep their
    // component's order.
    std::stable_sort(all.begin(), all.end(), [](const auto &a, const auto &b) { return a.first.place < b.first.place; });
    return all;
}
