// The Net Worth window, typed into with real keys, with its value input,
// files, printout and help.
#include "core/app_state.h"
#include "widgets/Grid.h"
#include "widgets/QtText.h"
#include "widgets/ValueInput.h"
#include "tools/investments/investments_help.h"
#include "tools/networth/NetWorthCalc.h"
#include "tools/networth/net_worth.h"
#include "tools/networth/networth_help.h"
#include "tools/networth/networth_state.h"
#include "shell/HelpViewer.h"
#include "shell/MDIContainer.h"
#include "shell/MenuMain.h"
#include "support/ScriptedDialogs.h"
#include "support/test_env.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>

using namespace fiscalia;

namespace {

// Holds a running program with the Net Worth window opened from the main menu, plus a temporary
// folder for files. The helpers below reach widgets by their object names.
struct Window {
    test::TestProgram program;
    NetWorthCalc* tool = nullptr;
    // Removed with its contents when the Window is destroyed.
    QTemporaryDir files;

    explicit Window(bool withHelp = false) : program(withHelp)
    {
        program.frame->menu()->button(QStringLiteral("NetWorth"))->click();
        // Null if the active tool is not a NetWorthCalc; the first test checks for that.
        tool = qobject_cast<NetWorthCalc*>(program.frame->activeTool());
    }
    AppState& state() { return program.frame->state(); }
    test::ScriptedDialogs& dialogs() { return *program.dialogs; }
    // Side 0 is the assets grid and any other side the liabilities grid.
    Grid* grid(int side) { return tool->findChild<Grid*>(side == 0 ? QStringLiteral("NGrid1") : QStringLiteral("NGrid2")); }
    QLabel* label(const char* name) { return tool->findChild<QLabel*>(QString::fromLatin1(name)); }
    void press(const char* name) { tool->findChild<QPushButton*>(QString::fromLatin1(name))->click(); }
    QString path(const char* name) { return files.filePath(QString::fromLatin1(name)); }
    // Lines typed from row 1 down: a name, then its value when there is one.
    void typeLines(int side, std::initializer_list<std::pair<const char*, const char*>> lines)
    {
        Grid* g = grid(side);
        g->setFocus();
        g->setCurrentCell(1, 0);
        // Right moves to the value column and Left returns to the name before Return, so each line
        // starts again in column 0 one row lower.
        for (const auto& [name, value] : lines) {
            QTest::keyClicks(g, QString::fromUtf8(name));
            if (*value) {
                QTest::keyClick(g, Qt::Key_Right);
                QTest::keyClicks(g, QString::fromLatin1(value));
                QTest::keyClick(g, Qt::Key_Left);
            }
            QTest::keyClick(g, Qt::Key_Return);
        }
    }
    void typeExample()
    {
        // The worked example: 200,000 + 15,000 = 215,000 on the Sub Total row, 220,000 in assets,
        // 128,000 in liabilities and a net worth of 92,000.
        typeLines(0, {{"House", "200000"}, {"Car", "15000"}, {"Sub Total", ""}, {"Savings account", "5000"}});
        typeLines(1, {{"Mortgage", "120000"}, {"Car loan", "8000"}});
    }
    // The value input answers with `keys` typed and "&OK", or cancels.
    void answerValueInput(const QString& keys, bool ok = true)
    {
        // Runs when the dialog named FundCurValInput opens, and records its prompt and the text it
        // offers before typing. The lambda keeps this, so the Window must outlive any dialog it
        // answers.
        dialogs().scripts[QStringLiteral("FundCurValInput")] = [keys, ok, this](QDialog& dialog) {
            lastPrompt = dialog.findChild<QLabel*>(QStringLiteral("Label1"))->text();
            auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("CurVal"));
            lastOffered = box->text();
            QTest::keyClicks(box, keys);
            dialog.findChild<QPushButton*>(ok ? QStringLiteral("Accept") : QStringLiteral("NoAccept"))->click();
        };
    }
    QString lastPrompt;
    QString lastOffered;
};

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so any expected content fails to match.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class NetWorthWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before all the slots below.
    void initTestCase() { test::pinTestEnvironment(); }

    void typingIntoBothGridsAndCalculating()
    {
        Window w;
        QVERIFY(w.tool);
        QCOMPARE(w.program.frame->windowTitle(), QStringLiteral(" Net Worth"));
        // On an empty statement the totals sit on row 0 + 3 = 3.
        QCOMPARE(w.grid(0)->text(3, 0), QStringLiteral("Total Assets")); // the empty statement
        QVERIFY(w.label("NetInfo")->isHidden());
        w.typeExample();
        QCOMPARE(w.grid(0)->text(1, 1), QStringLiteral("200,000.00"));
        QVERIFY(!w.label("NetInfo")->isHidden());
        // Typing alone also shows the NetInfo notice, and Calculate hides it again.
        QCOMPARE(w.state().tool<NetWorthState>().NetChanged, 1); // typed lines are not lost unasked
        w.press("NCalc");
        QVERIFY(w.label("NetInfo")->isHidden());
        QCOMPARE(w.grid(0)->text(3, 1), QStringLiteral("215,000.00"));
        // Four asset lines put the totals on row 4 + 3 = 7, and two liability lines put theirs on
        // row 5.
        QCOMPARE(w.grid(0)->text(7, 0), QStringLiteral("Total Assets"));
        QCOMPARE(w.grid(0)->text(7, 1), QStringLiteral("$220,000.00"));
        QCOMPARE(w.grid(1)->text(5, 1), QStringLiteral("$128,000.00"));
        QCOMPARE(w.label("Net")->text(), QStringLiteral("$92,000.00"));
        QCOMPARE(w.label("Net")->accessibleName(), QStringLiteral("Net Worth"));
        QCOMPARE(w.grid(1)->accessibleName(), QStringLiteral("Liabilities"));

        // The value column: letters and the minus sign beep, a third decimal
        // is refused; the first key replaces the cell.
        Grid* g = w.grid(0);
        g->setFocus();
        g->setCurrentCell(2, 1);
        // "1" replaces 200,000.00, "x" and "-" beep, and "2.50" is taken. The last "5" would be a
        // third decimal and beeps too, which makes three beeps.
        QTest::keyClicks(g, QStringLiteral("1x-2.505"));
        QCOMPARE(g->text(2, 1), QStringLiteral("12.50"));
        QCOMPARE(w.dialogs().beeps, 3);
        // Backspace: a name loses its last letter, a value is emptied;
        // Delete empties the cell; a double quote is refused.
        g->setCurrentCell(4, 0);
        QTest::keyClick(g, Qt::Key_Backspace);
        QTest::keyClicks(g, QStringLiteral("\""));
        QCOMPARE(g->text(4, 0), QStringLiteral("Savings accoun"));
        QTest::keyClick(g, Qt::Key_Right);
        QTest::keyClick(g, Qt::Key_Backspace);
        QCOMPARE(g->text(4, 1), QString());
        // Delete empties House's name on row 1, so Calculate drops that whole line, value
        // included.
        g->setCurrentCell(1, 0);
        QTest::keyClick(g, Qt::Key_Delete);
        w.press("NCalc");
        // The line without a name is gone with its value.
        QCOMPARE(g->text(1, 0), QStringLiteral("Car"));
        // Car moves up to row 1 with its 12.50. With Sub Total and the emptied savings line there
        // are three lines, so the total is on row 6 and holds only Car's amount.
        QCOMPARE(g->text(6, 1), QStringLiteral("$12.50"));
        // Below row 30: message 22 and nothing typed.
        g->setFocus();
        // Row 31 lies past the 30 lines a list takes.
        g->setCurrentCell(31, 0);
        QTest::keyClicks(g, QStringLiteral("x"));
        QCOMPARE(w.dialogs().messages, std::vector<int>{22});
        QCOMPARE(g->text(31, 0), QString());
    }

    void insertingABlankLineThroughTheValueInput()
    {
        Window w;
        w.typeExample();
        w.press("NCalc");
        w.grid(0)->setCurrentCell(2, 0);
        // The dialog offers the current row, 2, and the keys typed leave 2 as the answer.
        w.answerValueInput(QStringLiteral("x2"));
        w.press("InsertAss");
        QCOMPARE(w.lastPrompt, QStringLiteral("Insert a blank line at line number "));
        QCOMPARE(w.lastOffered, QStringLiteral("2"));
        QCOMPARE(w.grid(0)->text(2, 0), QStringLiteral("BlankLine"));
        QCOMPARE(w.grid(0)->text(2, 1), QString()); // its 0 shows nothing
        // Car moves down to row 3, and the cursor stays on the new blank row.
        QCOMPARE(w.grid(0)->text(3, 0), QStringLiteral("Car"));
        QCOMPARE(w.grid(0)->currentRow(), 2);
        // Cancelled, or a line outside 1 to 28: nothing changes.
        w.answerValueInput(QStringLiteral("1"), false);
        w.press("InsertLiab");
        // 29 is outside 1 to 28, so, like the cancelled answer, it leaves the liabilities and
        // their count of 2 as they were.
        w.answerValueInput(QStringLiteral("29"));
        w.press("InsertLiab");
        QCOMPARE(w.grid(1)->text(1, 0), QStringLiteral("Mortgage"));
        QCOMPARE(w.state().tool<NetWorthState>().Statement.LiabilityCount, 2);
    }

    // A line typed since the last Calculate is moved down with the others,
    // never written over by the inserted line or a line moved.
    void insertingKeepsLinesTypedSinceTheLastCalculate_data()
    {
        QTest::addColumn<int>("typedRow");
        QTest::addColumn<int>("line");
        QTest::addColumn<QStringList>("names");
        // Row 5 is just below the four lines; Boat moves down with them and ends on row 6.
        QTest::newRow("typed below the others")
            << 5 << 1
            << QStringList{"BlankLine", "House", "Car", "Sub Total", "Savings account", "Boat"};
        // Row 6 leaves row 5 empty. Boat goes to row 7 with the blank line on row 6, and the
        // recount that follows closes up row 5.
        QTest::newRow("typed where the blank line goes")
            << 6 << 6 << QStringList{"House", "Car", "Sub Total", "Savings account", "BlankLine", "Boat"};
    }
    void insertingKeepsLinesTypedSinceTheLastCalculate()
    {
        QFETCH(int, typedRow);
        QFETCH(int, line);
        QFETCH(QStringList, names);
        Window w;
        w.typeExample();
        w.press("NCalc");
        Grid* g = w.grid(0);
        g->setFocus();
        g->setCurrentCell(typedRow, 0);
        QTest::keyClicks(g, QStringLiteral("Boat"));
        QTest::keyClick(g, Qt::Key_Right);
        QTest::keyClicks(g, QStringLiteral("3000"));
        w.answerValueInput(QStringLiteral("x") + QString::number(line)); // the first key empties the box
        w.press("InsertAss");
        for (int r = 0; r < names.size(); ++r)
            QCOMPARE(g->text(r + 1, 0), names[r]);
        // Six lines put the total on row 9: 220,000 plus Boat's 3,000 plus the blank line's 0
        // gives 223,000.
        QCOMPARE(w.state().tool<NetWorthState>().Statement.AssetCount, names.size());
        QCOMPARE(g->text(names.size() + 3, 1), QStringLiteral("$223,000.00"));
    }

    // A printout that is cancelled, or that the printer does not take,
    // leaves the statement as it was typed: nothing calculated, the
    // "Changes made" notice still up.
    void aPrintoutNotMadeLeavesTheStatementAsTyped_data()
    {
        // With no lineAnswers the heading prompt is cancelled; with one, printerAnswer refuses the
        // print dialog.
        QTest::addColumn<bool>("headerGiven");
        QTest::newRow("heading cancelled") << false;
        QTest::newRow("print dialog cancelled") << true;
    }
    void aPrintoutNotMadeLeavesTheStatementAsTyped()
    {
        QFETCH(bool, headerGiven);
        Window w;
        w.typeExample();
        if (headerGiven)
            w.dialogs().lineAnswers = {QStringLiteral("Mine")};
        w.dialogs().printerAnswer = false;
        w.press("NPrinter");
        QVERIFY(!w.label("NetInfo")->isHidden());
        // Typing changes neither the counts nor the totals; only a calculation does, and none ran.
        QCOMPARE(w.state().tool<NetWorthState>().Statement.AssetCount, 0);
        QVERIFY(w.state().tool<NetWorthState>().Totals.assets == Currency());
        // Row 3 keeps the typed name instead of the empty statement's Total Assets.
        QCOMPARE(w.grid(0)->text(3, 0), QStringLiteral("Sub Total"));
        QCOMPARE(w.label("Net")->text(), QStringLiteral("$.00")); // the empty statement's
    }

    void thePriceInputTakesTwoDecimals()
    {
        test::ScriptedDialogs dialogs;
        ValueInput input(ValueRequest::Price, QStringLiteral("10"), HelpTopic::FundTable, dialogs);
        input.show();
        QApplication::setActiveWindow(&input);
        auto* box = input.findChild<QLineEdit*>(QStringLiteral("CurVal"));
        QCOMPARE(input.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Current Price per Share"));
        QCOMPARE(input.windowTitle(), QStringLiteral("Input "));
        // "a" beeps, and the "5" after "12.34" would be a third decimal, so two beeps and 12.34
        // remain.
        QTest::keyClicks(box, QStringLiteral("12.3a45"));
        QCOMPARE(box->text(), QStringLiteral("12.34"));
        QCOMPARE(dialogs.beeps, 2);
        QTest::keyClick(box, Qt::Key_Return); // on to "&OK"
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Accept"));
        // Return on the focused Accept button closes the dialog with the typed value.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(input.reply(), QStringLiteral("12.34"));
        ValueInput cancelled(ValueRequest::Price, QStringLiteral("10"), HelpTopic::FundTable, dialogs);
        cancelled.show();
        // Escape cancels, which leaves the reply empty.
        QTest::keyClick(&cancelled, Qt::Key_Escape);
        QCOMPARE(cancelled.reply(), QString());
    }

    void savingAndOpeningFiles()
    {
        Window w;
        w.press("SaveNet");
        QCOMPARE(w.dialogs().messages, std::vector<int>{15}); // nothing to save
        w.typeExample();
        w.press("NCalc");
        // The answer has no extension, and the file is written as mine.kvw.
        w.dialogs().fileAnswers = {w.path("mine")};
        w.press("SaveNet");
        QCOMPARE(w.dialogs().fileCodes.back(), 4);
        const QByteArray saved = readAll(w.path("mine.kvw"));
        QVERIFY(saved.startsWith("4,2\r\n\"House\",200000,\"Mortgage\",120000\r\n"));
        // 32 line ends: the counts line and rows 1 to 31.
        QCOMPARE(saved.count("\r\n"), 32);
        QCOMPARE(w.state().CurrentFileName, std::string("mine.kvw"));
        // Saving clears the changed flag, and the window stays open.
        QCOMPARE(w.state().tool<NetWorthState>().NetChanged, 0);
        QVERIFY(w.tool->isVisible());

        // A changed statement is not replaced unasked: Yes goes back.
        w.typeLines(1, {{"Tax", "1"}});
        w.dialogs().replies = {true};
        w.press("Loadnet");
        QCOMPARE(w.dialogs().questions, std::vector<int>{3});
        QCOMPARE(w.dialogs().fileCodes.size(), std::size_t(1)); // no open dialog
        // No: the file replaces it, unchanged.
        w.dialogs().replies = {false};
        // With a false reply the file is opened: the typed Tax line is gone, the net worth shown
        // is the saved 92,000.00 and the flag is clear.
        w.dialogs().fileAnswers = {w.path("mine.kvw")};
        w.press("Loadnet");
        QCOMPARE(w.grid(1)->text(1, 0), QStringLiteral("Mortgage"));
        QCOMPARE(w.label("Net")->text(), QStringLiteral("$92,000.00"));
        QCOMPARE(w.state().tool<NetWorthState>().NetChanged, 0);
        QCOMPARE(w.state().CurrentFilePath, ss(w.path("mine.kvw")));

        // A short file: message 13 with its cause, the statement kept.
        QFile shortFile(w.path("short.kvw"));
        QVERIFY(shortFile.open(QIODevice::WriteOnly));
        // Keeps everything before the first empty row, so fewer than 31 rows follow the counts.
        shortFile.write(saved.left(saved.indexOf("\r\n,,,\r\n")));
        shortFile.close();
        w.typeLines(0, {{"Boat", "1000"}});
        w.dialogs().replies = {false};
        w.dialogs().fileAnswers = {w.path("short.kvw")};
        w.press("Loadnet");
        QCOMPARE(w.dialogs().messages.back(), 13);
        QVERIFY(w.dialogs().causes.back().contains(QStringLiteral("lines")));
        // The typed Boat line and the changed flag survive the failed open.
        QCOMPARE(w.grid(0)->text(1, 0), QStringLiteral("Boat"));
        QCOMPARE(w.state().tool<NetWorthState>().NetChanged, 1);
    }

    void theSampleFileOpens()
    {
        Window w;
        // The sample file is looked for in the folder named by the environment.
        w.dialogs().fileAnswers = {qEnvironmentVariable("FISCALIA_DATA_DIR") + QStringLiteral("/NetSampl.KVW")};
        w.press("Loadnet");
        QVERIFY(w.dialogs().messages.empty());
        QCOMPARE(w.grid(0)->text(3, 1), QStringLiteral("405,000.00"));
        QCOMPARE(w.label("Net")->text(), QStringLiteral("$325,450.00"));
        QCOMPARE(w.state().CurrentFileName, std::string("NetSampl.KVW"));
    }

    void aFailedSaveKeepsTheOldFileAndTheChangedFlag()
    {
        Window w;
        const QString folder = w.path("locked");
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/old.kvw");
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("the old statement") > 0);
        old.close();
        // Leaves the owner read and search rights on the folder but not write, so the save into it
        // fails.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        w.typeExample();
        w.press("NCalc");
        w.dialogs().fileAnswers = {file};
        w.dialogs().confirmReplies = {true}; // replace it
        w.press("SaveNet");
        // Write permission comes back before the checks, so the temporary folder can still be
        // removed afterwards.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        // Not a bad name: the file and the system's reason are named.
        QVERIFY(w.dialogs().messages.empty());
        QVERIFY2(w.dialogs().notices.back().contains(QStringLiteral("read-only")) && w.dialogs().notices.back().contains(file),
                 qPrintable(w.dialogs().notices.back()));
        // The old contents survive, and the statement stays marked as changed.
        QCOMPARE(readAll(file), QByteArray("the old statement"));
        QCOMPARE(w.state().tool<NetWorthState>().NetChanged, 1);
        // Leaving still asks; Yes stays, No leaves and forgets.
        w.dialogs().replies = {true, false};
        w.press("NExit");
        // After the true reply the Net Worth window is still the active tool.
        QCOMPARE(w.program.frame->activeTool(), w.tool);
        w.press("NExit");
        QCOMPARE(w.dialogs().questions, (std::vector<int>{3, 3}));
        QCOMPARE(w.program.frame->windowTitle(), QStringLiteral(" Fiscalia Menu"));
        // Leaving with No clears the asset list.
        QVERIFY(!hasLines(w.state().tool<NetWorthState>().Statement.AssetList));
    }

    void closingTheProgramAsksFirst()
    {
        Window w;
        w.typeExample();
        w.dialogs().replies = {true};
        // close returns false while the reply keeps the changed statement, and true once the reply
        // lets it go.
        QVERIFY(!w.program.frame->close());
        QCOMPARE(w.dialogs().questions, std::vector<int>{3});
        w.dialogs().replies = {false};
        QVERIFY(w.program.frame->close());
    }

    void quickHelpPrintingAndHelp()
    {
        // The program is built with help, which the F1 check below needs.
        Window w(true);
        w.press("NHelp");
        auto* help = w.tool->findChild<QTextEdit*>(QStringLiteral("NTextBox"));
        // Quick help takes the grid's place while it is shown.
        QVERIFY(help->isVisible() && !w.grid(0)->isVisible());
        QVERIFY(help->toPlainText().contains(QStringLiteral("Load NetSampl.KVW")));
        QVERIFY(help->toPlainText().endsWith(QStringLiteral("End")));
        help->setFocus();
        w.grid(1)->setFocus(); // the help closes when it loses the focus
        QVERIFY(!help->isVisible() && w.grid(0)->isVisible());
        // The button keeps its label after the help closes.
        QCOMPARE(w.tool->findChild<QPushButton*>(QStringLiteral("NHelp"))->text(), QStringLiteral("Quick &Help"));

        // Printing needs no calculation: pending changes are calculated.
        w.typeExample();
        QTemporaryDir dir;
        w.dialogs().printerAnswer = true;
        // The printout goes to a PDF in its own temporary folder, with "Mine" as the heading.
        w.dialogs().printedTo = dir.filePath(QStringLiteral("networth.pdf"));
        w.dialogs().lineAnswers = {QStringLiteral("Mine")};
        w.press("NPrinter");
        QVERIFY(QFile::exists(w.dialogs().printedTo));
        // The net worth is shown although NCalc was never pressed.
        QCOMPARE(w.label("Net")->text(), QStringLiteral("$92,000.00"));

        // F1: the Net Worth topic, whose worked example is the one typed here.
        w.grid(0)->setFocus();
        QTest::keyClick(w.grid(0), Qt::Key_F1);
        // F1 from the grid opens the viewer on the NetWorth topic.
        QCOMPARE(w.program.frame->helpViewer()->currentContext(), int(HelpTopic::NetWorth));
        const QString topic = w.program.frame->helpViewer()->browser()->toPlainText();
        for (const char* figure : {"215,000.00", "220,000.00", "128,000.00", "$92,000.00"})
            QVERIFY2(topic.contains(QString::fromLatin1(figure)), figure);
    }
};

FISCALIA_TEST_MAIN(NetWorthWindowTest)
#include "tst_net_worth_window.moc"
