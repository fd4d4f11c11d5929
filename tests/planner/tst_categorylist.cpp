/*
 * Checks how the list of event categories is edited: an IconList, set up by the planner's category
 * spec, works through a GridTableModel on a plain table, and the tests read that table to see the
 * result. Row numbers passed in and returned count from 1, as row 0 is the header.
 */
#include "core/Database.h"
#include "support/ScriptedDialogs.h"
#include "planner/EventTable.h"
#include "support/TestMain.h"
#include "ui/GridTableModel.h"
#include "ui/IconList.h"

#include <QTest>

namespace {

// Gives each row as "first cell/second cell", for example "8/Birthday", leaving out the header.
QStringList rows(const GridTable &table)
{
    QStringList out;
    for (int row = 1; row < table.rowCount(); ++row)
        out << table.cell(0, row) + QLatin1Char('/') + table.cell(1, row);
    return out;
}

} // namespace

class TestCategoryList final : public QObject
{
    Q_OBJECT

private slots:
    void init() { pinTestEnvironment("en_GB"); }

    void shouldInsertMoveAndResetCategories()
    {
        GridTable types = EventTable::defaultTypes();
        GridTableModel model(types);
        IconList list(model, EventTable::categoryListSpec());
        ScriptedDialogs dialogs;

        // The new row goes to the end, as row 3 after the two defaults, with "4" in its first cell
        // and a blank name.
        QCOMPARE(list.insert(), 3);
        QVERIFY(!list.canMoveDown(3));
        QVERIFY(!list.canMoveUp(1));
        // A move returns the row's new number, so the caller can keep it selected.
        QCOMPARE(list.moveUp(3), 2);
        QCOMPARE(rows(types), (QStringList{"8/Birthday", "4/", "10/Shift"}));
        QCOMPARE(list.moveDown(1), 2);
        QCOMPARE(rows(types), (QStringList{"4/", "8/Birthday", "10/Shift"}));

        dialogs.messageAnswers << Dialogs::ResultNo << Dialogs::ResultYes;
        QVERIFY(!list.reset());
        QVERIFY(list.reset());
        QCOMPARE(rows(types), (QStringList{"8/Birthday", "10/Shift"}));
        // The model does not count the header, unlike the table's own rowCount().
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(dialogs.messages.last().title, QStringLiteral("Reset Event Categories"));
    }

    void shouldClearTheOnlyCategoryInsteadOfRemovingIt()
    {
        GridTable types = EventTable::defaultTypes();
        GridTableModel model(types);
        IconList list(model, EventTable::categoryListSpec());
        ScriptedDialogs dialogs;
        dialogs.messageAnswers << Dialogs::ResultYes << Dialogs::ResultYes;
        QCOMPARE(list.remove(1), 1);
        QCOMPARE(rows(types), QStringList{"10/Shift"});
        // With one category left, the row is reset to "4/" and stays, so the list is never empty
        // here.
        QCOMPARE(list.remove(1), 1);
        QCOMPARE(rows(types), QStringList{"4/"});
        QCOMPARE(dialogs.messages[0].content, QStringLiteral("Are you sure you wish to delete the selected event category?"));
        QCOMPARE(dialogs.messages[0].instruction, QStringLiteral("Delete Event Category"));
    }
};

QTEST_GUILESS_MAIN(TestCategoryList)
#include "tst_categorylist.moc"
