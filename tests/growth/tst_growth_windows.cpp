// The 401(k) window and the compound growth finder, typed into with real keys.
#include "core/app_state.h"
#include "widgets/GraphWindow.h"
#include "widgets/Grid.h"
#include "widgets/TextBox.h"
#include "tools/growth/FindCompoundCalc.h"
#include "tools/growth/Plan401KCalc.h"
#include "tools/growth/compound_growth.h"
#include "tools/growth/growth_state.h"
#include "tools/growth/plan401k.h"
#include "shell/HelpViewer.h"
#include "shell/MDIContainer.h"
#include "shell/MenuMain.h"
#include "support/ScriptedDialogs.h"
#include "support/opened_tool.h"
#include "support/test_env.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>

using namespace fiscalia;

using Window = test::OpenedTool;

// Opens the 401(k) and compound growth windows in a test program, presses their buttons and types
// into their boxes. It then checks the boxes, grids, shared AppState, graph window, help and
// printouts that result.
class GrowthWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first test slot.
    void initTestCase() { test::pinTestEnvironment(); }

    void the401KDefaultsAndTheirTable()
    {
        Window w("Plan401K");
        // The "Plan401K" menu button must open a Plan401KCalc.
        QVERIFY(qobject_cast<Plan401KCalc*>(w.tool));
        QCOMPARE(w.program.frame->windowTitle(), QStringLiteral(" 401(k) Investment Growth Calculations"));
        // Boxes show their values formatted and right-aligned, so the expected texts include the
        // leading spaces.
        QCOMPARE(w.box("InCurrBal")->text(), QStringLiteral("   $10,000.00"));
        QCOMPARE(w.box("InRetnRate")->text(), QStringLiteral("         10.00%"));
        QCOMPARE(w.box("InNumYears")->text(), QStringLiteral("             25"));
        QCOMPARE(w.grid("KGrid")->text(0, 3), QStringLiteral(" Interest/Growth Compounded"));
        // After Calculate the opening row is grid row 1, years 1 to 25 fill rows 2 to 26, and the
        // totals are on row 28.
        w.press("KCalc");
        Grid* grid = w.grid("KGrid");
        QCOMPARE(grid->rows(), 30);
        QCOMPARE(grid->text(1, 4), QStringLiteral("10,000.00")); // the opening balance
        QCOMPARE(grid->text(2, 2), QStringLiteral("4,500.00"));
        // Year 2 ends at 15,950 + 4,680 = 20,630, plus 10% interest, which gives 22,693.
        QCOMPARE(grid->text(3, 4), QStringLiteral("22,693.00"));
        QCOMPARE(grid->text(28, 0), QStringLiteral("Total:"));
        QCOMPARE(grid->text(28, 2), QStringLiteral("$197,406.58"));
        QCOMPARE(grid->text(28, 4), QStringLiteral("$782,278.81"));
        // Once a table is calculated, ResultsReady holds the term in years.
        QCOMPARE(w.state().ResultsReady, 25);
        w.press("KGraphs");
        auto* graph = w.program.frame->findChild<GraphWindow*>();
        QVERIFY(graph);
        // The graph opens on year bars, one per year, and its last bar is the final value.
        QCOMPARE(graph->currentView(), GraphView::YearBars);
        QCOMPARE(graph->graph()->series().values.size(), 25u);
        QVERIFY(std::abs(graph->graph()->series().values.back() - 782278.81) < 0.005);
    }

    void the401KLimitsAndTheDeleteKey()
    {
        Window w("Plan401K");
        // A 60-year term is cut to 50 on Calculate. One message is shown, and the table is still
        // calculated for 50 years.
        w.type("InNumYears", QStringLiteral("60"));
        w.press("KCalc");
        QCOMPARE(w.dialogs().messages, std::vector<int>{4});
        QCOMPARE(w.box("InNumYears")->text(), QStringLiteral("             50"));
        QCOMPARE(w.state().ResultsReady, 50);
        // The Delete key empties the whole box here.
        w.box("InCompRate")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.box("InCompRate"), Qt::Key_Delete);
        QCOMPARE(w.box("InCompRate")->text(), QString());
        // An edit in this window drops the calculated results, so ResultsReady goes back to 0. The
        // compound window below keeps its results after an edit.
        QCOMPARE(w.state().ResultsReady, 0);
        // No box takes a minus.
        const int beeps = w.dialogs().beeps;
        // The minus costs one beep and is dropped, while the digit after it is kept.
        w.type("InInflRate", QStringLiteral("-3"));
        QCOMPARE(w.dialogs().beeps, beeps + 1);
        QCOMPARE(w.box("InInflRate")->text(), QStringLiteral("3"));
    }

    void the401KQuickHelpClosesTheResults()
    {
        Window w("Plan401K");
        w.press("KCalc");
        // The first press of KHelp shows the help box with focus, and Return then hands focus back
        // to the first input box.
        w.press("KHelp");
        auto* help = w.tool->findChild<QTextEdit*>(QStringLiteral("KTextBox"));
        QVERIFY(help->hasFocus());
        QVERIFY(help->toPlainText().startsWith(QStringLiteral(" For results click Calculate.")));
        QTest::keyClick(help, Qt::Key_Return);
        QVERIFY(w.box("InCurrBal")->hasFocus());
        // The second press closes help and also clears the grid, so pressing KPrinter afterwards
        // only raises message 1.
        w.press("KHelp");
        QCOMPARE(w.grid("KGrid")->text(2, 2), QString());
        w.press("KPrinter");
        QCOMPARE(w.dialogs().messages, std::vector<int>{1});
    }

    void compoundRowsAccumulateAndSurviveEdits()
    {
        Window w("Compound");
        QVERIFY(qobject_cast<FindCompoundCalc*>(w.tool));
        QCOMPARE(w.box("InCost")->text(), QStringLiteral("      $10,000.00"));
        QCOMPARE(w.box("NamInv")->text(), QStringLiteral("XYZ mutual fund."));
        QCOMPARE(w.button("FPrinter")->text(), QStringLiteral("To &Printer "));
        // The first Calculate fills grid row 1 from the defaults: 20,000 / 10,000 over 5 years is
        // 2^(1/5) - 1, or 14.870%.
        w.press("FCalc");
        Grid* grid = w.grid("FGrid");
        QCOMPARE(grid->text(1, 0), QStringLiteral("XYZ mutual fund."));
        QCOMPARE(grid->text(1, 4), QStringLiteral("14.870%"));
        QCOMPARE(grid->text(1, 5), QStringLiteral("100.00%"));
        // An edit keeps the rows and the results.
        w.type("InValNow", QStringLiteral("7500"));
        w.box("NamInv")->setFocus(Qt::TabFocusReason);
        w.box("NamInv")->selectAll();
        QTest::keyClick(w.box("NamInv"), Qt::Key_Delete);
        QCOMPARE(w.state().ResultsReady, 1);
        w.press("FCalc");
        QCOMPARE(grid->text(1, 4), QStringLiteral("14.870%"));
        QCOMPARE(grid->text(2, 0), QString());
        QCOMPARE(grid->text(2, 3), QStringLiteral("$7,500.00"));
        // Row 2: 7,500 / 10,000 over 5 years gives 0.75^(1/5) - 1 = -5.591%. The emptied name
        // becomes an empty cell and an empty graph label.
        QCOMPARE(grid->text(2, 4), QStringLiteral("-5.591%"));
        QCOMPARE(w.state().ResultsReady, 2);
        QCOMPARE(w.state().GraphLabels[2][0], std::string());
        w.press("FGraphs");
        auto* graph = w.program.frame->findChild<GraphWindow*>();
        // With comparisons kept, Graphs opens the comparison view rather than year bars.
        QCOMPARE(graph->currentView(), GraphView::Comparison);
        QCOMPARE(graph->graph()->series().title, std::string("Annual compound growth comparisons"));
    }

    void compoundLimitsAndWrongEntries()
    {
        Window w("Compound");
        // 60 years is cut to 50, and the result is still kept as row 1 after one message.
        w.type("InTerm", QStringLiteral("60"));
        w.press("FCalc");
        QCOMPARE(w.dialogs().messages, std::vector<int>{4});
        QCOMPARE(w.box("InTerm")->text(), QStringLiteral("                 50"));
        QCOMPARE(w.state().ResultsReady, 1);
        // A zero cost adds message 3 and keeps nothing.
        w.type("InCost", QStringLiteral("0"));
        w.press("FCalc");
        QCOMPARE(w.dialogs().messages, (std::vector<int>{4, 3}));
        QCOMPARE(w.state().ResultsReady, 1);
        w.type("InCost", QStringLiteral("100"));
        // Presses 2 to 22 fill the rows. The 23rd press adds message 6 and leaves the count at 22.
        for (int i = 2; i <= 22; ++i)
            w.press("FCalc");
        QCOMPARE(w.state().ResultsReady, 22);
        w.press("FCalc");
        QCOMPARE(w.dialogs().messages, (std::vector<int>{4, 3, 6}));
        QCOMPARE(w.state().ResultsReady, 22);
    }

    // A refused comparison adds nothing: no count, no grid row, no graph
    // point or label, no report line; the next good one takes the next row.
    void aRefusedComparisonAddsNothing_data()
    {
        // Each data row supplies cost, value and term as the text to type.
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("term");
        QTest::newRow("a cost of 0") << "0" << "2000" << "5";
        // A rate of 10^13 - 1 a year: shown, but no graph point can hold it.
        QTest::newRow("a rate beyond any graph point") << ".01" << "100000000000" << "1";
    }
    void aRefusedComparisonAddsNothing()
    {
        QFETCH(QString, cost);
        QFETCH(QString, value);
        QFETCH(QString, term);
        Window w("Compound");
        // One good row is kept first. The labels, graph data and report lines are then copied so
        // the refused press can be compared against them as a whole.
        w.press("FCalc");
        const auto labels = w.state().GraphLabels;
        const auto points = w.state().GraphData;
        const auto lines = w.state().ReportLines;
        w.type("InCost", cost);
        w.type("InValNow", value);
        w.type("InTerm", term);
        // The name typed with the refused entries stays in its box, and the next good row uses it.
        w.type("NamInv", QStringLiteral("Refused"));
        w.press("FCalc");
        // Both refused cases, the zero cost and the rate the engine throws on, end in the single
        // message numbered 3.
        QCOMPARE(w.dialogs().messages, std::vector<int>{3});
        QCOMPARE(w.state().ResultsReady, 1);
        // The compound tool state's RowCounter also stays at 1.
        QCOMPARE(w.state().tool<CompoundState>().RowCounter, 1);
        QVERIFY(w.state().GraphLabels == labels);
        QVERIFY(w.state().GraphData == points);
        QVERIFY(w.state().ReportLines == lines);
        Grid* grid = w.grid("FGrid");
        QCOMPARE(grid->text(2, 0), QString());
        QCOMPARE(grid->text(2, 4), QString());
        // Good entries after the refusal land in row 2, which takes the name typed earlier.
        w.type("InCost", QStringLiteral("1000"));
        w.type("InValNow", QStringLiteral("2000"));
        w.type("InTerm", QStringLiteral("5"));
        w.press("FCalc");
        QCOMPARE(w.state().ResultsReady, 2);
        QCOMPARE(grid->text(2, 0), QStringLiteral("Refused"));
        QCOMPARE(grid->text(2, 4), QStringLiteral("14.870%"));
        QCOMPARE(w.state().GraphLabels[2][0], std::string("Refused"));
    }

    void compoundQuickHelpAndItsPrintout()
    {
        Window w("Compound");
        w.press("FCalc");
        w.press("FHelp");
        auto* help = w.tool->findChild<QTextEdit*>(QStringLiteral("FTextBox"));
        // The quick help quotes the rate to four decimals, as the report line does.
        QVERIFY(help->toPlainText().contains(QStringLiteral("compound growth rate of 14.8698%.")));
        // Closing help here leaves the kept rows in the grid.
        w.press("FHelp");
        QCOMPARE(w.grid("FGrid")->text(1, 4), QStringLiteral("14.870%")); // rows survive
        QTemporaryDir dir;
        // The scripted dialogs accept the printer, print to a file in a temporary folder and
        // answer the two line prompts.
        w.dialogs().printerAnswer = true;
        w.dialogs().printedTo = dir.filePath(QStringLiteral("compound.pdf"));
        w.dialogs().lineAnswers = {QStringLiteral("Mine"), QStringLiteral("Again")};
        w.press("FPrinter");
        QVERIFY(QFile::exists(w.dialogs().printedTo));
        // The report lines are still kept after printing, so another printout repeats them.
        QVERIFY(!w.state().ReportLines[1].empty()); // printing again gives the same report
    }

    void fOneOpensEachToolsTopicWithTheEnginesFigures()
    {
        // F1 on the focused widget opens each tool's own topic: 14 for the 401(k) window and 17
        // for the compound finder.
        for (const auto& [button, topic] : {std::pair{"Plan401K", 14}, std::pair{"Compound", 17}}) {
            Window w(button, true);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            QCOMPARE(w.program.frame->helpViewer()->currentContext(), topic);
        }
        Window w("Plan401K", true);
        const QString help = w.helpAt(14);
        // These inputs match the window defaults, with an empty inflation. The help's figures are
        // checked against calculate401K's results, formatted with "#,,##0.00", rather than against
        // written-out numbers.
        Plan401KInput in{Currency::fromInt(10000), Currency::fromInt(50000), Currency::fromInt(5), Currency::fromInt(4),
                         Currency::fromInt(4),     Currency::fromInt(10),    Currency(),           Currency::fromInt(25)};
        QVERIFY(help.contains(QStringLiteral("$") + QString::fromStdString(formatNumber(calculate401K(in).finalValue, "#,,##0.00"))));
        in.returnRate = Currency::fromInt(6);
        // The help's 6% example is checked the same way, but without the dollar sign.
        QVERIFY(help.contains(QString::fromStdString(formatNumber(calculate401K(in).finalValue, "#,,##0.00"))));
        const CompoundInput house{Currency::fromInt(25000), Currency::fromInt(200000), Currency::fromInt(20), ""};
        // The house example's rate and gain cells must also appear in the help text.
        const auto cells = compoundCells(house, findCompoundGrowth(house), "$", {});
        QVERIFY(help.contains(QString::fromStdString(cells[4])));
        QVERIFY(help.contains(QString::fromStdString(cells[5])));
    }
};

FISCALIA_TEST_MAIN(GrowthWindowsTest)
#include "tst_growth_windows.moc"
