/*
 * Adds three option groups to settings tabs that already exist and keeps their controls enabled or
 * disabled to match the options. The constructor places the groups, and addReminders() later fills
 * the Reminders grid once the components are known. applyRules() derives the enabled states from
 * the options and the desktop. It runs on relevant option changes, but it must also be called once
 * after the rows are added, as neither building step calls it.
 */
#include "shell/DesktopSettings.h"

#include "core/Options.h"
#include "shell/Desktop.h"
#include "ui/widgets/Component.h"
#include "ui/widgets/OptionBinder.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace {

// Above the closing stretch of a tab's column, or a column of its own.
void addToTab(QWidget *tab, QWidget *group)
{
    // The last item is taken to be the stretch, so the group goes just before it: with two groups
    // and a stretch, count() is 3 and the index is 2. An empty layout would give -1, which is
    // raised to 0.
    if (auto *layout = qobject_cast<QBoxLayout *>(tab->layout()))
        layout->insertWidget(std::max(0, layout->count() - 1), group);
    else
        (new QVBoxLayout(tab))->addWidget(group);
}

} // namespace

DesktopSettings::DesktopSettings(Options &options, OptionBinder &binder, const Desktop &desktop, QWidget *componentsTab, QWidget *generalTab,
                                 QWidget *remindersTab, QTabWidget *tabs, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_desktop(desktop)
    , m_remindersTab(remindersTab)
    , m_tabs(tabs)
    , m_binder(binder)
{
    // Components: "Appearance Options" under "Enabled Components".
    {
        auto *group = new QGroupBox(QStringLiteral("Appearance Options"));
        group->setObjectName(QStringLiteral("group_Appearance"));
        auto *layout = new QVBoxLayout(group);
        layout->addWidget(new QLabel(QStringLiteral("Current Theme:")));
        auto *theme = new QComboBox;
        theme->setObjectName(QStringLiteral("option_Theme"));
        theme->addItems({QStringLiteral("Windows XP"), QStringLiteral("Windows Vista & Windows 7")});
        layout->addWidget(theme);
        binder.bindIndex(theme, Opt::GeneralCurrentTheme);
        binder.addChecks(layout, {{"Use Office 2003 Style Toolbars", "option_Hover", Opt::GeneralHover},
                                  {"Use White Controls", "option_WhiteControls", Opt::GeneralWhiteControls}});
        layout->addStretch();
        // Finds the outer group that ComponentsSettingsTab creates, so that tab has to be built
        // first. If there is no such group, or its layout is not a box layout, the new group goes
        // straight onto the tab.
        auto *outer = componentsTab->findChild<QGroupBox *>();
        auto *row = outer ? qobject_cast<QBoxLayout *>(outer->layout()) : nullptr;
        if (row) {
            // Under "Enabled Components": three groups side by side would be squeezed
            // below their captions in the smallest window.
            auto *column = new QVBoxLayout;
            // The first item of the row is expected to be the "Enabled Components" group. If it is
            // not a widget, it stays where it is and the new column holds only the appearance
            // group.
            if (QWidget *enabled = row->count() > 0 ? row->itemAt(0)->widget() : nullptr) {
                // This takes the group out of the row's layout without deleting it, so it can move
                // into the column, which then takes its old place at index 0.
                row->removeWidget(enabled);
                column->addWidget(enabled);
            }
            column->addWidget(group);
            row->insertLayout(0, column);
        } else
            addToTab(componentsTab, group);
    }

    // General: "System Tray Options".
    {
        auto *group = new QGroupBox(QStringLiteral("System Tray Options"));
        group->setObjectName(QStringLiteral("group_SystemTray"));
        auto *layout = new QVBoxLayout(group);
        binder.addCheck(layout, {"Enable System Tray Icon", "option_SystemTray", Opt::GeneralSystemTray});
        // Only these three boxes depend on the tray. The enabling box above is left out, or
        // switching it off would lock it.
        m_trayDependent = binder.addChecks(layout, {{"Close To The System Tray", "option_SystemTrayClose", Opt::GeneralSystemTrayClose},
                                                    {"Start Minimized", "option_SystemTrayStart", Opt::GeneralSystemTrayStart},
                                                    {"Minimize To The System Tray", "option_SystemTrayMin", Opt::GeneralSystemTrayMin}});
        addToTab(generalTab, group);
    }

    // Reminders.
    {
        auto *group = new QGroupBox(QStringLiteral("Reminder Options"));
        group->setObjectName(QStringLiteral("group_Reminders"));
        m_reminderRows = new QGridLayout(group);
        // Column 2 stays empty and takes the spare width, which keeps the two checkboxes of a row
        // together on the left.
        m_reminderRows->setColumnStretch(2, 1);
        auto *column = new QVBoxLayout(remindersTab);
        column->addWidget(group);
        column->addStretch();
    }

    // Each reminder row depends on two options, its component's and its own, and the tray boxes on
    // a third. An option outside these sections that a row came to depend on would have to be
    // added here, or its change would go unnoticed.
    connect(&m_options, &Options::changed, this, [this](const OptionKey &key) {
        if (key.section == Opt::Section::Modules || key.section == Opt::Section::Reminders || key == Opt::GeneralSystemTray)
            applyRules();
    });
}

void DesktopSettings::addReminders(const QList<Component *> &components)
{
    const QList<std::pair<Component::Reminder, OptionKey>> rows = Component::allReminders(components);
    for (const auto &[reminder, component] : rows) {
        // The next row number is the count of rows so far, so a further call would continue below
        // the existing rows.
        const int row = int(m_reminders.size());
        auto *main = new QCheckBox(reminder.caption);
        main->setObjectName(QStringLiteral("option_Remind") + reminder.name);
        auto *start = new QCheckBox(QStringLiteral("Program Start"));
        start->setObjectName(QStringLiteral("option_Remind") + reminder.name + QStringLiteral("Startup"));
        m_binder.bindCheck(main, reminder.on);
        m_binder.bindCheck(start, reminder.atStart);
        m_reminderRows->addWidget(main, row, 0);
        m_reminderRows->addWidget(start, row, 1);
        // The initialiser follows the field order of Reminder; the two option keys have the same
        // type, so swapping them would still compile.
        m_reminders.append({reminder.on, main, start, component});
    }
}

void DesktopSettings::applyRules()
{
    const bool tray = m_options.boolValue(Opt::GeneralSystemTray);
    // Hiding where no tray can bring the window back would lose it with the program running.
    const bool available = m_desktop.trayAvailable();
    for (QCheckBox *box : std::as_const(m_trayDependent)) {
        box->setEnabled(tray && available);
        box->setToolTip(available ? QString() : QStringLiteral("This desktop has no system tray, so the window is never hidden there."));
    }
    // The whole Reminders tab follows the tray option alone, even where the desktop has no tray.
    m_tabs->setTabEnabled(m_tabs->indexOf(m_remindersTab), tray);
    for (const Reminder &reminder : std::as_const(m_reminders)) {
        const bool on = m_options.boolValue(reminder.component);
        reminder.mainBox->setEnabled(on);
        // "Program Start" needs both the component and the reminder itself: with the component on
        // and the reminder off, the first box can be ticked while this one is greyed.
        reminder.startBox->setEnabled(on && m_options.boolValue(reminder.main));
    }
}
