// The Investment Management Menu and the record entry window, worked with
// real keys and the scripted dialogs.
#include "core/app_state.h"
#include "widgets/Grid.h"
#include "widgets/QtText.h"
#include "tools/investments/FundMenu.h"
#include "tools/investments/FundRecordEntry.h"
#include "tools/investments/fund_database.h"
#include "tools/investments/fund_state.h"
#include "tools/investments/investments_help.h"
#include "shell/HelpViewer.h"
#include "shell/MDIContainer.h"
#include "shell/MenuMain.h"
#include "support/ScriptedDialogs.h"
#include "support/opened_tool.h"
#include "support/test_env.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

using namespace fiscalia;

namespace {

struct Manager : test::OpenedTool {
    // Stays null until openEntry finds the entry window; every in<T> lookup needs it set.
    FundRecordEntry* entry = nullptr;
    QTemporaryDir files;

    explicit Manager(bool withHelp = false) : test::OpenedTool("Manager", withHelp) {}
    FundState& db() { return state().tool<FundState>(); }
    QString path(const char* name) { return files.filePath(QString::fromLatin1(name)); }
    // The menu's summary label, which names the file and the counts.
    QString info() { return label("InfoBox"); }

    void openEntry()
    {
        press("Editrec");
        // Searches the whole frame for the entry window opened by Editrec.
        entry = program.frame->findChild<FundRecordEntry*>();
        QVERIFY(entry && entry->isVisible());
    }
    // Looks only inside the entry window, so openEntry must be called first.
    template <class T> T* in(const char* name) { return entry->findChild<T*>(QString::fromLatin1(name)); }
    void addFund(const QString& name)
    {
        // push_back keeps any earlier queued answer ahead of this name.
        dialogs().lineAnswers.push_back(name);
        // The createfund button takes its name from the line prompt answered above.
        in<QPushButton>("createfund")->click();
    }
    // The combo's index is the enum's value, so each type selects its own row.
    void chooseType(TransactionType type) { in<QComboBox>("ETransType")->setCurrentIndex(static_cast<int>(type)); }
    void typeInto(const char* box, const QString& keys)
    {
        auto* edit = in<QLineEdit>(box);
        // Focus arrives by Tab as a user's would, so leaving the box later runs its checks.
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll(); // what was there is typed over
        QTest::keyClicks(edit, keys);
    }
    // Moving focus onto the button first makes the box being left store its text before the click
    // runs.
    void pressEntry(const char* name)
    {
        auto* button = in<QPushButton>(name);
        button->setFocus(Qt::TabFocusReason); // leaving a box stores it
        button->click();
    }
    // A record typed into the entry row and added; empty texts are left
    // untyped.
    void addRecord(TransactionType type, const char* date, const char* price, const char* shares,
                   const char* commission = "", const char* cash = "")
    {
        chooseType(type);
        typeInto("InDate", QString::fromLatin1(date));
        const std::pair<const char*, const char*> values[] = {
            {"InPrice", price}, {"InNumber", shares}, {"InComm", commission}, {"InCashDiv", cash}};
        // Boxes given an empty text are not typed into and keep whatever they already hold.
        for (const auto& [box, text] : values)
            if (*text)
                typeInto(box, QString::fromLatin1(text));
        pressEntry("AddaRec");
    }
    Grid* records() { return in<Grid>("EGrid"); }
};

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // An unreadable file gives an empty array, which fails any comparison with expected content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class InvestmentWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // The pinned settings make the date form M/D/YYYY and money "1,000.00".
    void initTestCase() { test::pinTestEnvironment(); }

    void enteringRecordsOfEveryKind()
    {
        Manager m;
        QCOMPARE(m.program.frame->windowTitle(), QStringLiteral(" Investment Management Menu"));
        QCOMPARE(m.info(), QStringLiteral(" None "));
        m.openEntry();
        QCOMPARE(m.program.frame->windowTitle(), QStringLiteral(" Add and Edit Records"));
        // A type before a fund: message 16.
        m.chooseType(TransactionType::Bought);
        // Choosing a type before any fund exists gives message 16 and clears the type.
        QCOMPARE(m.dialogs().messages, std::vector<int>{16});
        QCOMPARE(m.in<QComboBox>("ETransType")->currentIndex(), -1);
        m.addFund(QStringLiteral("Growth Fund"));
        QCOMPARE(m.in<QComboBox>("Funds")->currentText(), QStringLiteral("Growth Fund"));
        // The fund count label follows each fund added.
        QCOMPARE(m.in<QLabel>("NumFunds")->text(), QStringLiteral("1"));

        // An empty commission is 0; the price box takes four decimals;
        // Enter goes from the type to the date and on through the boxes.
        m.chooseType(TransactionType::Bought);
        // Return moves from the type to the date, and later from the date to the price.
        QTest::keyClick(m.in<QComboBox>("ETransType"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), m.in<QLineEdit>("InDate"));
        QTest::keyClicks(m.in<QLineEdit>("InDate"), QStringLiteral("1/15/1999x"));
        QTest::keyClick(m.in<QLineEdit>("InDate"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), m.in<QLineEdit>("InPrice"));
        // The trailing letter of the date is dropped with one beep.
        QCOMPARE(m.dialogs().beeps, 1); // the letter
        // A purchase shows the commission box and hides the cash dividend box.
        QVERIFY(m.in<QLineEdit>("InComm")->isVisible() && !m.in<QLineEdit>("InCashDiv")->isVisible());
        m.typeInto("InPrice", QStringLiteral("12.34567"));
        // Four decimals are kept; the fifth is refused with a second beep.
        QCOMPARE(m.in<QLineEdit>("InPrice")->text(), QStringLiteral("12.3456"));
        QCOMPARE(m.dialogs().beeps, 2);
        m.addRecord(TransactionType::Bought, "1/15/1999", "10", "100");
        QCOMPARE(m.db().RecordCount, 1);
        QCOMPARE(m.records()->text(1, 1), QStringLiteral("Bought  "));
        QCOMPARE(m.records()->text(1, 2), QStringLiteral("1/15/1999"));
        // 100 × 10 with no commission gives a book value of 1,000.00.
        QCOMPARE(m.records()->text(1, 8), QStringLiteral("1,000.00"));

        // A price typed before the type changed does not count: a cash
        // dividend of 0 is refused.
        m.chooseType(TransactionType::Bought);
        m.typeInto("InPrice", QStringLiteral("10"));
        m.chooseType(TransactionType::CashDividend);
        // A cash dividend hides the price, so the 10 typed before does not count and its cash of 0
        // is refused with message 20.
        QVERIFY(!m.in<QLineEdit>("InPrice")->isVisible());
        m.typeInto("InDate", QStringLiteral("6/30/1999"));
        m.pressEntry("AddaRec");
        QCOMPARE(m.dialogs().messages.back(), 20);
        QCOMPARE(m.db().RecordCount, 1);

        // A missing type (Delete in the type list clears the row), a
        // missing date, a date that is none.
        m.in<QComboBox>("ETransType")->setFocus();
        // Delete clears the whole row, date included, so adding gives message 51 for the type.
        QTest::keyClick(m.in<QComboBox>("ETransType"), Qt::Key_Delete);
        QCOMPARE(m.in<QComboBox>("ETransType")->currentIndex(), -1);
        m.pressEntry("AddaRec");
        QCOMPARE(m.dialogs().messages.back(), 51);
        m.chooseType(TransactionType::CashDividend);
        m.typeInto("InCashDiv", QStringLiteral("25"));
        m.pressEntry("AddaRec");
        // The date was cleared with the row, so message 31 follows.
        QCOMPARE(m.dialogs().messages.back(), 31);
        m.typeInto("InDate", QStringLiteral("99/99/1999"));
        m.in<QLineEdit>("InCashDiv")->setFocus(Qt::TabFocusReason); // leaving the date checks it
        QCOMPARE(m.dialogs().messages.back(), 30);
        // A date that cannot be read gives message 30 and is replaced by today's date.
        QCOMPARE(m.in<QLineEdit>("InDate")->text(), qs(m.state().TodayText));

        // Records are kept in date order whatever order they come in.
        m.addRecord(TransactionType::CashDividend, "6/30/1999", "", "", "", "25");
        // Added last but dated 3/1, the sale sorts between the purchase and the dividend.
        m.addRecord(TransactionType::Sold, "3/1/1999", "12", "50", "25");
        QCOMPARE(m.records()->text(2, 1), QStringLiteral("Sold    "));
        // Worked: -(50 × 12) + 25 = -575.00.
        QCOMPARE(m.records()->text(2, 8), QStringLiteral("-575.00"));
        QCOMPARE(m.records()->text(3, 8), QStringLiteral("-25.00"));
        QCOMPARE(m.records()->text(5, 0), QStringLiteral("Total:"));
        // The Total row sits below a blank row: 100 − 50 = 50.0000 shares, and 1,000 − 575 − 25 =
        // $400.00 book value.
        QCOMPARE(m.records()->text(5, 4), QStringLiteral("50.0000"));
        QCOMPARE(m.records()->text(5, 8), QStringLiteral("$400.00"));
        QCOMPARE(m.db().DatabaseChanged, 1);
    }

    void correctingASoldRecordAndDeletingTheLastRecordThenTheFund()
    {
        Manager m;
        m.openEntry();
        m.addFund(QStringLiteral("Maple Leaf Bank"));
        m.addRecord(TransactionType::Sold, "2/2/2002", "10", "100", "50");
        // A sale stores its shares as negative.
        QCOMPARE(m.db().RecordTable[1].shares, Currency::fromInt(-100));
        // Correcting: the shares are shown as typed, positive.
        m.pressEntry("Correctrec");
        // Correcting with no record picked gives message 17.
        QCOMPARE(m.dialogs().messages, std::vector<int>{17}); // no record picked yet
        m.records()->setCurrentCell(1, 0);
        m.pressEntry("Correctrec");
        QVERIFY(m.db().Correcting);
        // The type is locked while correcting.
        QVERIFY(!m.in<QComboBox>("ETransType")->isEnabled());
        // The negative shares are shown positive, as typed, and the price shows its dollar sign.
        QCOMPARE(m.in<QLineEdit>("InNumber")->text(), QStringLiteral("100.0000"));
        QCOMPARE(m.in<QLineEdit>("InPrice")->text(), QStringLiteral("$10.0000"));
        m.typeInto("InPrice", QStringLiteral("11"));
        m.pressEntry("AddaRec");
        QCOMPARE(m.db().RecordCount, 1);
        QCOMPARE(m.db().RecordTable[1].shares, Currency::fromInt(-100));
        // At 11: -(100 × 11) + 50 = -1050, the shares kept at -100 and no record added.
        QCOMPARE(m.db().RecordTable[1].bookValue, Currency::fromInt(-1050));
        QVERIFY(!m.db().Correcting);

        // Deleting the only record leaves the fund; deleting again removes it.
        m.records()->setCurrentCell(1, 0);
        // Two Yes replies, one for each delete question.
        m.dialogs().replies = {true, true};
        m.pressEntry("DelRec");
        QCOMPARE(m.dialogs().questions, std::vector<int>{4});
        QCOMPARE(m.db().RecordCount, 0);
        // Deleting the last record asks question 4 and keeps the fund.
        QCOMPARE(m.db().FundCount, 1);
        m.pressEntry("DelRec");
        QCOMPARE(m.dialogs().questions, (std::vector<int>{4, 5}));
        // With no records left, Delete asks question 5 and removes the fund, and the Funds list
        // empties.
        QCOMPARE(m.db().FundCount, 0);
        QCOMPARE(m.in<QComboBox>("Funds")->count(), 0);
        m.pressEntry("EExit");
        QCOMPARE(m.program.frame->windowTitle(), QStringLiteral(" Investment Management Menu"));
        QVERIFY(m.tool->isVisible());
    }

    void theGridGrowsAndTheLimitsHold()
    {
        Manager m;
        m.openEntry();
        m.addFund(QStringLiteral("Income Fund"));
        for (int day = 1; day <= 10; ++day)
            m.addRecord(TransactionType::Bought, qPrintable(QStringLiteral("1/%1/2003").arg(day)), "10", "1");
        // Ten records take rows 1 to 10, a blank row follows, then the Total row on row 12, out of
        // 14 rows.
        QCOMPARE(m.records()->rows(), 14);
        QCOMPARE(m.records()->text(12, 0), QStringLiteral("Total:"));

        // A database at its 1000 records refuses the 1001st.
        FundState& db = m.db();
        // Fills every slot up to RecordLimit with copies of record 1.
        for (int r = db.RecordCount + 1; r <= RecordLimit; ++r)
            db.RecordTable[static_cast<std::size_t>(r)] = db.RecordTable[1];
        db.RecordCount = RecordLimit;
        // Sorting keeps the date order that adding a record relies on.
        sortRecordsByDate(db);
        m.addRecord(TransactionType::Bought, "1/1/2004", "10", "1");
        // The record past the limit gives message 35 and the count stays put.
        QCOMPARE(m.dialogs().messages.back(), 35);
        QCOMPARE(db.RecordCount, RecordLimit);
    }

    // An entry the database cannot hold is refused before anything changes:
    // no count raised, no blank record, no change flagged; a correction
    // refused leaves correction mode with the record as it was.
    void aRecordThatCannotBeHeldChangesNothing_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("shares");
        QTest::addColumn<bool>("correction");
        QTest::addColumn<QString>("figure");
        // 100,000,000 × 100,000,000 = 10^16, a value beyond what a record can hold.
        const QString huge = QStringLiteral("100000000");
        QTest::newRow("bought, price × shares") << int(TransactionType::Bought) << huge << huge << false
                                                << QStringLiteral("its book value");
        QTest::newRow("dividend shares, their value") << int(TransactionType::DividendShares) << huge << huge
                                                      << false << QStringLiteral("the value of its dividend shares");
        QTest::newRow("unit fee, their value") << int(TransactionType::UnitFee) << huge << huge << false
                                               << QStringLiteral("the value of its dividend shares");
        // The test fund already holds 500,000,000,000,000 dividend shares, so adding
        // 900,000,000,000,000 more is too many shares for the fund.
        QTest::newRow("dividend shares, the fund's shares")
            << int(TransactionType::DividendShares) << QStringLiteral("0.0001")
            << QStringLiteral("900000000000000") << false << QStringLiteral("the shares held in \"Growth\"");
        QTest::newRow("correcting a purchase") << int(TransactionType::Bought) << huge << huge << true
                                               << QStringLiteral("its book value");
    }
    void aRecordThatCannotBeHeldChangesNothing()
    {
        QFETCH(int, type);
        QFETCH(QString, price);
        QFETCH(QString, shares);
        QFETCH(bool, correction);
        QFETCH(QString, figure);
        Manager m;
        m.openEntry();
        m.addFund(QStringLiteral("Growth"));
        // Sets up the fund's existing dividend shares that the shares case builds on.
        m.addRecord(TransactionType::DividendShares, "1/15/1999", "0.0001", "500000000000000");
        // Cleared here so a refused entry must leave it at 0.
        m.db().DatabaseChanged = 0;
        const FundRecord before = m.db().RecordTable[1];
        if (correction) {
            // For a correction, record 1 becomes a purchase of 1 at 10, which is then corrected to
            // the huge figures.
            m.db().RecordTable[1] = storeRecord(TransactionType::Bought, {Currency::fromInt(10), Currency::fromInt(1),
                                                                          {}, {}}, 1, before.date, 1);
            m.records()->setCurrentCell(1, 0);
            m.pressEntry("Correctrec");
            QVERIFY(m.db().Correcting);
            m.typeInto("InPrice", price);
            m.typeInto("InNumber", shares);
            m.pressEntry("AddaRec");
        } else {
            m.addRecord(static_cast<TransactionType>(type), "2/15/1999", price.toLatin1().constData(),
                        shares.toLatin1().constData());
        }
        // One notice names the figure that cannot be held, with a prefix that differs for a
        // correction.
        QCOMPARE(m.dialogs().notices.size(), qsizetype(1));
        QVERIFY2(m.dialogs().notices.front().contains(figure), qPrintable(m.dialogs().notices.front()));
        QVERIFY(m.dialogs().notices.front().startsWith(correction ? QStringLiteral("Record not Corrected: ")
                                                                  : QStringLiteral("Record not saved: ")));
        QCOMPARE(m.db().RecordCount, 1);
        // An empty type in slot 2 shows no blank record was left behind.
        QCOMPARE(m.db().RecordTable[2].type, std::string());
        QCOMPARE(m.db().DatabaseChanged, 0);
        QCOMPARE(m.in<QLabel>("NumRec")->text(), QStringLiteral("1"));
        QCOMPARE(m.records()->text(2, 0), QString());
        if (correction) {
            QCOMPARE(m.db().RecordTable[1].price, Currency::fromInt(10));
            // A refused correction leaves correction mode and unlocks the type.
            QVERIFY(!m.db().Correcting);
            QVERIFY(m.in<QComboBox>("ETransType")->isEnabled());
        } else {
            QCOMPARE(m.db().RecordTable[1].shares, before.shares);
        }
    }

    // The summaries of both windows reach a screen reader with their
    // figures, not their captions alone.
    void theDateBoxShowsTheFormItTakes()
    {
        Manager m;
        m.openEntry();
        auto* date = m.in<QLineEdit>("InDate");
        const QString form = typableDateForm();
        // The form comes from the pinned US short date: digits and "/".
        QCOMPARE(form, QStringLiteral("M/D/YYYY")); // the pinned US short form, digits and "/"
        QCOMPARE(date->placeholderText(), form);
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(date);
        // The accessible description carries the same form, so a screen reader hears it.
        QVERIFY(heard && heard->text(QAccessible::Description).contains(form));
        // Each box as wide as its content: the date box about a date, the
        // fund list a name of 30 characters.
        const QFontMetrics metrics(date->font());
        // The box fits a full date but stays under one and a half price boxes wide.
        QVERIFY(date->width() >= metrics.horizontalAdvance(QStringLiteral("12/31/2026")));
        QVERIFY(date->width() < m.in<QLineEdit>("InPrice")->width() * 3 / 2);
        auto* funds = m.in<QComboBox>("Funds");
        // The measured text is 30 characters long.
        QVERIFY(funds->width() >= funds->fontMetrics().horizontalAdvance(QStringLiteral("Growth, Income & Co Balanced F")));
    }

    void summariesAreHeardWithTheirFigures()
    {
        Manager m;
        // Set before the entry window opens, so its label names the file.
        m.state().CurrentFileName = "growth.kvs";
        m.openEntry();
        m.addFund(QStringLiteral("Growth"));
        m.addRecord(TransactionType::Bought, "1/15/1999", "10", "100");
        // Joins the accessible name and description as a screen reader would read them.
        auto heard = [](QWidget* widget) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
            return a->text(QAccessible::Name) + QLatin1Char(' ') + a->text(QAccessible::Description);
        };
        QCOMPARE(heard(m.in<QLabel>("Done")), QStringLiteral("File in memory growth.kvs"));
        m.pressEntry("EExit");
        // The menu's summary reaches the screen reader with its counts.
        QCOMPARE(heard(m.program.frame->findChild<QLabel*>(QStringLiteral("InfoBox"))),
                 QStringLiteral("Database in memory growth.kvs    Funds = 1    Records = 1"));
    }

    void savingOpeningAndLeaving()
    {
        Manager m;
        m.openEntry();
        // The comma and ampersand test quoting in the saved file.
        m.addFund(QStringLiteral("Growth, Income & Co"));
        m.pressEntry("EExit");
        // A fund added is a change: leaving asks first (Yes goes back), and
        // a database of funds without records yet is saved.
        QCOMPARE(m.db().DatabaseChanged, 1);
        m.dialogs().replies = {true};
        m.press("FExit");
        // The Yes reply to question 3 goes back, so the fund is still held.
        QCOMPARE(m.dialogs().questions, std::vector<int>{3});
        QCOMPARE(m.db().FundCount, 1);
        // A name given without an extension is saved as funds.kvs.
        m.dialogs().fileAnswers = {m.path("funds")};
        m.press("SaveFile");
        QVERIFY(m.dialogs().messages.empty());
        // A database of one fund and no records is saved in this exact text.
        QCOMPARE(readAll(m.path("funds.kvs")), QByteArray("0,1,\"All Records\",\"31\"\r\n\"Growth, Income & Co\",\" 1\"\r\n"));
        QCOMPARE(m.db().DatabaseChanged, 0);
        m.press("CompCurr");
        // Current Prices with no records gives message 15.
        QCOMPARE(m.dialogs().messages.back(), 15);

        m.openEntry();
        m.in<QComboBox>("Funds")->setCurrentIndex(0);
        m.addRecord(TransactionType::Bought, "1/15/1999", "10", "100", "50");
        m.addFund(QStringLiteral("Empty Fund"));
        m.pressEntry("EExit");
        QCOMPARE(m.info(), QStringLiteral(" funds.kvs    Funds = 2    Records = 1 "));
        m.press("CompCurr");
        // A fund without records gives message 28.
        QCOMPARE(m.dialogs().messages.back(), 28); // a fund without records

        m.dialogs().fileAnswers = {m.path("growth")};
        m.press("SaveFile");
        // The last file dialog answered with code 2.
        QCOMPARE(m.dialogs().fileCodes.back(), 2);
        QVERIFY(readAll(m.path("growth.kvs")).startsWith("1,2,\"All Records\",\"31\"\r\n\"Growth, Income & Co\",\" 1\"\r\n"));
        QCOMPARE(m.info(), QStringLiteral(" growth.kvs    Funds = 2    Records = 1 "));
        QCOMPARE(m.db().DatabaseChanged, 0);

        // Sorting marks the database changed: opening another file asks
        // first (Yes goes back), and a file that fails keeps the database.
        m.press("SortRec");
        // Sorting counts as a change even though no record is added.
        QCOMPARE(m.db().DatabaseChanged, 1);
        m.dialogs().replies = {true};
        m.press("Loadfile");
        QCOMPARE(m.dialogs().questions, (std::vector<int>{3, 3}));
        // Still two file dialogs, one for each save, so going back opened none for the load.
        QCOMPARE(m.dialogs().fileCodes.size(), std::size_t(2));
        QFile bad(m.path("bad.kvs"));
        // A file that the loader refuses.
        QVERIFY(bad.open(QIODevice::WriteOnly) && bad.write("5,1,\"All Records\",\"31\"\r\n\"A\",\" 1\"\r\n") > 0);
        bad.close();
        m.dialogs().replies = {false};
        m.dialogs().fileAnswers = {m.path("bad.kvs")};
        m.press("Loadfile");
        // No lets the load go on, it fails with message 13, and the database and its changed flag
        // stay.
        QCOMPARE(m.dialogs().messages.back(), 13);
        QCOMPARE(m.db().FundCount, 2);
        QCOMPARE(m.db().DatabaseChanged, 1);
        // No: the saved file replaces the changes.
        m.dialogs().replies = {false};
        m.dialogs().fileAnswers = {m.path("growth.kvs")};
        // No again, and the saved file replaces the unsaved database.
        m.press("Loadfile");
        QCOMPARE(m.db().RecordCount, 1);
        QCOMPARE(m.db().FundList[1].name, std::string("Growth, Income & Co"));

        // A save that fails keeps the changes unsaved; leaving then asks.
        m.press("SortRec");
        const QString folder = m.path("locked");
        QVERIFY(QDir().mkpath(folder));
        // Removing write permission makes the save into this folder fail.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        m.dialogs().fileAnswers = {folder + QStringLiteral("/growth.kvs")};
        m.press("SaveFile");
        // Write permission is restored so the temporary folder can be removed.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        // Not a bad name: the file and the system's reason are named.
        QVERIFY2(m.dialogs().notices.back().contains(QStringLiteral("growth.kvs"))
                     && m.dialogs().notices.back().contains(QStringLiteral("read-only")),
                 qPrintable(m.dialogs().notices.back()));
        // The failed save leaves the database marked changed.
        QCOMPARE(m.db().DatabaseChanged, 1);
        m.dialogs().replies = {true};
        // Closing the program asks question 3 too, and Yes keeps it open.
        QVERIFY(!m.program.frame->close()); // closing the program asks too
        m.dialogs().replies = {false};
        m.press("FExit");
        QCOMPARE(m.program.frame->windowTitle(), QStringLiteral(" Fiscalia Menu"));
        // No leaves for the main menu and empties the database and its file name.
        QCOMPARE(m.state().tool<FundState>().FundCount, 0);
        QVERIFY(m.state().CurrentFileName.empty());
    }

    void helpOfBothWindows()
    {
        Manager m(true);
        m.press("Help7");
        // Help7 gives message 27 first; F1 then opens the menu's topic.
        QCOMPARE(m.dialogs().messages, std::vector<int>{27});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QCOMPARE(m.program.frame->helpViewer()->currentContext(), int(HelpTopic::InvestmentManager));
        QVERIFY(m.helpAt(HelpTopic::InvestmentManager)
                    .simplified()
                    .contains(qs(databaseInfo("Growth.kvs", 3, 45)).simplified()));
        m.openEntry();
        m.in<QComboBox>("Funds")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        // F1 in the entry window opens the RecordEntry topic.
        QCOMPARE(m.program.frame->helpViewer()->currentContext(), int(HelpTopic::RecordEntry));
        m.pressEntry("EHelp");
        // The quick help shown in TxtBox is read as plain text.
        const QString quick = m.entry->findChild<QWidget*>(QStringLiteral("TxtBox"))->property("plainText").toString();
        QVERIFY(quick.contains(QStringLiteral("Load the file DtaSampl.KVS")));

        // The topic's worked example, entered here, gives its figures.
        m.pressEntry("EHelp");
        m.addFund(QStringLiteral("Growth Fund"));
        // Worked: 100 × 10 + 50 = 1,050.00; -(40 × 12) + 25 = -455.00; the dividend gives -25.00;
        // totals are 60.0000 shares and $570.00.
        m.addRecord(TransactionType::Bought, "1/15/1999", "10", "100", "50");
        m.addRecord(TransactionType::Sold, "3/15/1999", "12", "40", "25");
        m.addRecord(TransactionType::CashDividend, "6/30/1999", "", "", "", "25");
        const QString topic = m.helpAt(HelpTopic::RecordEntry);
        // Each figure shown in the grid must appear in the topic's example.
        for (const QString& figure : {m.records()->text(1, 8), m.records()->text(2, 8), m.records()->text(3, 8),
                                      m.records()->text(5, 4), m.records()->text(5, 8)})
            QVERIFY2(topic.contains(figure), qPrintable(figure));
    }
};

FISCALIA_TEST_MAIN(InvestmentWindowsTest)
#include "tst_investment_windows.moc"
