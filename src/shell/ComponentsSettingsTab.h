#pragma once

#include <QList>
#include <QObject>
#include <QString>

class Component;
class OptionBinder;
class Options;
class QComboBox;
class QWidget;

// The settings tab "Components": which components are on, and the one shown at start.
class ComponentsSettingsTab final : public QObject
{
    Q_OBJECT
public:
    // `components` in the navigation bar's order.
    ComponentsSettingsTab(QWidget *tab, const QList<Component *> &components, Options &options, OptionBinder &binder, QObject *parent);

    // The "Initial Component" list offers the components switched on, then "Settings".
    void rebuildInitialList();
    // The list is of no use while the last active component is remembered.
    void applyRememberTab();
    QString initialComponent() const;

private:
    const QList<Component *> &m_components;
    Options &m_options;
    QComboBox *m_initial = nullptr;
};
