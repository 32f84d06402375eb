// The Mortgage and Loan Tables window, typed into with real keys.
#include "core/app_state.h"
#include "widgets/GreenBox.h"
#include "widgets/Grid.h"
#include "widgets/QtText.h"
#include "widgets/ToolWindow.h"
#include "widgets/WindowLayout.h"
#include "tools/mortgage/MortgageCalc.h"
#include "tools/mortgage/amortization.h"
#include "tools/mortgage/mortgage_state.h"
#include "shell/MDIContainer.h"
#include "shell/MenuMain.h"
#include "support/ScriptedDialogs.h"
#include "support/test_env.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWheelEvent>

using namespace fiscalia;

namespace {

// Checks the Mortgage and Loan Tables tool through real key presses, clicks, wheel turns and
// accessibility actions. Each test's Window opens one mode from the main menu and finds controls
// by object name. type() gives a box tab focus and sends keys, and the value is committed only
// when focus moves on, usually to the Calculate button or by Enter. Assertions read back the
// displayed texts, the AppState and MortgageState values, and the message codes and beeps recorded
// by ScriptedDialogs. Several tests check that an edit, an option change or a list choice clears
// the stored results, so Calculate has to run again before printing or graphing.
struct Window {
    test::TestProgram program;
    MortgageCalc* calc = nullptr;

    explicit Window(const char* menuButton = "Canadian")
    {
        program.frame->menu()->button(QString::fromLatin1(menuButton))->click();
        calc = qobject_cast<MortgageCalc*>(program.frame->activeTool());
    }
    AppState& state() { return program.frame->state(); }
    test::ScriptedDialogs& dialogs() { return *program.dialogs; }
    // Looks up a child by object name and type; it returns null when the name belongs to a widget
    // of another type.
    template <typename T> T* get(const char* name) { return calc->findChild<T*>(QString::fromLatin1(name)); }
    QString label(const char* name) { return get<QLabel>(name)->text(); }
    QLineEdit* box(const char* name)
    {
        // For an editable combo the text lives in its line edit; a list-only combo returns null
        // here.
        if (auto* combo = get<QComboBox>(name))
            return combo->lineEdit();
        return get<QLineEdit>(name);
    }
    // Keys go to the combo itself rather than to its line edit, so the combo's own key handling
    // runs.
    QWidget* focusTarget(const char* name)
    {
        if (auto* combo = get<QComboBox>(name))
            return combo;
        return get<QLineEdit>(name);
    }
    void type(const char* name, const QString& keys)
    {
        QWidget* target = focusTarget(name);
        target->setFocus(Qt::TabFocusReason);
        // Focus stays in the box afterward; callers move it or press Enter to commit the value.
        QTest::keyClicks(target, keys);
    }
    void click(const char* name) { get<QPushButton>(name)->click(); }
    Grid* grid() { return get<Grid>("MGrid"); }
};

} // namespace

class MortgageWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::pinTestEnvironment(); }

    void theMortgageModeOpensWithItsDefaults()
    {
        Window w;
        QVERIFY(w.calc);
        QCOMPARE(w.program.frame->windowTitle(), QStringLiteral("Mortgage Tables"));
        QCOMPARE(w.box("InPrincipal")->text(), QStringLiteral("   $100,000.00"));
        QCOMPARE(w.box("InRate")->text(), QStringLiteral("        10.125%"));
        QCOMPARE(w.box("InTerm")->text(), QStringLiteral("            25"));
        QCOMPARE(w.get<QComboBox>("InRate")->count(), 5);
        QCOMPARE(w.get<QComboBox>("InTerm")->itemText(2), QStringLiteral("40"));
        QCOMPARE(w.get<QComboBox>("Comperiod")->currentText(), QStringLiteral("      Monthly"));
        QCOMPARE(w.get<QComboBox>("FreqPmt")->count(), 6);
        QVERIFY(w.get<QRadioButton>("Option2")->isChecked());
        QCOMPARE(w.state().tool<MortgageState>().View, ScheduleView::Annual);
        QCOMPARE(w.label("Label1"), QStringLiteral(" Principal amount of           mortgage."));
        QCOMPARE(w.label("Label16"), QStringLiteral(" P+I includes      0.000%"));
        QCOMPARE(w.grid()->text(0, 0), QStringLiteral(" Payment  Year"));
        QCOMPARE(w.grid()->text(0, 5), QStringLiteral("Cumulative Principal"));
        QVERIFY(w.grid()->rows() >= 23);
        QCOMPARE(w.state().tool<MortgageState>().DaysInYear, 365.0f);
    }

    void theLoanModeTreatsFortyEightMonthsAsFourYears()
    {
        Window w("LoanPmt");
        QCOMPARE(w.program.frame->windowTitle(), QStringLiteral("Personal Loan Tables"));
        QCOMPARE(w.box("InPrincipal")->text(), QStringLiteral("   $20,000.00"));
        QCOMPARE(w.box("InRate")->text(), QStringLiteral("         10.125%"));
        QCOMPARE(w.box("InTerm")->text(), QStringLiteral("            48"));
        // The loan term is held in years: 48 months stores 4.
        QCOMPARE(w.state().InputValues[3], Currency::fromInt(4));
        QCOMPARE(w.label("Label3"), QStringLiteral(" Payback period of the      loan in months."));
        QCOMPARE(w.label("Label11"), QStringLiteral(" No. months to   final payment."));
        w.get<QRadioButton>("Option1")->click();
        w.click("MCalc");
        QVERIFY(w.dialogs().messages.empty());
        QCOMPARE(w.label("EndMortYear"), QStringLiteral("       48.00"));
        // The every-payment view has one row per month, 48 in all, and the balance after the last
        // payment is zero.
        QCOMPARE(w.state().tool<MortgageState>().Results->result.rowCount, 48);
        QCOMPARE(w.grid()->text(48, 3), QStringLiteral(".00"));
        // Typing 50 months stores 50 / 12 and shows 50 again.
        w.type("InTerm", QStringLiteral("50"));
        w.get<QPushButton>("MCalc")->setFocus();
        // 50 months stores 50 / 12, which rounds to 4.1667.
        QCOMPARE(w.state().InputValues[3], Currency::fromDouble(4.1667));
        QCOMPARE(w.box("InTerm")->text(), QStringLiteral("              50"));
        w.click("MCalc");
        QCOMPARE(w.label("EndMortYear"), QStringLiteral("       50.00"));
        // 481 months is over the limit.
        w.type("InTerm", QStringLiteral("481"));
        w.get<QPushButton>("MCalc")->setFocus();
        // 481 months is over the 480-month cap of 40 years, so message 5 is shown and the term is
        // cut to 480.
        QCOMPARE(w.dialogs().messages, std::vector<int>{5});
        QCOMPARE(w.box("InTerm")->text(), QStringLiteral("             480"));
        QCOMPARE(w.state().InputValues[3], Currency::fromInt(40));
    }

    void aTermOverFortyYearsIsCutToForty()
    {
        Window w;
        w.type("InTerm", QStringLiteral("45"));
        // Enter commits the term and moves focus on to the compounding list.
        QTest::keyClick(w.focusTarget("InTerm"), Qt::Key_Return);
        QVERIFY(w.get<QComboBox>("Comperiod")->hasFocus());
        QCOMPARE(w.dialogs().messages, std::vector<int>{5});
        // 45 years is cut to the 40-year cap, with message 5.
        QCOMPARE(w.box("InTerm")->text(), QStringLiteral("              40"));
        QCOMPARE(w.state().InputValues[3], Currency::fromInt(40));
    }

    void calculateFillsLabelsAndGridInBothViews()
    {
        Window w;
        w.click("MCalc");
        QCOMPARE(w.label("InMonthPI"), QStringLiteral("     $917.53"));
        // With monthly compounding and monthly payments, the periodic rate is 0.10125 / 12 =
        // 0.0084375.
        QCOMPARE(w.label("PeriodicR"), QStringLiteral("0.0084375"));
        QCOMPARE(w.label("NumPmtsYear"), QStringLiteral("          12"));
        QCOMPARE(w.label("EndMortYear"), QStringLiteral("       25.00"));
        // All payments come to 275,258.20; less the 100,000 principal, that leaves the 175,258.20
        // interest seen in the All view's totals.
        QCOMPARE(w.label("AllPayments"), QStringLiteral(" $275,258.20"));
        QCOMPARE(w.label("InDays"), QStringLiteral("Normal"));
        // In the annual view, ResultsReady holds the year count, 25.
        QCOMPARE(w.state().ResultsReady, 25);
        QCOMPARE(w.grid()->text(1, 0), QStringLiteral("   1"));
        QCOMPARE(w.grid()->text(25, 3), QStringLiteral(".00"));
        // Row 0 is the heading, rows 1 to 25 are the years, and row 27 holds the totals.
        QCOMPARE(w.grid()->text(27, 0), QStringLiteral("Total:"));
        QCOMPARE(w.grid()->text(27, 5), QStringLiteral("$100,000.00"));
        QCOMPARE(w.state().GraphTitle, std::string("Mortgage balance at start of each Year"));

        w.get<QRadioButton>("Option1")->click(); // "All "
        QCOMPARE(w.state().tool<MortgageState>().View, ScheduleView::All);
        QCOMPARE(w.state().ResultsReady, 0);     // the option cleared the results
        QCOMPARE(w.label("InMonthPI"), QString());
        w.click("MCalc");
        QCOMPARE(w.grid()->text(0, 0), QStringLiteral("  Payment   No.  Year"));
        // The All view has 304 rows: a heading, 300 payments, and further rows, with the totals in
        // row 302.
        QCOMPARE(w.grid()->rows(), 304);
        QCOMPARE(w.grid()->text(300, 0), QStringLiteral(" 300      25"));
        QCOMPARE(w.grid()->text(302, 4), QStringLiteral("$175,258.20"));
        QVERIFY(w.state().ResultsReady > 0);
        QCOMPARE(w.state().tool<MortgageState>().Results->result.rowCount, 300);
    }

    void payNumbersOrDatesToggle()
    {
        Window w;
        w.get<QRadioButton>("Option1")->click();
        w.state().tool<MortgageState>().StartDate = *Date::fromYmd(2027, 1, 31);
        // MDateNumber flips between payment numbers and dates; its caption names the view it will
        // switch to.
        w.click("MDateNumber");
        QCOMPARE(w.get<QPushButton>("MDateNumber")->text(), QStringLiteral("&View payment No."));
        QCOMPARE(w.state().tool<MortgageState>().DatesOn, 1);
        w.click("MCalc");
        QCOMPARE(w.grid()->text(0, 0), QStringLiteral(" Payment  Date"));
        // Dates show no leading zeros, and a start on a month's last day keeps to month ends.
        QCOMPARE(w.grid()->text(1, 0), QStringLiteral("1/31/2027"));
        QCOMPARE(w.grid()->text(2, 0), QStringLiteral("2/28/2027"));
        w.click("MDateNumber");
        QCOMPARE(w.get<QPushButton>("MDateNumber")->text(), QStringLiteral("&View payment date"));
        QCOMPARE(w.state().tool<MortgageState>().DatesOn, 0);
    }

    void aZeroRateIsAWrongEntry()
    {
        Window w;
        w.type("InRate", QStringLiteral("0"));
        w.click("MCalc");
        // A zero rate is refused when calculating, with message 3, and no results are kept.
        QCOMPARE(w.dialogs().messages, std::vector<int>{3});
        QCOMPARE(w.state().ResultsReady, 0);
        w.click("MGraphs");
        w.click("MPrinter");
        // Graphs and Print with no results give messages 2 and 1, in that order after the 3.
        QCOMPARE(w.dialogs().messages, (std::vector<int>{3, 2, 1}));
    }

    void typingWhileQuickHelpIsOpenKeepsTheHelpText()
    {
        Window w;
        w.click("MCalc");
        w.click("MHelp");
        auto* help = w.get<QTextEdit>("MTextBox");
        // While help is open, Print, Save and Graphs are disabled and the help text takes the
        // grid's place.
        QCOMPARE(w.get<QPushButton>("MHelp")->text(), QStringLiteral("Close &Help"));
        QVERIFY(!w.get<QPushButton>("MPrinter")->isEnabled());
        QVERIFY(!w.get<QPushButton>("MSaveFile")->isEnabled());
        QVERIFY(!w.get<QPushButton>("MGraphs")->isEnabled());
        QVERIFY(help->isVisibleTo(w.calc));
        QVERIFY(!w.grid()->isVisibleTo(w.calc));
        QVERIFY(help->toPlainText().startsWith(QStringLiteral("Click any green box")));
        QVERIFY(help->toPlainText().contains(QStringLiteral("American = Monthly.  Canadian = Semi-Annual.")));

        w.type("InPrincipal", QStringLiteral("5"));
        // Typing into a box clears the computed figures but leaves the help open.
        QCOMPARE(w.label("InMonthPI"), QString());
        QVERIFY(help->isVisibleTo(w.calc));
        QVERIFY(!help->toPlainText().isEmpty());

        // The help panel takes no typing: Enter goes to the principal.
        help->setFocus();
        const int beeps = w.dialogs().beeps;
        QTest::keyClicks(help, QStringLiteral("ab"));
        // Each key typed into the help panel is refused with a beep: two keys give two beeps.
        QCOMPARE(w.dialogs().beeps, beeps + 2);
        QTest::keyClick(help, Qt::Key_Return);
        QVERIFY(w.get<QLineEdit>("InPrincipal")->hasFocus());

        w.click("MHelp"); // closes the help and the results
        QCOMPARE(w.get<QPushButton>("MHelp")->text(), QStringLiteral("Quick &Help"));
        QVERIFY(w.grid()->isVisibleTo(w.calc));
        QVERIFY(!help->isVisibleTo(w.calc));
        QVERIFY(w.get<QPushButton>("MPrinter")->isEnabled());
        QCOMPARE(w.state().ResultsReady, 0);
        QCOMPARE(w.state().EditFlag, 0);
    }

    void theListsAreChosenFromOnly()
    {
        Window w;
        w.click("MCalc");
        auto* period = w.get<QComboBox>("Comperiod");
        period->setFocus();
        // The lists take no typed text: a letter beeps once, yet it still counts as a key that
        // clears the results.
        QTest::keyClicks(period, QStringLiteral("q"));
        QCOMPARE(w.dialogs().beeps, 1);
        QCOMPARE(w.state().ResultsReady, 0); // any key clears the results
        QCOMPARE(period->currentText(), QStringLiteral("      Monthly"));
        QTest::keyClick(period, Qt::Key_Down);
        // Down moves to the next entry, from Monthly to Bimonthly.
        QCOMPARE(period->currentText(), QStringLiteral("    Bimonthly"));
        QTest::keyClick(period, Qt::Key_Return);
        auto* frequency = w.get<QComboBox>("FreqPmt");
        QVERIFY(frequency->hasFocus());
        QTest::keyClick(frequency, Qt::Key_Down);
        QTest::keyClick(frequency, Qt::Key_Down);
        // Two steps down the payment list reach 2 Weeks.
        QCOMPARE(frequency->currentText(), QStringLiteral("      2 Weeks"));
        QTest::keyClick(frequency, Qt::Key_Return);
        // Enter on the payment list passes focus to Calculate, and Enter on that button
        // calculates.
        QVERIFY(w.get<QPushButton>("MCalc")->hasFocus());
        QTest::keyClick(w.get<QPushButton>("MCalc"), Qt::Key_Return);
        QCOMPARE(w.label("NumPmtsYear"), QStringLiteral("          26"));
        // Paying every 2 weeks gives 26 payments a year and uses a 365-day year for the periods.
        QCOMPARE(w.label("InDays"), QStringLiteral("365"));
    }

    void theEnterKeyWalksThroughTheBoxes()
    {
        Window w;
        w.type("InPrincipal", QStringLiteral("250000"));
        QTest::keyClick(w.focusTarget("InPrincipal"), Qt::Key_Return);
        // Enter commits the principal, formats it with currency sign and cents, and moves on to
        // the rate.
        QVERIFY(w.get<QComboBox>("InRate")->hasFocus());
        QCOMPARE(w.box("InPrincipal")->text(), QStringLiteral("     $250,000.00"));
        QTest::keyClicks(w.focusTarget("InRate"), QStringLiteral("5.5"));
        QTest::keyClick(w.focusTarget("InRate"), Qt::Key_Return);
        QVERIFY(w.get<QComboBox>("InTerm")->hasFocus());
        QCOMPARE(w.box("InRate")->text(), QStringLiteral("         5.500%"));
        QCOMPARE(w.state().InputValues[1], Currency::fromInt(250000));
        // The stored values are plain amounts: 250000 and 5.5.
        QCOMPARE(w.state().InputValues[2], Currency::fromDouble(5.5));
    }

    void changingTheTermDiscardsAdditionalPayments()
    {
        Window w;
        // Extra payments are set directly in the state, as if they had been entered earlier.
        w.state().tool<MortgageState>().ExtraPayments[3][2] = Currency::fromInt(1000);
        w.state().tool<MortgageState>().ExtraCount = 1;
        w.type("InTerm", QStringLiteral("20"));
        w.get<QPushButton>("MCalc")->setFocus();
        // A typed term change empties the extra payments once the box is left.
        QCOMPARE(w.state().tool<MortgageState>().ExtraCount, 0);
        QCOMPARE(w.state().tool<MortgageState>().ExtraPayments[3][2], Currency());

        w.state().tool<MortgageState>().ExtraPayments[2][2] = Currency::fromInt(500);
        w.state().tool<MortgageState>().ExtraCount = 1;
        w.state().tool<MortgageState>().PIIncrease = 0.05f;
        auto* term = w.get<QComboBox>("InTerm");
        term->setFocus();
        QTest::keyClick(term, Qt::Key_Down); // a choice from the list
        QCOMPARE(w.state().tool<MortgageState>().ExtraCount, 0);
        QCOMPARE(w.state().tool<MortgageState>().PIIncrease, 0.0f);
    }

    void exitReturnsAndTheNextVisitStartsFresh()
    {
        Window w;
        w.type("InPrincipal", QStringLiteral("5000"));
        w.click("MCalc");
        w.click("MExit");
        // Flushes any deferred deletion queued by Exit before the frame is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(w.program.frame->windowTitle(), QStringLiteral(" Fiscalia Menu"));
        QCOMPARE(w.state().ResultsReady, 0);
        QCOMPARE(w.state().tool<MortgageState>().View, ScheduleView::Annual); // put back with the results
        // The results object itself is released, not only marked stale.
        QVERIFY(!w.state().tool<MortgageState>().Results);
        w.program.frame->menu()->button(QStringLiteral("LoanPmt"))->click();
        auto* loan = qobject_cast<MortgageCalc*>(w.program.frame->activeTool());
        QVERIFY(loan);
        // The loan mode opens with its own default principal, 20,000.
        QCOMPARE(loan->findChild<QLineEdit*>(QStringLiteral("InPrincipal"))->text(), QStringLiteral("   $20,000.00"));
        QCOMPARE(w.state().tool<MortgageState>().Kind, LoanKind::Loan);
    }

    void theViewOptionsActHoweverTheyAreChecked()
    {
        Window w;
        w.click("MCalc");
        QVERIFY(w.state().ResultsReady > 0);
        // A screen reader's toggle checks "All " without a click.
        auto* all = w.get<QRadioButton>("Option1");
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(all);
        QVERIFY(access && access->actionInterface());
        // The view change and the cleared results must follow from the checked state alone.
        access->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(all->isChecked());
        QCOMPARE(w.state().tool<MortgageState>().View, ScheduleView::All);
        QCOMPARE(w.state().ResultsReady, 0);
        w.click("MCalc");
        QCOMPARE(w.grid()->text(0, 0), QStringLiteral("  Payment   No.  Year"));
        QCOMPARE(w.state().tool<MortgageState>().Results->result.rowCount, 300);
    }

    void aListTurnedByTheWheelIsTheOneCalculated()
    {
        Window w;
        w.state().tool<MortgageState>().ExtraPayments[3][2] = Currency::fromInt(1000);
        w.state().tool<MortgageState>().ExtraCount = 1;
        w.get<QPushButton>("MCalc")->setFocus();
        // An angle delta of -120 is one notch scrolled down, which moves a list to its next entry.
        QWheelEvent down(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.get<QComboBox>("InTerm"), &down); // 25 -> 30, never focused
        QApplication::sendEvent(w.get<QComboBox>("Comperiod"), &down); // Monthly -> Bimonthly
        QCOMPARE(w.box("InTerm")->text(), QStringLiteral("              30"));
        QCOMPARE(w.state().InputValues[3], Currency::fromInt(30));
        QCOMPARE(w.state().tool<MortgageState>().ExtraCount, 0); // the additional payments went with the old term
        QCOMPARE(w.get<QComboBox>("Comperiod")->currentText(), QStringLiteral("    Bimonthly"));
        w.click("MCalc");
        QCOMPARE(w.label("EndMortYear"), QStringLiteral("       30.00"));
        // With Bimonthly compounding, 0.10125 / 6 = 0.016875, and the square root of 1.016875 is
        // about 1.0084022.
        QCOMPARE(w.label("PeriodicR"), QStringLiteral("0.0084022")); // (1 + 0.10125 / 6)^(6 / 12) - 1
    }

    void tabLeavesTheSchedule()
    {
        Window w;
        w.click("MCalc");
        w.grid()->setFocus(Qt::TabFocusReason);
        // Arrow keys move within the grid and keep focus there.
        QTest::keyClick(w.grid(), Qt::Key_Down);
        QVERIFY(w.grid()->hasFocus());
        // Tab leaves the grid instead of moving between its cells, and Backtab from the next
        // control comes back to it.
        QTest::keyClick(w.grid(), Qt::Key_Tab);
        QVERIFY(!w.grid()->hasFocus());
        QWidget* after = QApplication::focusWidget();
        QTest::keyClick(after, Qt::Key_Backtab);
        QVERIFY(w.grid()->hasFocus());
    }

    void aHugePrincipalIsShownWholeEverywhere()
    {
        Window w;
        // 100,000,000,000,000 is a billion times the default principal.
        w.type("InPrincipal", QStringLiteral("100000000000000"));
        w.click("MCalc");
        QCOMPARE(w.box("InPrincipal")->text(), QStringLiteral("$100,000,000,000,000.00"));
        const QString payment = w.label("InMonthPI");
        // The payment scales by the same billion: 917.527... per 100,000 becomes 917,527,...
        // dollars.
        QVERIFY2(payment.startsWith(QStringLiteral("$917,527,")), qPrintable(payment)); // not a thousand times less
        QCOMPARE(payment, qs(w.state().tool<MortgageState>().Results->result.inMonthPI));
        QCoreApplication::processEvents(); // the layout gives the wider figures their room
        auto* label = w.get<QLabel>("InMonthPI");
        // Each figure must fit its widget's width as measured with that widget's font.
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(payment));
        auto* principal = w.get<QLineEdit>("InPrincipal");
        QVERIFY(principal->width() >= principal->fontMetrics().horizontalAdvance(principal->text()));
        // The grid's balance column is wide enough for its widest figure.
        const QString total = w.grid()->text(27, 4);
        QVERIFY(w.grid()->columnWidth(4) >= w.grid()->fontMetrics().horizontalAdvance(total));
    }

    void everyControlIsNamedByItsCaption()
    {
        Window w;
        // Returns the accessible name, or an empty string when the widget has no accessible
        // interface.
        auto name = [](QWidget* widget) {
            QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widget);
            return access ? access->text(QAccessible::Name) : QString();
        };
        QStringList names;
        for (QWidget* widget : w.calc->findChildren<QWidget*>()) {
            const bool control = qobject_cast<GreenLineEdit*>(widget) || qobject_cast<GreenComboBox*>(widget)
                                 || qobject_cast<ResultLabel*>(widget) || qobject_cast<QAbstractButton*>(widget)
                                 || qobject_cast<Grid*>(widget);
            // Children of combo boxes, such as a combo's own line edit, are left out so each
            // control is counted once.
            if (control && !qobject_cast<QComboBox*>(widget->parentWidget()))
                names << name(widget);
        }
        for (const char* caption : {"Label1", "Label2", "Label3", "Label6", "Label10", "Label4", "Label9", "Label11",
                                    "Label8", "Label5", "Label14", "Label15", "Label16"}) {
            // Captions carry padding spaces; simplified() collapses them to match a spoken name,
            // which must belong to exactly one control.
            const QString spoken = w.label(caption).simplified();
            QCOMPARE(names.count(spoken), 1);
        }
        QCOMPARE(name(w.get<QComboBox>("InRate")), QStringLiteral("Annual interest rate %"));
        QCOMPARE(name(w.get<QComboBox>("FreqPmt")), QStringLiteral("Frequency and type of each payment."));
        // No control is named after a list entry such as Monthly instead of its caption.
        QVERIFY(!names.contains(QStringLiteral("Monthly")));
        // A result figure is read as its caption with the figure as its value.
        w.click("MCalc");
        QAccessibleInterface* payment = QAccessible::queryAccessibleInterface(w.get<QLabel>("InMonthPI"));
        // A result label's accessible name is its caption, and its value is the figure without
        // padding.
        QCOMPARE(payment->text(QAccessible::Name), QStringLiteral("Principal + Interest payment."));
        QCOMPARE(payment->text(QAccessible::Value), QStringLiteral("$917.53"));
    }

    void theWindowGrowsWithALargeFrame()
    {
        Window w;
        QMdiSubWindow* sub = w.program.frame->area()->activeSubWindow();
        const QSize small = sub->size();
        // Resizing the frame moves the tool window to a fixed offset and enlarges it.
        w.program.frame->resize(1200, 900);
        QCOMPARE(sub->pos(), QPoint(80, 67));
        QVERIFY(sub->width() > small.width());
        QVERIFY(sub->height() > small.height());
    }
};

FISCALIA_TEST_MAIN(MortgageWindowTest)
#include "tst_mortgage_window.moc"
