// The header window, the printout's start and reports printed into a PDF.
#include "core/app_state.h"
#include "core/personal_settings.h"
#include "core/report.h"
#include "widgets/PrinterHeaderInput.h"
#include "widgets/PrinterOutput.h"
#include "support/ScriptedDialogs.h"
#include "support/test_env.h"

#include <QApplication>

#include <climits>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace fiscalia;

namespace {

// A report of three pages with fields at known columns.
Report threePageReport(int fontChoice)
{
    // The page length comes from the font choice, so each font in the data rows breaks the same
    // rows onto three pages.
    Printout p("Three page test", fontChoice, pageLinesFor(fontChoice));
    p.fields({{32, "Mortgage Table"}});
    // The headings are set for the pages that follow, and are also printed once on the first page
    // as fields at column 2.
    p.setHeadings({" Payment    Interest   Principal", "No. Year     Payment     Payment"});
    p.fields({{2, " Payment    Interest   Principal"}});
    p.fields({{2, "No. Year     Payment     Payment"}});
    p.line();
    p.setCounter(24);
    for (int i = 1; i <= 100; ++i) {
        // The fields start at columns 2, 13, 36 and 65. The last one, "endN", checks the right
        // edge of each row, and the row number differs on every line. Only the first line
        // placeFields returns is printed.
        const auto row = placeFields({{2, std::to_string(i)}, {13, "1,234.56"}, {36, "$99,999.99"},
                                      {65, "end" + std::to_string(i)}});
        p.bodyRow(row.front());
    }
    // The closing block and the total line come after the hundred body rows.
    p.closingBlock(2);
    p.fields({{2, "Total:"}, {36, "$0.00"}});
    return p.endReport();
}

// The lines right-trimmed, without the indent they all share.
QStringList withoutCommonIndent(QStringList lines)
{
    // Trailing blanks are cut first, and the smallest leading indent of any line is then removed
    // from all of them. For example, "  a " and "    b" become "a" and "  b". A line that is empty
    // or all blanks makes the common indent 0, so callers drop blank lines before calling.
    int common = INT_MAX;
    for (QString& line : lines) {
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        int indent = 0;
        while (indent < line.size() && line[indent] == QLatin1Char(' '))
            ++indent;
        common = std::min(common, indent);
    }
    for (QString& line : lines)
        line.remove(0, common);
    return lines;
}

// The PDF is read back through the pdftotext program, written to standard output through "-".
QString pdfToText(const QString& pdf, double characterWidth)
{
    // -fixed reads the text on a grid of the printed character width, so
    // every blank between two fields comes back.
    QProcess process;
    // The grid width is passed with four decimals.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-fixed"),
                                                QString::number(characterWidth, 'f', 4), pdf, QStringLiteral("-")});
    // If the program does not finish within 30 seconds, an empty string comes back, and the page
    // count check then fails.
    if (!process.waitForFinished(30000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class PrintingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::pinTestEnvironment(); }
    // FISCALIA_PRINT_TO is set only by the tests that print into a file. It is cleared so that the
    // next test opens the print dialog, as withoutAPrinterChoiceNothingIsPrinted expects.
    void cleanup() { qunsetenv("FISCALIA_PRINT_TO"); }

    void theHeaderWindowTakesOneLineWithoutDoubleQuotes()
    {
        PrinterHeaderInput input;
        QCOMPARE(input.windowTitle(), QStringLiteral("Input"));
        QCOMPARE(input.findChild<QLabel*>(QStringLiteral("FName"))->text(),
                 QStringLiteral(" Type in one line header information."));
        auto* box = input.findChild<QLineEdit*>(QStringLiteral("InFName"));
        auto* accept = input.findChild<QPushButton*>(QStringLiteral("Acept"));
        QCOMPARE(accept->text(), QStringLiteral("Continue &Printout"));
        QCOMPARE(input.findChild<QPushButton*>(QStringLiteral("NAcept"))->text(), QStringLiteral("&Cancel"));
        input.show();
        QApplication::setActiveWindow(&input);
        box->setFocus();
        // The double quotes are refused as they are typed, leaving the rest of the text in place.
        QTest::keyClicks(box, QStringLiteral("The \"Smith\" house"));
        QCOMPARE(box->text(), QStringLiteral("The Smith house"));
        QApplication::clipboard()->setText(QStringLiteral("a \"b\"\nsecond line"));
        // A paste also loses its quotes and keeps only its first line. It goes in at the cursor,
        // at the end, with no blank added: "The Smith house" + "a b".
        QTest::keySequence(box, QKeySequence::Paste);
        QCOMPARE(box->text(), QStringLiteral("The Smith housea b"));
        // Return in the box only moves the focus to Continue Printout. Return on that button
        // closes the window with the text as the answer.
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(accept->hasFocus());
        QVERIFY(input.isVisible()); // Enter only moves the focus
        QTest::keyClick(accept, Qt::Key_Return);
        QVERIFY(!input.isVisible());
        QCOMPARE(input.answer(), std::optional<QString>(QStringLiteral("The Smith housea b")));

        // A name or heading stops at 255 characters, typed or pasted.
        PrinterHeaderInput fund(nullptr, QStringLiteral(" Type in the name of the Fund."), QStringLiteral("&OK"));
        auto* name = fund.findChild<QLineEdit*>(QStringLiteral("InFName"));
        fund.show();
        name->setFocus();
        QApplication::clipboard()->setText(QString(300, u'x'));
        QTest::keySequence(name, QKeySequence::Paste);
        QCOMPARE(name->text().size(), 255);
        QTest::keyClick(name, Qt::Key_Y);
        QCOMPARE(name->text().size(), 255);
    }

    void escapeInTheHeaderWindowIsCancel()
    {
        PrinterHeaderInput input;
        input.show();
        QApplication::setActiveWindow(&input);
        auto* box = input.findChild<QLineEdit*>(QStringLiteral("InFName"));
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("Smith"));
        // Escape closes the window with no answer, even when text was typed.
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(!input.isVisible());
        QCOMPARE(input.answer(), std::nullopt);
    }

    void cancelOrAnEmptyHeader()
    {
        PrinterHeaderInput cancelled;
        cancelled.show();
        QApplication::setActiveWindow(&cancelled);
        // Cancel through Alt+C gives no answer.
        test::pressAlt(&cancelled, Qt::Key_C);
        QVERIFY(!cancelled.answer());

        PrinterHeaderInput empty;
        empty.show();
        // Accepting an empty box gives an empty string, not a missing answer, so an empty header
        // stays distinct from a cancel.
        empty.findChild<QPushButton*>(QStringLiteral("Acept"))->click();
        QCOMPARE(empty.answer(), std::optional<QString>(QString()));

        PrinterHeaderInput other(nullptr, QStringLiteral(" Type in the name of the Fund."), QStringLiteral("&OK"));
        QCOMPARE(other.findChild<QPushButton*>(QStringLiteral("Acept"))->text(), QStringLiteral("&OK"));
    }

    void aPrintoutNeedsResultsAndAHeader()
    {
        AppState state;
        test::ScriptedDialogs dialogs;
        // With a fresh AppState, beginPrintout fails with message 1 and never asks for a header.
        QVERIFY(!beginPrintout(state, dialogs));
        QCOMPARE(dialogs.messages, std::vector<int>{1});
        QVERIFY(dialogs.linePrompts.isEmpty());

        state.ResultsReady = 3;
        // No line answer is queued, so the header prompt is cancelled and the printout does not
        // start. PrintHeader is then expected to hold "1".
        QVERIFY(!beginPrintout(state, dialogs)); // cancelled
        QCOMPARE(state.PrintHeader, std::string("1"));
        dialogs.lineAnswers.push_back(QStringLiteral("Plan B"));
        // With an answer queued, the printout starts, the header is stored, and the prompt shown
        // was the standard header prompt.
        QVERIFY(beginPrintout(state, dialogs));
        QCOMPARE(state.PrintHeader, std::string("Plan B"));
        QCOMPARE(dialogs.linePrompts.last(), QStringLiteral(" Type in one line header information."));
    }

    void thePageLengthFollowsTheFontChoice()
    {
        AppState state;
        // For each choice from 0 to 3, setupPrinterFont returns the choice and sets PageLines to
        // pageLinesFor of it.
        for (int choice : {0, 1, 2, 3}) {
            state.PrintFontChoice = choice;
            QCOMPARE(setupPrinterFont(state), choice);
            QCOMPARE(state.PageLines, pageLinesFor(choice));
        }
        // Choice 2 is a fixed-pitch font at 11 points.
        QVERIFY(printerFont(2).fixedPitch());
        QCOMPARE(printerFont(2).pointSizeF(), 11.0);
    }

    void aThreePageReportComesBackFromThePdfInItsColumns_data()
    {
        QTest::addColumn<int>("fontChoice");
        QTest::newRow("standard") << 0;
        QTest::newRow("10 point") << 1;
        // Font choice 2 has no row in this PDF check.
        QTest::newRow("12 point") << 3;
    }

    void aThreePageReportComesBackFromThePdfInItsColumns()
    {
        QFETCH(int, fontChoice);
        // The test is skipped, not failed, when pdftotext cannot be found on the path.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        // With FISCALIA_PRINT_TO set, the report goes into that PDF and no print dialog is shown,
        // so printDialogs stays 0.
        qputenv("FISCALIA_PRINT_TO", pdf.toLocal8Bit());
        const Report report = threePageReport(fontChoice);
        QCOMPARE(report.pages.size(), std::size_t(3));
        test::ScriptedDialogs dialogs;
        PrinterOutput output(dialogs);
        QCOMPARE(output.printReport(report, QStringLiteral("test")), PrinterOutput::Result::Printed);
        QCOMPARE(dialogs.printDialogs, 0);

        // The grid is the report's printed character width, so each character cell of a row maps
        // to one column of text.
        const QString text = pdfToText(pdf, PrinterOutput::characterWidthPoints(report));
        // Pages are split at form feeds, and parts that are empty or all white space are dropped,
        // so that exactly three printed pages remain.
        const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QStringList printedPages;
        for (const QString& page : pages)
            if (!page.trimmed().isEmpty())
                printedPages << page;
        QCOMPARE(printedPages.size(), 3);
        for (int p = 0; p < 3; ++p) {
            QStringList printed;
            // Blank lines are dropped on both sides, because the vertical spacing pdftotext gives
            // back need not match the report's empty lines.
            for (const QString& line : printedPages[p].split(QLatin1Char('\n')))
                if (!line.trimmed().isEmpty())
                    printed << line;
            QStringList expected;
            for (const auto& line : report.pages[static_cast<std::size_t>(p)])
                if (!QString::fromStdString(line).trimmed().isEmpty())
                    expected << QString::fromStdString(line);
            QCOMPARE(printed.size(), expected.size());
            // pdftotext drops (or adds) the blank margin all lines share; the
            // columns must otherwise come back exactly.
            QCOMPARE(withoutCommonIndent(printed), withoutCommonIndent(expected));
        }
    }

    void withoutAPrinterChoiceNothingIsPrinted()
    {
        test::ScriptedDialogs dialogs;
        PrinterOutput output(dialogs);
        // Without FISCALIA_PRINT_TO, the print dialog is shown once. With no printer chosen in the
        // scripted dialogs, the result is Cancelled.
        QCOMPARE(output.printReport(threePageReport(0), QStringLiteral("test")), PrinterOutput::Result::Cancelled);
        QCOMPARE(dialogs.printDialogs, 1);
    }

    void anUnwritablePdfTargetIsReported()
    {
        // The folder above the target does not exist, so the PDF cannot be written. finishPrintout
        // must report this once, with a notice that contains "could not".
        qputenv("FISCALIA_PRINT_TO", "/nonexistent-folder/sub/report.pdf");
        test::ScriptedDialogs dialogs;
        finishPrintout(threePageReport(0), dialogs, QStringLiteral("test"));
        QCOMPARE(dialogs.notices.size(), 1);
        QVERIFY(dialogs.notices.first().contains(QStringLiteral("could not")));
    }
};

FISCALIA_TEST_MAIN(PrintingTest)
#include "tst_printing.moc"
