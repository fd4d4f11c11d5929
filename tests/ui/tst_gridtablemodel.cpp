/*
 * Checks that reordering rows through GridTableModel carries texts, boxes and persistent indexes
 * along. Each round fills a grid with values computed from the row number, shuffles a list of
 * source rows, hands it to reorderRows and recomputes what each row should now hold. The model
 * works on the grid it was given, so the results are read from the grid itself.
 */
#include "support/TestMain.h"

#include "core/GridTable.h"
#include "ui/GridTableModel.h"

#include <QPersistentModelIndex>
#include <QRandomGenerator>
#include <QtTest>

#include <numeric>

class TestGridTableModel final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { pinTestEnvironment(); }

    void shouldReorderRowsWithTheirCellsAndBoxes_data()
    {
        QTest::addColumn<int>("displaced");
        QTest::newRow("one row moves") << 1;
        QTest::newRow("a few rows move") << 5;
        QTest::newRow("many rows move") << 150;
    }
    void shouldReorderRowsWithTheirCellsAndBoxes()
    {
        QFETCH(int, displaced);
        // A fixed seed per data row makes a failing shuffle repeatable.
        QRandomGenerator random(displaced);
        for (int round = 0; round < 20; ++round) {
            const int n = 200;
            GridTable table(3, n + 1);
            for (int row = 1; row <= n; ++row) {
                table.setCell(0, row, QString::number(row));
                if (row % 3 == 0)
                    table.setCell(2, row, QStringLiteral("tail %1").arg(row)); // rows of different lengths
                // Odd rows get a box, checked when the remainder by 4 is 1: row 1 is checked, row
                // 3 unchecked, row 2 has none.
                if (row % 2)
                    table.setCheckBox(1, row, row % 4 == 1);
            }
            GridTableModel model(table);
            QList<int> order(n);
            std::iota(order.begin(), order.end(), 1);
            for (int i = 0; i < displaced; ++i)
                order.move(random.bounded(n), random.bounded(n));
            const QPersistentModelIndex followed = model.cellIndex(0, order.at(n / 2));

            model.reorderRows(order);

            for (int row = 1; row <= n; ++row) {
                // order is zero-based but holds table rows from 1: order[0] names the old row that
                // is now row 1.
                const int source = order.at(row - 1);
                QCOMPARE(table.cell(0, row), QString::number(source));
                QCOMPARE(table.cell(2, row), source % 3 == 0 ? QStringLiteral("tail %1").arg(source) : QString());
                QCOMPARE(table.hasCheckBox(1, row), bool(source % 2));
                QCOMPARE(table.isChecked(1, row), source % 4 == 1);
            }
            // The index was taken on the row listed at order[100], which ends up in table row 101.
            // Model rows leave out the title row, hence 100.
            QCOMPARE(followed.row(), n / 2);
        }
    }
};

QTEST_GUILESS_MAIN(TestGridTableModel)
#include "tst_gridtablemodel.moc"
