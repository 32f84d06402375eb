/*
 * Drives the mortgage-comparison tool through its widgets the way a user would. It types a
 * refinance into the boxes, presses Calculate, and reads every result label through the
 * accessibility interface. The expected text comes from comparisonLabels(compareLoans(...)), built
 * from the same plans in code, so typeRefinance and refinance must describe identical loans;
 * changing one without the other breaks the comparison. A few hard-coded figures pin the
 * arithmetic itself. The second slot checks that a refusal, an edit or a toggled option leaves
 * ResultsReady at 0 and the labels empty.
 */
#include "core/app_state.h"
#include "widgets/GraphWindow.h"
#include "widgets/Grid.h"
#include "widgets/ToolWindow.h"
#include "widgets/WindowLayout.h"
#include "tools/mortgage/loan_compare.h"
#include "shell/MDIContainer.h"
#include "support/ScriptedDialogs.h"
#include "support/opened_tool.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace fiscalia;

namespace {

// Returns the screen-reader text of the given kind, or an empty string when the widget has no
// accessible interface, so a missing interface shows up as a failed comparison rather than a
// crash.
QString spoken(QWidget* widget, QAccessible::Text text)
{
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widget);
    return access ? access->text(text) : QString();
}

// A refinance: the mortgage you have (200,000.00 at 6.5 % over 30 years),
// and a new one for what is left, 180,000.00 at 5.25 % over 25 years, that
// costs 4,000.00 to take out, with 10,000.00 paid in year 5 that lowers the
// payments after it.
void typeRefinance(test::OpenedTool& w)
{
    // Object names of the input boxes and the keys typed into each, in the field order that
    // refinance() fills for its two plans.
    const std::pair<const char*, const char*> keys[] = {
        {"InPrincipalA", "200000"}, {"InRateA", "6.5"}, {"InTermA", "30"},   {"InPrincipalB", "180000"},
        {"InRateB", "5.25"},        {"InTermB", "25"},  {"InClosingB", "4000"}, {"InExtraB", "10000"},
        {"InYearB", "5"},
    };
    for (const auto& [name, typed] : keys) {
        QWidget* box = w.tool->findChild<QWidget*>(QString::fromLatin1(name));
        // For an editable combo box the keys must reach its line edit, which holds the typed text.
        if (auto* combo = qobject_cast<QComboBox*>(box))
            box = combo->lineEdit();
        // Focus with a tab reason first, as when a user tabs into the box, so the keys land in
        // that box.
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, QString::fromLatin1(typed));
    }
    // Plan B's extra payment keeps the term, matching ExtraEffect::KeepTerm below; plan A keeps
    // its default option, which refinance() gives as KeepPayment.
    w.toggle("KeepTermB");
}

LoanComparisonInput refinance()
{
    LoanComparisonInput in;
    // Plan A has no closing costs and no extra payment; its year is 1 and its option is
    // KeepPayment.
    in.plans[0] = {Currency::fromInt(200000), Currency::fromDouble(6.5), Currency::fromInt(30), {}, {}, 1,
                   ExtraEffect::KeepPayment};
    in.plans[1] = {Currency::fromInt(180000), Currency::fromDouble(5.25), Currency::fromInt(25),
                   Currency::fromInt(4000), Currency::fromInt(10000), 5, ExtraEffect::KeepTerm};
    return in;
}

} // namespace

class LoanCompareTest : public QObject {
    Q_OBJECT
private slots:
    void aRefinanceIsReadThroughTheAccessibilityInterface()
    {
        // The window title is compared exactly, including its leading space.
        test::OpenedTool w("CompareLoans");
        QCOMPARE(w.tool->objectName(), QStringLiteral("LoanCompare"));
        QCOMPARE(w.program.frame->windowTitle(), QStringLiteral(" Compare Two Mortgages"));
        typeRefinance(w);
        w.press("LCalc");
        // No message after Calculate means the typed input was accepted.
        QVERIFY(w.dialogs().messages.empty());

        const LoanComparisonInput in = refinance();
        // Because the expected strings come from the same library calls, the label loop checks the
        // wiring from inputs to labels, not the arithmetic.
        const ComparisonLabels expected = comparisonLabels(compareLoans(in), in);
        // names and captions run in parallel, and their index r is also the column of
        // expected.plan[p]; each label's object name is the name followed by A or B.
        const char* const names[] = {"Payment", "PaymentAfter", "NumPayments", "TotalInterest", "TotalCost"};
        const char* const captions[] = {"Payment.", "Payment after the extra payment.", "Number of payments.",
                                        "Total interest.", "Total cost."};
        for (int p = 0; p < 2; ++p) {
            for (int r = 0; r < 5; ++r) {
                auto* label = w.tool->findChild<QLabel*>(QString::fromLatin1(names[r]) + QLatin1String(p ? "B" : "A"));
                QCOMPARE(spoken(label, QAccessible::Name), QString::fromLatin1(captions[r]));
                QCOMPARE(spoken(label, QAccessible::Value), QString::fromStdString(expected.plan[p][r]));
            }
        }
        auto* more = w.tool->findChild<QLabel*>(QStringLiteral("ACostsMore"));
        auto* breakEven = w.tool->findChild<QLabel*>(QStringLiteral("BreakEven"));
        QCOMPARE(spoken(more, QAccessible::Name), QStringLiteral("Plan A costs more by."));
        QCOMPARE(spoken(more, QAccessible::Value), QString::fromStdString(expected.aCostsMoreBy));
        QCOMPARE(spoken(breakEven, QAccessible::Name), QStringLiteral("Break-even after payment."));
        QCOMPARE(spoken(breakEven, QAccessible::Value), QString::fromStdString(expected.breakEven));
        // The figures a user checks: the new payment, lowered after the lump
        // sum, and the refinance paying for itself within the first years.
        QCOMPARE(expected.plan[0][0], std::string("$1,264.14"));
        // Keeping the term keeps the payment count at 25 years × 12 = 300, even after the lump
        // sum.
        QCOMPARE(expected.plan[1][2], std::string("300"));
        QVERIFY(expected.plan[1][1] < expected.plan[1][0]);

        // The grid: 30 years, an empty row, the totals.
        Grid* grid = w.grid("LGrid");
        // The header uses U+2212, the minus sign, not a hyphen.
        QCOMPARE(grid->text(0, 5), QStringLiteral("Cost A \u2212 B so far"));
        // Rows 1 to 30 are the years of the longer 30-year plan, row 31 is empty and row 32 holds
        // the totals.
        QCOMPARE(grid->text(30, 0), QStringLiteral("30"));
        QCOMPARE(grid->text(32, 0), QStringLiteral("Total:"));

        // Every box, list and option is named by its caption; the two plans'
        // twins are told apart by their description.
        QSet<QString> names_;
        for (QWidget* widget : w.tool->findChildren<QWidget*>()) {
            const bool control = qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget)
                                 || qobject_cast<QRadioButton*>(widget);
            // The line edit inside a combo box is skipped, because the combo itself carries the
            // name.
            if (!control || qobject_cast<QComboBox*>(widget->parentWidget()))
                continue;
            const QString name = spoken(widget, QAccessible::Name);
            QVERIFY2(!name.isEmpty(), qPrintable(widget->objectName()));
            names_ << name;
            // Combo boxes are left out of the Plan B description check.
            if (widget->objectName().endsWith(QLatin1Char('B')) && !qobject_cast<QComboBox*>(widget))
                QCOMPARE(spoken(widget, QAccessible::Description), QStringLiteral("Plan B"));
        }
        // Only membership in the set is checked, so these lines do not test which control carries
        // which caption.
        for (const char* caption : {"Amount of principal.", "Annual interest rate (%).", "Amortization in years.",
                                    "Closing costs.", "Extra payment.", "In year.", "Keep the payment (shorter term)",
                                    "Keep the term (lower payment)", "Payment frequency.", "Interest compounded."})
            QVERIFY2(names_.contains(QString::fromLatin1(caption)), caption);

        // The graph: both balances by year, with a legend.
        w.press("LGraphs");
        // The graph window is looked up under the main frame, not under the tool.
        auto* graph = w.program.frame->findChild<GraphWindow*>();
        QVERIFY(graph);
        const GraphSeries& bars = graph->graph()->series();
        QCOMPARE(bars.legend, (std::vector<std::string>{"Plan A", "Plan B"}));
        QCOMPARE(bars.values.size(), 30u);
        QCOMPARE(bars.more.at(0).size(), 30u);
        // Index 24 is year 25, the end of plan B's 25-year term, where its balance reaches zero.
        QCOMPARE(bars.more[0][24], 0.0);
    }

    // A refusal names the box and leaves nothing computed; an edit or a
    // changed option clears the results, and the graph and the printout
    // then ask for a Calculate.
    void refusalsAndEditsLeaveNoResults()
    {
        test::OpenedTool w("CompareLoans");
        w.press("LGraphs");
        // Asking for graphs before any Calculate records exactly one message and leaves nothing
        // computed.
        QCOMPARE(w.dialogs().messages, (std::vector<int>{2}));
        w.type("InExtraA", QStringLiteral("5000"));
        w.type("InYearA", QStringLiteral("26"));
        w.press("LCalc");
        QCOMPARE(w.dialogs().messages.back(), 3);
        // The recorded cause names the plan, the caption and the allowed range.
        QVERIFY(w.dialogs().causes.last().contains(QStringLiteral("Plan A, In year.: from 1 to 25.")));
        QCOMPARE(w.state().ResultsReady, 0);
        QVERIFY(w.label("PaymentA").isEmpty());

        // A year inside the range lets the same Calculate succeed.
        w.type("InYearA", QStringLiteral("2"));
        w.press("LCalc");
        QCOMPARE(w.state().ResultsReady, 1);
        QVERIFY(!w.label("PaymentA").isEmpty());
        // Toggling an option clears the results just as an edit does.
        w.toggle("KeepTermA");
        QCOMPARE(w.state().ResultsReady, 0);
        QVERIFY(w.label("PaymentA").isEmpty());
        // With no results, the printout records a message instead of printing.
        w.press("LPrinter");
        QCOMPARE(w.dialogs().messages.back(), 1);
    }
};

QTEST_MAIN(LoanCompareTest)
#include "tst_loan_compare.moc"
