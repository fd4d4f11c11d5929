/*
 * Follows a date from its pattern to the text of a note: InsertDateFormat alone, then the
 * TinsertForm list that shows the formatted dates, then the signal that hands the chosen date to a
 * RichEditor. The form takes its starting choices from an Options object and writes them back when
 * it closes, so most form tests prepare that object first. The symbol dialog is tested here too,
 * because it reaches the editor by a signal in the same way. Clock and locale are pinned before
 * each test, and the literal dates expected below depend on both.
 */
#include "richtext/RichTextOptions.h"
#include "core/Clock.h"
#include "core/Options.h"
#include "richtext/InsertDateFormat.h"
#include "richtext/widgets/RichEditor.h"
#include "richtext/widgets/SymbolDialog.h"
#include "richtext/SymbolTableModel.h"
#include "richtext/widgets/TinsertForm.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {
// 5 March 2012 was a Monday.
const QDateTime kAfternoon(QDate(2012, 3, 5), QTime(14, 7, 9));
}

class TestInsertDate final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        pinTestEnvironment("en_GB");
        Clock::setFixed(kAfternoon);
    }
    // Qt Test calls this after each test function and each data row, passed or failed, so the
    // pinned time cannot leak into the next one.
    void cleanup() { Clock::reset(); }

    void shouldWriteEachPattern_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("expected");
        // In these patterns m is the month and n the minute. A single letter is written without a
        // leading zero and a double one with it, so d/mm gives 5/03.
        QTest::newRow("d/mm/yyyy") << "en_GB" << "d/mm/yyyy" << kAfternoon << "5/03/2012";
        // The slash stands for the locale's own separator and becomes a dot in German. The dash in
        // the ISO row below is plain text and survives the same locale.
        QTest::newRow("dot separator") << "de_DE" << "d/mm/yyyy" << kAfternoon << "5.03.2012";
        QTest::newRow("d/m/yy") << "en_GB" << "d/m/yy" << kAfternoon << "5/3/12";
        QTest::newRow("dd/mmm/yy") << "en_GB" << "dd/mmm/yy" << kAfternoon << "05/Mar/12";
        QTest::newRow("dd/mmmm/yyyy") << "en_GB" << "dd/mmmm/yyyy" << kAfternoon << "05/March/2012";
        QTest::newRow("ISO keeps its dashes") << "de_DE" << "yyyy-mm-dd" << kAfternoon << "2012-03-05";
        QTest::newRow("yy/mm/dd") << "en_GB" << "yy/mm/dd" << kAfternoon << "12/03/05";
        QTest::newRow("entry 20") << "en_GB" << "dddd, d mmmm yyyy" << kAfternoon << "Monday, 5 March 2012";
        QTest::newRow("names follow the locale") << "de_DE" << "dddd, d mmmm yyyy" << kAfternoon << "Montag, 5 März 2012";
        // The am/pm at the end changes the meaning of hh: hour 14 is written 02 here, but 14 in
        // the next row, where the suffix is missing.
        QTest::newRow("afternoon 12-hour") << "en_GB" << "hh:nn:ss am/pm" << kAfternoon << "02:07:09 pm";
        QTest::newRow("24-hour") << "en_GB" << "hh:nn:ss" << kAfternoon << "14:07:09";
        // Hours 0 and 12 are both written as 12 and differ only in the suffix; the bare remainder
        // of a division by 12 would give 00 for both.
        QTest::newRow("midnight 12-hour") << "en_GB" << "hh:nn am/pm" << QDateTime(QDate(2012, 3, 5), QTime(0, 4)) << "12:04 am";
        QTest::newRow("noon 12-hour") << "en_GB" << "hh:nn am/pm" << QDateTime(QDate(2012, 3, 5), QTime(12, 0)) << "12:00 pm";
        QTest::newRow("year 2000 two digits") << "en_GB" << "d/m/yy" << QDateTime(QDate(2000, 1, 9), QTime(8, 0)) << "9/1/00";
        // A lone c leaves the whole layout to the locale: day first, full year and 24 hours for
        // en_GB, but month first, a two-digit year and PM for en_US.
        QTest::newRow("c, en_GB") << "en_GB" << "c" << kAfternoon << "05/03/2012 14:07:09";
        QTest::newRow("c, en_US") << "en_US" << "c" << kAfternoon << "3/5/12 2:07:09 PM";
    }
    void shouldWriteEachPattern()
    {
        QFETCH(QString, locale);
        QFETCH(QString, pattern);
        QFETCH(QDateTime, when);
        QFETCH(QString, expected);
        QCOMPARE(InsertDateFormat::format(pattern, when, QLocale(locale)), expected);
    }

    // Six of the 26 rows are empty separators, which leaves 20 formats. A stored choice is a row
    // of this list with the separators counted, so adding or moving a row changes what saved
    // numbers mean.
    void shouldListTheFormatsWithSeparatorsBetweenGroups()
    {
        Options options;
        TinsertForm form(options);
        QCOMPARE(form.windowTitle(), QStringLiteral("Insert Date"));
        QListWidget *list = form.findChild<QListWidget *>(QStringLiteral("Field_InsertFormat"));
        QVERIFY(list);
        QCOMPARE(list->count(), 26);
        for (int row = 0; row < list->count(); ++row) {
            // Comparing the two booleans checks both directions: a separator must be empty and a
            // format row must not be.
            const bool separator = QList<int>{1, 6, 11, 14, 18, 21}.contains(row);
            QVERIFY2(list->item(row)->text().isEmpty() == separator, qPrintable(QString::number(row)));
        }
        QCOMPARE(list->item(2)->text(), QStringLiteral("5/03/2012"));
        QCOMPARE(list->item(19)->text(), QStringLiteral("Monday, 5 March 2012"));
        QCOMPARE(list->item(25)->text(), QStringLiteral("14:07"));
    }

    void shouldStartFromTheStoredChoicesAndStoreThemOnClose()
    {
        Options options;
        options.setValue(Opt::NotesBefore, false);
        options.setValue(Opt::NotesAfter, true);
        options.setValue(Opt::NotesSelectedDateFormat, 19);
        {
            TinsertForm form(options);
            QVERIFY(!form.findChild<QCheckBox *>(QStringLiteral("Field_LineBefore"))->isChecked());
            QVERIFY(form.findChild<QCheckBox *>(QStringLiteral("Field_LineAfter"))->isChecked());
            QCOMPARE(form.formatList()->currentRow(), 19);

            // Each choice is moved away from its stored value, so the comparisons after the block
            // would fail if closing stored nothing.
            form.lineBeforeBox()->setChecked(true);
            form.lineAfterBox()->setChecked(false);
            form.formatList()->setCurrentRow(7);
            QSignalSpy finished(&form, &QDialog::finished);
            form.reject(); // Close, Escape and the close box all end here
            QCOMPARE(finished.count(), 1);
        }
        QCOMPARE(options.boolValue(Opt::NotesBefore), true);
        QCOMPARE(options.boolValue(Opt::NotesAfter), false);
        QCOMPARE(options.intValue(Opt::NotesSelectedDateFormat), 7);
    }

    void shouldSelectNothingForAStoredIndexOutOfRange()
    {
        Options options;
        // The last row is 25, so 26 is the first index out of range. The list then has no current
        // row, and insertSelected has to cope with -1.
        options.setValue(Opt::NotesSelectedDateFormat, 26);
        TinsertForm form(options);
        QCOMPARE(form.formatList()->currentRow(), -1);
        QSignalSpy inserted(&form, &TinsertForm::insertRequested);
        form.insertSelected();
        QCOMPARE(inserted.count(), 0);
    }

    void shouldInsertNothingAndStayOpenOnASeparator()
    {
        Options options;
        TinsertForm form(options);
        form.show();
        form.formatList()->setCurrentRow(1);
        QSignalSpy inserted(&form, &TinsertForm::insertRequested);
        form.findChild<QPushButton *>(QStringLiteral("button_Insert"))->click();
        QCOMPARE(inserted.count(), 0);
        QVERIFY(form.isVisible());
    }

    void shouldPutTheDateOnALineOfItsOwnAndClose()
    {
        Options options;
        options.setValue(Opt::NotesSelectedDateFormat, 15);
        RichEditor editor;
        editor.setPlainText(QStringLiteral("before after"));
        QTextCursor c = editor.textCursor();
        // Position 7 is just behind the space of "before ", which is why the first line of the
        // result ends in a space.
        c.setPosition(7);
        editor.setTextCursor(c);

        TinsertForm form(options);
        // The form is built from the options alone and is given no editor; this connection is how
        // the date gets into the text.
        connect(&form, &TinsertForm::insertRequested, &editor, &RichEditor::insertDateText);
        form.show();
        form.lineBeforeBox()->setChecked(true);
        form.lineAfterBox()->setChecked(true);
        form.insertSelected();
        QCOMPARE(editor.toPlainText(), QStringLiteral("before \n2012-03-05\nafter"));
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(options.intValue(Opt::NotesSelectedDateFormat), 15);
    }

    void shouldOfferOnlyCharactersTheFontHasAndReportTheChosenOne()
    {
        SymbolDialog dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("dialog_Symbol"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Insert Symbol"));
        dialog.setFontFamily(QStringLiteral("DejaVu Sans"));
        const QList<char32_t> &chars = dialog.model()->characters();
        QVERIFY(chars.contains(U'A'));
        QVERIFY(chars.contains(U'\u00a9'));
        // A line feed is a control code, and 0xD800 is half of a UTF-16 surrogate pair, not a
        // character in its own right.
        QVERIFY(!chars.contains(U'\n'));
        QVERIFY(!chars.contains(char32_t(0xD800)));

        QSignalSpy chosen(&dialog, &SymbolDialog::symbolChosen);
        dialog.insertCurrent(); // nothing chosen yet
        QCOMPARE(chosen.count(), 0);
        QVERIFY(dialog.selectCharacter(U'\u00a9'));
        dialog.insertCurrent();
        dialog.insertCurrent(); // the dialog stays for more
        QCOMPARE(chosen.count(), 2);
        QCOMPARE(chosen.at(0).at(0).value<char32_t>(), U'\u00a9');
        QCOMPARE(chosen.at(0).at(1).toString(), QStringLiteral("DejaVu Sans"));

        RichEditor editor;
        connect(&dialog, &SymbolDialog::symbolChosen, &editor, &RichEditor::insertSymbol);
        dialog.selectCharacter(U'A');
        dialog.insertCurrent();
        dialog.selectCharacter(U'B');
        dialog.insertCurrent();
        // The caret stays in front of an inserted symbol, so B goes in before the A that is
        // already there.
        QCOMPARE(editor.toPlainText(), QStringLiteral("BA"));
    }
};

QTEST_MAIN(TestInsertDate)
#include "tst_insertdate.moc"
