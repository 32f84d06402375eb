// The Retirement Calculations and Capital Required windows, typed into with
// real keys.
#include "core/app_state.h"
#include "widgets/GraphWindow.h"
#include "widgets/Grid.h"
#include "tools/retirement/CapitalReqdCalc.h"
#include "tools/retirement/RetireCalc.h"
#include "tools/retirement/retirement_state.h"
#include "shell/HelpViewer.h"
#include "shell/MDIContainer.h"
#include "shell/MenuMain.h"
#include "support/ScriptedDialogs.h"
#include "support/opened_tool.h"
#include "support/test_env.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>

using namespace fiscalia;

using Window = test::OpenedTool;

class RetirementWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // The test environment is pinned once, before any test opens a window.
    void initTestCase() { test::pinTestEnvironment(); }

    void thePercentageDefaultsAndTheirTable()
    {
        Window w("Retirement");
        QVERIFY(qobject_cast<RetireCalc*>(w.tool));
        QCOMPARE(w.program.frame->windowTitle(), QStringLiteral(" Retirement Calculations"));
        QCOMPARE(QApplication::focusWidget(), w.combo("InInvest")); // the window opens on its first box
        QCOMPARE(w.text("InInvest"), QStringLiteral("$500,000.00"));
        QCOMPARE(w.text("InRate"), QStringLiteral("10.00%"));
        QCOMPARE(w.text("InRateDrawn"), QStringLiteral("8.00%"));
        QCOMPARE(w.text("InTerm"), QStringLiteral("20"));
        QCOMPARE(w.state().tool<RetirementState>().Option, Withdrawal::Percentage);
        QCOMPARE(w.label("Label4"), QStringLiteral(" Annual Income Withdrawn    as a (%) of Current Value."));
        w.press("RCalc");
        Grid* grid = w.grid("RGrid");
        // The grid has 25 rows: a 20-year run fills rows 1 to 20, leaves row 21 blank and puts
        // Total on row 22.
        QCOMPARE(grid->rows(), 25);
        QCOMPARE(grid->text(1, 1), QStringLiteral("50,000.00"));
        QCOMPARE(grid->text(1, 3), QStringLiteral("510,000.00"));
        QCOMPARE(grid->text(21, 0), QString());
        QCOMPARE(grid->text(22, 0), QStringLiteral("Total:"));
        QCOMPARE(w.state().ResultsReady, 20);
        // Under the percentage option the graph starts from year 1's end value, not from the
        // capital as it does under the fixed amount.
        w.press("RGraphs");
        auto* graph = w.program.frame->findChild<GraphWindow*>();
        // The value at the end of each year.
        QCOMPARE(graph->graph()->series().values.front(), w.state().YearTable[1][4].toDouble());
        QCOMPARE(graph->graph()->series().title, std::string("Retirement value at end of each Year"));
    }

    void switchingOptionsKeepsTheRateAndResetsTheCapital()
    {
        Window w("Retirement");
        // The 7.5 typed here must come back as 7.50% after the option changes, which shows the
        // rate is kept.
        w.type("InRate", QStringLiteral("7.5"));
        w.press("RCalc");
        // Switching options clears the kept results and reloads the capital, amount and raise
        // defaults. The term box then holds a raise shown as a percentage.
        w.toggle("Option2");
        QCOMPARE(w.state().tool<RetirementState>().Option, Withdrawal::FixedAmount);
        QCOMPARE(w.state().ResultsReady, 0);
        QCOMPARE(w.text("InRate"), QStringLiteral("7.50%"));
        QCOMPARE(w.text("InInvest"), QStringLiteral("$100,000.00"));
        QCOMPARE(w.text("InRateDrawn"), QStringLiteral("$1,000.00"));
        QCOMPARE(w.text("InTerm"), QStringLiteral(".00%"));
        QCOMPARE(w.label("Label3"), QStringLiteral(" Increase Annual Amount       Withdrawn by %."));
        // The raise list offers 2.5 as its second entry, and a typed 2.5 is kept as 2.5 rather
        // than rounded to a whole number.
        QCOMPARE(w.combo("InTerm")->itemText(1), QStringLiteral("2.5"));
        // The raise takes decimals under this option.
        w.type("InTerm", QStringLiteral("2.5"));
        w.press("RCalc");
        QCOMPARE(w.state().InputValues[4], Currency::fromDouble(2.5));
        QCOMPARE(w.state().GraphTitle, std::string("Retirement value at start of each Year"));
        // Switching back keeps the capital at 100,000 and restores the 20-year term.
        w.toggle("Option1");
        QCOMPARE(w.text("InInvest"), QStringLiteral("$100,000.00")); // unchanged by this option
        QCOMPARE(w.text("InTerm"), QStringLiteral("20"));
    }

    void theTermStopsAtFiftyYears()
    {
        Window w("Retirement");
        // A 75-year term raises message 4, puts 50 in the box and still runs, keeping 50 years.
        w.type("InTerm", QStringLiteral("75"));
        w.press("RCalc");
        QCOMPARE(w.dialogs().messages, std::vector<int>{4});
        QCOMPARE(w.text("InTerm"), QStringLiteral("50"));
        QCOMPARE(w.state().ResultsReady, 50);
        // A first withdrawal above the capital.
        w.type("InRateDrawn", QStringLiteral("120"));
        w.press("RCalc");
        QCOMPARE(w.dialogs().messages, (std::vector<int>{4, 7}));
        QCOMPARE(w.state().ResultsReady, 0);
        QCOMPARE(w.grid("RGrid")->text(1, 1), QString());
    }

    void closingQuickHelpClearsTheResults()
    {
        Window w("Retirement");
        w.press("RCalc");
        // RHelp opens the quick help and the second press closes it. Closing clears the results,
        // so Graphs then raises message 2 and Print raises message 1.
        w.press("RHelp");
        auto* help = w.tool->findChild<QTextEdit*>(QStringLiteral("RTextBox"));
        QVERIFY(help->toPlainText().startsWith(QStringLiteral(" Using Percentage Option.")));
        // The option changed while the help is open: its text follows.
        w.toggle("Option2");
        QVERIFY(help->toPlainText().startsWith(QStringLiteral(" Using Fixed Amount Option.")));
        w.press("RHelp");
        w.press("RGraphs");
        w.press("RPrinter");
        QCOMPARE(w.dialogs().messages, (std::vector<int>{2, 1}));
    }

    void capitalRequiredDefaultsAndTheIncomeOption()
    {
        Window w("HowMuch");
        QVERIFY(qobject_cast<CapitalReqdCalc*>(w.tool));
        QCOMPARE(w.program.frame->windowTitle(), QStringLiteral(" Capital Required"));
        QCOMPARE(QApplication::focusWidget(), w.combo("InLumpInv"));
        QCOMPARE(w.text("InLumpInv"), QStringLiteral("$100,000.00"));
        QCOMPARE(w.label("Label1"), QStringLiteral(" Amount of capital required at     retirement"));
        w.press("CCalc");
        Grid* grid = w.grid("CGrid");
        // These are the figures the engine test checks for the same defaults.
        QCOMPARE(grid->text(1, 1), QStringLiteral("408.64"));
        QCOMPARE(grid->text(2, 2), QStringLiteral("131.79"));
        QCOMPARE(grid->text(25, 3), QStringLiteral("100,000.00"));
        // Grid row 27 holds the totals, with currency shown with a dollar sign.
        QCOMPARE(grid->text(27, 1), QStringLiteral("$10,216.09"));
        QCOMPARE(w.state().ResultsReady, 25);
        w.press("CGraphs");
        // The value at the end of each year.
        QCOMPARE(w.program.frame->findChild<GraphWindow*>()->graph()->series().values.front(),
                 w.state().YearTable[1][4].toDouble());

        Window income("HowMuch");
        // CRCapitalChoices1 switches to the Income goal, whose default is 40,000.
        income.toggle("CRCapitalChoices1");
        QCOMPARE(income.state().tool<CapitalState>().Goal, CapitalGoal::Income);
        QCOMPARE(income.text("InLumpInv"), QStringLiteral("$40,000.00"));
        QCOMPARE(income.label("Label1"), QStringLiteral(" Annual income required at         retirement"));
        income.press("CCalc");
        QCOMPARE(income.grid("CGrid")->text(25, 3), QStringLiteral("266,666.67"));
        // A rate of 0 cannot be calculated; 51 years are refused when the box
        // is left, and the Calculate that follows still meets the zero rate.
        income.type("InRate", QStringLiteral("0"));
        income.press("CCalc");
        QCOMPARE(income.dialogs().messages, std::vector<int>{3});
        income.type("InTerm", QStringLiteral("51"));
        income.press("CCalc");
        // The order of messages is the zero rate (3), then 51 years refused as the box is left
        // (4), then the zero rate again (3).
        QCOMPARE(income.dialogs().messages, (std::vector<int>{3, 4, 3}));
        QCOMPARE(income.text("InTerm"), QStringLiteral("50"));
    }

    void capitalRequiredShowsTheFiguresAsComputed()
    {
        // 394,201.394972 would show a cent more from its four-decimal copy.
        Window w("HowMuch");
        w.toggle("CRCapitalChoices1");
        w.type("InLumpInv", QStringLiteral("30000"));
        w.type("InRate", QStringLiteral("7"));
        w.press("CCalc");
        // Row 24 must show 394,201.39, the figure as computed.
        QCOMPARE(w.grid("CGrid")->text(24, 3), QStringLiteral("394,201.39"));
    }

    void fOneOpensEachToolsTopicWithTheEnginesFigures()
    {
        // With focus on the first box, F1 opens topic 15 for Retirement and topic 16 for HowMuch.
        for (const auto& [button, topic] : {std::pair{"Retirement", 15}, std::pair{"HowMuch", 16}}) {
            Window w(button, true);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            QCOMPARE(w.program.frame->helpViewer()->currentContext(), topic);
        }
        Window w("Retirement", true);
        // Topic 15 is opened directly, and its text must contain the engine's own figures, each
        // formatted with "#,,##0.00" and led by a dollar sign.
        w.program.frame->openHelp(QStringLiteral("fscuse35.hlp"), 15);
        const QString help = w.program.frame->helpViewer()->browser()->toPlainText();
        const RetirementResult fixed = calculateRetirement(
            {Withdrawal::FixedAmount, Currency::fromInt(100000), Currency::fromInt(10), Currency::fromInt(1000), Currency()});
        QVERIFY(help.contains(QStringLiteral("$") + QString::fromStdString(formatNumber(fixed.table[1][2], "#,,##0.00"))));
        QVERIFY(help.contains(QStringLiteral("$") + QString::fromStdString(formatNumber(fixed.table[1][4], "#,,##0.00"))));
        const CapitalResult capital = calculateCapitalRequired(
            {CapitalGoal::Capital, Currency::fromInt(100000), Currency::fromInt(15), Currency::fromInt(25)});
        QVERIFY(help.contains(QStringLiteral("$") + QString::fromStdString(formatNumber(capital.payment, "#,,##0.00"))));
        QVERIFY(help.contains(QStringLiteral("$") + QString::fromStdString(formatNumber(capital.invested, "#,,##0.00"))));
    }
};

FISCALIA_TEST_MAIN(RetirementWindowsTest)
#include "tst_retirement_windows.moc"
