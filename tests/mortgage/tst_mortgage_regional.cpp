// The mortgage window under a decimal-comma, day-first locale (German):
// figures use its separators, its decimal separator is typed as the point,
// dates read and show day first, and files stay as they are everywhere.
#include "core/app_state.h"
#include "widgets/Grid.h"
#include "widgets/QtText.h"
#include "tools/mortgage/MortgageCalc.h"
#include "tools/mortgage/mortgage_state.h"
#include "shell/MDIContainer.h"
#include "shell/MenuMain.h"
#include "support/ScriptedDialogs.h"
#include "support/test_env.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace fiscalia;

namespace {

// Opens the mortgage tool under a German locale that is set once for the whole class, and checks
// what the user sees and what is stored. Currency figures use a point between thousands and a
// comma before cents, the point key types the locale's decimal comma, and dates read and show day
// first. A saved file matches a fixed line that uses point decimals and a year-month-day date. The
// Window opens the mortgage mode from the menu, and leave() moves focus to Calculate so that a
// principal just typed is checked and stored.
struct Window {
    test::TestProgram program;
    MortgageCalc* calc = nullptr;

    Window()
    {
        program.frame->menu()->button(QStringLiteral("Canadian"))->click();
        calc = qobject_cast<MortgageCalc*>(program.frame->activeTool());
    }
    AppState& state() { return program.frame->state(); }
    QLineEdit* principal() { return calc->findChild<QLineEdit*>(QStringLiteral("InPrincipal")); }
    QString label(const char* name) { return calc->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    // Tab focus on Calculate makes the principal box lose focus, which commits what was typed.
    void leave() { calc->findChild<QPushButton*>(QStringLiteral("MCalc"))->setFocus(Qt::TabFocusReason); }
};

} // namespace

class MortgageRegionalTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test::pinTestEnvironment();
        // Applies to every Window that the tests of this class create afterward.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    void figuresUseTheLocaleSeparators()
    {
        Window w;
        // The default principal appears as $100.000,00: a point between thousands and a comma
        // before cents.
        QCOMPARE(w.principal()->text(), QStringLiteral("   $100.000,00"));
        w.calc->calculate();
        QCOMPARE(w.label("InMonthPI"), QStringLiteral("     $917,53"));
        QCOMPARE(w.label("AllPayments"), QStringLiteral(" $275.258,20"));
        auto* grid = w.calc->findChild<Grid*>(QStringLiteral("MGrid"));
        // Grid figures follow the same separators.
        QCOMPARE(grid->text(1, 1), QStringLiteral("10.082,74"));
    }

    void theLocaleDecimalSeparatorIsTypedAsThePoint()
    {
        Window w;
        w.principal()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w.principal(), QStringLiteral("2500,5"));
        // While focused, the box keeps the raw text; formatting waits until the box is left.
        QCOMPARE(w.principal()->text(), QStringLiteral("2500,5"));
        w.leave();
        // 2500,5 is read with the comma as the decimal point, giving 2500.5, which is then shown
        // as $2.500,50.
        QCOMPARE(w.state().InputValues[1], Currency::fromDouble(2500.5));
        QCOMPARE(w.principal()->text(), QStringLiteral("       $2.500,50"));
        // A point typed here is the decimal separator too.
        w.principal()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w.principal(), QStringLiteral("7.25"));
        // The point key inserts a comma, so typing 7.25 shows 7,25 and stores 7.25.
        QCOMPARE(w.principal()->text(), QStringLiteral("7,25"));
        w.leave();
        QCOMPARE(w.state().InputValues[1], Currency::fromDouble(7.25));
        // A pasted amount written the German way.
        QApplication::clipboard()->setText(QStringLiteral("1.234,50 $"));
        w.principal()->setFocus(Qt::TabFocusReason);
        QTest::keySequence(w.principal(), QKeySequence::Paste);
        w.leave();
        QCOMPARE(w.state().InputValues[1], Currency::fromDouble(1234.5));
    }

    void datesReadAndShowDayFirst()
    {
        Window w;
        w.calc->findChild<QRadioButton*>(QStringLiteral("Option1"))->click();
        w.program.dialogs->scripts[QStringLiteral("MortDateInput")] = [](QDialog& dialog) {
            auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("InDate"));
            QCOMPARE(box->placeholderText(), QStringLiteral("DD.MM.YYYY")); // the form it takes
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(box, QStringLiteral("31.01.2027"));
            QTest::keyClick(box, Qt::Key_Return);
            dialog.findChild<QPushButton*>(QStringLiteral("OkExit"))->click();
        };
        w.calc->toggleDates();
        // The typed text is read as day, then month, then year.
        QCOMPARE(w.state().tool<MortgageState>().StartDate, *Date::fromYmd(2027, 1, 31));
        w.calc->calculate();
        auto* grid = w.calc->findChild<Grid*>(QStringLiteral("MGrid"));
        QCOMPARE(grid->text(1, 0), QStringLiteral("31.01.2027"));
        // Rows show dates day first, and a payment starting on a month's last day moves to the
        // last day of the next, shorter month.
        QCOMPARE(grid->text(2, 0), QStringLiteral("28.02.2027"));
    }

    void filesAreTheSameInEveryLocale()
    {
        Window w;
        // A start date is set directly in the state so its saved form can be checked.
        w.state().tool<MortgageState>().StartDate = *Date::fromYmd(2027, 1, 31);
        w.calc->calculate();
        QTemporaryDir dir;
        // The answer has no extension; the save writes house.umd.
        w.program.dialogs->fileAnswers.push_back(dir.filePath(QStringLiteral("house")));
        w.calc->saveFile();
        QFile file(dir.filePath(QStringLiteral("house.umd")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Numbers keep the point decimal and no grouping, and the date is written year-month-day,
        // unlike the figures on screen.
        QCOMPARE(file.readAll(),
                 QByteArray("100000,10.125,25,\"      Monthly\",\"      Monthly\",\"2027-01-31\",0,1,1,0,0,1,365,\"O\",0\r\n"));
    }
};

FISCALIA_TEST_MAIN(MortgageRegionalTest)
#include "tst_mortgage_regional.moc"
