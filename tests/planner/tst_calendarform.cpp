/*
 * Drives the event form on a small in-memory event table and checks both what the widgets show and
 * what ends up in the cells. Before each test, init() pins the environment and clock and rebuilds
 * options, categories and two events, so a test may change them freely. A test then opens the form
 * on a row, reaches its widgets by object name, acts through the form's methods or key presses,
 * and reads the row back. Questions and file choosers are answered from queues in ScriptedDialogs,
 * in the order they come up, so a test has to queue an answer before the step that asks.
 */
#include "planner/PlannerOptions.h"
#include "planner/EventTable.h"
#include "planner/widgets/TcalendarForm.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/DateText.h"
#include "core/Options.h"
#include "support/ScriptedDialogs.h"
#include "richtext/widgets/RichEditor.h"
#include "support/TestMain.h"
#include "ui/widgets/CheckDateEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The fixed clock's day. The form falls back on it when a row's date can't be read and shows it
// for a newly appended event, so tests can expect an exact date.
const QDate kToday(2024, 5, 15);
const QString kBlankQuestion = QStringLiteral(
    "The calendar event subject is currently blank. This will cause the event to be deleted. Are you sure you wish to delete the event?");

} // namespace

class TestCalendarForm final : public QObject
{
    Q_OBJECT

private:
    // Not renewed by init(), so template files written by one test are still there for the next.
    QTemporaryDir m_dir;
    GridTable m_events;
    GridTable m_types;
    // Held by pointer so that init() can put a fresh set in place; a closing form writes its width
    // into it.
    std::unique_ptr<Options> m_options;

    // Two events; row 2 is a weekly birthday with an end date and a comment.
    void fillEvents()
    {
        m_events = EventTable::newTable();
        // Row 0 is the header, so three rows give two events, at rows 1 and 2.
        m_events.setRowCount(3);
        // Cells in column order: date, title, details, type, repeats, interval, end date. An empty
        // Repeats cell means no repeat, and dates are day first, so 01/05/2024 is 1 May.
        const QStringList first = {"01/05/2024", "Dentist", "", "Calendar Entry", "", "1", ""};
        const QStringList second = {"10/05/2024", "Ann", "", "Birthday", "Weekly", "4", "31/05/2024"};
        for (int col = 0; col < 7; ++col) {
            m_events.setCell(col, 1, first[col]);
            m_events.setCell(col, 2, second[col]);
        }
    }

    // The caller owns the form, which therefore must not delete itself on closing: tests read
    // isVisible() and width() afterwards. It is shown here because the checks that saving or
    // cancelling hides it would otherwise pass without any closing.
    std::unique_ptr<TcalendarForm> open(int row)
    {
        auto form = std::make_unique<TcalendarForm>(m_events, row, m_types, *m_options, m_dir.path() + QStringLiteral("/templates/"));
        form->show();
        return form;
    }

    // Finds a child by type and object name, so renaming a widget in the form breaks these tests.
    // The assertion stops at the name that was not found rather than at a later null pointer.
    template<typename T>
    static T *field(const TcalendarForm &form, const char *name)
    {
        T *widget = form.findChild<T *>(QLatin1String(name));
        Q_ASSERT(widget);
        return widget;
    }

    // Blanks the details cell, because the comment is stored as RTF and its exact markup should
    // not decide a row comparison. Tests that care about the comment read that cell themselves.
    QStringList row(int r) const
    {
        QStringList cells;
        for (int col = 0; col < 7; ++col)
            cells << (col == EventTable::ColDetails ? QString() : m_events.cell(col, r));
        return cells;
    }

private slots:
    // Qt Test calls this before each data row as well as each plain test, so no row sees what an
    // earlier one saved.
    void init()
    {
        pinTestEnvironment("en_GB");
        Clock::setFixed(QDateTime(kToday, QTime(9, 0)));
        m_options = std::make_unique<Options>();
        m_types = EventTable::defaultTypes();
        fillEvents();
    }

    void cleanup() { Clock::reset(); }

    void shouldShowTheRowWhenOpened()
    {
        const auto form = open(2);
        QCOMPARE(form->windowTitle(), QStringLiteral("Planner Event"));
        QCOMPARE(field<QDateEdit>(*form, "edit_EntryDate")->date(), QDate(2024, 5, 10));
        QCOMPARE(field<QDateEdit>(*form, "edit_EntryDate")->text(), QStringLiteral(" 10/05/2024"));
        QCOMPARE(field<QLineEdit>(*form, "edit_EntrySubject")->text(), QStringLiteral("Ann"));
        QCOMPARE(field<QComboBox>(*form, "edit_Type")->currentText(), QStringLiteral("Birthday"));
        // Two of the four are the default categories, Birthday and Shift; the others are offered
        // besides the category table, "Calendar Entry" being one of them.
        QCOMPARE(field<QComboBox>(*form, "edit_Type")->count(), 4);
        QCOMPARE(field<QComboBox>(*form, "edit_RepeatType")->currentText(), QStringLiteral("Weekly"));
        QCOMPARE(field<QSpinBox>(*form, "edit_RepeatInterval")->value(), 4);
        auto *end = field<CheckDateEdit>(*form, "edit_RepeatEndDate");
        QVERIFY(end->isChecked());
        QCOMPARE(end->date(), QDate(2024, 5, 31));
        // An end date can be no earlier than the day after the event: 10 May gives a minimum of 11
        // May.
        QCOMPARE(end->dateEdit()->minimumDate(), QDate(2024, 5, 11));
        QVERIFY(!form->repeatOptionsCollapsed());
        // A weekly rule has no interval of its own.
        QVERIFY(!field<QSpinBox>(*form, "edit_RepeatInterval")->isEnabled());
        QVERIFY(end->isEnabled());

        // The minimum has to follow the start date while the form is open, not just be set on
        // opening.
        field<QDateEdit>(*form, "edit_EntryDate")->setDate(QDate(2024, 6, 1));
        QCOMPARE(end->dateEdit()->minimumDate(), QDate(2024, 6, 2));
    }

    void shouldOpenADamagedRowWithSafeValues()
    {
        // Each damaged cell has its own fallback: today, "Calendar Entry", "None", an interval of
        // 1 and no end date. The title is left alone and has to survive.
        m_events.setCell(EventTable::ColDate, 2, QStringLiteral("someday"));
        m_events.setCell(EventTable::ColType, 2, QStringLiteral("Deleted category"));
        m_events.setCell(EventTable::ColRepeats, 2, QStringLiteral("Hourly"));
        m_events.setCell(EventTable::ColInterval, 2, QString());
        m_events.setCell(EventTable::ColEndDate, 2, QStringLiteral("never"));
        const auto form = open(2);
        QCOMPARE(field<QDateEdit>(*form, "edit_EntryDate")->date(), kToday);
        QCOMPARE(field<QComboBox>(*form, "edit_Type")->currentText(), QStringLiteral("Calendar Entry"));
        QCOMPARE(field<QComboBox>(*form, "edit_RepeatType")->currentText(), QStringLiteral("None"));
        QCOMPARE(field<QSpinBox>(*form, "edit_RepeatInterval")->value(), 1);
        QVERIFY(!field<CheckDateEdit>(*form, "edit_RepeatEndDate")->isChecked());
        QVERIFY(form->repeatOptionsCollapsed());

        // Saving with nothing touched writes the fallbacks over the damaged cells; "None" goes
        // back as an empty Repeats cell.
        form->saveEvent();
        QVERIFY(!form->isVisible());
        QCOMPARE(row(2), (QStringList{"15/05/2024", "Ann", "", "Calendar Entry", "", "1", ""}));
    }

    void shouldFollowTheRepeatFieldRule_data()
    {
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<bool>("interval");
        QTest::addColumn<bool>("endDate");
        QTest::newRow("None") << "None" << false << false;
        QTest::newRow("Days") << "Days" << true << true;
        QTest::newRow("Monthly") << "Monthly" << false << true;
    }

    void shouldFollowTheRepeatFieldRule()
    {
        QFETCH(QString, repeat);
        QFETCH(bool, interval);
        QFETCH(bool, endDate);
        const auto form = open(2);
        auto *repeatType = field<QComboBox>(*form, "edit_RepeatType");
        repeatType->setCurrentText(repeat);
        QCOMPARE(field<QSpinBox>(*form, "edit_RepeatInterval")->isEnabled(), interval);
        QCOMPARE(field<CheckDateEdit>(*form, "edit_RepeatEndDate")->isEnabled(), endDate);

        // Row 2 opens as a weekly event, so its repeat options start expanded, and choosing "None"
        // does not fold them. The first toggle must therefore collapse them in all three cases.
        form->toggleRepeatOptions();
        QVERIFY(form->repeatOptionsCollapsed());
        QVERIFY(!repeatType->isEnabled());
        QVERIFY(!field<QSpinBox>(*form, "edit_RepeatInterval")->isEnabled());
        QVERIFY(!field<CheckDateEdit>(*form, "edit_RepeatEndDate")->isEnabled());
        // Expanding has to apply the rule for the chosen repeat again, not enable everything: with
        // "Monthly" the interval box stays disabled.
        form->toggleRepeatOptions();
        QVERIFY(repeatType->isEnabled());
        QCOMPARE(field<QSpinBox>(*form, "edit_RepeatInterval")->isEnabled(), interval);
    }

    void shouldWriteTheEventBackOnSave()
    {
        const auto form = open(2);
        field<QLineEdit>(*form, "edit_EntrySubject")->setText(QStringLiteral("Ann's party"));
        field<QComboBox>(*form, "edit_Type")->setCurrentText(QStringLiteral("Shift"));
        field<QComboBox>(*form, "edit_RepeatType")->setCurrentText(QStringLiteral("None"));
        field<CheckDateEdit>(*form, "edit_RepeatEndDate")->setChecked(false);
        auto *comment = field<RichEditor>(*form, "commentEdit");
        comment->setPlainText(QStringLiteral("Bring cake"));
        form->saveEvent();
        QVERIFY(!form->isVisible());
        // "None" leaves Repeats empty but still writes the interval the box showed.
        QCOMPARE(row(2), (QStringList{"10/05/2024", "Ann's party", "", "Shift", "", "4", ""}));
        // row() leaves the details out, so the stored RTF is checked here, and its text by opening
        // the row again.
        QVERIFY(m_events.cell(EventTable::ColDetails, 2).startsWith(QLatin1String("{\\rtf")));

        const auto again = open(2);
        QCOMPARE(field<RichEditor>(*again, "commentEdit")->toPlainText(), QStringLiteral("Bring cake"));
        field<RichEditor>(*again, "commentEdit")->clear();
        again->close(); // the close box writes the event too
        // A cleared comment is stored as an empty cell, not as an RTF document without text.
        QVERIFY(m_events.cell(EventTable::ColDetails, 2).isEmpty());
        QCOMPARE(m_options->intValue(Opt::CommentsCalendarWidth), again->width());
    }

    void shouldDiscardChangesOnCancel()
    {
        const QStringList before = row(2);
        const auto form = open(2);
        field<QLineEdit>(*form, "edit_EntrySubject")->setText(QStringLiteral("Changed"));
        // The key goes to the line edit rather than the form, so this also shows that the field
        // lets Escape through to cancel the edit.
        QTest::keyClick(field<QLineEdit>(*form, "edit_EntrySubject"), Qt::Key_Escape);
        QVERIFY(!form->isVisible());
        QCOMPARE(row(2), before);
    }

    void shouldSaveOnEnterInTheInformationBar()
    {
        const auto form = open(1);
        auto *subject = field<QLineEdit>(*form, "edit_EntrySubject");
        subject->setText(QStringLiteral("Dentist at 4"));
        QTest::keyClick(subject, Qt::Key_Return);
        QVERIFY(!form->isVisible());
        QCOMPARE(m_events.cell(EventTable::ColTitle, 1), QStringLiteral("Dentist at 4"));
    }

    void shouldAskBeforeRemovingABlankEvent_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("save") << false;
        QTest::newRow("cancel") << true;
    }

    void shouldAskBeforeRemovingABlankEvent()
    {
        QFETCH(bool, cancel);
        // The new row has a blank subject, so both ways out lead to the question. The table now
        // has four rows: the header, the two events and this one.
        const int added = EventTable::appendEvent(m_events);
        ScriptedDialogs dialogs;
        // One answer for each press: No keeps the form open and the row in place, Yes closes the
        // form and removes the row.
        dialogs.messageAnswers << Dialogs::ResultNo << Dialogs::ResultYes;
        const auto form = open(added);
        QCOMPARE(field<QDateEdit>(*form, "edit_EntryDate")->date(), kToday);
        const auto press = [&] { cancel ? form->cancelEvent() : form->saveEvent(); };

        press();
        QVERIFY(form->isVisible());
        QCOMPARE(m_events.rowCount(), 4);
        press();
        QVERIFY(!form->isVisible());
        QCOMPARE(m_events.rowCount(), 3);
        // Exactly one question per press. Closing the form also writes the event, and that must
        // not ask a second time after Yes.
        QCOMPARE(dialogs.messages.size(), 2);
        QCOMPARE(dialogs.messages[0].title, QStringLiteral("Delete Event"));
        QCOMPARE(dialogs.messages[0].content, kBlankQuestion);
        QCOMPARE(dialogs.messages[0].icon, Dialogs::Question);
    }

    void shouldDeleteTheEventOnlyWhenConfirmed()
    {
        ScriptedDialogs dialogs;
        dialogs.messageAnswers << Dialogs::ResultNo << Dialogs::ResultYes;
        const auto form = open(1);
        form->deleteEvent();
        QVERIFY(form->isVisible());
        form->deleteEvent();
        QVERIFY(!form->isVisible());
        QCOMPARE(dialogs.messages.last().content, QStringLiteral("Are you sure you wish to delete the selected event?"));
        QCOMPARE(m_events.rowCount(), 2);
        // "Ann" has moved up from row 2, so a row number taken before a deletion may point to
        // another event after it.
        QCOMPARE(m_events.cell(EventTable::ColTitle, 1), QStringLiteral("Ann"));

        // The only event left is cleared rather than removed.
        dialogs.messageAnswers << Dialogs::ResultYes;
        const auto last = open(1);
        last->deleteEvent();
        // The header and one blank row remain.
        QCOMPARE(m_events.rowCount(), 2);
        QVERIFY(m_events.cell(EventTable::ColTitle, 1).isEmpty());
    }

    void shouldSaveAndLoadCommentTemplates()
    {
        ScriptedDialogs dialogs;
        const QString path = m_dir.path() + QStringLiteral("/templates/visit");
        const auto form = open(2);
        auto *comment = field<RichEditor>(*form, "commentEdit");
        comment->setPlainText(QStringLiteral("Agenda"));
        // The chosen name has no suffix; the form has to add ".mrt". The test does not create the
        // templates folder itself.
        dialogs.fileAnswers << path;
        form->createTemplate();
        QVERIFY(QFile::exists(path + QStringLiteral(".mrt")));

        comment->setPlainText(QStringLiteral("Something else"));
        dialogs.fileAnswers << path + QStringLiteral(".mrt") << path + QStringLiteral(".mrt");
        // Loading asks before it replaces the text. The first load takes a file and No, so the
        // text stays; the second takes the same file and Yes.
        dialogs.messageAnswers << Dialogs::ResultNo << Dialogs::ResultYes;
        form->loadTemplate();
        QCOMPARE(comment->toPlainText(), QStringLiteral("Something else"));
        form->loadTemplate();
        QCOMPARE(comment->toPlainText(), QStringLiteral("Agenda"));
        QCOMPARE(dialogs.fileTitles, (QStringList{"Create Template", "Load Template", "Load Template"}));
        QCOMPARE(dialogs.messages.last().title, QStringLiteral("Load Template"));
    }
};

// The form needs a QApplication, which QTEST_MAIN creates for a widgets test. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestCalendarForm)
#include "tst_calendarform.moc"
