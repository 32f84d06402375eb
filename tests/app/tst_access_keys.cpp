// Access keys: in every window reachable from the Menu, no two controls a
// user sees share one underlined letter, so Alt and the letter always reaches
// the one control it names.
#include "core/app_state.h"
#include "widgets/GraphWindow.h"
#include "widgets/Grid.h"
#include "widgets/MessageWindow.h"
#include "widgets/PrinterHeaderInput.h"
#include "widgets/ToolWindow.h"
#include "widgets/ValueInput.h"
#include "tools/investments/fund_database.h"
#include "tools/investments/fund_state.h"
#include "tools/investments/investments_help.h"
#include "tools/networth/networth_help.h"
#include "shell/HelpViewer.h"
#include "shell/MDIContainer.h"
#include "shell/MenuMain.h"
#include "support/ScriptedDialogs.h"
#include "support/test_env.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace fiscalia;

namespace {

// The window whose Alt+letter keys reach a control: its top-level window, or
// the window inside the frame that holds it (a letter works there only while
// the focus is inside).
QWidget* keyScope(QWidget* widget)
{
    while (widget && !widget->isWindow() && widget->windowType() != Qt::SubWindow)
        widget = widget->parentWidget();
    return widget;
}

// The letters of the controls a user sees in one window: buttons, options,
// labels that lead to a box, framed groups.
QMap<QString, QStringList> accessKeys(QWidget* window)
{
    QWidget* scope = keyScope(window);
    QMap<QString, QStringList> keys;
    auto add = [&keys](const QString& caption) {
        const QKeySequence letter = QKeySequence::mnemonic(caption);
        if (!letter.isEmpty())
            keys[letter.toString(QKeySequence::PortableText)] << caption;
    };
    for (QWidget* w : scope->findChildren<QWidget*>()) {
        if (keyScope(w) != scope || !w->isVisibleTo(scope))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(button->text());
        else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
            add(label->text());
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            add(group->title());
    }
    return keys;
}

// A small database of two funds, so that every Investment Manager window
// has something to show.
FundState twoFunds()
{
    FundState db = emptyFundDatabase();
    addFund(db, "Growth Fund");
    addFund(db, "Bond Fund");
    const Date bought = *Date::fromYmd(2020, 1, 15);
    db.RecordTable[1] = storeRecord(TransactionType::Bought,
                                    {Currency::fromInt(10), Currency::fromInt(100), Currency::fromInt(5), {}}, 1,
                                    bought, 1);
    db.RecordTable[2] = storeRecord(TransactionType::Bought,
                                    {Currency::fromInt(20), Currency::fromInt(50), Currency::fromInt(5), {}}, 2,
                                    bought, 2);
    db.RecordCount = 2;
    return db;
}

// A test program whose windows are looked at one after another.
struct Visit {
    test::TestProgram program{true};
    QStringList seen;    // the windows looked at, by name
    QStringList clashes; // "window: Alt+A on "S&ave File" and "&Additional payments""

    Visit()
    {
        // Every modal window of the program is looked at when it opens.
        for (const char* name : {"ChangeFnt", "MortPrePay", "MortIRFTable", "MortDateInput", "FundCurValInput",
                                 "FundImport"})
            dialogs().scripts[QString::fromLatin1(name)] = [this](QDialog& dialog) { look(&dialog); };
        // The fund chooser picks the first fund, so its table opens.
        dialogs().scripts[QStringLiteral("FundChoose")] = [this](QDialog& dialog) {
            look(&dialog);
            auto* list = dialog.findChild<QListWidget*>(QStringLiteral("Fund"));
            list->setFocus();
            list->setCurrentRow(0);
            QTest::keyClick(list, Qt::Key_Return);
        };
    }

    MDIContainer& frame() { return *program.frame; }
    test::ScriptedDialogs& dialogs() { return *program.dialogs; }
    AppState& state() { return frame().state(); }
    template <class T = QWidget> T* find(const char* name)
    {
        return frame().findChild<T*>(QString::fromLatin1(name));
    }
    void click(const char* name)
    {
        auto* button = find<QPushButton>(name);
        QVERIFY2(button && button->isVisible(), name);
        button->setFocus(Qt::TabFocusReason);
        button->click();
    }

    void look(QWidget* window, const QString& tag = {})
    {
        QVERIFY(window && window->isVisible());
        const QString name = window->objectName() + tag;
        seen << name;
        const auto keys = accessKeys(window);
        for (auto it = keys.begin(); it != keys.end(); ++it) {
            if (it->size() > 1)
                clashes << QStringLiteral("%1: %2 on \"%3\"").arg(name, it.key(), it->join(QStringLiteral("\", \"")));
        }
    }
    void lookAtTool(const QString& tag = {}) { look(frame().activeTool(), tag); }

    // The mortgage window, its three dialogs and its graph.
    void mortgageDialogs()
    {
        click("MShowIRF");
        click("MAddPrePay");
        click("MDateNumber"); // payment dates on: the start date is asked
        lookAtTool(QStringLiteral(" (dates on)"));
        click("MCalc");
        QVERIFY(state().ResultsReady > 0);
        click("MGraphs");
        look(find("GraphsAll"));
        find<GraphWindow>("GraphsAll")->exitGraph();
    }

    // The Investment Management Menu's windows: record entry, current
    // prices, the table of values and its graph, a fund's records with the
    // price of the valuation, and the import preview.
    void investmentWindows()
    {
        state().tool<FundState>() = twoFunds();
        click("Editrec");
        look(find("FundRecordEntry"));
        click("EExit");

        click("CompCurr");
        look(find("FundCurrValue"));
        auto* prices = find<Grid>("CPGrid");
        for (int row : {1, 2}) {
            prices->setFocus();
            prices->setCurrentCell(row, 1);
            QTest::keyClicks(prices, QStringLiteral("12"));
        }
        click("CurValOK");
        look(find("FundTable"), QStringLiteral(" (values)"));
        click("DrwGraph");
        look(find("GraphsAll"), QStringLiteral(" (funds)"));
        find<GraphWindow>("GraphsAll")->exitGraph();
        click("TExit");

        click("Display");
        look(find("FundTable"), QStringLiteral(" (records)"));
        click("DrwGraph"); // the valuation asks for a price
        click("TExit");

        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("broker.csv"));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Date,Fund,Type,Shares,Price,Amount,Commission\r\n1/15/2021,Growth Fund,Buy,10,10.00,,5\r\n");
        file.close();
        dialogs().fileAnswers = {csv};
        click("ImportCsv");
    }
};

} // namespace

class AccessKeysTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::pinTestEnvironment(); }

    void noTwoControlsOfAWindowShareALetter_data()
    {
        QTest::addColumn<QString>("menuButton");
        QTest::addColumn<QStringList>("windows");
        QTest::newRow("menu") << QString() << QStringList{"MenuMain"};
        QTest::newRow("mortgages") << "Canadian"
                                   << QStringList{"MortgageCalc", "MortIRFTable", "MortPrePay", "MortDateInput",
                                                  "MortgageCalc (dates on)", "GraphsAll"};
        QTest::newRow("loan") << "LoanPmt" << QStringList{"MortgageCalc"};
        QTest::newRow("savings") << "Savings" << QStringList{"SavingsCalc"};
        QTest::newRow("comparisons") << "SavingComp" << QStringList{"SavingsCalc"};
        QTest::newRow("401(k)") << "Plan401K" << QStringList{"Plan401KCalc"};
        QTest::newRow("retirement") << "Retirement" << QStringList{"RetireCalc"};
        QTest::newRow("capital") << "HowMuch" << QStringList{"CapitalReqdCalc"};
        QTest::newRow("compound") << "Compound" << QStringList{"FindCompoundCalc"};
        QTest::newRow("net worth") << "NetWorth" << QStringList{"NetWorthCalc"};
        QTest::newRow("investment manager")
            << "Manager"
            << QStringList{"FundMenu",       "FundRecordEntry",    "FundCurrValue",
                           "FundTable (values)", "GraphsAll (funds)", "FundChoose",
                           "FundTable (records)", "FundCurValInput", "FundImport"};
        QTest::newRow("settings") << "InitCurrFont" << QStringList{"ChangeFnt"};
        QTest::newRow("help") << "HowTo" << QStringList{"HelpViewer"};
    }

    void noTwoControlsOfAWindowShareALetter()
    {
        QFETCH(QString, menuButton);
        QFETCH(QStringList, windows);
        Visit visit;
        if (menuButton.isEmpty()) {
            visit.look(visit.frame().menu());
        } else {
            QPushButton* button = visit.frame().menu()->button(menuButton);
            QVERIFY(button);
            button->click();
            if (menuButton == QLatin1String("HowTo"))
                visit.look(visit.frame().helpViewer());
            else if (ToolWindow* tool = visit.frame().activeTool())
                visit.look(tool);
        }
        if (menuButton == QLatin1String("Canadian"))
            visit.mortgageDialogs();
        if (menuButton == QLatin1String("Manager"))
            visit.investmentWindows();
        QVERIFY2(visit.clashes.isEmpty(), qPrintable(visit.clashes.join(QLatin1Char('\n'))));
        // Every window the row names was reached and looked at.
        QCOMPARE(visit.seen, windows);
    }

    // The small windows every tool shares.
    void theSharedSmallWindowsHaveALetterForEachControl()
    {
        Visit visit;
        std::vector<std::unique_ptr<QWidget>> windows;
        windows.emplace_back(new MessageWindow(QStringLiteral("No Records.")));
        windows.emplace_back(new AllYesNo(QStringLiteral("Yes?")));
        windows.emplace_back(new PrinterHeaderInput);
        windows.emplace_back(new PrinterHeaderInput(nullptr, QStringLiteral(" Fund name"),
                                                    QStringLiteral("&Add Fund Name")));
        windows.emplace_back(new ValueInput(ValueRequest::Price, QString(), HelpTopic::FundTable, visit.dialogs()));
        windows.emplace_back(new ValueInput(ValueRequest::AssetLine, QString(), HelpTopic::NetWorth, visit.dialogs()));
        for (const auto& window : windows) {
            window->show();
            visit.look(window.get());
        }
        QVERIFY2(visit.clashes.isEmpty(), qPrintable(visit.clashes.join(QLatin1Char('\n'))));
        QCOMPARE(visit.seen.size(), 6);
    }

    // The check itself finds two controls on one letter.
    void twoControlsOnOneLetterAreFound()
    {
        QWidget window;
        window.setObjectName(QStringLiteral("Sample"));
        new QPushButton(QStringLiteral("S&ave File"), &window);
        new QPushButton(QStringLiteral("&Additional payments"), &window);
        auto* hidden = new QPushButton(QStringLiteral("&Bottom"), &window);
        hidden->hide();
        new QPushButton(QStringLiteral("&Back"), &window);
        window.show();
        const auto keys = accessKeys(&window);
        QCOMPARE(keys.value(QStringLiteral("Alt+A")), (QStringList{"S&ave File", "&Additional payments"}));
        QCOMPARE(keys.value(QStringLiteral("Alt+B")), QStringList{"&Back"});
    }
};

FISCALIA_TEST_MAIN(AccessKeysTest)
#include "tst_access_keys.moc"
