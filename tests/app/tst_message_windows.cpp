// The message window, the yes/no window and where they stand.
#include "widgets/MessageWindow.h"
#include "widgets/QtDialogs.h"
#include "widgets/QtText.h"

#include "support/test_env.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace fiscalia;

class MessageWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::pinTestEnvironment(); }
    // Run again after each test, because several tests here change the default locale with
    // QLocale::setDefault.
    void cleanup() { test::pinTestEnvironment(); }

    void theMessageWindowShowsTheTextOfItsNumber()
    {
        // Message 3 fills the TextMsg box. The title is Help, and the Exit button hides the
        // window.
        MessageWindow box(messageWindowText(3));
        QCOMPARE(box.windowTitle(), QStringLiteral("Help"));
        QCOMPARE(box.findChild<QPlainTextEdit*>(QStringLiteral("TextMsg"))->toPlainText(),
                 QStringLiteral("Wrong or missing entry, try again."));
        auto* exit = box.findChild<QPushButton*>(QStringLiteral("AMsgExit"));
        QCOMPARE(exit->text(), QStringLiteral("E&xit"));
        box.show();
        exit->click();
        QVERIFY(!box.isVisible());
    }

    void aNumberWithoutATextShowsAnEmptyWindow()
    {
        // A number with no text builds a window whose text is an empty string, not a failure.
        MessageWindow box(messageWindowText(8));
        QCOMPARE(box.text(), QString());
    }

    void messageTwentyEightIsThreeSentences()
    {
        QCOMPARE(messageWindowText(28),
                 QStringLiteral("You have Added a Fund Name but have not entered a record in it. Either delete the "
                                "Fund name or add a record. I cannot work with an empty Fund."));
    }

    // Message 30 follows the default locale. For the United Kingdom it uses two-digit day and
    // month with the day first; for the United States, month first without leading zeros. Both
    // sides read today's date.
    void messageThirtyShowsTodayInADayFirstShortDate()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        QCOMPARE(messageWindowText(30),
                 QStringLiteral("Correct date format is ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(messageWindowText(30),
                 QStringLiteral("Correct date format is ") + QDate::currentDate().toString(QStringLiteral("M/d/yyyy")));
    }

    // The date shown as an example is one the user can type: digits and
    // the separators a date box takes, read back as the same date.
    void aDateToTypeIsWrittenWithDigitsAndSeparatorsOnly_data()
    {
        // The date 5 March 2024 has a day and month below ten that differ, so each row shows both
        // the order of the fields and whether they are padded.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("expected");
        using L = QLocale;
        QTest::newRow("United States") << L(L::English, L::UnitedStates) << "3/5/2024";
        QTest::newRow("United Kingdom") << L(L::English, L::UnitedKingdom) << "05/03/2024";
        QTest::newRow("Germany") << L(L::German, L::Germany) << "05.03.2024";
        // The row name says the locale writes a word after the year. The expected text has none,
        // so typableDate must drop it and keep the digits and dots only.
        QTest::newRow("Bulgaria, a word after the year") << L(L::Bulgarian, L::Bulgaria) << "5.03.2024";
        // The expected text uses ASCII digits and a slash, so digits and marks of the locale's own
        // script must not reach the typable date.
        QTest::newRow("Egypt, Arabic digits and marks") << L(L::Arabic, L::Egypt) << "5/3/2024";
        QTest::newRow("Japan") << L(L::Japanese, L::Japan) << "2024/03/05";
        QTest::newRow("Korea") << L(L::Korean, L::SouthKorea) << "2024. 3. 5.";
        QTest::newRow("Netherlands") << L(L::Dutch, L::Netherlands) << "05-03-2024";
        // The C locale row expects ISO year-month-day with hyphens.
        QTest::newRow("a month's name: ISO") << L::c() << "2024-03-05";
    }

    void aDateToTypeIsWrittenWithDigitsAndSeparatorsOnly()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, expected);
        QLocale::setDefault(locale);
        const QDate date(2024, 3, 5);
        const QString text = typableDate(date);
        QCOMPARE(text, expected);
        // Only ASCII digits, slash, dot, blank and hyphen may appear. For example, "2024. 3. 5."
        // passes and "5.03.2024 г." would not.
        static const QRegularExpression typable(QStringLiteral("^[0-9/. -]+$"));
        QVERIFY2(typable.match(text).hasMatch(), qPrintable(text));
        // Each typable date must parse back to the same date, so what the window shows as an
        // example is also accepted as input.
        QCOMPARE(parseUserDate(text), std::optional<QDate>(date));
        // Message 30 is built from typableDate of today, under whichever locale the row set.
        QCOMPARE(messageWindowText(30), QStringLiteral("Correct date format is ") + typableDate(QDate::currentDate()));
    }

    void theYesNoWindowRepliesSixOrZero()
    {
        // The prompt text is shown as it is given, leading blank included.
        AllYesNo yes(QStringLiteral(" Continue with Printout."));
        QCOMPARE(yes.windowTitle(), QStringLiteral("Help"));
        QCOMPARE(yes.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral(" Continue with Printout."));
        yes.show();
        // AllYes makes the reply 6. Alt+N, or closing the window with no button pressed, leaves
        // the reply 0.
        yes.findChild<QPushButton*>(QStringLiteral("AllYes"))->click();
        QCOMPARE(yes.reply(), 6);
        AllYesNo no(QStringLiteral(" Print in Color."));
        no.show();
        // The window is made active so that the Alt shortcut reaches it.
        QApplication::setActiveWindow(&no);
        test::pressAlt(&no, Qt::Key_N);
        QVERIFY(!no.isVisible());
        QCOMPARE(no.reply(), 0);
        AllYesNo closed(QStringLiteral("?"));
        closed.show();
        closed.close();
        QCOMPARE(closed.reply(), 0);
    }

    void dialogsStandAtTheirOffsetsFromTheFrame_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("frameSize");
        QTest::addColumn<QPoint>("offset");
        // Each place has its own offset for each frame size. For example, with the frame moved to
        // (40, 30), the small message window is expected at (40 + 237, 30 + 167) = (277, 197).
        QTest::newRow("message small") << int(DialogPlace::Message) << 6810 << QPoint(237, 167);
        QTest::newRow("message large") << int(DialogPlace::Message) << 8670 << QPoint(320, 237);
        QTest::newRow("header small") << int(DialogPlace::PrinterHeader) << 6810 << QPoint(227, 200);
        QTest::newRow("settings small") << int(DialogPlace::Settings) << 6810 << QPoint(204, 47);
        QTest::newRow("settings large") << int(DialogPlace::Settings) << 8670 << QPoint(267, 133);
        QTest::newRow("prepay large") << int(DialogPlace::AdditionalPayments) << 8670 << QPoint(353, 110);
        QTest::newRow("fund chooser small") << int(DialogPlace::FundChooser) << 6810 << QPoint(213, 83);
    }

    void dialogsStandAtTheirOffsetsFromTheFrame()
    {
        QFETCH(int, place);
        QFETCH(int, frameSize);
        QFETCH(QPoint, offset);
        QWidget frame;
        // The frame is moved off the origin, so an offset measured from (0, 0) instead of from the
        // frame would fail.
        frame.move(40, 30);
        QDialog dialog;
        placeDialog(dialog, &frame, static_cast<DialogPlace>(place), frameSize);
        QCOMPARE(dialog.pos(), frame.frameGeometry().topLeft() + offset);
    }
};

FISCALIA_TEST_MAIN(MessageWindowsTest)
#include "tst_message_windows.moc"
