/*
 * Fills the Components settings tab with a checkbox per component and the choice of the component
 * shown at start. The checkboxes are tied to their options through the binder, while the start
 * list is handled here because its entries depend on which components are switched on. The
 * constructor leaves that list empty, so rebuildInitialList() must run before initialComponent()
 * has anything to return, and again when a component is switched on or off.
 */
#include "shell/ComponentsSettingsTab.h"

#include "core/Options.h"
#include "ui/widgets/Component.h"
#include "ui/widgets/OptionBinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>


// The component list is kept by reference, so the caller's list must outlive this object.
ComponentsSettingsTab::ComponentsSettingsTab(QWidget *tab, const QList<Component *> &components, Options &options, OptionBinder &binder, QObject *parent)
    : QObject(parent)
    , m_components(components)
    , m_options(options)
{
    auto *layout = new QVBoxLayout(tab);
    auto *outer = new QGroupBox(QStringLiteral("Component && Appearance Options"));
    auto *outerLayout = new QHBoxLayout(outer);
    auto *enabled = new QGroupBox(QStringLiteral("Enabled Components"));
    auto *enabledLayout = new QVBoxLayout(enabled);
    // In the components' own order of this list, not the bar's.
    for (const Component *component : Component::byPlace(components)) {
        const Component::Info &info = component->info();
        auto *box = new QCheckBox(info.caption);
        box->setObjectName(QStringLiteral("option_Module") + info.moduleKey.nameText());
        enabledLayout->addWidget(box);
        binder.bindCheck(box, info.moduleKey);
    }
    binder.addChecks(enabledLayout,
                     {{"Calendar", "option_ModuleCalendar", Opt::ModulesCalendar},
                      {"Countdown", "option_ModuleCountdown", Opt::ModulesCountdown},
                      {"Tools", "option_ModuleTools", Opt::ModulesTools}});
    outerLayout->addWidget(enabled);

    auto *startup = new QGroupBox(QStringLiteral("Startup Options"));
    auto *startupLayout = new QVBoxLayout(startup);
    startupLayout->addWidget(new QLabel(QStringLiteral("Initial Component:")));
    m_initial = new QComboBox;
    m_initial->setObjectName(QStringLiteral("option_InitialComponent"));
    startupLayout->addWidget(m_initial);
    binder.addCheck(startupLayout, {"Remember Last Active Component Between Sessions", "option_RememberTab", Opt::GeneralRememberTab});
    startupLayout->addStretch();
    outerLayout->addWidget(startup);
    // The option stores the caption rather than an index, so the choice still holds when other
    // entries come or go. Empty text only means that the list has no current entry and is not
    // stored.
    connect(m_initial, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        if (!text.isEmpty())
            m_options.setValue(Opt::GeneralStartupTabString, text);
    });
    layout->addWidget(outer);
    layout->addStretch();
}

void ComponentsSettingsTab::rebuildInitialList()
{
    const QString previous = m_options.textValue(Opt::GeneralStartupTabString);
    QStringList items;
    for (const Component *component : m_components) {
        if (m_options.boolValue(component->info().moduleKey))
            items.append(component->info().caption);
    }
    items.append(QStringLiteral("Settings"));
    {
        // Without the blocker, refilling the combo box would select its first entry and store that
        // as if the user had picked it.
        const QSignalBlocker block(m_initial);
        m_initial->clear();
        m_initial->addItems(items);
        // If the earlier choice is gone, indexOf() gives -1 and the first entry is taken.
        // "Settings" is added unconditionally, so there is an entry to select.
        m_initial->setCurrentIndex(qMax(0, int(items.indexOf(previous))));
    }
    // Stored by hand because the signals were blocked; the option now matches the list even when
    // the earlier choice was dropped.
    m_options.setValue(Opt::GeneralStartupTabString, m_initial->currentText());
    applyRememberTab();
}

void ComponentsSettingsTab::applyRememberTab()
{
    m_initial->setEnabled(!m_options.boolValue(Opt::GeneralRememberTab));
}

QString ComponentsSettingsTab::initialComponent() const
{
    return m_initial->currentText();
}
