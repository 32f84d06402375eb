// Current prices, the table window (current values and records), the fund
// chooser, the one-fund valuation, the graph hand-over and printing.
#include "core/app_state.h"
#include "widgets/GraphWindow.h"
#include "widgets/Grid.h"
#include "widgets/QtText.h"
#include "tools/investments/FundCurrValue.h"
#include "tools/investments/FundTable.h"
#include "tools/investments/fund_database.h"
#include "tools/investments/fund_state.h"
#include "tools/investments/fund_values.h"
#include "tools/investments/investments_help.h"
#include "shell/HelpViewer.h"
#include "shell/MDIContainer.h"
#include "support/ScriptedDialogs.h"
#include "support/opened_tool.h"
#include "support/test_env.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace fiscalia;

namespace {

// Dereferences the result of Date::fromYmd, so it is only called with real dates.
Date day(int y, int m, int d)
{
    return *Date::fromYmd(y, m, d);
}

// Growth Fund: 100 shares bought at 10.00 with 50.00 commission (book
// 1050.00). Bonus Fund: 20 shares received as dividends only (book 0).
FundState twoFunds()
{
    // Growth Fund becomes fund 1 and Bonus Fund fund 2, in the order they are added.
    FundState db = emptyFundDatabase();
    addFund(db, "Growth Fund");
    addFund(db, "Bonus Fund");
    // The values are price, shares and commission: 10 × 100 + 50 = 1050 book value.
    db.RecordTable[1] = storeRecord(TransactionType::Bought,
                                    {Currency::fromInt(10), Currency::fromInt(100), Currency::fromInt(50), {}}, 1,
                                    day(2020, 1, 15), 1);
    // Twenty dividend shares at 5 for fund 2.
    db.RecordTable[2] = storeRecord(TransactionType::DividendShares,
                                    {Currency::fromInt(5), Currency::fromInt(20), {}, {}}, 2, day(2021, 6, 30), 2);
    // The count is set by hand because the records were placed straight into their slots.
    db.RecordCount = 2;
    return db;
}

struct Tables : test::OpenedTool {
    // Replaces the tool's database with twoFunds before any window is used.
    Tables(bool withHelp = false) : test::OpenedTool("Manager", withHelp) { state().tool<FundState>() = twoFunds(); }
    // Searches the whole main frame; QObject::findChild returns nullptr when nothing matches,
    // which the tests use to check that a window is absent.
    template <class T> T* find(const char* name) { return program.frame->findChild<T*>(QString::fromLatin1(name)); }
    Grid* prices() { return find<Grid>("CPGrid"); }
    Grid* table() { return find<Grid>("TGrid"); }
    // Column 0 holds fund names and column 1 prices, so keys go into the price of the given row.
    void typePrice(int row, const QString& keys)
    {
        prices()->setFocus();
        prices()->setCurrentCell(row, 1);
        QTest::keyClicks(prices(), keys);
    }
    void click(const char* name) { find<QPushButton>(name)->click(); }
    // The fund chooser answers with a fund's row (Enter), All Records, or Cancel.
    void answerChooser(int row)
    {
        dialogs().scripts[QStringLiteral("FundChoose")] = [row](QDialog& dialog) {
            auto* list = dialog.findChild<QListWidget*>(QStringLiteral("Fund"));
            if (row == AllRecordsSlot) {
                dialog.findChild<QPushButton*>(QStringLiteral("AllRec"))->click();
            } else if (row < 0) {
                dialog.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
            } else {
                list->setFocus();
                list->setCurrentRow(row);
                QTest::keyClick(list, Qt::Key_Return);
            }
        };
    }
    void answerPrice(const QString& keys)
    {
        // Types into the CurVal box of the one-fund price prompt, then accepts.
        dialogs().scripts[QStringLiteral("FundCurValInput")] = [keys](QDialog& dialog) {
            QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("CurVal")), keys);
            dialog.findChild<QPushButton*>(QStringLiteral("Accept"))->click();
        };
    }
};

} // namespace

class FundTablesTest : public QObject {
    Q_OBJECT
private slots:
    // Pins the environment once, before any test, so formats such as "1,200.00" hold.
    void initTestCase() { test::pinTestEnvironment(); }

    // A figure that cannot be held (a fund's share of a total of next to
    // nothing) refuses Calculate before anything is marked ready or shown.
    void aValuationThatCannotBeHeldChangesNothing()
    {
        Tables t;
        FundState& db = t.state().tool<FundState>();
        db = emptyFundDatabase();
        addFund(db, "Long");
        addFund(db, "Short");
        const EntryValues thousandAtOne{Currency::fromInt(1), Currency::fromInt(1000), {}, {}};
        // 1000 shares at 1 in each fund, bought in Long and sold in Short.
        db.RecordTable[1] = storeRecord(TransactionType::Bought, thousandAtOne, 1, day(2020, 1, 15), 1);
        db.RecordTable[2] = storeRecord(TransactionType::Sold, thousandAtOne, 2, day(2020, 1, 15), 2);
        db.RecordCount = 2;
        t.press("CompCurr");
        // With the sold shares counted against the total, 1000 × 900,000,000,000 minus 1000 ×
        // 899,999,999,999.9999 leaves a total of about 0.1, so Long's share of it cannot be held.
        t.typePrice(1, QStringLiteral("900000000000"));
        t.typePrice(2, QStringLiteral("899999999999.9999"));
        t.click("CurValOK");
        // Message 3 refuses Calculate.
        QCOMPARE(t.dialogs().messages, std::vector<int>{3});
        QCOMPARE(db.ValuesReady, 0);
        QVERIFY(!t.table());
        QVERIFY(t.find<FundCurrValue>("FundCurrValue")->isVisible());
        // Column 3 of Long's row is left empty, while the price typed into column 2 is kept.
        QCOMPARE(db.FundValueTable[1][3], Currency());
        QCOMPARE(db.FundValueTable[1][2], Currency::fromInt(900000000000));
    }

    void pricingAndTheCurrentValueTable()
    {
        Tables t;
        t.press("CompCurr");
        QVERIFY(t.find<FundCurrValue>("FundCurrValue"));
        QCOMPARE(t.program.frame->windowTitle(), QStringLiteral(" Current Prices"));
        // Row 1 is Growth Fund and row 2 Bonus Fund, in fund order.
        QCOMPARE(t.prices()->text(2, 0), QStringLiteral("Bonus Fund"));
        // Letters beep; the names take no typing; Backspace empties a price.
        t.typePrice(1, QStringLiteral("1x2"));
        // The letter is dropped with one beep, and 12 is shown with two decimals.
        QCOMPARE(t.prices()->text(1, 1), QStringLiteral("12.00"));
        QCOMPARE(t.dialogs().beeps, 1);
        t.typePrice(2, QStringLiteral("7"));
        QTest::keyClick(t.prices(), Qt::Key_Backspace);
        // Backspace clears the whole price, not one digit.
        QCOMPARE(t.prices()->text(2, 1), QString());
        t.prices()->setCurrentCell(2, 0);
        QTest::keyClicks(t.prices(), QStringLiteral("9"));
        // Typing into the name column changes nothing.
        QCOMPARE(t.prices()->text(2, 0), QStringLiteral("Bonus Fund"));
        // A held fund without a price: message 24, the typed price kept.
        t.click("CurValOK");
        // Bonus Fund holds 20 shares but has no price, so message 24 refuses to calculate.
        QCOMPARE(t.dialogs().messages, std::vector<int>{24});
        // The price typed for Growth Fund is stored even though Calculate was refused.
        QCOMPARE(t.state().tool<FundState>().FundValueTable[1][2], Currency::fromInt(12));
        t.typePrice(2, QStringLiteral("6.5"));
        t.click("CurValOK");

        QVERIFY(t.table());
        QCOMPARE(t.program.frame->windowTitle(), QStringLiteral(" Current Value of all Funds"));
        QCOMPARE(t.state().tool<FundState>().ValuesReady, 1);
        Grid* g = t.table();
        QCOMPARE(g->cols(), 9);
        QCOMPARE(g->text(0, 8), QStringLiteral("Annual return %"));
        // Worked for Growth Fund: 100 × 12 = 1,200.00 value, 1,200 − 1,050 = 150.00 gain, and 150
        // / 1,050 = 14.29%.
        QCOMPARE(g->text(1, 4), QStringLiteral("1,200.00"));
        QCOMPARE(g->text(1, 5), QStringLiteral("150.00"));
        QCOMPARE(g->text(1, 6), QStringLiteral("14.29%"));
        // Bonus Fund cost nothing, so its gain is shown as 100.00%.
        QCOMPARE(g->text(2, 6), QStringLiteral("100.00%")); // no cost at all
        // Rows 1 and 2 hold the funds, and row 4 holds the totals.
        QCOMPARE(g->text(4, 0), QStringLiteral("Total:"));
        QCOMPARE(g->text(4, 7), QStringLiteral("100.00%"));
        QVERIFY(!g->text(1, 8).isEmpty()); // money went in: a return is shown
        QVERIFY(g->text(2, 8).isEmpty());  // none went in: nothing to show

        // The graph window draws the funds and returns here.
        t.click("DrwGraph");
        auto* graph = t.find<GraphWindow>("GraphsAll");
        QVERIFY(graph && graph->isVisible());
        QCOMPARE(graph->currentView(), GraphView::FundGainLoss);
        QCOMPARE(graph->graph()->series().labels.front(), std::string("Growth Fund"));
        // Leaving the graph brings back the current value table.
        graph->exitGraph();
        QVERIFY(t.find<FundTable>("FundTable")->isVisible());

        // Printed, then back to the menu with the prices remembered.
        QTemporaryDir dir;
        // Accepts the printer prompt, prints to a PDF in the temporary folder, and answers the
        // line prompt with "Today".
        t.dialogs().printerAnswer = true;
        t.dialogs().printedTo = dir.filePath(QStringLiteral("values.pdf"));
        t.dialogs().lineAnswers = {QStringLiteral("Today")};
        t.click("Printr");
        QVERIFY(QFile::exists(t.dialogs().printedTo));
        t.click("TExit");
        // Leaving the table clears ValuesReady.
        QCOMPARE(t.state().tool<FundState>().ValuesReady, 0);
        QCOMPARE(t.program.frame->windowTitle(), QStringLiteral(" Investment Management Menu"));
        t.press("CompCurr");
        // The price typed earlier is still there when Current Prices opens again.
        QCOMPARE(t.prices()->text(1, 1), QStringLiteral("12.00"));
    }

    void theChooserAndTheRecordsTables()
    {
        Tables t;
        t.answerChooser(-1);
        t.press("Display");
        // A cancelled chooser leaves no fund active.
        QCOMPARE(t.state().tool<FundState>().ActiveFund, 0);
        QVERIFY(t.tool->isVisible()); // cancelled: the menu stays

        t.answerChooser(0);
        t.press("Display");
        QCOMPARE(t.program.frame->windowTitle(), QStringLiteral("Growth Fund"));
        Grid* g = t.table();
        // Growth Fund's one record takes row 1, and the totals are on row 3.
        QCOMPARE(g->rows(), 25);
        QCOMPARE(g->text(3, 0), QStringLiteral("Total:"));
        // In a single fund's table the graph button becomes the Current Value button.
        QCOMPARE(t.find<QPushButton>("DrwGraph")->text(), QStringLiteral("&Current Value"));
        // The valuation at 12.00, written below the table and kept for print.
        t.answerPrice(QStringLiteral("12"));
        t.click("DrwGraph");
        QCOMPARE(g->text(6, 2), QStringLiteral("Current   "));
        // At 12.00: 100 × 12 = $1,200.00 and 150 / 1,050 = 14.29%, as in the all-funds table.
        QCOMPARE(g->text(9, 3), QStringLiteral("$1,200.00"));
        QCOMPARE(g->text(9, 5), QStringLiteral("14.29%"));
        // The valuation is also kept in the trailer, so it reaches the printout.
        QVERIFY(t.find<FundTable>("FundTable")->trailer().find("1,200.00") != std::string::npos);
        t.click("TExit");
        // Leaving the table clears the active fund again.
        QCOMPARE(t.state().tool<FundState>().ActiveFund, 0);

        // A fund of dividend shares only cannot be valued: message 26.
        t.answerChooser(1);
        t.press("Display");
        t.answerPrice(QStringLiteral("5"));
        t.click("DrwGraph");
        // Bonus Fund's only record is dividend shares with no cost, so message 26 refuses the
        // valuation.
        QCOMPARE(t.dialogs().messages, std::vector<int>{26});
        t.click("TExit");

        // All Records: no valuation offered.
        t.answerChooser(AllRecordsSlot);
        t.press("Display");
        QCOMPARE(t.program.frame->windowTitle(), QStringLiteral("All Records"));
        // All Records offers no valuation, so its button is hidden.
        QVERIFY(!t.find<QPushButton>("DrwGraph")->isVisible());
        // All Records names the fund of each record in column 0.
        QCOMPARE(t.table()->text(1, 0), QStringLiteral("Growth Fund"));
    }

    void helpTopicsWithTheirExamples()
    {
        Tables t(true);
        t.press("CompCurr");
        // F1 in the prices grid opens the Current Prices topic.
        QTest::keyClick(t.prices(), Qt::Key_F1);
        QCOMPARE(t.program.frame->helpViewer()->currentContext(), int(HelpTopic::CurrentPrices));
        t.click("CancelBut");
        t.answerChooser(0);
        t.press("Display");
        t.table()->setFocus();
        // F1 in a fund's table opens the FundTable topic.
        QTest::keyClick(t.table(), Qt::Key_F1);
        QCOMPARE(t.program.frame->helpViewer()->currentContext(), int(HelpTopic::FundTable));
        t.click("TExit");
        // The topic's example is the Growth Fund at 12.00.
        FundState db = twoFunds();
        db.FundValueTable[1][2] = Currency::fromInt(12);
        db.FundValueTable[2][2] = Currency::fromInt(1);
        // Sums come first because computeCurrentValues works from them.
        sumFundRecords(db);
        computeCurrentValues(db);
        const QString prices = t.helpAt(HelpTopic::CurrentPrices);
        // Columns 3 and 4 use two decimals with separators and column 5 plain two decimals; each
        // must appear in the prices topic.
        for (const auto& figure : {formatNumber(db.FundValueTable[1][3], "#,##0.00"),
                                   formatNumber(db.FundValueTable[1][4], "#,##0.00"),
                                   formatNumber(db.FundValueTable[1][5], "#0.00")})
            QVERIFY2(prices.contains(qs(figure)), figure.c_str());
        // 1,000.00 in on 1 January 2020, 1,210.00 on 1 January 2022.
        FundState growth = emptyFundDatabase();
        addFund(growth, "Growth Fund");
        growth.RecordTable[1] = storeRecord(TransactionType::Bought, {Currency::fromInt(10), Currency::fromInt(100), {}, {}},
                                            1, day(2020, 1, 1), 1);
        growth.RecordCount = 1;
        // 100 × 12.1 = 1,210.00, against 1,000.00 paid two years earlier.
        growth.FundValueTable[1][2] = Currency::fromDouble(12.1);
        sumFundRecords(growth);
        computeCurrentValues(growth);
        const auto yearly = annualReturn(growth, 1, day(2022, 1, 1));
        QVERIFY(yearly.has_value());
        // The yearly figure must appear in the topic followed by "%".
        QVERIFY(prices.contains(qs(formatNumber(*yearly, "#0.00") + "%")));
        // Values fund 1 at 12 from its sums, with no third argument.
        const auto valuation = valueFund(Currency::fromInt(12), fundSums(db, 1), std::nullopt);
        QVERIFY(valuation.ok());
        const QString records = t.helpAt(HelpTopic::FundTable);
        // The "$" matches how the records table writes the current value.
        QVERIFY(records.contains(qs("$" + formatNumber(valuation->value, "#,##0.00"))));
        QVERIFY(records.contains(qs(formatNumber(*valuation->gainPercent, "#0.00") + "%")));
    }
};

FISCALIA_TEST_MAIN(FundTablesTest)
#include "tst_fund_tables.moc"
