// The help as a whole: every window and dialog reaches a topic with F1,
// every link resolves, the search finds every tool's topic, every message
// is explained, and every sample file opens with sensible figures.
#include "core/app_state.h"
#include "core/messages.h"
#include "core/safe_read.h"
#include "widgets/Grid.h"
#include "widgets/MessageWindow.h"
#include "widgets/PrinterHeaderInput.h"
#include "widgets/QtText.h"
#include "widgets/ToolWindow.h"
#include "widgets/ValueInput.h"
#include "tools/investments/FundChoose.h"
#include "tools/investments/fund_file.h"
#include "tools/investments/fund_state.h"
#include "tools/investments/fund_values.h"
#include "tools/investments/investments_help.h"
#include "tools/mortgage/AdditionalPaymentsDialog.h"
#include "tools/mortgage/DaysInYearDialog.h"
#include "tools/mortgage/MortgageCalc.h"
#include "tools/mortgage/StartDateDialog.h"
#include "tools/mortgage/mortgage_state.h"
#include "tools/networth/networth_help.h"
#include "shell/HelpViewer.h"
#include "shell/MDIContainer.h"
#include "shell/MenuMain.h"
#include "shell/SettingsDialog.h"
#include "support/ScriptedDialogs.h"
#include "support/test_env.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBrowser>

#include <memory>

using namespace fiscalia;

namespace {

// The file name is appended to the directory named by the FISCALIA_DATA_DIR environment variable.
QString dataFile(const char* name)
{
    return qEnvironmentVariable("FISCALIA_DATA_DIR") + QLatin1Char('/') + QString::fromLatin1(name);
}

// A read failure gives an empty string, which callers check with isEmpty.
QString readText(const char* name)
{
    const Result<std::string> text = readFileSafely(ss(dataFile(name)));
    return text ? QString::fromStdString(*text) : QString();
}

// Collects the numeric topic ids from anchors written as name="ctxN". For example, name="ctx12"
// adds 12. The pattern is static, so it is compiled only once.
QSet<int> anchorsOf(const QString& html)
{
    QSet<int> anchors;
    static const QRegularExpression name(QStringLiteral("name=\"ctx(\\d+)\""));
    for (auto it = name.globalMatch(html); it.hasNext();)
        anchors.insert(it.next().captured(1).toInt());
    return anchors;
}

} // namespace

class HelpTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::pinTestEnvironment(); }

    void everyWindowAndDialogReachesATopic()
    {
        // These are the topic numbers the application help file defines. Every context reached
        // below must be one of them.
        const QSet<int> anchors = anchorsOf(readText(ApplicationHelpFile));
        test::TestProgram program(true);
        MDIContainer& frame = *program.frame;
        // The tools, through the Menu; F1 opens their topic.
        for (const char* button : {"Canadian", "LoanPmt", "Savings", "SavingComp", "Plan401K", "Retirement",
                                   "HowMuch", "Compound", "NetWorth", "Manager"}) {
            // Each tool is opened by its Menu button's name, and that name is reported if the
            // button is missing.
            QPushButton* b = frame.menu()->button(QString::fromLatin1(button));
            QVERIFY2(b, button);
            b->click();
            ToolWindow* tool = frame.activeTool();
            QVERIFY2(tool, button);
            // F1 must show a topic that exists in the file and that equals the tool's own help
            // context.
            QTest::keyClick(tool, Qt::Key_F1);
            QVERIFY2(anchors.contains(frame.helpViewer()->currentContext()), button);
            QCOMPARE(frame.helpViewer()->currentContext(), helpContextOf(tool));
            tool->exitToMenu();
            // Runs deferred deletions so that any widgets queued for deletion are destroyed before
            // the next tool opens.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // The Menu itself must also lead to an existing topic.
        QVERIFY(anchors.contains(helpContextOf(frame.menu())));
        // The dialogs.
        AppState& st = frame.state();
        test::ScriptedDialogs& dialogs = *program.dialogs;
        // The unique_ptrs own each dialog, so all of them are destroyed when the test ends.
        std::vector<std::unique_ptr<QWidget>> windows;
        windows.emplace_back(new AdditionalPaymentsDialog(st, dialogs));
        windows.emplace_back(new DaysInYearDialog(st));
        windows.emplace_back(new StartDateDialog(st, dialogs));
        windows.emplace_back(new SettingsDialog(st, dialogs, frame.settingsStore()));
        windows.emplace_back(new PrinterHeaderInput(nullptr, QStringLiteral(" Header"), QStringLiteral("&OK")));
        windows.emplace_back(new MessageWindow(QStringLiteral("No Records.")));
        windows.emplace_back(new AllYesNo(QStringLiteral("Yes?")));
        windows.emplace_back(new ValueInput(ValueRequest::Price, QString(), HelpTopic::FundTable, dialogs));
        windows.emplace_back(new ValueInput(ValueRequest::AssetLine, QString(), HelpTopic::NetWorth, dialogs));
        windows.emplace_back(new FundChoose(st.tool<FundState>()));
        for (const auto& window : windows) {
            const int topic = helpContextOf(window.get());
            // Each dialog needs a topic of its own. Falling back to the Menu topic fails, and the
            // object name identifies which dialog failed.
            QVERIFY2(topic != HelpTopic::Menu && anchors.contains(topic), qPrintable(window->objectName()));
        }
    }

    // Escape closes the help as it does any such window; its buttons each
    // answer a letter of their own.
    void theHelpAnswersEscapeAndItsLetters_data()
    {
        // Columns: the name of the viewer child to focus, the key, its modifiers, whether the
        // viewer should still be visible afterwards, and the context it should then show.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("context");
        QTest::newRow("Escape in the text") << "HelpText" << int(Qt::Key_Escape) << 0 << false << 11;
        QTest::newRow("Escape in the search box") << "HelpSearch" << int(Qt::Key_Escape) << 0 << false << 11;
        QTest::newRow("Alt+L closes") << "HelpText" << int(Qt::Key_L) << int(Qt::AltModifier) << false << 11;
        // The viewer opens at topic 11. Closing keys leave the context at 11, while Alt+C switches
        // to the contents, context 0, and keeps the viewer open.
        QTest::newRow("Alt+C shows the contents") << "HelpText" << int(Qt::Key_C) << int(Qt::AltModifier) << true << 0;
    }

    void theHelpAnswersEscapeAndItsLetters()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, open);
        QFETCH(int, context);
        test::TestProgram program(true);
        program.frame->openHelp(QString::fromLatin1(ApplicationHelpFile), 11);
        HelpViewer* viewer = program.frame->helpViewer();
        QVERIFY(viewer && viewer->isVisible());
        // Shortcuts are matched against the active window, so the viewer is made active before
        // keys are sent.
        QApplication::setActiveWindow(viewer);
        QWidget* target = viewer->findChild<QWidget*>(focus);
        QVERIFY(target);
        target->setFocus();
        // Any nonzero modifier goes through the Alt helper, since Alt is the only modifier in the
        // data.
        if (modifiers)
            test::pressAlt(target, key);
        else
            QTest::keyClick(target, static_cast<Qt::Key>(key));
        QCOMPARE(viewer->isVisible(), open);
        QCOMPARE(viewer->currentContext(), context);
    }

    void everyLinkResolves()
    {
        // Both help files are checked, and each must have been read successfully.
        for (const char* file : {ApplicationHelpFile, GetRichHelpFile}) {
            const QString html = readText(file);
            QVERIFY2(!html.isEmpty(), file);
            const QSet<int> anchors = anchorsOf(html);
            static const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
            int links = 0;
            // Links are counted in the loop's increment, so every match adds one.
            for (auto it = link.globalMatch(html); it.hasNext(); ++links) {
                const QString target = it.next().captured(1);
                // A topic ("#ctxN") or a section named inside the same file ("#import").
                const bool resolves = target.startsWith(QLatin1String("#ctx"))
                    ? anchors.contains(target.mid(4).toInt())
                    : target.startsWith(u'#')
                        && html.contains(QStringLiteral("name=\"%1\"").arg(target.mid(1)));
                QVERIFY2(resolves, qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(file), target)));
            }
            // More than 10 links are required, so a file or pattern that matched almost nothing
            // cannot pass.
            QVERIFY(links > 10);
        }
    }

    void theSearchFindsEveryToolsTopic()
    {
        test::TestProgram program(true);
        program.frame->openHelp(QString::fromLatin1(ApplicationHelpFile), HelpTopic::Menu);
        HelpViewer* viewer = program.frame->helpViewer();
        // The viewer must list at least 20 topics.
        QVERIFY(viewer->topics().size() >= 20);
        // Every tool's topic tells the messages met in it.
        QSet<int> found;
        // Each hit's context is collected, so a topic counts once however many times the phrase
        // occurs in it.
        for (const auto& hit : viewer->search(QStringLiteral("messages you may meet here")))
            found.insert(hit.context);
        // These are the tool topics that must each contain the phrase.
        for (int topic : {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 27, 28})
            QVERIFY2(found.contains(topic), qPrintable(QString::number(topic)));
        // Typing in the box lists the hits; choosing one shows it.
        viewer->searchBox()->setText(QStringLiteral("book value"));
        QVERIFY(viewer->results()->count() >= 2);
        // Choosing the second hit shows it with the matched words selected, compared without
        // regard to case.
        viewer->results()->setCurrentRow(1);
        QVERIFY(viewer->browser()->textCursor().selectedText().compare(QStringLiteral("book value"),
                                                                        Qt::CaseInsensitive)
                == 0);
        // A word found nowhere gives no hits.
        QCOMPARE(viewer->search(QStringLiteral("xylophone")).size(), std::size_t(0));
        QCOMPARE(viewer->results()->count(), 1); // says nothing was found
    }

    void everyMessageIsExplained()
    {
        QTextDocument help;
        help.setHtml(readText(ApplicationHelpFile));
        // The HTML is rendered to plain text with whitespace collapsed, so messages match
        // regardless of markup and line breaks.
        const QString text = help.toPlainText().simplified();
        // Messages 1 to 60 are checked, and numbers with empty text are skipped.
        for (int n = 1; n <= 60; ++n) {
            const QString message = qs(messageText(n, "12/8/2026")).simplified();
            if (message.isEmpty())
                continue;
            // Long messages are listed by their first sentence (a date or
            // record number that follows varies).
            const qsizetype end = message.indexOf(QRegularExpression(QStringLiteral("[.0-9]")), 10);
            const QString opening = message.left(end < 0 ? 40 : end).trimmed();
            QVERIFY2(text.contains(opening), qPrintable(QStringLiteral("%1: %2").arg(n).arg(message)));
        }
        for (int q : {3, 4, 5})
            QVERIFY(text.contains(qs(questionText(q, "", "")).simplified().left(30)));
    }

    void theSampleFilesOpen()
    {
        // Mortgage and loan: opened in their windows and calculated.
        for (const auto& [button, file] : {std::pair{"Canadian", "MortSampl.umd"}, std::pair{"LoanPmt", "LoanSampl.uld"}}) {
            // Each sample gets a fresh program, so state from one file cannot carry into the
            // other.
            test::TestProgram program;
            program.frame->menu()->button(QString::fromLatin1(button))->click();
            auto* calc = qobject_cast<MortgageCalc*>(program.frame->activeTool());
            QVERIFY(calc);
            // The queued answer supplies the sample's path to the open-file dialog.
            program.dialogs->fileAnswers.push_back(dataFile(file));
            calc->openFile();
            // No recorded messages means the file loaded without complaint.
            QVERIFY2(program.dialogs->messages.empty(), file);
            calc->calculate();
            // After calculating, ResultsReady must be positive.
            QVERIFY2(program.frame->state().ResultsReady > 0, file);
        }
        test::TestProgram program;
        AppState& st = program.frame->state();
        // The mortgage sample: two additional payments of 5,000.00.
        program.frame->menu()->button(QStringLiteral("Canadian"))->click();
        program.dialogs->fileAnswers.push_back(dataFile("MortSampl.umd"));
        qobject_cast<MortgageCalc*>(program.frame->activeTool())->openFile();
        QCOMPARE(st.tool<MortgageState>().ExtraCount, 2);
        // The sample's second input value is 250,000.
        QCOMPARE(st.InputValues[1], Currency::fromInt(250000));
        // The fund sample is sensible at 20.00 a share for every fund.
        const Result<std::string> text = readFileSafely(ss(dataFile("DtaSampl.KVS")));
        QVERIFY(text.ok());
        Result<FundState> db = parseFundFile(*text);
        QVERIFY(db.ok());
        for (int f = 1; f <= db->FundCount; ++f)
            db->FundValueTable[static_cast<std::size_t>(f)][2] = Currency::fromInt(20);
        sumFundRecords(*db);
        // 0 from firstUnpricedFund is the result expected once every fund has a price.
        QCOMPARE(firstUnpricedFund(*db), 0);
        computeCurrentValues(*db);
        // The totals row at AllRecordsSlot must exceed 10,000 in column 3, and column 4 must be
        // above zero.
        QVERIFY(db->FundValueTable[AllRecordsSlot][3] > Currency::fromInt(10000));
        QVERIFY(db->FundValueTable[AllRecordsSlot][4] > Currency());
    }
};

// The macro provides the test executable's main for this class.
FISCALIA_TEST_MAIN(HelpTest)
#include "tst_help.moc"
