/*
 * Builds two settings tabs as titled groups of check boxes, which the binder ties to option keys.
 * build() creates the controls and connects the link-launching box to Options::changed, so that
 * its enabled state follows the link-formatting option. applyLoaded() derives that state from the
 * options and can be run again at any time after build(). It finds the box by object name, so the
 * name given to the binder and the one looked up must stay the same.
 */
#include "notes/widgets/NotesSettingsTabs.h"

#include "core/Options.h"
#include "ui/widgets/OptionBinder.h"
#include "notes/NoteOptions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// The layout returned is installed on the new group box and belongs to it, so callers only add to
// it and never delete it.
QVBoxLayout *addGroup(QVBoxLayout *page, const char *title)
{
    auto *group = new QGroupBox(QString::fromLatin1(title));
    page->addWidget(group);
    return new QVBoxLayout(group);
}

} // namespace

QCheckBox *NotesSettingsTabs::build(QWidget *general, QWidget *fileManagement, OptionBinder &binder, Options &options)
{
    auto *generalLayout = new QVBoxLayout(general);
    QVBoxLayout *links = addGroup(generalLayout, "Internet Links");
    // at(1) picks the launch box by its place in the list, so an entry inserted before it would
    // shift the index.
    QCheckBox *launch = binder.addChecks(links,
                                         {{"Automatically Format Internet Links Within Notes", "option_FormatNotes", Opt::NotesFormatURL},
                                          {"Launch Internet Links In Default Browser When Clicked", "option_LaunchURL", Opt::NotesLaunchURL}})
                            .at(1);
    // Only formatted links can be clicked.
    QObject::connect(&options, &Options::changed, launch, [general, &options](const OptionKey &key) {
        if (key == Opt::NotesFormatURL)
            applyLoaded(general, options);
    });
    // The signal reports only later changes, so the starting state is set here, once the box
    // exists to be found.
    applyLoaded(general, options);

    QVBoxLayout *association = addGroup(generalLayout, "File Associations");
    QCheckBox *registerBox = binder.addCheck(association,
                                             {"Register Morvane Note Files With The Desktop", "option_Register", Opt::GeneralFileAssociations});
    generalLayout->addStretch();

    auto *filesLayout = new QVBoxLayout(fileManagement);
    QVBoxLayout *closing = addGroup(filesLayout, "Closing Notes");
    binder.addChecks(closing,
                     {{"Automatically Close Note When Deleting Saved File", "option_DeleteClose", Opt::NotesCloseOnDelete},
                      {"Close Note When Middle Clicking On Its Tab", "option_SwitcherClose", Opt::NotesCloseSwitcher},
                      {"Do Not Prompt To Save Notes When Quitting", "option_AutoSaveNotes", Opt::NotesAutoSave}});
    QVBoxLayout *opening = addGroup(filesLayout, "Opening Notes");
    binder.addCheck(opening, {"Create New Note When Double Clicking Blank Switcher Areas", "option_SwitcherNew", Opt::NotesNewSwitcher});
    filesLayout->addStretch();
    return registerBox;
}

void NotesSettingsTabs::applyLoaded(QWidget *general, const Options &options)
{
    // The search goes through nested children, so the box is found inside its group; before
    // build() there is none and nothing happens.
    if (auto *launch = general->findChild<QCheckBox *>(QStringLiteral("option_LaunchURL")))
        launch->setEnabled(options.boolValue(Opt::NotesFormatURL));
}
