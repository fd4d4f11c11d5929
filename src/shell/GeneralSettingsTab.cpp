/*
 * Fills the given tab widget with the window, grid, spelling and report options, all in the
 * constructor. The binder ties the check boxes to their option keys. The two reset buttons do no
 * work here: their clicks leave as this object's signals, for whoever connects to them. The object
 * keeps no pointers to what it builds; the widgets belong to the tab's own tree.
 */
#include "shell/GeneralSettingsTab.h"

#include "shell/SpellingSettings.h"

#include "core/Options.h"
#include "ui/widgets/OptionBinder.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

GeneralSettingsTab::GeneralSettingsTab(QWidget *tab, Options &options, OptionBinder &binder, Spelling &spelling, QObject *parent)
    : QObject(parent)
{
    auto *layout = new QVBoxLayout(tab);
    // The doubled && shows as one "&"; a single one would be taken as the mark of a shortcut
    // letter.
    auto *box = new QGroupBox(QStringLiteral("Window, Grid && Spell Checking Options"));
    auto *inner = new QVBoxLayout(box);
    binder.addChecks(inner,
                     {{"Allow The Window To Be Resized And Maximized", "option_WindowResize", Opt::GeneralWindowResize},
                      {"Remember The Window Position Between Sessions", "option_RememberPos", Opt::GeneralRememberPos},
                      {"Remember The Window Size Between Sessions", "option_RememberSize", Opt::GeneralRememberSize}});
    auto *reset = new QPushButton(QStringLiteral("Reset Window Size && Location"));
    reset->setObjectName(QStringLiteral("button_ResetWindowSize"));
    connect(reset, &QPushButton::clicked, this, &GeneralSettingsTab::resetWindowClicked);
    // The row has no parent yet: addLayout() below hands it to `inner`, which makes the buttons
    // children of the box.
    auto *row = new QHBoxLayout;
    row->addWidget(reset);
    auto *resetColumns = new QPushButton(QStringLiteral("Reset Data Grid Column Sizes"));
    resetColumns->setObjectName(QStringLiteral("button_ResetColumns"));
    connect(resetColumns, &QPushButton::clicked, this, &GeneralSettingsTab::resetColumnsClicked);
    row->addWidget(resetColumns);
    row->addStretch();
    inner->addLayout(row);
    inner->addWidget(new SpellingSettings(options, binder, spelling));
    layout->addWidget(box);
    auto *printing = new QGroupBox(QStringLiteral("Report Printing"));
    printing->setObjectName(QStringLiteral("group_ReportPrinting"));
    binder.addChecks(new QVBoxLayout(printing), {{"Use Custom Titles", "option_CustomTitles", Opt::PrintingCustomTitles}});
    layout->addWidget(printing);
    layout->addStretch();
}
