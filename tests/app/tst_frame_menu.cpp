// The frame and the Menu: start-up, every Menu button, placement, help, exit.
#include "core/app_state.h"
#include "core/calc_error.h"
#include "widgets/Contrast.h"
#include "widgets/QtText.h"
#include "widgets/ToolWindow.h"
#include "tools/growth/SavingsCalc.h"
#include "tools/growth/growth_state.h"
#include "tools/mortgage/MortgageCalc.h"
#include "tools/mortgage/mortgage_state.h"
#include "shell/HelpViewer.h"
#include "shell/MDIContainer.h"
#include "shell/MenuMain.h"
#include "shell/ToolList.h"
#include "support/ScriptedDialogs.h"
#include "support/test_env.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QTextBrowser>
#include <QTextDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QPointer>
#include <QTemporaryDir>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace fiscalia;

namespace {

// Finds a Menu button by its object name, such as "Canadian" or "HowTo", not by its caption. The
// tests then click it directly, bypassing its keyboard letter.
QPushButton* menuButton(MDIContainer& frame, const char* name)
{
    return frame.menu()->button(QString::fromLatin1(name));
}

// Both checks are needed. isVisibleTo tests only the chain from the menu up to the frame's MDI
// area. The parent window's isVisible tests whether the window holding the menu is actually on
// screen. A hidden subwindow fails the second check even when the menu itself was never hidden.
bool menuShown(MDIContainer& frame)
{
    return frame.menu()->isVisibleTo(frame.area()) && frame.menu()->parentWidget()->isVisible();
}

// Windows unloaded by an exit are deleted later. Delivering the pending deferred deletes here lets
// a test check, through a QPointer or a subwindow count, that the window is really gone. A
// QPointer check made without this call would still find the window alive.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Every test builds its own test::TestProgram, so no frame, state or dialog record carries over
// from one test to the next.
class FrameMenuTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first test of this class.
    void initTestCase() { test::pinTestEnvironment(); }

    // With no settings file, the defaults are: "$" as the symbol, print font 0, 53 page lines, a
    // non-empty TodayText and a hidden name label. The frame caption starts with a blank, and the
    // comparisons are exact.
    void startsWithoutASettingsFile()
    {
        test::TestProgram program;
        MDIContainer& frame = *program.frame;
        QCOMPARE(frame.windowTitle(), QStringLiteral(" Fiscalia Menu"));
        QVERIFY(menuShown(frame));
        auto* name = frame.menu()->findChild<QLabel*>(QStringLiteral("MyName"));
        QVERIFY(name->isHidden());
        QCOMPARE(frame.state().CurrencySymbol, std::string("$"));
        QCOMPARE(frame.state().PrintFontChoice, 0);
        QCOMPARE(frame.state().PageLines, 53);
        QVERIFY(!frame.state().TodayText.empty());
        QCOMPARE(frame.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Fiscalia"));
    }

    void startsWithTheSettingsOfTheFile()
    {
        // The second argument is the settings file's content: a quoted symbol, a number and a
        // quoted name, ending in CRLF. The checks below map them in that order to CurrencySymbol,
        // PrintFontChoice and the name label.
        test::TestProgram program(false, "\"DM\",2,\"Ann Lee\"\r\n");
        MDIContainer& frame = *program.frame;
        auto* name = frame.menu()->findChild<QLabel*>(QStringLiteral("MyName"));
        QVERIFY(!name->isHidden());
        QCOMPARE(name->text(), QStringLiteral("Ann Lee"));
        QCOMPARE(frame.state().CurrencySymbol, std::string("DM"));
        QCOMPARE(frame.state().PrintFontChoice, 2);
    }

    // Personalize takes a name of any length: a long one is cut short with
    // "…" on the Menu, which stays as wide as before with every caption in
    // sight; the tooltip and a screen reader give the whole name.
    void aLongNameLeavesTheMenuAsItWas()
    {
        // The reference width comes from a program without a name. That program is built in its
        // own scope, so it is destroyed before the second one is built.
        int widthWithoutName = 0;
        {
            test::TestProgram program;
            widthWithoutName = program.frame->menu()->parentWidget()->width();
        }
        // 1999 'n' plus a final 'Z' makes 2000 characters, as the next check confirms. The
        // distinct last letter means any cut-down text differs from the full name.
        const QString longName = QString(1999, QLatin1Char('n')) + QLatin1Char('Z');
        test::TestProgram program(false, "\"$\",0,\"" + longName.toUtf8() + "\"\r\n");
        MDIContainer& frame = *program.frame;
        QCOMPARE(frame.state().UserName.size(), std::size_t(2000));
        QWidget* menuWindow = frame.menu()->parentWidget();
        QCOMPARE(menuWindow->width(), widthWithoutName);
        auto* name = frame.menu()->findChild<QLabel*>(QStringLiteral("MyName"));
        QVERIFY(name->isVisible());
        QVERIFY(name->text().endsWith(QChar(0x2026)));
        // The elided text, ending in the ellipsis character, must fit within the label's contents
        // rectangle. This is what keeps the Menu window at its reference width.
        QVERIFY(name->fontMetrics().horizontalAdvance(name->text()) <= name->contentsRect().width());
        QCOMPARE(name->toolTip(), longName);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(name);
        QVERIFY(access);
        QCOMPARE(access->text(QAccessible::Name), longName);
        // Every button lies inside the frame's area and shows its caption whole.
        const QRect area = frame.area()->viewport()->rect();
        for (auto* b : frame.menu()->findChildren<QPushButton*>()) {
            const QRect shown(b->mapTo(frame.area()->viewport(), QPoint(0, 0)), b->size());
            QVERIFY2(area.contains(shown), qPrintable(b->text()));
            // A button narrower than its size hint would cut its caption, so each button must be
            // at least as wide as its hint.
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
        }
        // A short name is shown whole again after Personalize.
        frame.state().UserName = "Ann Lee";
        frame.menu()->showUserName();
        QCOMPARE(name->text(), QStringLiteral("Ann Lee"));
        QCOMPARE(menuWindow->width(), widthWithoutName);
    }

    void aDamagedSettingsFileGivesTheDefaults()
    {
        // The length is given explicitly, so exactly these five bytes form the file. Unreadable
        // settings must fall back to the same defaults as a missing file, and the Menu must still
        // show.
        test::TestProgram program(false, QByteArray("\x01\x02\xff,\"", 5));
        QCOMPARE(program.frame->state().CurrencySymbol, std::string("$"));
        QCOMPARE(program.frame->state().PrintFontChoice, 0);
        QVERIFY(menuShown(*program.frame));
    }

    // Each row names a Menu button and gives the frame caption it should produce. It also gives
    // the mortgage kind, or 0 for a window that is not a mortgage window, and the view or savings
    // mode, or 0 for neither. The help column is checked both against the open window and against
    // the tool list.
    void everyToolButtonOpensItsWindowAndReturns_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("loanMode");
        QTest::addColumn<int>("toolMode");
        QTest::addColumn<int>("help");
        // The mode each tool's state holds as its window opens, in numbers:
        // the mortgage window's kind (1 mortgage, 2 loan) and view (1
        // "Annual"), the savings window's mode (1 planning, 2 comparisons).
        QTest::newRow("mortgages") << "Canadian" << "Mortgage Tables" << 1 << 1 << 10;
        QTest::newRow("loan") << "LoanPmt" << "Personal Loan Tables" << 2 << 1 << 11;
        QTest::newRow("savings") << "Savings" << " Investment Growth Calculations" << 0 << 1 << 12;
        QTest::newRow("comparisons") << "SavingComp" << " Investment Growth Comparisons" << 0 << 2 << 13;
        QTest::newRow("401k") << "Plan401K" << " 401(k) Investment Growth Calculations" << 0 << 0 << 14;
        QTest::newRow("retirement") << "Retirement" << " Retirement Calculations" << 0 << 0 << 15;
        QTest::newRow("capital") << "HowMuch" << " Capital Required" << 0 << 0 << 16;
        QTest::newRow("compound") << "Compound" << " Find Annual Compound Growth" << 0 << 0 << 17;
        QTest::newRow("net worth") << "NetWorth" << " Net Worth" << 0 << 0 << 18;
        QTest::newRow("manager") << "Manager" << " Investment Management Menu" << 0 << 0 << 19;
    }

    void everyToolButtonOpensItsWindowAndReturns()
    {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(int, loanMode);
        QFETCH(int, toolMode);
        QFETCH(int, help);
        test::TestProgram program;
        MDIContainer& frame = *program.frame;
        frame.menu()->button(button)->click();
        QCOMPARE(frame.windowTitle(), caption);
        QVERIFY(!menuShown(frame));
        ToolWindow* tool = frame.activeTool();
        QVERIFY(tool);
        // The help context the open window reports must equal the row's help value. For example,
        // the "loan" row expects 11.
        QCOMPARE(helpContextOf(tool), help);
        QCOMPARE(toolNamed(qPrintable(button))->helpTopic, help); // the tool list says the same
        const MortgageState& mortgage = frame.state().tool<MortgageState>();
        const bool mortgageWindow = qobject_cast<MortgageCalc*>(tool) != nullptr;
        // For windows that are not mortgage windows, the expected kind is forced to 0. For
        // example, the "loan" row opens a MortgageCalc whose Kind, cast to int, must be 2, while
        // the "savings" row expects 0.
        QCOMPARE(mortgageWindow ? static_cast<int>(mortgage.Kind) : 0, loanMode);
        // The mode is chosen by window type: a mortgage window's View, or a savings window's Mode.
        // Any other window gives 0. For example, the "comparisons" row opens a SavingsCalc whose
        // Mode must be 2, and the "401k" row expects 0.
        const int mode = mortgageWindow                        ? static_cast<int>(mortgage.View)
                         : qobject_cast<SavingsCalc*>(tool) ? static_cast<int>(frame.state().tool<SavingsState>().Mode)
                                                              : 0;
        QCOMPARE(mode, toolMode);
        QCOMPARE(frame.area()->activeSubWindow()->widget(), tool);

        // ResultsReady is set to a non-zero value so the check after exit can show that leaving
        // the window reset it to 0.
        frame.state().ResultsReady = 5;
        QPushButton* exit = nullptr;
        // Tool windows use one of two exit captions. The loop keeps the last match. The button is
        // only required to exist, because the press below uses its Alt letter, not a click.
        for (auto* b : tool->findChildren<QPushButton*>())
            if (b->text() == QLatin1String("E&xit to Menu") || b->text() == QLatin1String("E&xit to Main Menu"))
                exit = b;
        QVERIFY(exit);
        test::pressAlt(tool, Qt::Key_X);
        // After deferred deletes run, only one subwindow is left, the Menu's. This proves the exit
        // unloaded the tool instead of just hiding it.
        settle();
        QCOMPARE(frame.windowTitle(), QStringLiteral(" Fiscalia Menu"));
        QVERIFY(menuShown(frame));
        QVERIFY(!frame.activeTool());
        QCOMPARE(frame.area()->subWindowList().size(), 1);
        QCOMPARE(frame.state().ResultsReady, 0);
    }

    // An action that ends after its window was unloaded (Exit pressed while
    // it waited) shows the window again: it stays unloaded, with no warning.
    void anUnloadedWindowIsNotShownAgain()
    {
        test::TestProgram program;
        MDIContainer& frame = *program.frame;
        frame.openTool(toolNamed("Canadian"));
        ToolWindow* tool = frame.activeTool();
        QVERIFY(tool);
        // The QPointer becomes null once the tool is destroyed, so the last check can see that
        // exitToMenu scheduled deletion.
        QPointer<ToolWindow> alive(tool);
        tool->exitToMenu();
        // From here on, any warning with at least one character fails the test. Showing an
        // unloaded window must therefore log nothing.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        // Asking to show a window that was already unloaded must neither show it nor hide the
        // Menu.
        frame.showWindow(tool);
        QVERIFY(!tool->isVisible());
        QVERIFY(menuShown(frame));
        settle();
        QVERIFY(alive.isNull());
    }

    // Alt+X on the Investment Management Menu, then a click that leaves the
    // menu before Exit's delayed click comes: the click goes with the hidden
    // menu. A window the menu opened still gets back to the Menu when the
    // menu is gone.
    void aDelayedClickOfAHiddenWindowIsDropped()
    {
        test::TestProgram program;
        MDIContainer& frame = *program.frame;
        // The Alt+X press only pushes FExit down, and its click comes later. Clicking Editrec in
        // between opens FundRecordEntry and hides the manager. The test then waits up to two
        // seconds for the pending click to fire.
        menuButton(frame, "Manager")->click();
        QPointer<ToolWindow> manager(frame.activeTool());
        QVERIFY(manager);
        auto* exit = manager->findChild<QPushButton*>(QStringLiteral("FExit"));
        QTest::keyClick(manager, Qt::Key_X, Qt::AltModifier);
        QVERIFY(exit->isDown());
        manager->findChild<QPushButton*>(QStringLiteral("Editrec"))->click();
        QVERIFY(QTest::qWaitFor([exit] { return !exit->isDown(); }, 2000));
        settle();
        auto* entry = frame.findChild<QWidget*>(QStringLiteral("FundRecordEntry"));
        // The manager is still alive, the entry window is showing and the Menu is hidden. So the
        // delayed Exit was dropped rather than run against the hidden manager.
        QVERIFY(manager && entry && entry->isVisible());
        QVERIFY(!menuShown(frame));

        // The manager is unloaded while its entry window is still open. The entry's own exit must
        // still bring the Menu back, without the window that opened it.
        frame.unloadWindow(manager);
        settle();
        QVERIFY(manager.isNull());
        entry->findChild<QPushButton*>(QStringLiteral("EExit"))->click();
        settle();
        QVERIFY(menuShown(frame));
    }

    // Each row gives a Menu button that opens a tool and the object name of that tool's file
    // button.
    void theToolStaysInViewWhileItsFileDialogIsUp_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("button");
        QTest::newRow("mortgage open") << "Canadian" << "MLoadFile";
        QTest::newRow("loan open") << "LoanPmt" << "MLoadFile";
        QTest::newRow("net worth open") << "NetWorth" << "Loadnet";
        QTest::newRow("investments open") << "Manager" << "Loadfile";
        QTest::newRow("investments import") << "Manager" << "ImportCsv";
    }

    void theToolStaysInViewWhileItsFileDialogIsUp()
    {
        QFETCH(QString, tool);
        QFETCH(QString, button);
        test::TestProgram program;
        MDIContainer& frame = *program.frame;
        frame.menu()->button(tool)->click();
        ToolWindow* window = frame.activeTool();
        QVERIFY(window);
        bool shown = false;
        // The scripted file dialog calls this hook while it is up. The hook records whether the
        // tool window was visible at that moment.
        program.dialogs->whileChoosingFile = [&] { shown = window->isVisible(); };
        window->findChild<QPushButton*>(button)->click();
        // Exactly one file choice was asked of the scripted dialogs.
        QCOMPARE(program.dialogs->fileCodes.size(), std::size_t(1));
        QVERIFY(shown);
        QVERIFY(window->isVisible());
    }

    void aDataFileOpensInItsTool_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("caption");
        QTest::newRow("mortgage") << "MortSampl.umd" << "Mortgage Tables";
        QTest::newRow("loan") << "LoanSampl.uld" << "Personal Loan Tables";
        QTest::newRow("net worth") << "NetSampl.KVW" << " Net Worth";
        QTest::newRow("investments") << "DtaSampl.KVS" << " Investment Management Menu";
    }

    void aDataFileOpensInItsTool()
    {
        QFETCH(QString, file);
        QFETCH(QString, caption);
        test::TestProgram program;
        MDIContainer& frame = *program.frame;
        // Sample files are looked up in the directory named by the FISCALIA_DATA_DIR environment
        // variable, joined with '/'.
        const QString path = qEnvironmentVariable("FISCALIA_DATA_DIR") + QLatin1Char('/') + file;
        QVERIFY(frame.openDataFile(path));
        QCOMPARE(frame.windowTitle(), caption);
        QVERIFY(frame.activeTool());
        // A good sample file must open without any message or notice.
        QVERIFY(program.dialogs->messages.empty() && program.dialogs->notices.isEmpty());
        const AppState& state = frame.state();
        // Which state field records the opened path depends on the extension: ".umd" goes to
        // LastMortgageFile, ".uld" to LastLoanFile, and any other extension to CurrentFilePath.
        if (file.endsWith(QLatin1String(".umd")))
            QCOMPARE(state.LastMortgageFile, ss(path));
        else if (file.endsWith(QLatin1String(".uld")))
            QCOMPARE(state.LastLoanFile, ss(path));
        else
            QCOMPARE(state.CurrentFilePath, ss(path));
    }

    void aFileNoToolOpensIsSaidSo()
    {
        test::TestProgram program;
        MDIContainer& frame = *program.frame;
        // A file kind that no tool opens makes openDataFile return false. It gives exactly one
        // notice and leaves the Menu showing.
        QVERIFY(!frame.openDataFile(QStringLiteral("/tmp/notes.txt")));
        QCOMPARE(program.dialogs->notices.size(), 1);
        QVERIFY(menuShown(frame));
        // A broken file of a known kind gets the open button's message.
        QTemporaryDir dir;
        // A ".umd" file with unreadable content still opens the mortgage window, so openDataFile
        // returns true. The failure is reported as the single message the open button gives,
        // recorded as 13.
        const QString broken = dir.filePath(QStringLiteral("broken.umd"));
        QFile out(broken);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write("not a plan") > 0);
        out.close();
        QVERIFY(frame.openDataFile(broken));
        QCOMPARE(program.dialogs->messages, std::vector<int>{13});
        QCOMPARE(frame.windowTitle(), QStringLiteral("Mortgage Tables"));
    }

    void theTitleReadsOnADarkDesktop()
    {
        // The desktop palette is saved here and set back at the end, because setPalette changes
        // the whole application. The Link colour is a dark blue, which starts at low contrast
        // against the dark Base.
        const QPalette before = QApplication::palette();
        QPalette dark = before;
        dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::Base, QColor(0x1a, 0x1a, 0x1a));
        dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::Link, QColor(0x00, 0x00, 0xff)); // the usual blue: too dark here
        QApplication::setPalette(dark);
        {
            test::TestProgram program(true);
            QLabel* title = nullptr;
            for (auto* label : program.frame->menu()->findChildren<QLabel*>())
                if (label->text() == QLatin1String("Fiscalia"))
                    title = label;
            QVERIFY(title);
            // The title's own Window and WindowText colours must reach a contrast ratio of at
            // least 4.5 to 1 under the dark palette.
            QVERIFY(contrastRatio(title->palette().color(QPalette::Window), title->palette().color(QPalette::WindowText))
                    >= 4.5);
            // The help's links read on its page.
            program.frame->openHelp(QString::fromLatin1(ApplicationHelpFile), HelpTopic::Menu);
            HelpViewer* viewer = program.frame->helpViewer();
            QVERIFY(viewer);
            QVERIFY(contrastRatio(viewer->palette().color(QPalette::Base),
                                  viewer->browser()->palette().color(QPalette::Link))
                    >= 4.5);
            // The browser's default style sheet must name the same Link colour that passed the
            // contrast check. This ties the colour drawn in the page to the colour that was
            // checked.
            QVERIFY(viewer->browser()->document()->defaultStyleSheet().contains(
                viewer->browser()->palette().color(QPalette::Link).name()));
        }
        QApplication::setPalette(before);
    }

    void aWindowLargerThanTheFrameIsScrolledTo()
    {
        test::TestProgram program;
        MDIContainer& frame = *program.frame;
        // expandedTo keeps the larger of each dimension. The result equals the available size only
        // if the frame is no wider and no taller than the screen.
        if (const QScreen* screen = frame.screen()) // the frame starts within the screen
            QVERIFY(screen->availableGeometry().size().expandedTo(frame.size()) == screen->availableGeometry().size());
        frame.menu()->button(QStringLiteral("NetWorth"))->click();
        ToolWindow* tool = frame.activeTool();
        QVERIFY(tool);
        // A window larger than the screen lets the frame grow (a large
        // scale, a small screen): scroll bars reach the rest.
        auto* large = new QWidget;
        auto* layout = new QVBoxLayout(large);
        auto* content = new QWidget(large);
        content->setFixedSize(3000, 2000);
        layout->addWidget(content);
        frame.hideWindow(tool);
        frame.showWindow(large);
        QCoreApplication::processEvents();
        QCOMPARE(frame.area()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QCOMPARE(frame.area()->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        // A policy of AsNeeded alone does not prove anything is shown. A maximum above 0 means
        // each scroll bar really has a range to scroll.
        QVERIFY(frame.area()->verticalScrollBar()->maximum() > 0);
        QVERIFY(frame.area()->horizontalScrollBar()->maximum() > 0);
        // The large window is unloaded and the tool is shown again, then the frame is made large
        // enough for it.
        frame.unloadWindow(large);
        frame.showWindow(tool);
        // Large enough again: the window fills the frame and no bars show.
        frame.resize(1200, 900);
        QCoreApplication::processEvents();
        QCOMPARE(frame.area()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(frame.area()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // At 1200 by 900, the policies turn to AlwaysOff and the active window is taller than 800.
        // So the window is stretched to the frame, not just shown without bars.
        QVERIFY(frame.area()->activeSubWindow()->height() > 800); // the window grew with the frame
    }

    // Each row gives a tool button and the object name of that tool's grid.
    void aLargerFrameShowsMoreRows_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("grid");
        QTest::newRow("mortgage") << "Canadian" << "MGrid";
        QTest::newRow("savings") << "Savings" << "SGrid";
        QTest::newRow("retirement") << "Retirement" << "RGrid";
    }

    void aLargerFrameShowsMoreRows()
    {
        QFETCH(QString, tool);
        QFETCH(QString, grid);
        test::TestProgram program;
        MDIContainer& frame = *program.frame;
        frame.menu()->button(tool)->click();
        QCoreApplication::processEvents();
        auto* table = frame.activeTool()->findChild<QWidget*>(grid);
        QVERIFY(table);
        const int before = table->height();
        // The frame grows by 200 wide and 300 tall. The grid must gain at least 200 in height, so
        // at most 100 of the added height may go elsewhere.
        frame.resize(frame.width() + 200, frame.height() + 300);
        QCoreApplication::processEvents();
        QVERIFY2(table->height() >= before + 200, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(table->height())));
    }

    void theMenuButtonsAnswerTheirKeys()
    {
        test::TestProgram program;
        MDIContainer& frame = *program.frame;
        // Alt+P and Alt+M open the same mortgage window state with different kinds. Reopening
        // after an exit must switch Kind from Loan back to Mortgage rather than keep the previous
        // one.
        test::pressAlt(frame.menu(), Qt::Key_P);
        QCOMPARE(frame.windowTitle(), QStringLiteral("Personal Loan Tables"));
        QCOMPARE(frame.state().tool<MortgageState>().Kind, LoanKind::Loan);
        frame.activeTool()->exitToMenu();
        settle();
        test::pressAlt(frame.menu(), Qt::Key_M);
        QCOMPARE(frame.windowTitle(), QStringLiteral("Mortgage Tables"));
        QCOMPARE(frame.state().tool<MortgageState>().Kind, LoanKind::Mortgage);
    }

    void allTheMenuButtonsHaveTheirCaptions()
    {
        test::TestProgram program;
        // Every expected caption, with its & letter, must be present, and the button count must
        // match. Together these mean exactly these 16 distinct buttons and no others.
        const QStringList expected{"&Mortgages", "&Payment on a Loan", "Planning your &Savings",
                                   "Sa&vings Comparisons", "Planning your &401(k)", "Planning your &Retirement",
                                   "Amount of &Capital Required", "&Find Annual Compound Growth", "Compare &Two Mortgages", "Retirement &Odds", "&Net Worth",
                                   "&Investment Manager", "Persona&lize Settings", "&How to Use the Program",
                                   "How to &Get Rich and Stay Rich", "E&xit Fiscalia"};
        QStringList captions;
        for (auto* b : program.frame->menu()->findChildren<QPushButton*>())
            captions << b->text();
        for (const QString& caption : expected)
            QVERIFY2(captions.contains(caption), qPrintable(caption));
        QCOMPARE(captions.size(), expected.size());
    }

    void theFrameSizeRulePlacesTheActiveWindow()
    {
        test::TestProgram program;
        MDIContainer& frame = *program.frame;
        // The active window's position follows FrameSize. At 6810 the tool sits at -3,-2. After a
        // resize FrameSize becomes 8670 and the tool moves to 80,67. The Menu follows the same
        // rule after exit. Shrinking to 641 by 454 gives 6810 again and puts the Menu at -2,-1.
        QCOMPARE(frame.state().FrameSize, 6810);
        menuButton(frame, "Canadian")->click();
        QMdiSubWindow* tool = frame.area()->activeSubWindow();
        QCOMPARE(tool->pos(), QPoint(-3, -2));
        frame.resize(1000, 700); // 10,500 twips high
        QCOMPARE(frame.state().FrameSize, 8670);
        QCOMPARE(tool->pos(), QPoint(80, 67));
        frame.activeTool()->exitToMenu();
        settle();
        QCOMPARE(frame.area()->activeSubWindow()->pos(), QPoint(80, 67)); // the Menu, large frame
        frame.resize(641, 454);
        QCOMPARE(frame.state().FrameSize, 6810);
        QCOMPARE(frame.area()->activeSubWindow()->pos(), QPoint(-2, -1)); // the Menu, small frame
    }

    void personalizeReturnsToTheMenuOnlyWhenTheSettingsClose()
    {
        test::TestProgram program;
        MDIContainer& frame = *program.frame;
        bool menuHiddenMeanwhile = false;
        QString captionMeanwhile;
        // Scripts are keyed by the dialog's object name and run while the dialog is modal. This
        // one records the Menu's visibility and the frame caption at that moment. It then types a
        // name and presses Return, then Space.
        program.dialogs->scripts[QStringLiteral("ChangeFnt")] = [&](QDialog& dialog) {
            menuHiddenMeanwhile = !menuShown(frame);
            captionMeanwhile = frame.windowTitle();
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("InMyName"));
            name->setFocus();
            QTest::keyClicks(name, QStringLiteral("Ann"));
            QTest::keyClick(name, Qt::Key_Return);
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Space); // E&xit to Menu has the focus
        };
        test::pressAlt(frame.menu(), Qt::Key_L);
        QVERIFY(menuHiddenMeanwhile);
        QCOMPARE(captionMeanwhile, QStringLiteral(" Personalize"));
        // The last modal dialog must have been placed as the settings dialog.
        QCOMPARE(program.dialogs->modalPlaces.back(), DialogPlace::Settings);
        QVERIFY(menuShown(frame));
        QCOMPARE(frame.windowTitle(), QStringLiteral(" Fiscalia Menu"));
        auto* name = frame.menu()->findChild<QLabel*>(QStringLiteral("MyName"));
        QVERIFY(!name->isHidden());
        QCOMPARE(name->text(), QStringLiteral("Ann"));
    }

    void theHelpButtonsOpenTheirFilesAtTheirTopics()
    {
        test::TestProgram program(true);
        MDIContainer& frame = *program.frame;
        // The two help buttons open different files in the same viewer. "HowTo" opens at context
        // 2. "Getrich" opens at context 1, with a window title containing "Rich". Neither may
        // raise a notice.
        menuButton(frame, "HowTo")->click();
        QVERIFY(frame.helpViewer());
        QVERIFY(frame.helpViewer()->isVisible());
        QVERIFY(frame.helpViewer()->currentFile().endsWith(QStringLiteral("fscuse35.hlp")));
        QCOMPARE(frame.helpViewer()->currentContext(), 2);
        menuButton(frame, "Getrich")->click();
        QVERIFY(frame.helpViewer()->currentFile().endsWith(QStringLiteral("fscdat35.grs")));
        QCOMPARE(frame.helpViewer()->currentContext(), 1);
        QVERIFY(frame.helpViewer()->windowTitle().contains(QStringLiteral("Rich")));
        QVERIFY(program.dialogs->notices.isEmpty());
    }

    void everyHelpTopicHasItsAnchor()
    {
        test::TestProgram program(true);
        MDIContainer& frame = *program.frame;
        // Every topic a window or button can ask for needs an anchor named "ctx" plus its number
        // in the HTML. The topics are 2 and 10 through 29, which include the tool help values 10
        // to 19 above.
        frame.openHelp(QStringLiteral("fscuse35.hlp"), 2);
        const QString html = frame.helpViewer()->browser()->toHtml();
        for (int topic : {2, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29})
            QVERIFY2(html.contains(QStringLiteral("name=\"ctx%1\"").arg(topic)), qPrintable(QString::number(topic)));
    }

    void fOneOpensTheHelpOfTheWindowInUse()
    {
        test::TestProgram program(true);
        MDIContainer& frame = *program.frame;
        menuButton(frame, "LoanPmt")->click();
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        // F1 goes to whatever widget has the focus inside the loan window. The viewer must open at
        // 11, the same help value the "loan" row expects.
        QTest::keyClick(focus, Qt::Key_F1);
        QVERIFY(frame.helpViewer() && frame.helpViewer()->isVisible());
        QCOMPARE(frame.helpViewer()->currentContext(), 11);
    }

    void aMissingHelpFileIsReported()
    {
        // When built with false, the help file is not found. The How To button must report it once
        // in a notice naming the file, and must leave no viewer showing.
        test::TestProgram program(false);
        MDIContainer& frame = *program.frame;
        menuButton(frame, "HowTo")->click();
        QCOMPARE(program.dialogs->notices.size(), 1);
        QVERIFY(program.dialogs->notices.first().contains(QStringLiteral("fscuse35.hlp")));
        QVERIFY(!frame.helpViewer() || !frame.helpViewer()->isVisible());
    }

    void exitFiscaliaClosesTheFrame()
    {
        test::TestProgram program;
        MDIContainer& frame = *program.frame;
        QVERIFY(frame.isVisible());
        // Alt+X on the Menu must hide the frame at once, with no question asked.
        test::pressAlt(frame.menu(), Qt::Key_X);
        QVERIFY(!frame.isVisible());
        QVERIFY(program.dialogs->questions.empty());
    }

    // A button pressed by its letter clicks itself a moment later; when a
    // modal window has opened meanwhile (the letter, then a click on a button
    // that opens one), that click waits for it to close. Run at once, "Exit"
    // would unload the window whose action waits on the modal window.
    void aDelayedClickWaitsForTheModalWindowToClose()
    {
        test::TestProgram program;
        MDIContainer& frame = *program.frame;
        // clickHeldByModal should hold a pending click only in one case. There must be an
        // application-modal dialog, the receiver must be a button outside it and outside windows
        // parented to it, and the event must be the timer event. The rows change one of these at a
        // time. The modal dialog's own button, a top-level window parented to the dialog, a key
        // event, and a receiver that is not a button are all let through.
        QPushButton* behind = menuButton(frame, "ExitButten");
        QDialog modal(&frame);
        auto* own = new QPushButton(QStringLiteral("OK"), &modal);
        auto* help = new QWidget(&modal, Qt::Window);
        auto* helpButton = new QPushButton(QStringLiteral("Close"), help);
        QTimerEvent timer(1);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::AltModifier);
        struct Case {
            const char* what;
            bool modalShown;
            QObject* receiver;
            QEvent* event;
            bool held;
        };
        const Case cases[] = {
            {"no modal window", false, behind, &timer, false},
            {"a button behind the modal window", true, behind, &timer, true},
            {"the modal window's own button", true, own, &timer, false},
            {"a window over the modal window", true, helpButton, &timer, false},
            {"a key, not the delayed click", true, behind, &key, false},
            {"not a button", true, frame.menu(), &timer, false},
        };
        for (const Case& c : cases) {
            if (c.modalShown) {
                modal.setWindowModality(Qt::ApplicationModal);
                modal.show();
            } else {
                modal.hide();
            }
            // Each row first confirms that the modal state is what the row says, so a held or
            // passed result is not judged under the wrong state.
            QCOMPARE(QApplication::activeModalWidget() == &modal, c.modalShown);
            QVERIFY2(clickHeldByModal(c.receiver, c.event) == c.held, c.what);
        }
        modal.hide();
        // The event loop of a modal window that has just closed (nested in
        // the program's own) is still running.
        bool heldInClosingLoop = false;
        // The first queued call runs when outer starts and starts the inner loop. The second
        // queued call runs inside inner, with the dialog already hidden. The click must still be
        // held while that nested loop runs. Then inner quits and outer quits.
        QEventLoop outer;
        QMetaObject::invokeMethod(
            &outer,
            [&] {
                QEventLoop inner;
                QMetaObject::invokeMethod(
                    &inner,
                    [&] {
                        heldInClosingLoop = clickHeldByModal(behind, &timer);
                        inner.quit();
                    },
                    Qt::QueuedConnection);
                inner.exec();
                outer.quit();
            },
            Qt::QueuedConnection);
        outer.exec();
        QVERIFY(heldInClosingLoop);
    }

    void ctrlFFourDoesNotUnloadTheMenu()
    {
        test::TestProgram program;
        MDIContainer& frame = *program.frame;
        // close() on the Menu's subwindow acts like the Ctrl+F4 shortcut. After deferred deletes,
        // the Menu must still be there and showing.
        frame.area()->activeSubWindow()->close();
        settle();
        QVERIFY(menuShown(frame));
    }

    void aFailureThatEscapesAHandlerIsAWrongEntryAndTheProgramGoesOn()
    {
        test::TestProgram program;
        MDIContainer& frame = *program.frame;
        // A handler that fails the way a calculation can.
        class Failing : public QObject {
        public:
            // A User event throws CalcError from inside event delivery. The program must catch it
            // instead of ending.
            bool event(QEvent* event) override
            {
                if (event->type() == QEvent::User)
                    throw CalcError("overflow");
                return QObject::event(event);
            }
        };
        Failing failing;
        // The expected warning text is declared in advance, so it neither fails the test nor
        // prints.
        QTest::ignoreMessage(QtWarningMsg, "An event handler failed: overflow");
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&failing, &event);
        QCoreApplication::processEvents(); // the message comes once the event is over
        // After the queued report, message 3 is recorded, and a Menu button still opens its tool.
        QCOMPARE(program.dialogs->messages, std::vector<int>{3});
        menuButton(frame, "Canadian")->click();
        QVERIFY(frame.activeTool());
    }

    void theWindowsGoBeforeTheStateTheyUse()
    {
        // The program is held by unique_ptr so it can be destroyed in the middle of the test. The
        // tool's destroyed signal is then handled while teardown is still going.
        auto program = std::make_unique<test::TestProgram>();
        menuButton(*program->frame, "Canadian")->click();
        ToolWindow* tool = program->frame->activeTool();
        QVERIFY(tool);
        // The state must still be there when the last tool window goes.
        AppState* state = &program->frame->state();
        int seen = -1;
        // The lambda reads the mortgage state through a raw pointer as the tool is destroyed.
        // Getting 1, the Mortgage kind, proves the state outlives the tool window.
        connect(tool, &QObject::destroyed, this,
                [state, &seen] { seen = static_cast<int>(state->tool<MortgageState>().Kind); });
        program.reset();
        QCOMPARE(seen, 1);
    }
};

FISCALIA_TEST_MAIN(FrameMenuTest)
#include "tst_frame_menu.moc"
