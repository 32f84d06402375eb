// Importing a comma-separated file of transactions from the Investment
// Management Menu: the file dialog, the preview window and what it stores.
#include "core/app_state.h"
#include "widgets/Grid.h"
#include "widgets/QtText.h"
#include "widgets/ToolWindow.h"
#include "tools/investments/fund_database.h"
#include "tools/investments/fund_state.h"
#include "tools/investments/investments_help.h"
#include "shell/HelpViewer.h"
#include "shell/MDIContainer.h"
#include "support/ScriptedDialogs.h"
#include "support/opened_tool.h"
#include "support/test_env.h"

#include <QDialog>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTest>

using namespace fiscalia;

namespace {

// Four lines follow the heading, with dates in two forms. The third is refused because
// "31/02/2021" cannot be read, and the capitalised "GROWTH FUND" is matched to Growth Fund, so
// only two funds result. Book values: 100 bought at 10.00 plus 50 commission gives 1050; 100 sold
// at 10 less 50 gives -950; the dividend amount of 100 gives -100.
const char* const Broker = "Date,Fund,Type,Shares,Price,Amount,Commission\r\n"
                           "1/15/2021,Growth Fund,Buy,100,10.00,,50\r\n"
                           "2021-03-15,GROWTH FUND,Sell,-100,10,,50\r\n"
                           "31/02/2021,Growth Fund,Buy,1,1,,\r\n"
                           "2021-06-30,Bond Fund,Dividend,,,100,\r\n";

// A broker's statement in the SGML form of OFX 1.x: Growth Fund bought and
// its dividend, a split the program does not keep, and the fund's price.
const char* const Statement =
    "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\nCHARSET:1252\n"
    "COMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n"
    "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20240105<LANGUAGE>ENG"
    "</SONRS></SIGNONMSGSRSV1>\n"
    "<INVSTMTMSGSRSV1><INVSTMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS><INVSTMTRS>"
    "<DTASOF>20240105<CURDEF>USD<INVACCTFROM><BROKERID>broker.example<ACCTID>12345</INVACCTFROM>\n"
    "<INVTRANLIST><DTSTART>20230101<DTEND>20240105\n"
    "<BUYMF><INVBUY><INVTRAN><FITID>T1<DTTRADE>20230115</INVTRAN><SECID><UNIQUEID>100000001"
    "<UNIQUEIDTYPE>CUSIP</SECID><UNITS>100<UNITPRICE>10.00<COMMISSION>4.95<FEES>1.05<TOTAL>-1006.00"
    "<SUBACCTSEC>CASH<SUBACCTFUND>CASH</INVBUY><BUYTYPE>BUY</BUYMF>\n"
    "<INCOME><INVTRAN><FITID>T2<DTTRADE>20230630</INVTRAN><SECID><UNIQUEID>100000001<UNIQUEIDTYPE>CUSIP"
    "</SECID><INCOMETYPE>DIV<TOTAL>12.34<SUBACCTSEC>CASH<SUBACCTFUND>CASH</INCOME>\n"
    "<SPLIT><INVTRAN><FITID>T3<DTTRADE>20230801</INVTRAN><SECID><UNIQUEID>100000001<UNIQUEIDTYPE>CUSIP"
    "</SECID><SUBACCTSEC>CASH<OLDUNITS>100<NEWUNITS>200<NUMERATOR>2<DENOMINATOR>1</SPLIT>\n"
    "</INVTRANLIST>\n"
    "<INVPOSLIST><POSMF><INVPOS><SECID><UNIQUEID>100000001<UNIQUEIDTYPE>CUSIP</SECID><HELDINACCT>CASH"
    "<POSTYPE>LONG<UNITS>200<UNITPRICE>11.125<MKTVAL>2225<DTPRICEASOF>20240104</INVPOS></POSMF></INVPOSLIST>\n"
    "</INVSTMTRS></INVSTMTTRNRS></INVSTMTMSGSRSV1>\n"
    "<SECLISTMSGSRSV1><SECLIST><MFINFO><SECINFO><SECID><UNIQUEID>100000001<UNIQUEIDTYPE>CUSIP</SECID>"
    "<SECNAME>Growth Fund<TICKER>GRWTX</SECINFO></MFINFO></SECLIST></SECLISTMSGSRSV1>\n"
    "</OFX>\n";

// Opens the Manager tool and writes test files into its own temporary folder. The preview script
// copies what it saw into the fields below, so checks can run after the modal preview has closed.
struct Importer : test::OpenedTool {
    // QTemporaryDir removes its folder when the Importer is destroyed, so each test starts with no
    // files.
    QTemporaryDir files;
    // What the preview showed when it was open.
    QString counts;
    // Text of the ImportFile label, with its leading space.
    QString fileShown;
    // Column 1 of every grid row after the heading row, one entry per line of the file.
    QStringList statuses;
    // Column 2 of the first line, as the preview formats the date.
    QString firstDate;
    // Set from the ImportAccept button while the preview is open; it is false when nothing can be
    // added.
    bool acceptEnabled = false;
    // Whether the menu window was still visible while the preview was open.
    bool menuShown = false;

    explicit Importer(bool withHelp = false) : test::OpenedTool("Manager", withHelp) {}
    // Returns a reference, so checks made after an import see what the import stored.
    FundState& db() { return state().tool<FundState>(); }
    // Creates or overwrites the named file and returns its full path, ready for importFile.
    QString write(const char* name, const QByteArray& bytes)
    {
        const QString path = files.filePath(QString::fromLatin1(name));
        QFile file(path);
        // A short write counts as failure as well, so a test never imports a truncated file.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the test file");
        return path;
    }
    // The preview window notes what it shows, then presses `button`.
    void answerPreview(const char* button)
    {
        // Assigning under the FundImport key replaces any earlier script. The lambda keeps this
        // and the button pointer, so both must outlive the import; string literals do.
        dialogs().scripts[QStringLiteral("FundImport")] = [this, button](QDialog& dialog) {
            // Read inside the script, so it reflects the moment the preview is shown.
            menuShown = tool->isVisible();
            counts = dialog.findChild<QLabel*>(QStringLiteral("ImportCounts"))->text();
            fileShown = dialog.findChild<QLabel*>(QStringLiteral("ImportFile"))->text();
            auto* grid = dialog.findChild<Grid*>(QStringLiteral("ImportGrid"));
            statuses.clear();
            // Row 0 is the heading, so lines of the file start at row 1.
            for (int row = 1; row < grid->rows(); ++row)
                statuses << grid->text(row, 1);
            firstDate = grid->text(1, 2);
            auto* accept = dialog.findChild<QPushButton*>(QStringLiteral("ImportAccept"));
            acceptEnabled = accept->isEnabled();
            // The button is found by its object name, and the click closes the preview as that
            // button would.
            dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
        };
    }
    // Queues the path as the file dialog's answer, then presses the menu's Import button.
    void importFile(const QString& path)
    {
        // Assignment drops any answer left over from an earlier import.
        dialogs().fileAnswers = {path};
        press("ImportCsv");
    }
};

} // namespace

class FundImportTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any test, so every test sees the same pinned settings.
    void initTestCase() { test::pinTestEnvironment(); }

    void theButtonHasALetterOfItsOwn()
    {
        Importer m;
        QPushButton* import = m.button("ImportCsv");
        QVERIFY(import && import->isVisible());
        QCOMPARE(import->text(), QStringLiteral("&Import…"));
        QCOMPARE(QKeySequence::mnemonic(import->text()), QKeySequence(Qt::ALT | Qt::Key_I));
        // Every button of the menu has a letter of its own, so Alt and the
        // letter presses it rather than moving between two.
        QSet<QKeySequence> letters;
        // QKeySequence::mnemonic gives an empty sequence for a caption with no ampersand, so two
        // such buttons would also count as a clash; the check therefore needs every button but one
        // to have a letter.
        for (auto* button : m.tool->findChildren<QPushButton*>()) {
            const QKeySequence letter = QKeySequence::mnemonic(button->text());
            // The button's caption names the clash in the failure message.
            QVERIFY2(!letters.contains(letter), qPrintable(button->text()));
            letters.insert(letter);
        }
    }

    void importingAddsTheLinesThatCanBeRead()
    {
        Importer m;
        m.answerPreview("ImportAccept");
        m.importFile(m.write("broker.csv", Broker));
        // The file dialog was used once, and it answered with code 0.
        QCOMPARE(m.dialogs().fileCodes, std::vector<int>{0});
        QVERIFY(m.menuShown); // the menu stays in view behind the preview
        QCOMPARE(m.fileShown, QStringLiteral(" File: broker.csv (CSV file)"));
        // The two new funds are Growth Fund and Bond Fund; the capitalised line adds none.
        QCOMPARE(m.counts, QStringLiteral(" 3 lines will be added, 1 cannot be added, 2 new funds"));
        // Both Growth Fund lines say "new fund" because neither fund is held before the import.
        QCOMPARE(m.statuses, (QStringList{QStringLiteral("will be added, new fund"),
                                         QStringLiteral("will be added, new fund"),
                                         QStringLiteral("not added: the date \"31/02/2021\" cannot be read"),
                                         QStringLiteral("will be added, new fund")}));
        QCOMPARE(m.firstDate, QStringLiteral("1/15/2021")); // the system's short form
        QVERIFY(m.acceptEnabled);
        // Only the preview counts as a modal place, and no message box appears.
        QCOMPARE(m.dialogs().modalPlaces, std::vector<DialogPlace>{DialogPlace::ImportPreview});
        QVERIFY(m.dialogs().messages.empty());

        FundState& db = m.db();
        QCOMPARE(db.FundCount, 2);
        QCOMPARE(db.FundList[1].name, std::string("Growth Fund"));
        QCOMPARE(db.RecordCount, 3);
        // Worked: 100 × 10.00 + 50 = 1050.
        QCOMPARE(db.RecordTable[1].bookValue, Currency::fromInt(1050));
        // Worked: -(100 × 10) + 50 = -950.
        QCOMPARE(db.RecordTable[2].bookValue, Currency::fromInt(-950));
        QCOMPARE(db.RecordTable[3].bookValue, Currency::fromInt(-100));
        // Bond Fund is fund 2 because it was added after Growth Fund.
        QCOMPARE(db.RecordTable[3].fund, Currency::fromInt(2));
        // An accepted import marks the database as changed, which is why leaving later asks about
        // saving.
        QCOMPARE(db.DatabaseChanged, 1);
        QVERIFY(m.tool->isVisible());
        QCOMPARE(m.label("InfoBox"), QStringLiteral(" Funds = 2    Records = 3 "));

        // The same file again goes to the funds now held; the file dialog
        // offers it.
        m.importFile(m.write("broker.csv", Broker));
        // The file dialog is opened with the previously imported file as its default.
        QCOMPARE(m.dialogs().fileDefaults.back(), m.files.filePath(QStringLiteral("broker.csv")));
        // Both funds now exist, so the same lines add records but no fund.
        QCOMPARE(m.counts, QStringLiteral(" 3 lines will be added, 1 cannot be added, no new fund"));
        QCOMPARE(db.FundCount, 2);
        // A CSV file imported twice is stored twice: 3 + 3 = 6 records.
        QCOMPARE(db.RecordCount, 6);
        // Leaving now asks about the changes not saved.
        m.dialogs().replies = {true};
        m.press("FExit");
        // The changed flag set by the imports raises question 3, and the queued reply answers it.
        QCOMPARE(m.dialogs().questions, std::vector<int>{3});
    }

    // A statement: its kind in the heading, its security beside each line,
    // its price listed; Import stores the records, which the records table
    // shows, and the price, which Current Prices shows though the first
    // fund has none. The same statement again adds nothing.
    void aStatementImportsRecordsAndPrices()
    {
        Importer m;
        FundState& db = m.db();
        // Starts empty, then adds Bond Fund as fund 1, so the statement's Growth Fund becomes fund
        // 2.
        db = emptyFundDatabase();
        addFund(db, "Bond Fund");
        // 10 shares at 20 for fund 1.
        db.RecordTable[1] = storeRecord(TransactionType::Bought, {Currency::fromInt(20), Currency::fromInt(10), {}, {}},
                                        1, *Date::fromYmd(2022, 5, 2), 1);
        // storeRecord only builds the record, so the count is raised by hand to cover the filled
        // slot.
        db.RecordCount = 1;
        m.answerPreview("ImportAccept");
        QString pricesShown;
        // Copies the earlier script before its key is reassigned, so the wrapper below can still
        // call it.
        auto preview = m.dialogs().scripts[QStringLiteral("FundImport")];
        // Captured by reference: pricesShown and preview are locals that live until the import
        // returns.
        m.dialogs().scripts[QStringLiteral("FundImport")] = [&](QDialog& dialog) {
            pricesShown = dialog.findChild<QLabel*>(QStringLiteral("ImportPrices"))->text();
            preview(dialog);
        };
        m.importFile(m.write("statement.ofx", Statement));
        QVERIFY(m.dialogs().messages.empty());
        QCOMPARE(m.fileShown, QStringLiteral(" File: statement.ofx (OFX 1.x statement)"));
        // The purchase, the dividend and the split are each a line; the split is the one refused.
        QCOMPARE(m.statuses.size(), 3);
        QCOMPARE(m.statuses[0], QStringLiteral("will be added, new fund"));
        QCOMPARE(m.statuses[1], QStringLiteral("will be added, new fund"));
        QVERIFY(m.statuses[2].startsWith(QStringLiteral("not added")));
        // The price comes from the statement's position list.
        QVERIFY(pricesShown.contains(QStringLiteral("Growth Fund 11.125")));
        QCOMPARE(db.FundCount, 2);
        QCOMPARE(db.RecordCount, 3);
        // Column 2 of a fund's row holds its price, here for fund 2.
        QCOMPARE(db.FundValueTable[2][2], *Currency::read("11.125"));
        // Bond Fund's price stays empty because the statement prices only Growth Fund.
        QCOMPARE(db.FundValueTable[1][2], Currency());

        // The records table of Growth Fund.
        m.dialogs().scripts[QStringLiteral("FundChoose")] = [](QDialog& dialog) {
            auto* list = dialog.findChild<QListWidget*>(QStringLiteral("Fund"));
            list->setFocus();
            // Row 1 of the list is fund 2, Growth Fund; row 0 is Bond Fund.
            list->setCurrentRow(1);
            QTest::keyClick(list, Qt::Key_Return);
        };
        m.press("Display");
        auto* table = m.program.frame->findChild<Grid*>(QStringLiteral("TGrid"));
        QVERIFY(table);
        QCOMPARE(m.program.frame->windowTitle(), QStringLiteral("Growth Fund"));
        QStringList shown;
        // Rows 1 and 2 hold the purchase and the dividend, and every column is searched after
        // trimming.
        for (int row = 1; row <= 2; ++row)
            for (int col = 0; col < table->cols(); ++col)
                shown << table->text(row, col).trimmed();
        // 1,006.00 is the statement's TOTAL, which equals 100 × 10.00 + 4.95 + 1.05, shown without
        // its sign.
        QVERIFY2(shown.contains(QStringLiteral("1,006.00")), qPrintable(shown.join(QLatin1Char('|'))));
        // The dividend may be shown with either sign.
        QVERIFY2(shown.contains(QStringLiteral("12.34")) || shown.contains(QStringLiteral("-12.34")),
                 qPrintable(shown.join(QLatin1Char('|'))));
        m.program.frame->findChild<QPushButton*>(QStringLiteral("TExit"))->click();

        // Current Prices keeps the imported price.
        m.press("CompCurr");
        auto* prices = m.program.frame->findChild<Grid*>(QStringLiteral("CPGrid"));
        QVERIFY(prices);
        // The grid shows two decimals, so 11.125 appears as 11.13, while the stored price keeps
        // all three decimals.
        QCOMPARE(prices->text(2, 1).trimmed(), QStringLiteral("11.13"));
        QCOMPARE(db.FundValueTable[2][2], *Currency::read("11.125"));
        m.program.frame->findChild<QPushButton*>(QStringLiteral("CancelBut"))->click();

        // The same statement again adds nothing.
        m.importFile(m.write("statement.ofx", Statement));
        // Unlike the CSV file, the repeated statement adds no record.
        QCOMPARE(db.RecordCount, 3);
        // The first line now reports that its record is already held.
        QVERIFY(m.statuses[0].contains(QStringLiteral("already in the database")));
    }

    void cancelAddsNothing()
    {
        Importer m;
        m.answerPreview("ImportCancel");
        m.importFile(m.write("broker.csv", Broker));
        // The preview still counts the lines before Cancel is pressed.
        QCOMPARE(m.counts, QStringLiteral(" 3 lines will be added, 1 cannot be added, 2 new funds"));
        QCOMPARE(m.db().FundCount, 0);
        QCOMPARE(m.db().RecordCount, 0);
        // Cancel leaves the changed flag at 0 as well, so leaving would not ask about saving.
        QCOMPARE(m.db().DatabaseChanged, 0);
        QCOMPARE(m.label("InfoBox"), QStringLiteral(" None "));
        QVERIFY(m.tool->isVisible());

        // Cancelling the file dialog shows nothing at all.
        m.dialogs().scripts.clear();
        m.press("ImportCsv");
        QCOMPARE(m.dialogs().modalPlaces.size(), std::size_t(1));
        QVERIFY(m.dialogs().messages.empty());
        QVERIFY(m.tool->isVisible());
    }

    void aFileThatCannotBeImportedSaysWhy()
    {
        Importer m;
        m.answerPreview("ImportAccept");
        // Each case pairs a path with the cause the message must give.
        const struct {
            QString path;
            const char* cause;
        } cases[] = {
            {m.write("picture.csv", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)),
             "the file holds binary data, not text"},
            {m.write("letter.csv", "Dear broker,\nplease send me my statement.\n"),
             "the first line names none of the columns date, fund and type: this is not a file of transactions"},
            {m.files.filePath(QStringLiteral("missing.csv")), "No such file or directory"},
            {m.files.path(), "not a regular file"},
        };
        for (const auto& k : cases) {
            // Clears what earlier cases recorded, so each check sees this case alone.
            m.dialogs().clear();
            m.importFile(k.path);
            // Every failure gives message 13 with its cause, and no preview opens.
            QCOMPARE(m.dialogs().messages, std::vector<int>{13});
            QCOMPARE(m.dialogs().causes, QStringList{QString::fromLatin1(k.cause)});
            QVERIFY(m.dialogs().modalPlaces.empty());
            QVERIFY(m.tool->isVisible());
        }
        QCOMPARE(m.db().RecordCount, 0);
    }

    void nothingToAddLeavesOnlyCancel()
    {
        Importer m;
        m.answerPreview("ImportCancel");
        // Semicolons and lowercase headings are accepted, but the type Transfer is not.
        m.importFile(m.write("bad.csv", "date;fund;type;shares;price\n2021-01-15;Growth;Transfer;1;1\n"));
        // The fund named on the refused line is not counted as new.
        QCOMPARE(m.counts, QStringLiteral(" 0 lines will be added, 1 cannot be added, no new fund"));
        QCOMPARE(m.statuses,
                 QStringList{QStringLiteral("not added: the type \"Transfer\" is not one the program knows")});
        // With nothing to add, only Cancel is usable.
        QVERIFY(!m.acceptEnabled);
        QCOMPARE(m.db().FundCount, 0);
    }

    void theHelpExampleImportsAsItSays()
    {
        Importer m(true);
        const QString help = m.helpAt(HelpTopic::InvestmentManager);
        QVERIFY(help.contains(QStringLiteral("Importing transactions from a CSV file")));
        QVERIFY(help.contains(QStringLiteral("Import…")));
        const QString heading = QStringLiteral("Date,Fund,Type,Shares,Price,Amount,Commission");
        // Takes the heading and the two lines after it from the help text.
        const QStringList example = help.mid(help.indexOf(heading)).split(QLatin1Char('\n')).mid(0, 3);
        QCOMPARE(example.size(), 3);
        m.answerPreview("ImportAccept");
        // The lines are joined with newlines and written as UTF-8.
        m.importFile(m.write("example.csv", example.join(QLatin1Char('\n')).toUtf8()));
        QCOMPARE(m.db().RecordCount, 2);
        const NumberSymbols symbols;
        // Each record's book value, formatted as the help writes it, must appear after "book value
        // of " or "one of ".
        for (int r = 1; r <= 2; ++r) {
            const QString book = qs(formatNumber(m.db().RecordTable[static_cast<std::size_t>(r)].bookValue,
                                                 "#,##0.00", symbols));
            QVERIFY2(help.contains(QStringLiteral("book value of ") + book)
                         || help.contains(QStringLiteral("one of ") + book),
                     qPrintable(book));
        }
    }
};

FISCALIA_TEST_MAIN(FundImportTest)
#include "tst_fund_import.moc"
