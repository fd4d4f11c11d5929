/*
 * Ties the diary to the program's shell: its settings, reminder, print entries, keys and the day
 * it opens at. install() registers the options, startup() picks the day, and buildPage() creates
 * the page later and shows that day. Until then m_day holds the day; afterwards the page's book
 * does, and finishEditing() copies it back before writing it to the options.
 */
#include "diary/widgets/DiaryComponent.h"

#include "diary/DiaryBook.h"
#include "diary/widgets/DiaryPage.h"
#include "diary/DiaryTable.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/Options.h"
#include "reports/ReportCommands.h"
#include "reports/RichTextReport.h"
#include "reports/widgets/ReportPreview.h"
#include "richtext/widgets/RichEditor.h"
#include "ui/widgets/OptionBinder.h"
#include "diary/DiaryOptions.h"

#include <QCheckBox>
#include <QVBoxLayout>

// Built once and returned by reference, so callers may keep the reference.
const Component::Info &DiaryComponent::info() const
{
    static const Info info{Opt::ModulesDiary,
                           QStringLiteral("Diary"),
                           QStringLiteral("button_Diary"),
                           QStringLiteral("page_Diary"),
                           QStringLiteral("SettingsDiary"),
                           QKeySequence(Qt::ALT | Qt::Key_D),
                           {{QStringLiteral("General"), QStringLiteral("TabSheet_DiaryGeneral")}},
                           3,
                           Opt::PasswordsDiary,
                           0};
    return info;
}

// Needs the host set by install(). The check fetches the table each time it runs and holds the
// database by reference, so the database must outlive the reminder.
QList<Component::Reminder> DiaryComponent::reminders() const
{
    Database &db = m_host->database();
    return {{QStringLiteral("Todays Entry Unwritten"), QStringLiteral("DiaryToday"), Opt::RemindersDiaryToday, Opt::RemindersDiaryTodayStartup, 3,
             [&db](const QDate &today) { return DiaryTable::remindUnwritten(DiaryTable::table(db), today); }}};
}

void DiaryComponent::install(ComponentHost &host, QWidget *page)
{
    m_host = &host;
    // The keys are registered before their defaults are set below.
    host.options().add(Opt::diaryKeys);
    // Until a day is remembered, it is today.
    const QDate today = Clock::today();
    host.options().setDefault(Opt::DiaryDay, today.day());
    host.options().setDefault(Opt::DiaryMonth, today.month());
    host.options().setDefault(Opt::DiaryYear, today.year());
    m_frame = page;
    // The host may return no tab, and then the check box is left out.
    if (QWidget *tab = host.settingsTab(info().caption, QStringLiteral("General"))) {
        auto *layout = new QVBoxLayout(tab);
        host.binder().addChecks(layout, {{"Remember Current Day Between Sessions", "option_RememberDay", Opt::DiaryRememberDay}});
        layout->addStretch();
    }
    addPrintEntries();
}

void DiaryComponent::addPrintEntries()
{
    const QString folder = m_host->database().folders().dataDir();
    Options &options = m_host->options();
    // The print entries exist from install() on, when m_page is still null, so the page is ensured
    // before its book and editor are used. Preview and PDF share this report; export takes the
    // editor's document directly.
    const auto report = [this] {
        ensurePage();
        return RichTextReport::diary(m_page->book()->caption(), *m_page->editor()->document());
    };
    setKeyEntry(Key::Print, addPrintEntry(QStringLiteral("&Print Diary Entry..."), "item_PrintDiaryEntry", [this, report, &options] {
        ReportPreview::open(report(), options, m_host->dialogParent());
    }));
    // The folder is copied into the entry when it is set up, while the options are held by
    // reference and read as they are at the time of use.
    setKeyEntry(Key::Export, addPrintEntry(QStringLiteral("&Export Diary Entry..."), "item_ExportDiaryEntry", [this, folder] {
        ensurePage();
        ReportCommands::exportDocument(QStringLiteral("Export Diary Entry"), *m_page->editor()->document(), folder);
    }));
    addPrintEntry(QStringLiteral("&Create PDF of Diary Entry..."), "item_PdfDiaryEntry", [report, &options, folder] {
        ReportCommands::createPdf(*report(), QStringLiteral("Create PDF of Diary Entry"), options, folder);
    });
}

void DiaryComponent::startup()
{
    const Options &options = m_host->options();
    QDate day = Clock::today();
    if (options.boolValue(Opt::DiaryRememberDay)) {
        // The three numbers may not form a date, such as 30 February or values never set together.
        // QDate is then invalid and today stands in.
        const QDate stored(options.intValue(Opt::DiaryYear), options.intValue(Opt::DiaryMonth),
                           options.intValue(Opt::DiaryDay));
        day = stored.isValid() ? stored : day;
    }
    m_day = day;
}

// Runs with m_day already chosen by startup() or showDay(); an invalid day falls back to today.
void DiaryComponent::buildPage()
{
    m_page = new DiaryPage(DiaryTable::table(m_host->database()));
    (new QVBoxLayout(m_frame))->addWidget(m_page);
    m_page->book()->setDay(m_day.isValid() ? m_day : Clock::today());
    m_page->book()->showPage();
    // setDay() emits nothing when the day equals the book's initial one, today, so the heading is
    // filled in here in any case.
    m_page->showDate();
}

void DiaryComponent::pageShown()
{
    m_page->showDate();
}

// Without a page nothing can have been typed. The page stays open, so storeTyping() is used and an
// already stored text does not get a new "Modified" stamp.
void DiaryComponent::storeEdits()
{
    if (m_page)
        m_page->book()->storeTyping();
}

// The day is written even if the page was never built, taken from m_day, and whether or not
// remembering is switched on; startup() decides whether to use it.
void DiaryComponent::finishEditing()
{
    if (m_page) {
        m_page->book()->pageExit();
        m_day = m_page->book()->day();
    }
    const QDate day = m_day.isValid() ? m_day : Clock::today();
    Options &options = m_host->options();
    options.setValue(Opt::DiaryDay, day.day());
    options.setValue(Opt::DiaryMonth, day.month());
    options.setValue(Opt::DiaryYear, day.year());
}

// Goes through the page to the book, the same way as the toolbar and the context menu, so a key
// also stores the old page before leaving it. False leaves other keys to the caller.
bool DiaryComponent::handleKey(Key key)
{
    switch (key) {
    case Key::PreviousPeriod:
        m_page->previousDay();
        return true;
    case Key::NextPeriod:
        m_page->nextDay();
        return true;
    case Key::CurrentPeriod:
        m_page->currentDay();
        return true;
    default:
        return false;
    }
}

void DiaryComponent::showDay(const QDate &day)
{
    if (!m_page) {
        // Built at that day as it is shown.
        m_day = day;
        m_host->showComponent(info().moduleKey);
        return;
    }
    // The order matters: pageExit() files the text under the old day, setDay() then switches the
    // day without loading, and showPage() replaces the text last. With the first two swapped, the
    // old text would be stored under the new day.
    m_page->book()->pageExit();
    m_page->book()->setDay(day);
    m_host->showComponent(info().moduleKey);
    m_page->book()->showPage();
}
