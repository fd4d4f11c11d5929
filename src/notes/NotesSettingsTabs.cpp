/*
 * Fills two settings pages with grouped check boxes and binds each box to an option by section and
 * key. The link-launching box also follows another option: applyLoaded() enables it only while
 * link formatting is on, and runs once during build() and again when that option changes. Both
 * pages must arrive without a layout, since build() installs one on each.
 */
#include "notes/NotesSettingsTabs.h"

#include "core/Options.h"
#include "ui/OptionBinder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

QCheckBox *addCheck(QLayout *layout, const char *caption, const char *name)
{
    // Made without a parent: addWidget() gives it to the widget that carries the layout, which
    // then owns it.
    auto *box = new QCheckBox(QString::fromLatin1(caption));
    // applyLoaded() finds a box by this name, so changing one means changing it there too.
    box->setObjectName(QLatin1String(name));
    layout->addWidget(box);
    return box;
}

QVBoxLayout *addGroup(QVBoxLayout *page, const char *title)
{
    auto *group = new QGroupBox(QString::fromLatin1(title));
    page->addWidget(group);
    return new QVBoxLayout(group);
}

} // namespace

QCheckBox *NotesSettingsTabs::build(QWidget *general, QWidget *fileManagement, OptionBinder &binder, Options &options)
{
    const QString notes = QStringLiteral("Notes");
    auto *generalLayout = new QVBoxLayout(general);
    QVBoxLayout *links = addGroup(generalLayout, "Internet Links");
    QCheckBox *format = addCheck(links, "Automatically Format Internet Links Within Notes", "option_FormatNotes");
    QCheckBox *launch = addCheck(links, "Launch Internet Links In Default Browser When Clicked", "option_LaunchURL");
    binder.bindCheck(format, notes, QStringLiteral("Format URL"));
    binder.bindCheck(launch, notes, QStringLiteral("Launch URL"));
    // Only formatted links can be clicked.
    QObject::connect(&options, &Options::changed, launch, [general, &options](const QString &section, const QString &key) {
        // The launch box is the connection's context, so the handler is dropped when that box is
        // destroyed.
        if (section == QLatin1String("Notes") && key == QLatin1String("Format URL"))
            applyLoaded(general, options);
    });
    // The signal covers later changes only; this sets the state for the value held now.
    applyLoaded(general, options);

    QVBoxLayout *association = addGroup(generalLayout, "File Associations");
    QCheckBox *registerBox = addCheck(association, "Register Morvane Note Files With The Desktop", "option_Register");
    // Stored in the General section, unlike the other boxes here, which belong to Notes.
    binder.bindCheck(registerBox, QStringLiteral("General"), QStringLiteral("File Associations"));
    generalLayout->addStretch();

    auto *filesLayout = new QVBoxLayout(fileManagement);
    QVBoxLayout *closing = addGroup(filesLayout, "Closing Notes");
    binder.bindCheck(addCheck(closing, "Automatically Close Note When Deleting Saved File", "option_DeleteClose"), notes, QStringLiteral("Close on Delete"));
    binder.bindCheck(addCheck(closing, "Close Note When Middle Clicking On Its Tab", "option_SwitcherClose"), notes, QStringLiteral("Close Switcher"));
    binder.bindCheck(addCheck(closing, "Do Not Prompt To Save Notes When Quitting", "option_AutoSaveNotes"), notes, QStringLiteral("Auto Save"));
    QVBoxLayout *opening = addGroup(filesLayout, "Opening Notes");
    binder.bindCheck(addCheck(opening, "Create New Note When Double Clicking Blank Switcher Areas", "option_SwitcherNew"), notes, QStringLiteral("New Switcher"));
    filesLayout->addStretch();
    return registerBox;
}

// Does nothing when the page has no such box, so it may be called before build().
void NotesSettingsTabs::applyLoaded(QWidget *general, const Options &options)
{
    if (auto *launch = general->findChild<QCheckBox *>(QStringLiteral("option_LaunchURL")))
        launch->setEnabled(options.boolValue(QStringLiteral("Notes"), QStringLiteral("Format URL")));
}
