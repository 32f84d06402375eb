// The spreadsheet grid and its cell model.
#include "widgets/Grid.h"

#include "support/test_env.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

using namespace fiscalia;

// Each private slot is a QtTest case, and initTestCase runs once before all of them.
class GridTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::pinTestEnvironment(); }

    void headingsDataAndRangesLiveInGridCoordinates()
    {
        Grid grid;
        // The tester checks the cell model's consistency and signals after every change, and
        // reports problems as QtTest failures.
        QAbstractItemModelTester tester(&grid.cells(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        grid.setCols(6);
        grid.setRows(23);
        QCOMPARE(grid.rows(), 23);
        // Grid rows count the heading row and model rows do not, so grid row r is model row r - 1.
        // For example, 23 grid rows give 22 model rows.
        QCOMPARE(grid.cells().rowCount(), 22); // row 0 is the heading row
        // Text written to grid row 0 becomes the column's horizontal header data, not a model row.
        grid.setText(0, 1, QStringLiteral("Interest Payment"));
        QCOMPARE(grid.cells().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Interest Payment"));
        grid.setText(3, 2, QStringLiteral("1,234.56"));
        // Grid row 3 is model row 2, so the same text is read through both coordinate systems.
        QCOMPARE(grid.cells().index(2, 2).data().toString(), QStringLiteral("1,234.56"));
        QCOMPARE(grid.text(3, 2), QStringLiteral("1,234.56"));
        // The test expects fill to take grid coordinates: rows 1 to 22 and columns 0 to 5 reach
        // the last cell (22, 5), while the heading in row 0 is left as it was.
        grid.cells().fill(1, 0, 22, 5, QStringLiteral("x"));
        QCOMPARE(grid.text(22, 5), QStringLiteral("x"));
        QCOMPARE(grid.text(0, 1), QStringLiteral("Interest Payment"));
        grid.clearData();
        QCOMPARE(grid.text(3, 2), QString());
        // Out of range reads give nothing and writes change nothing.
        grid.setText(99, 99, QStringLiteral("lost"));
        QCOMPARE(grid.text(99, 99), QString());
        // A negative row is out of range too and reads as empty.
        QCOMPARE(grid.text(-1, 0), QString());
        // Shrinking the row count keeps the heading row, which lives outside the model rows.
        grid.setRows(5);
        QCOMPARE(grid.text(0, 1), QStringLiteral("Interest Payment"));
    }

    void aWholeScheduleFillsInOneReset()
    {
        Grid grid;
        QAbstractItemModelTester tester(&grid.cells(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        grid.setCols(6);
        QSignalSpy resets(&grid.cells(), &QAbstractItemModel::modelReset);
        // The cells are row-major, 6 to a data row, for 2130 data rows below the heading.
        std::vector<QString> cells(2130 * 6, QStringLiteral("999,999.99"));
        // Index 6 is (2 - 1) * 6 + 0, the first cell of grid row 2, as checked below.
        cells[6] = QStringLiteral("   2");
        // 2131 grid rows are the heading plus 2130 data rows, and the whole load must cause
        // exactly one model reset.
        grid.cells().setDataRows(2131, cells);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(grid.rows(), 2131);
        QCOMPARE(grid.text(2, 0), QStringLiteral("   2"));
        // The last cell, index 2130 * 6 - 1, is grid row 2130, column 5.
        QCOMPARE(grid.text(2130, 5), QStringLiteral("999,999.99"));
        // Fewer cells than rows: the rest are empty.
        grid.cells().setDataRows(30, {QStringLiteral("a")});
        // The single cell given is index 0, which lands at grid row 1, column 0.
        QCOMPARE(grid.text(1, 0), QStringLiteral("a"));
        QCOMPARE(grid.text(29, 5), QString());
    }

    void theCurrentCellAndItsSignalsUseGridRows()
    {
        Grid grid;
        grid.setCols(2);
        grid.setRows(20);
        QSignalSpy changed(&grid, &Grid::currentCellChanged);
        grid.setCurrentCell(1, 1);
        QCOMPARE(grid.currentRow(), 1);
        QCOMPARE(grid.currentCol(), 1);
        QCOMPARE(changed.count(), 1);
        // The signal's arguments are (row, column) in grid rows, so row 1 here is the first data
        // row.
        QCOMPARE(changed.first().at(0).toInt(), 1);
        QCOMPARE(changed.first().at(1).toInt(), 1);
    }

    void aKeyHandlerSeesKeysFirst()
    {
        Grid grid;
        grid.setCols(2);
        grid.setRows(20);
        grid.show();
        grid.setCurrentCell(1, 1);
        QString typed;
        // The handler sees each key before the grid. Returning true consumes the key, and
        // returning false lets the grid handle it.
        grid.keyHandler = [&](QKeyEvent* event) {
            if (event->text().isEmpty())
                return false;
            typed += event->text();
            return true;
        };
        QTest::keyClicks(&grid, QStringLiteral("12.5"));
        QCOMPARE(typed, QStringLiteral("12.5"));
        // Key_Down carries no text, so the handler passes it on and the grid moves the current row
        // from 1 to 2.
        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(grid.currentRow(), 2);
    }

    void widthsAreGivenInTwips()
    {
        Grid grid;
        grid.setCols(3);
        grid.setColWidthTwips(1, 1500);
        // The expected values imply 15 twips per pixel: 1500 / 15 = 100, and below, 300 / 15 = 20.
        QCOMPARE(grid.columnWidth(1), 100);
        grid.setRowHeightTwips(300);
        // The row height in twips becomes the vertical header's default section size.
        QCOMPARE(grid.verticalHeader()->defaultSectionSize(), 20);
    }

    void aFillingGridSharesItsExtraWidth()
    {
        Grid grid;
        grid.setCols(2);
        grid.setRows(5);
        grid.setColWidthTwips(0, 1500);
        grid.setColWidthTwips(1, 3000);
        grid.setFillWidth(true);
        grid.resize(800, 300);
        grid.show();
        // Waiting for exposure gives the viewport its real width before the columns are measured.
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // The columns take 100 + 200 = 300 pixels, and the leftover is split evenly with integer
        // division. For example, a 780-pixel viewport gives an extra 240 each, for widths of 340
        // and 440.
        const int extra = (grid.viewport()->width() - 300) / 2;
        QCOMPARE(grid.columnWidth(0), 100 + extra);
        QCOMPARE(grid.columnWidth(1), 200 + extra);
        grid.resize(200, 300); // narrower than the columns: they keep their widths
        // Pending events are processed so the resize has been handled before the widths are read.
        QCoreApplication::processEvents();
        QCOMPARE(grid.columnWidth(0), 100);
    }
};

FISCALIA_TEST_MAIN(GridTest)
#include "tst_grid.moc"
