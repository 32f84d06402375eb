// The additional-payments, days-in-year and start-date windows.
#include "core/app_state.h"
#include "widgets/Grid.h"
#include "tools/mortgage/AdditionalPaymentsDialog.h"
#include "tools/mortgage/DaysInYearDialog.h"
#include "tools/mortgage/StartDateDialog.h"
#include "tools/mortgage/mortgage_state.h"
#include "support/ScriptedDialogs.h"
#include "support/test_env.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace fiscalia;

namespace {

// Shared setup: a 25-year term in InputValues[3] gives the 26-row payments grid (a header plus 25
// years), and the start date 2027-03-15 shows as "3/15/2027".
struct State {
    AppState state;
    test::ScriptedDialogs dialogs;
    State()
    {
        // Six entries so that index 3, the term in years, exists.
        state.InputValues.assign(6, Currency());
        state.InputValues[3] = Currency::fromInt(25);
        state.tool<MortgageState>().StartDate = *Date::fromYmd(2027, 3, 15);
    }
};

// The window must be active for focus to exist, and the hasFocus checks and typed keys depend on
// that focus.
template <typename Window> void showActive(Window& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
}

} // namespace

class MortgageDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before any slot.
    void initTestCase() { test::pinTestEnvironment(); }

    void aPercentageOfFiveStoresFiveHundredths()
    {
        State s;
        AdditionalPaymentsDialog window(s.state, s.dialogs);
        showActive(window);
        QCOMPARE(window.windowTitle(), QStringLiteral("Additional Payments"));
        auto* percent = window.findChild<QLineEdit*>(QStringLiteral("InPercent"));
        // The percentage is right-aligned in a fixed width with three decimals.
        QCOMPARE(percent->text(), QStringLiteral("    0.000%"));
        percent->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(percent, QStringLiteral("5"));
        // Return accepts the entry and moves focus to UsePrePay; the typed 5 is stored as the
        // fraction 0.05.
        QTest::keyClick(percent, Qt::Key_Return);
        QVERIFY(window.findChild<QPushButton*>(QStringLiteral("UsePrePay"))->hasFocus());
        QCOMPARE(percent->text(), QStringLiteral("    5.000%"));
        QCOMPARE(s.state.tool<MortgageState>().PIIncrease, 0.05f);
    }

    void aPercentageOverOneHundredIsCut()
    {
        State s;
        AdditionalPaymentsDialog window(s.state, s.dialogs);
        showActive(window);
        auto* percent = window.findChild<QLineEdit*>(QStringLiteral("InPercent"));
        percent->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(percent, QStringLiteral("150.5"));
        QTest::keyClick(percent, Qt::Key_Return);
        // Typing 150.5 records one message and the value is cut to 100 %, stored as 1.0.
        QCOMPARE(s.dialogs.messages, std::vector<int>{52});
        QCOMPARE(percent->text(), QStringLiteral("  100.000%"));
        QCOMPARE(s.state.tool<MortgageState>().PIIncrease, 1.0f);
    }

    void amountsAreTypedIntoTheGrid()
    {
        State s;
        AdditionalPaymentsDialog window(s.state, s.dialogs);
        showActive(window);
        auto* grid = window.findChild<Grid*>(QStringLiteral("PGrid"));
        QCOMPARE(grid->rows(), 26);
        QCOMPARE(grid->text(0, 1), QStringLiteral("Amount of Payment"));
        QCOMPARE(grid->text(25, 0), QStringLiteral("25"));
        // An empty amount shows as ".00", and typing starts in cell (1, 1).
        QCOMPARE(grid->text(1, 1), QStringLiteral(".00"));
        QCOMPARE(grid->currentRow(), 1);
        QCOMPARE(grid->currentCol(), 1);
        QTest::keyClicks(grid, QStringLiteral("2500.555"));
        QCOMPARE(grid->text(1, 1), QStringLiteral("2,500.55")); // the third decimal is ignored
        // Grid row 1 is year 1, and its amount is stored in column 2 of ExtraPayments.
        QCOMPARE(s.state.tool<MortgageState>().ExtraPayments[1][2], Currency::fromDouble(2500.55));
        QTest::keyClicks(grid, QStringLiteral("x\""));
        // "x" is refused with one beep, while the quote is dropped silently, so the count stays at
        // 1.
        QCOMPARE(s.dialogs.beeps, 1); // the quote is dropped without a beep
        QTest::keyClick(grid, Qt::Key_Return);
        // Return moves down to the next year's row.
        QCOMPARE(grid->currentRow(), 2);
        QTest::keyClicks(grid, QStringLiteral("300"));
        QTest::keyClick(grid, Qt::Key_Backspace);
        // After Backspace the cell reads ".00", and the following "75" stores 75, so nothing of
        // the 300 is left.
        QCOMPARE(grid->text(2, 1), QStringLiteral(".00"));
        QTest::keyClicks(grid, QStringLiteral("75"));
        QCOMPARE(s.state.tool<MortgageState>().ExtraPayments[2][2], Currency::fromInt(75));
        QTest::keyClick(grid, Qt::Key_Delete);
        // Delete empties the amount to a default Currency.
        QCOMPARE(s.state.tool<MortgageState>().ExtraPayments[2][2], Currency());
        grid->setCurrentCell(3, 0); // the year column takes no typing
        QTest::keyClicks(grid, QStringLiteral("9"));
        QCOMPARE(grid->text(3, 0), QStringLiteral("3"));
        QCOMPARE(s.state.tool<MortgageState>().ExtraPayments[3][2], Currency());
        window.findChild<QPushButton*>(QStringLiteral("UsePrePay"))->click();
        // Only year 1 still holds an amount, because year 2 was deleted, so the count is 1;
        // ExtraRows follows the 25-year term.
        QCOMPARE(s.state.tool<MortgageState>().ExtraCount, 1);
        QCOMPARE(s.state.tool<MortgageState>().ExtraRows, 25);
    }

    void anAmountTooLargeForTheTableIsRefusedAsItIsTyped()
    {
        State s;
        AdditionalPaymentsDialog window(s.state, s.dialogs);
        showActive(window);
        auto* grid = window.findChild<Grid*>(QStringLiteral("PGrid"));
        QTest::keyClicks(grid, QString(20, QLatin1Char('9'))); // no crash: the digits that do not fit beep
        // Only 14 nines fit, so 20 − 14 = 6 digits beep and are dropped.
        QCOMPARE(grid->text(1, 1), QStringLiteral("99,999,999,999,999.00"));
        QCOMPARE(s.dialogs.beeps, 6);
        QCOMPARE(s.state.tool<MortgageState>().ExtraPayments[1][2].raw(), Currency::fromInt(99999999999999).raw());
        // The amount column is wide enough to show the longest amount in full.
        QVERIFY(grid->columnWidth(1) >= grid->fontMetrics().horizontalAdvance(grid->text(1, 1)));
    }

    void tabLeavesTheGrid()
    {
        State s;
        AdditionalPaymentsDialog window(s.state, s.dialogs);
        showActive(window);
        auto* grid = window.findChild<Grid*>(QStringLiteral("PGrid"));
        // The grid takes the focus when the window opens.
        QVERIFY(grid->hasFocus());
        QTest::keyClick(grid, Qt::Key_Tab);
        QVERIFY(window.findChild<QLineEdit*>(QStringLiteral("InPercent"))->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(grid->hasFocus());
    }

    void eraseAllEmptiesEverything()
    {
        State s;
        s.state.tool<MortgageState>().ExtraPayments[4][2] = Currency::fromInt(900);
        s.state.tool<MortgageState>().ExtraCount = 1;
        s.state.tool<MortgageState>().PIIncrease = 0.1f;
        AdditionalPaymentsDialog window(s.state, s.dialogs);
        showActive(window);
        auto* grid = window.findChild<Grid*>(QStringLiteral("PGrid"));
        // The preset 900 in year 4 and the rate 0.1 show as "900.00" and "10.000%".
        QCOMPARE(grid->text(4, 1), QStringLiteral("900.00"));
        QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("InPercent"))->text(), QStringLiteral("   10.000%"));
        QTest::keyClick(&window, Qt::Key_E, Qt::AltModifier);
        window.findChild<QPushButton*>(QStringLiteral("DoNotUse"))->click();
        // After Alt+E and DoNotUse, both the grid and the percentage are back to empty.
        QCOMPARE(grid->text(4, 1), QStringLiteral(".00"));
        QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("InPercent"))->text(), QStringLiteral("    0.000%"));
        QCOMPARE(s.state.tool<MortgageState>().PIIncrease, 0.0f);
        window.findChild<QPushButton*>(QStringLiteral("UsePrePay"))->click();
        // With every amount cleared, UsePrePay stores a count of 0.
        QCOMPARE(s.state.tool<MortgageState>().ExtraCount, 0);
    }

    void aShorterTermShowsItsYears()
    {
        State s;
        // 50 months is 50 / 12 ≈ 4.1667 years, which years() turns into 4.
        s.state.InputValues[3] = Currency::fromDouble(4.1667); // a 50-month loan
        AdditionalPaymentsDialog window(s.state, s.dialogs);
        auto* grid = window.findChild<Grid*>(QStringLiteral("PGrid"));
        QCOMPARE(window.years(), 4);
        // The grid still has 20 rows, but year labels stop after year 4, so row 5's year cell is
        // blank.
        QCOMPARE(grid->rows(), 20);
        QCOMPARE(grid->text(4, 0), QStringLiteral("4"));
        QCOMPARE(grid->text(5, 0), QString());
    }

    void daysInYearOptionsSetTheirPeriods_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<float>("days");
        QTest::addColumn<double>("biweekly");
        QTest::addColumn<double>("weekly");
        // Option 1 is the one checked by default, so it is not listed. The periods are days / 14
        // and days / 7; 364 days gives exactly 26 and 52, while 365.25 gives about 26.09 and
        // 52.18.
        QTest::newRow("365.25") << 0 << 365.25f << 365.25 / 14 << 365.25 / 7;
        QTest::newRow("364") << 2 << 364.0f << 26.0 << 52.0;
        QTest::newRow("363") << 3 << 363.0f << 363.0 / 14 << 363.0 / 7;
    }

    void daysInYearOptionsSetTheirPeriods()
    {
        QFETCH(int, option);
        QFETCH(float, days);
        QFETCH(double, biweekly);
        QFETCH(double, weekly);
        State s;
        DaysInYearDialog window(s.state);
        showActive(window);
        QCOMPARE(window.windowTitle(), QStringLiteral("Accelerated payments"));
        QVERIFY(window.findChild<QRadioButton*>(QStringLiteral("IRFactor1"))->isChecked());
        window.findChild<QRadioButton*>(QStringLiteral("IRFactor%1").arg(option))->click();
        // The choice is stored when ExitMort is pressed.
        window.findChild<QPushButton*>(QStringLiteral("ExitMort"))->click();
        QCOMPARE(s.state.tool<MortgageState>().DaysChoice, option);
        QCOMPARE(s.state.tool<MortgageState>().DaysInYear, days);
        QCOMPARE(s.state.tool<MortgageState>().BiweeklyPeriods, biweekly);
        QCOMPARE(s.state.tool<MortgageState>().WeeklyPeriods, weekly);
    }

    void escapeClosesTheDaysAsExitDoes()
    {
        State s;
        DaysInYearDialog window(s.state);
        showActive(window);
        auto* option = window.findChild<QRadioButton*>(QStringLiteral("IRFactor3"));
        option->click();
        QTest::keyClick(option, Qt::Key_Escape);
        // Escape closes the window and keeps the clicked option, the same as Exit.
        QVERIFY(!window.isVisible());
        QCOMPARE(s.state.tool<MortgageState>().DaysChoice, 3);
    }

    void aDayOptionCheckedByAScreenReaderCounts()
    {
        State s;
        DaysInYearDialog window(s.state);
        showActive(window);
        auto* option = window.findChild<QRadioButton*>(QStringLiteral("IRFactor2"));
        // The accessibility toggle action checks the radio button just as a click does.
        QAccessible::queryAccessibleInterface(option)->actionInterface()->doAction(
            QAccessibleActionInterface::toggleAction());
        window.findChild<QPushButton*>(QStringLiteral("ExitMort"))->click();
        QCOMPARE(s.state.tool<MortgageState>().DaysChoice, 2);
        // Option 2 means 364 days, and 364 / 14 = 26.
        QCOMPARE(s.state.tool<MortgageState>().BiweeklyPeriods, 26.0);
    }

    void aValidDateAfterARefusalLetsOkClose()
    {
        State s;
        StartDateDialog window(s.state, s.dialogs);
        showActive(window);
        auto* box = window.findChild<QLineEdit*>(QStringLiteral("InDate"));
        auto* ok = window.findChild<QPushButton*>(QStringLiteral("OkExit"));
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, QStringLiteral("2/31/2027"));
        // The refusal records one message and keeps the focus in the box for another try.
        QTest::keyClick(box, Qt::Key_Return); // refused: the box keeps the focus
        QCOMPARE(s.dialogs.messages, std::vector<int>{10});
        QVERIFY(box->hasFocus());
        QTest::keyClicks(box, QStringLiteral("4/1/2027"));
        // click() does not move focus, so the focus is moved first to run the check that happens
        // when the box loses focus.
        ok->setFocus(Qt::MouseFocusReason); // the press of "OK" leaves the box
        ok->click();
        QVERIFY(!window.isVisible());
        QCOMPARE(s.state.tool<MortgageState>().StartDate, *Date::fromYmd(2027, 4, 1));
    }

    void theStartDateIsTypedInTheShortForm()
    {
        State s;
        StartDateDialog window(s.state, s.dialogs);
        showActive(window);
        QCOMPARE(window.windowTitle(), QStringLiteral("Date Input"));
        auto* box = window.findChild<QLineEdit*>(QStringLiteral("InDate"));
        // The short form is month/day/year without leading zeros.
        QCOMPARE(box->text(), QStringLiteral("3/15/2027"));
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, QStringLiteral("1/31/2028"));
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(window.findChild<QPushButton*>(QStringLiteral("OkExit"))->hasFocus());
        QCOMPARE(box->text(), QStringLiteral("1/31/2028"));
        QCOMPARE(s.state.tool<MortgageState>().StartDate, *Date::fromYmd(2028, 1, 31));
    }

    void otherDateFormsAreShownBackInTheShortForm()
    {
        State s;
        StartDateDialog window(s.state, s.dialogs);
        showActive(window);
        auto* box = window.findChild<QLineEdit*>(QStringLiteral("InDate"));
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, QStringLiteral("July 4, 2029"));
        QTest::keyClick(box, Qt::Key_Return);
        // A written-out date is accepted and shown back in the short form.
        QCOMPARE(box->text(), QStringLiteral("7/4/2029"));
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, QStringLiteral("2/1/30"));
        QTest::keyClick(box, Qt::Key_Return);
        // A two-digit year 30 is read as 2030.
        QCOMPARE(s.state.tool<MortgageState>().StartDate, *Date::fromYmd(2030, 2, 1));
        QVERIFY(s.dialogs.messages.empty());
    }

    void theThirtyFirstOfFebruaryIsRefused()
    {
        State s;
        StartDateDialog window(s.state, s.dialogs);
        showActive(window);
        auto* box = window.findChild<QLineEdit*>(QStringLiteral("InDate"));
        auto* ok = window.findChild<QPushButton*>(QStringLiteral("OkExit"));
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, QStringLiteral("2/31/2027"));
        // Losing focus checks the box; the refusal puts the last valid date back, returns the
        // focus to the box and leaves StartDate unchanged.
        ok->setFocus(Qt::TabFocusReason); // leaving the box checks it
        QCOMPARE(s.dialogs.messages, std::vector<int>{10});
        QCOMPARE(box->text(), QStringLiteral("3/15/2027"));
        QVERIFY(box->hasFocus());
        QCOMPARE(s.state.tool<MortgageState>().StartDate, *Date::fromYmd(2027, 3, 15));
        // OK with a wrong date typed keeps the window open.
        QTest::keyClicks(box, QStringLiteral("nonsense"));
        // OK with an unreadable date records a second message and leaves the window open.
        ok->click();
        QVERIFY(window.isVisible());
        QCOMPARE(s.dialogs.messages, (std::vector<int>{10, 10}));
        // A second OK with nothing new typed closes the window.
        ok->click();
        QVERIFY(!window.isVisible());
    }
};

FISCALIA_TEST_MAIN(MortgageDialogsTest)
#include "tst_mortgage_dialogs.moc"
