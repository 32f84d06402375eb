// The mortgage window's dialogs, files and printout, driven from the window.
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
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace fiscalia;

namespace {

// Drives the mortgage tool the way a user would. Each test builds a Window, which opens the tool
// from the main menu. The test then calls the tool's save, open, print and dialog methods while
// ScriptedDialogs supplies queued answers and records the message codes, file-dialog codes,
// default names and notices it shows. File answers are pushed before the call that asks for them,
// and a call with nothing queued acts as a cancelled dialog. A saved file is checked by reopening
// it and recalculating to the same schedule through the shared AppState and MortgageState. Files
// go in a per-Window temporary folder that QTemporaryDir removes along with the Window.
struct Window {
    test::TestProgram program;
    // Scratch folder for every file a test writes; QTemporaryDir deletes it, with its contents,
    // when the Window is destroyed.
    QTemporaryDir files;
    // The tool opened by the last menu click; null after exit() until open() runs again.
    MortgageCalc* calc = nullptr;

    // Defaults to the mortgage mode's menu button; passing "LoanPmt" opens the same tool in loan
    // mode.
    explicit Window(const char* button = "Canadian") { open(button); }
    void open(const char* button)
    {
        program.frame->menu()->button(QString::fromLatin1(button))->click();
        // The menu click makes the tool the frame's active tool; qobject_cast yields null if
        // anything else is active, and every later helper would then fail on it.
        calc = qobject_cast<MortgageCalc*>(program.frame->activeTool());
    }
    void exit()
    {
        calc->findChild<QPushButton*>(QStringLiteral("MExit"))->click();
        // Flushes any deferred deletion queued by the exit click, so the old tool is gone before
        // open() makes a new one; the pointer is cleared because it would otherwise dangle.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        calc = nullptr;
    }
    AppState& state() { return program.frame->state(); }
    test::ScriptedDialogs& dialogs() { return *program.dialogs; }
    // Full path inside the scratch folder, e.g. path("house.umd") gives the temporary folder's
    // path followed by /house.umd.
    QString path(const char* name) { return files.filePath(QString::fromLatin1(name)); }
    QString label(const char* name) { return calc->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    QString boxText(const char* name)
    {
        // An editable combo keeps its text in its line edit; a list-only combo has none, so its
        // current item text is read instead.
        if (auto* combo = calc->findChild<QComboBox*>(QString::fromLatin1(name)))
            return combo->lineEdit() ? combo->lineEdit()->text() : combo->currentText();
        // Anything that is not a combo is assumed to be a plain line edit of that name.
        return calc->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
    }
    // The indicator reports its state through the "inForce" property rather than through its look.
    bool indicatorOn() { return calc->findChild<QLabel*>(QStringLiteral("AddPmtsOn"))->property("inForce").toBool(); }
    // Copies the seven currency columns of every computed row, so whole schedules can be compared
    // across a save and reopen.
    std::vector<std::array<Currency, 7>> schedule()
    {
        std::vector<std::array<Currency, 7>> rows;
        const AmortizationResult& r = state().tool<MortgageState>().Results->result;
        // Schedule entries are numbered from 1, so entry 0 is never read and rowCount is the last
        // index: 300 monthly payments read entries 1 to 300.
        for (int m = 1; m <= r.rowCount; ++m)
            rows.push_back(r.schedule[static_cast<std::size_t>(m)].c);
        return rows;
    }
    void saveAs(const QString& file)
    {
        // The answer must be queued before saveFile(), which takes it when it shows its file
        // dialog.
        dialogs().fileAnswers.push_back(file);
        calc->saveFile();
    }
    void openFrom(const QString& file)
    {
        dialogs().fileAnswers.push_back(file);
        calc->openFile();
    }
    void type(const char* name, const QString& keys)
    {
        QWidget* target = calc->findChild<QComboBox*>(QString::fromLatin1(name));
        if (!target)
            target = calc->findChild<QLineEdit*>(QString::fromLatin1(name));
        target->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(target, keys);
        // Moving focus to Calculate makes the box lose focus, and that is when the typed text is
        // checked, formatted and stored.
        calc->findChild<QPushButton*>(QStringLiteral("MCalc"))->setFocus();
    }
};

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty bytes, which no expected content matches.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failure to open is not reported here; the callers check the outcome through the tool
    // instead.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace

class MortgageFilesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::pinTestEnvironment(); }
    // Some tests set the print-to-file variable; clearing it after each test keeps later print
    // calls going through the dialogs.
    void cleanup() { qunsetenv("FISCALIA_PRINT_TO"); }

    void aSavedMortgageReopensToTheSameSchedule()
    {
        Window w;
        // Option1 is the every-payment view, so the schedule has one row per month: 25 years times
        // 12 gives 300 rows.
        w.calc->findChild<QRadioButton*>(QStringLiteral("Option1"))->click();
        w.calc->calculate();
        const auto before = w.schedule();
        QCOMPARE(int(before.size()), 300);

        w.saveAs(w.path("house.umd"));
        // Exactly one file dialog opens, with code 6; the opens below use 5 and a loan save uses
        // 8.
        QCOMPARE(w.dialogs().fileCodes, std::vector<int>{6});
        QCOMPARE(w.dialogs().fileDefaults.last(), QString()); // nothing offered the first time
        QCOMPARE(w.state().LastMortgageFile, ss(w.path("house.umd"))); // the full path
        QVERIFY(w.calc->isVisible());
        // The file is comma-separated text: principal, rate and term as plain numbers, followed by
        // the quoted, padded compounding and payment frequency texts.
        QVERIFY(readFile(w.path("house.umd")).startsWith("100000,10.125,25,\"      Monthly\",\"      Monthly\""));

        // Change everything, then open the file again.
        w.type("InPrincipal", QStringLiteral("5000"));
        w.type("InRate", QStringLiteral("3"));
        // Index 3 is a different compounding choice, so the reopen has to restore Monthly from the
        // file.
        w.calc->findChild<QComboBox*>(QStringLiteral("Comperiod"))->setCurrentIndex(3);
        w.calc->findChild<QRadioButton*>(QStringLiteral("Option2"))->click();
        w.openFrom(w.path("house.umd"));
        QCOMPARE(w.dialogs().fileCodes.back(), 5);
        // The open dialog offers the file just saved as its default, taken from the remembered
        // path.
        QCOMPARE(w.dialogs().fileDefaults.last(), w.path("house.umd"));
        QCOMPARE(w.boxText("InPrincipal"), QStringLiteral("     $100,000.00"));
        QCOMPARE(w.boxText("InRate"), QStringLiteral("        10.125%"));
        QCOMPARE(w.boxText("InTerm"), QStringLiteral("              25"));
        QCOMPARE(w.boxText("Comperiod"), QStringLiteral("      Monthly"));
        QVERIFY(w.calc->findChild<QRadioButton*>(QStringLiteral("Option1"))->isChecked());
        QCOMPARE(w.state().ResultsReady, 0); // results are not kept in the file
        w.calc->calculate();
        // Recalculating from the restored inputs gives, row for row, the schedule computed before
        // the save.
        QVERIFY(w.schedule() == before);
    }

    void savingWithoutResultsSaysNoRecords()
    {
        Window w;
        w.calc->saveFile();
        // Without results there is nothing to save: message 15 is shown and no file dialog opens.
        QCOMPARE(w.dialogs().messages, std::vector<int>{15});
        QVERIFY(w.dialogs().fileCodes.empty());
        QVERIFY(w.calc->isVisible());
    }

    void cancellingTheDialogWritesNothing()
    {
        Window w;
        w.calc->calculate();
        w.calc->saveFile(); // no answer queued: cancelled
        QCOMPARE(w.dialogs().fileCodes, std::vector<int>{6});
        // After the cancelled save the scratch folder is still empty and no path is remembered.
        QVERIFY(QDir(w.files.path()).entryList(QDir::Files).isEmpty());
        QCOMPARE(w.state().LastMortgageFile, std::string());
        // A cancelled open leaves the default principal and shows no message.
        w.calc->openFile();
        QCOMPARE(w.boxText("InPrincipal"), QStringLiteral("   $100,000.00"));
        QVERIFY(w.dialogs().messages.empty());
    }

    void additionalPaymentsComeBackWithTheRedIndicator()
    {
        Window w;
        // The script runs when the MortPrePay dialog opens. It types 1000 into grid cell (3, 1)
        // and 2.5 into the percent box, then moves focus off the box so its value is committed
        // before the use button is pressed.
        w.dialogs().scripts[QStringLiteral("MortPrePay")] = [](QDialog& dialog) {
            auto* grid = dialog.findChild<Grid*>(QStringLiteral("PGrid"));
            grid->setCurrentCell(3, 1);
            QTest::keyClicks(grid, QStringLiteral("1000"));
            auto* percent = dialog.findChild<QLineEdit*>(QStringLiteral("InPercent"));
            percent->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(percent, QStringLiteral("2.5"));
            dialog.findChild<QPushButton*>(QStringLiteral("UsePrePay"))->setFocus();
            dialog.findChild<QPushButton*>(QStringLiteral("UsePrePay"))->click();
        };
        w.calc->additionalPayments();
        QVERIFY(w.indicatorOn());
        QCOMPARE(w.state().tool<MortgageState>().ExtraCount, 1);
        // The percent typed as 2.5 is stored as the fraction 0.025.
        QCOMPARE(w.state().tool<MortgageState>().PIIncrease, 0.025f);
        w.calc->calculate();
        // The label shows the stored fraction back as a percent with three decimals.
        QCOMPARE(w.label("Label16"), QStringLiteral(" P+I includes      2.500%"));
        const auto before = w.schedule();
        w.saveAs(w.path("extra.umd"));
        // Leaving and reopening gives a fresh window with the indicator off, so only the file can
        // turn it back on.
        w.exit();

        w.open("Canadian");
        QVERIFY(!w.indicatorOn());
        w.openFrom(w.path("extra.umd"));
        QVERIFY(w.indicatorOn());
        // The amount typed in grid cell (3, 1) is held at ExtraPayments[3][2].
        QCOMPARE(w.state().tool<MortgageState>().ExtraPayments[3][2], Currency::fromInt(1000));
        QCOMPARE(w.state().tool<MortgageState>().ExtraCount, 1);
        w.calc->calculate();
        QVERIFY(w.schedule() == before);

        // Erase all and OK turn the indicator back.
        w.dialogs().scripts[QStringLiteral("MortPrePay")] = [](QDialog& dialog) {
            // DoNotUse erases the entries and UsePrePay closes the dialog; with no payments left,
            // the indicator goes off.
            dialog.findChild<QPushButton*>(QStringLiteral("DoNotUse"))->click();
            dialog.findChild<QPushButton*>(QStringLiteral("UsePrePay"))->click();
        };
        w.calc->additionalPayments();
        QVERIFY(!w.indicatorOn());
    }

    void aLoanFileSwitchesTheMortgageWindowToLoans()
    {
        Window w("LoanPmt");
        w.calc->calculate();
        // A loan save uses file code 8 and the .uld extension, and it remembers the path in
        // LastLoanFile, not LastMortgageFile.
        w.saveAs(w.path("car.uld"));
        QCOMPARE(w.dialogs().fileCodes, std::vector<int>{8});
        QCOMPARE(w.state().LastLoanFile, ss(w.path("car.uld")));
        w.exit();
        w.open("Canadian");
        QCOMPARE(w.state().tool<MortgageState>().Kind, LoanKind::Mortgage);
        // Opening a loan file from mortgage mode switches the kind, the frame title and the
        // captions over to loans.
        w.openFrom(w.path("car.uld"));
        QCOMPARE(w.state().tool<MortgageState>().Kind, LoanKind::Loan);
        QCOMPARE(w.program.frame->windowTitle(), QStringLiteral("Personal Loan Tables"));
        QCOMPARE(w.label("Label3"), QStringLiteral(" Payback period of the      loan in months."));
        // The term comes back shown in months, 48, although the state holds it in years.
        QCOMPARE(w.boxText("InTerm"), QStringLiteral("              48"));
        w.calc->calculate();
        // EndMortYear counts months in loan mode, so a 48-month loan ends at 48.00.
        QCOMPARE(w.label("EndMortYear"), QStringLiteral("       48.00"));
    }

    void damagedFilesChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("contents");
        // Each row's bytes are written to bad.umd before the open; this one stops in the middle of
        // the compounding text.
        QTest::newRow("truncated") << QByteArray("100000,10.125,25,\"      Mon");
        // Quoted text sits where the first three numbers belong, and numbers where the quoted
        // texts belong.
        QTest::newRow("wrong types") << QByteArray("\"a\",\"b\",\"c\",1,2,3,4,5,6,7,8,9,10,11,12\r\n");
        QTest::newRow("huge counts")
            << QByteArray("1,1,1,\"      Monthly\",\"      Monthly\",\"2026-12-07\",0,1,1,32000,0,1,365,\"O\",0\r\n");
        // The length 11 is passed because the data starts with a zero byte, which would otherwise
        // end the array at once.
        QTest::newRow("binary garbage") << QByteArray("\x00\x01\x02\xff\xfe\x7f,,\"\r\n", 11);
        // Empty contents skip the write, so the open is aimed at a file that does not exist.
        QTest::newRow("missing file") << QByteArray();
    }

    void damagedFilesChangeNothing()
    {
        QFETCH(QByteArray, contents);
        Window w;
        // A remembered name is planted so the test can see that a failed open clears it.
        w.state().LastMortgageFile = "remembered.umd";
        const QString file = w.path("bad.umd");
        if (!contents.isEmpty())
            writeFile(file, contents);
        w.openFrom(file);
        // Every row gives message 13 once, and the principal, InputValues[1] and the kind keep
        // their defaults.
        QCOMPARE(w.dialogs().messages, std::vector<int>{13});
        QCOMPARE(w.boxText("InPrincipal"), QStringLiteral("   $100,000.00"));
        QCOMPARE(w.state().InputValues[1], Currency::fromInt(100000));
        QCOMPARE(w.state().tool<MortgageState>().Kind, LoanKind::Mortgage);
        QCOMPARE(w.state().LastMortgageFile, std::string()); // the remembered name is forgotten
        QVERIFY(w.calc->isVisible());
    }

    void aFailedSaveSaysWhyAndTheOldFileStays()
    {
        Window w;
        w.calc->calculate();
        // A missing folder is not a bad name: the system's reason is given.
        w.saveAs(w.path("no-such-folder/house.umd"));
        QVERIFY(w.dialogs().messages.empty());
        // Exactly one notice is recorded, and no numbered message; its text is printed if the
        // check fails.
        QCOMPARE(w.dialogs().notices.size(), 1);
        QVERIFY2(w.dialogs().notices.last().contains(QStringLiteral("No such file or directory")),
                 qPrintable(w.dialogs().notices.last()));

        // A read-only file is not replaced.
        writeFile(w.path("kept.umd"), "the old plan\r\n");
        // Only the owner's read bit is left, so the replacing write cannot open the file.
        QVERIFY(QFile::setPermissions(w.path("kept.umd"), QFileDevice::ReadOwner));
        // The save first asks whether to replace the existing file; the queued yes lets it go on
        // to the failing write.
        w.dialogs().confirmReplies.push_back(true); // "replace it?" Yes
        w.saveAs(w.path("kept.umd"));
        QVERIFY(w.dialogs().notices.last().contains(QStringLiteral("read-only")));
        // The old contents stay byte for byte, and no path is remembered.
        QCOMPARE(readFile(w.path("kept.umd")), QByteArray("the old plan\r\n"));
        QVERIFY(w.state().LastMortgageFile.empty());

        // A name that cannot be a file's is a bad name, in the mode's words.
        w.saveAs(w.files.filePath(QString(300, QLatin1Char('h')) + QStringLiteral(".umd")));
        QCOMPARE(w.dialogs().messages, std::vector<int>{37});
        w.exit();
        w.open("LoanPmt");
        w.calc->calculate();
        w.saveAs(w.files.filePath(QString(300, QLatin1Char('c')) + QStringLiteral(".uld")));
        // The same fault gives 37 in mortgage mode and 38 in loan mode, added after the first.
        QCOMPARE(w.dialogs().messages, (std::vector<int>{37, 38}));
    }

    void specialFilesAreRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("kind");
        // Each row puts a non-regular file at special.umd: a symbolic link to the endless
        // /dev/zero, a FIFO whose read would wait for a writer, or a directory.
        QTest::newRow("link to /dev/zero") << "zero";
        QTest::newRow("named pipe") << "fifo";
        QTest::newRow("folder") << "folder";
    }

    void specialFilesAreRefusedAtOnce()
    {
        QFETCH(QString, kind);
        Window w;
        const QString file = w.path("special.umd");
        if (kind == QLatin1String("zero"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(file.toLocal8Bit().constData(), 0600), 0);
        else
            QVERIFY(QDir().mkpath(file));
        w.openFrom(file);
        QCOMPARE(w.dialogs().messages, std::vector<int>{13});
        // The open is refused before anything is read: message 13, with the cause recorded as not
        // a regular file.
        QCOMPARE(w.dialogs().causes, QStringList{QStringLiteral("not a regular file")});
        QCOMPARE(w.state().InputValues[1], Currency::fromInt(100000));
    }

    void thePreviewShowsThePagesThatPrint()
    {
        // The page count is read back with the external pdfinfo tool, so the test is skipped where
        // that tool is not installed.
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("pdfinfo (poppler-utils) is not installed");
        Window w;
        w.calc->findChild<QRadioButton*>(QStringLiteral("Option1"))->click();
        w.calc->calculate();
        // The queued line answers the prompt for the printout's header text.
        w.dialogs().lineAnswers.push_back(QStringLiteral("Smith house"));
        // With preview on, the scripted dialogs go through the print preview; printerAnswer
        // accepts the printer dialog, and printedTo names the PDF that the printer writes.
        w.dialogs().preview = true;
        w.dialogs().printerAnswer = true;
        w.dialogs().printedTo = w.path("printed.pdf");
        w.calc->print();
        QCOMPARE(w.dialogs().printDialogs, 1);
        // The 300-row table with its totals fills 7 pages in the preview.
        QCOMPARE(w.dialogs().previewPages, 7);
        QVERIFY(w.dialogs().notices.isEmpty());
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {w.dialogs().printedTo});
        // Waits up to 30 seconds for pdfinfo to finish.
        QVERIFY(info.waitForFinished(30000));
        // The \b keeps a count such as 70 from matching, so the PDF must have exactly the 7 pages
        // previewed.
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+7\\b"))));
    }

    void theScheduleCopiesAndExportsAsShown()
    {
        Window w;
        w.calc->calculate();
        auto* grid = w.calc->findChild<Grid*>(QStringLiteral("MGrid"));
        // Ctrl+C on a selection: tab-separated, padding dropped.
        grid->setFocus();
        // Starts on the first year's row in the first column; shift+Right and shift+Down grow the
        // selection to two rows by two columns.
        grid->setCurrentCell(1, 0);
        QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keySequence(grid, QKeySequence::Copy);
        // Columns are joined by tabs, each row ends with a newline, and the leading spaces the
        // grid shows before the year number are dropped.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1\t10,082.74\n2\t9,984.34\n"));

        // The whole table with its headings, through the save dialog.
        w.dialogs().fileAnswers.push_back(w.path("schedule"));
        QVERIFY(grid->exportAll());
        // The dialog is offered a bare default file name, with no folder.
        QCOMPARE(w.dialogs().fileDefaults.last(), QStringLiteral("Mortgage Table.csv"));
        // Lines end in CRLF, so splitting on the newline leaves a carriage return at the end of
        // each line.
        const QList<QByteArray> lines = readFile(w.path("schedule.csv")).split('\n');
        QCOMPARE(lines.first(), QByteArray("\"Payment  Year\",\"Interest Payment\",\"Principal Payment\",\"Remaining "
                                           "Balance\",\"Cumulative Interest\",\"Cumulative Principal\"\r"));
        QCOMPARE(lines.at(1), QByteArray("\"1\",\"10,082.74\",\"927.59\",\"99,072.41\",\"10,082.74\",\"927.59\"\r"));
        QCOMPARE(lines.at(27), QByteArray("\"Total:\",\"\",\"\",\"$.00\",\"$175,258.20\",\"$100,000.00\"\r"));
        // The export remembers its full path, including the added extension.
        QCOMPARE(w.state().LastExportFile, ss(w.path("schedule.csv")));
    }

    void theDaysInYearChangeTheAcceleratedPeriods()
    {
        Window w;
        // IRFactor2 chooses the 364-day year for accelerated payment periods.
        w.dialogs().scripts[QStringLiteral("MortIRFTable")] = [](QDialog& dialog) {
            dialog.findChild<QRadioButton*>(QStringLiteral("IRFactor2"))->click();
            dialog.findChild<QPushButton*>(QStringLiteral("ExitMort"))->click();
        };
        w.calc->chooseDaysInYear();
        // The dialog was opened at the DaysInYear place.
        QCOMPARE(w.dialogs().modalPlaces.back(), DialogPlace::DaysInYear);
        w.calc->findChild<QComboBox*>(QStringLiteral("FreqPmt"))->setCurrentText(QStringLiteral(" Biweekly(Acc)"));
        w.calc->calculate();
        QCOMPARE(w.label("InDays"), QStringLiteral("364"));
        // A 364-day year split into 14-day periods gives 364 / 14 = 26 periods, so the rate is (1
        // + 0.10125 / 12) raised to 12 / 26, less 1, shown to 8 places.
        QCOMPARE(w.label("PeriodicR"), QString::number(std::pow(1 + 0.10125 / 12, 12.0 / 26) - 1, 'f', 8));

        w.dialogs().scripts[QStringLiteral("MortIRFTable")] = [](QDialog& dialog) {
            dialog.findChild<QRadioButton*>(QStringLiteral("IRFactor0"))->click();
            dialog.findChild<QPushButton*>(QStringLiteral("ExitMort"))->click();
        };
        w.calc->chooseDaysInYear();
        w.calc->calculate();
        // IRFactor0 gives the 365.25-day year.
        QCOMPARE(w.label("InDays"), QStringLiteral("365.25"));
        w.calc->findChild<QComboBox*>(QStringLiteral("FreqPmt"))->setCurrentIndex(0);
        w.calc->calculate();
        // Payment choice index 0 is not accelerated, and the days label then reads Normal even
        // with 365.25 chosen.
        QCOMPARE(w.label("InDays"), QStringLiteral("Normal"));
    }

    void paymentDatesStartOnTheDateTyped()
    {
        Window w;
        w.calc->findChild<QRadioButton*>(QStringLiteral("Option1"))->click();
        // The date dialog's script types the start date, confirms it with Return and closes with
        // OkExit.
        w.dialogs().scripts[QStringLiteral("MortDateInput")] = [](QDialog& dialog) {
            auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("InDate"));
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(box, QStringLiteral("10/31/2027"));
            QTest::keyClick(box, Qt::Key_Return);
            dialog.findChild<QPushButton*>(QStringLiteral("OkExit"))->click();
        };
        // Turning dates on opens the start date dialog, at the StartDate place.
        w.calc->toggleDates();
        QCOMPARE(w.dialogs().modalPlaces.back(), DialogPlace::StartDate);
        w.calc->calculate();
        auto* grid = w.calc->findChild<Grid*>(QStringLiteral("MGrid"));
        // The first payment falls on the typed date. The later rows keep to the last day of each
        // month, because the typed day was the last of its month.
        QCOMPARE(grid->text(1, 0), QStringLiteral("10/31/2027"));
        QCOMPARE(grid->text(2, 0), QStringLiteral("11/30/2027"));
        QCOMPARE(grid->text(3, 0), QStringLiteral("12/31/2027"));
    }

    void theThreeHundredRowTablePrintsOnSevenPages()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("pdfinfo (poppler-utils) is not installed");
        Window w;
        w.calc->findChild<QRadioButton*>(QStringLiteral("Option1"))->click();
        w.calc->calculate();
        const QString pdf = w.path("table.pdf");
        // The environment variable sends the printout to this PDF file.
        qputenv("FISCALIA_PRINT_TO", pdf.toLocal8Bit());
        w.dialogs().lineAnswers.push_back(QStringLiteral("Smith house"));
        w.calc->print();
        QVERIFY(w.dialogs().notices.isEmpty());
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished(30000));
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+7\\b"))), qPrintable(out));
    }

    void aCancelledHeaderPrintsNothing()
    {
        Window w;
        w.calc->calculate();
        const QString pdf = w.path("none.pdf");
        qputenv("FISCALIA_PRINT_TO", pdf.toLocal8Bit());
        // Nothing is queued for the header prompt, so it cancels and no PDF is written.
        w.calc->print();
        QVERIFY(!QFile::exists(pdf));
        // The header setting keeps its value after the cancel.
        QCOMPARE(w.state().PrintHeader, std::string("1"));
    }
};

FISCALIA_TEST_MAIN(MortgageFilesTest)
#include "tst_mortgage_files.moc"
