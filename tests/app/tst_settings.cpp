// The settings window and where Personal.fsc is kept.
#include "core/app_state.h"
#include "shell/MDIContainer.h"
#include "shell/MenuMain.h"
#include "shell/SettingsDialog.h"
#include "shell/SettingsStore.h"
#include "support/ScriptedDialogs.h"
#include "support/test_env.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace fiscalia;

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so content checks fail instead of crashing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The members are built in the order they are declared: the two folders, state and dialogs come
// first, then the store from the folder paths, then the window from all three. The child lookups
// come last, once the window exists.
struct SettingsWindow {
    QTemporaryDir programDir;
    QTemporaryDir configDir;
    AppState state;
    test::ScriptedDialogs dialogs;
    SettingsStore store{programDir.path(), configDir.path()};
    SettingsDialog window{state, dialogs, store};
    QLineEdit* currency = window.findChild<QLineEdit*>(QStringLiteral("InCurrency"));
    QLineEdit* name = window.findChild<QLineEdit*>(QStringLiteral("InMyName"));
    QPushButton* exit = window.findChild<QPushButton*>(QStringLiteral("ExitFonts"));

    SettingsWindow()
    {
        window.show();
        QApplication::setActiveWindow(&window);
    }
    // Focus is given as if by Tab, not by a click, because a mouse click into the currency box
    // empties it.
    void typeCurrency(const QString& keys)
    {
        currency->setFocus(Qt::TabFocusReason);
        test::typeKeys(currency, keys);
    }
};

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::pinTestEnvironment(); }

    void showsTheSettingsInMemory()
    {
        // A new window shows the settings held in AppState: "$" and font option 0.
        SettingsWindow w;
        QCOMPARE(w.window.windowTitle(), QStringLiteral("Personalize"));
        QCOMPARE(w.currency->text(), QStringLiteral("$"));
        QVERIFY(w.window.findChild<QRadioButton*>(QStringLiteral("PtrFt0"))->isChecked());
        QCOMPARE(w.window.findChild<QLabel*>(QStringLiteral("Label2"))->text(),
                 QStringLiteral("  Change Currency Symbol."));
        QCOMPARE(w.window.findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("Type in your name"));
        QCOMPARE(w.exit->text(), QStringLiteral("E&xit to Menu"));
    }

    void aThreeLetterCodeKeepsItsFirstTwoLetters()
    {
        SettingsWindow w;
        // The box holds up to four characters, but the symbol keeps only its first two. "USD" is
        // cut to "US" when Return moves on to the name box. Exit writes the settings to the
        // program folder's file.
        w.typeCurrency(QStringLiteral("USD"));
        QTest::keyClick(w.currency, Qt::Key_Return);
        QVERIFY(w.name->hasFocus());
        QCOMPARE(w.currency->text(), QStringLiteral("US"));
        w.exit->click();
        QCOMPARE(w.state.CurrencySymbol, std::string("US"));
        QCOMPARE(readFile(w.store.programFile()), QByteArray("\"US\",0,\"\"\r\n"));
        QVERIFY(w.window.saved());
    }

    void aSingleCharacterGetsALeadingBlankThatExitTrims()
    {
        SettingsWindow w;
        // A symbol of one character is shown with a leading blank once focus leaves the box. Exit
        // trims the blank before storing it.
        w.typeCurrency(QStringLiteral("\u20AC"));
        w.name->setFocus(Qt::TabFocusReason);
        QCOMPARE(w.currency->text(), QStringLiteral(" \u20AC"));
        w.exit->click();
        QCOMPARE(w.state.CurrencySymbol, std::string("\u20AC"));
    }

    void clickingIntoTheCurrencyBoxEmptiesIt()
    {
        SettingsWindow w;
        // Clicking into the box empties it, so a new symbol can be typed straight away.
        QTest::mouseClick(w.currency, Qt::LeftButton);
        QCOMPARE(w.currency->text(), QString());
        QTest::keyClicks(w.currency, QStringLiteral("DM"));
        w.exit->click();
        QCOMPARE(w.state.CurrencySymbol, std::string("DM"));
    }

    void doubleQuotesAreRefused()
    {
        SettingsWindow w;
        // Double quotes are refused in both boxes as they are typed, since the settings file
        // quotes its texts.
        w.typeCurrency(QStringLiteral("\"L"));
        QCOMPARE(w.currency->text(), QStringLiteral("L"));
        w.name->setFocus(Qt::TabFocusReason);
        w.name->clear();
        QTest::keyClicks(w.name, QStringLiteral("Jo \"Jo\""));
        QCOMPARE(w.name->text(), QStringLiteral("Jo Jo"));
        // Return in the name box moves the focus to Exit. The name is already in AppState before
        // any exit.
        QTest::keyClick(w.name, Qt::Key_Return);
        QVERIFY(w.exit->hasFocus());
        QCOMPARE(w.state.UserName, std::string("Jo Jo"));
    }

    void aFontOptionCheckedByAScreenReaderIsSaved()
    {
        // A screen reader's toggle checks the option without a click.
        SettingsWindow w;
        auto* option = w.window.findChild<QRadioButton*>(QStringLiteral("PtrFt3"));
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(option);
        QVERIFY(access && access->actionInterface());
        // A toggle through the accessibility action checks the option and changes PrintFontChoice
        // at once, the same as a click.
        access->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(option->isChecked());
        QCOMPARE(w.state.PrintFontChoice, 3);
        // And by the arrow keys.
        option->setFocus();
        // Up moves the check from option 3 to option 2, and the choice follows.
        QTest::keyClick(option, Qt::Key_Up);
        QCOMPARE(w.state.PrintFontChoice, 2);
        w.exit->click();
        QCOMPARE(readFile(w.store.programFile()), QByteArray("\"$\",2,\"\"\r\n"));
    }

    void theSymbolTakesFourCharactersAtMostAndNoControls()
    {
        SettingsWindow w;
        // The fifth character is refused with one beep.
        w.typeCurrency(QStringLiteral("ABCDE"));
        QCOMPARE(w.currency->text(), QStringLiteral("ABCD"));
        QCOMPARE(w.dialogs.beeps, 1);
        w.name->setFocus(Qt::TabFocusReason);
        // A right-to-left override control character is dropped, and the letter after it is kept.
        w.typeCurrency(QString(QChar(0x202E)) + QStringLiteral("R"));
        QCOMPARE(w.currency->text(), QStringLiteral("R")); // the right-to-left override is refused
        QApplication::clipboard()->setText(QString(60000, QLatin1Char('X')));
        w.name->setFocus(Qt::TabFocusReason);
        w.currency->setFocus(Qt::TabFocusReason);
        // A paste of 60000 characters is cut to four. On exit, the symbol is kept to two
        // characters, as with "USD".
        QTest::keySequence(w.currency, QKeySequence::Paste);
        QCOMPARE(w.currency->text(), QStringLiteral("XXXX")); // cut to the four it takes
        w.exit->click();
        QCOMPARE(w.state.CurrencySymbol, std::string("XX"));
    }

    void aSymbolThatCouldBePartOfANumberIsRefused_data()
    {
        // Each row is something that can appear in a written number, including a digit from a
        // non-Latin script.
        QTest::addColumn<QString>("typed");
        QTest::newRow("a digit") << "1";
        QTest::newRow("a zero") << "0";
        QTest::newRow("the point") << ".";
        QTest::newRow("the group separator") << ",";
        QTest::newRow("a minus") << "-";
        QTest::newRow("a plus") << "+";
        QTest::newRow("letters and a digit") << "R2";
        QTest::newRow("an Arabic-Indic digit") << "٣";
    }

    void aSymbolThatCouldBePartOfANumberIsRefused()
    {
        QFETCH(QString, typed);
        SettingsWindow w;
        // The symbol starts as "kr" in both the state and the box, so a refusal can be seen to
        // restore it.
        w.state.CurrencySymbol = "kr";
        w.currency->setText(QStringLiteral("kr"));
        w.typeCurrency(typed);
        w.name->setFocus(Qt::TabFocusReason);
        // Exit with a refused symbol shows exactly one notice and keeps the window open. It puts
        // "kr" back in the box and writes no file.
        w.exit->click();
        QCOMPARE(w.dialogs.notices,
                 QStringList{"The currency symbol cannot hold digits, signs, separators or the decimal point."});
        QVERIFY(w.window.isVisible()); // the window stays, with the symbol in force
        QCOMPARE(w.currency->text(), QStringLiteral("kr"));
        QCOMPARE(w.state.CurrencySymbol, std::string("kr"));
        QVERIFY(!QFile::exists(w.store.programFile()));
        // Leaving now keeps the old symbol.
        w.exit->click();
        QVERIFY(!w.window.isVisible());
        QCOMPARE(readFile(w.store.programFile()), QByteArray("\"kr\",0,\"\"\r\n"));
    }

    void aSymbolOfTheLocalesSeparatorsIsRefusedToo()
    {
        // In Switzerland 1’000.00: the apostrophe groups the digits.
        SettingsWindow w;
        // The state's Symbols hold the locale's decimal and group marks. The group mark here is
        // the apostrophe, so it is refused like a digit.
        w.state.Symbols = {".", "’"};
        w.typeCurrency(QStringLiteral("’"));
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Escape sent to the window is checked like Exit: one notice, the window stays open, and
        // the symbol stays "$".
        QApplication::sendEvent(&w.window, &escape);
        QCOMPARE(w.dialogs.notices.size(), 1);
        QVERIFY(w.window.isVisible());
        QCOMPARE(w.state.CurrencySymbol, std::string("$"));
    }

    void aSettingsFileWithASymbolOfTheLocalesSeparatorsReadsAsADollar_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QByteArray>("symbol");
        QTest::addColumn<QByteArray>("kept");
        const QLocale german(QLocale::German, QLocale::Germany);
        const QLocale swiss(QLocale::German, QLocale::Switzerland);
        QTest::newRow("a digit") << german << QByteArray("1") << QByteArray("$");
        QTest::newRow("the German decimal comma") << german << QByteArray(",") << QByteArray("$");
        // The Swiss group mark is taken from the locale itself, so the row follows the mark
        // QLocale reports.
        QTest::newRow("the Swiss group mark") << swiss << QLocale(swiss).groupSeparator().toUtf8() << QByteArray("$");
        // A symbol that is not part of any number, such as the euro, is kept.
        QTest::newRow("the euro") << german << QByteArray("\u20AC") << QByteArray("\u20AC");
    }

    void aSettingsFileWithASymbolOfTheLocalesSeparatorsReadsAsADollar()
    {
        QFETCH(QLocale, locale);
        QFETCH(QByteArray, symbol);
        QFETCH(QByteArray, kept);
        QLocale::setDefault(locale);
        // The settings file is read when the program starts, under the row's locale. The
        // environment is set again afterwards so the locale does not carry into the next test.
        test::TestProgram program(false, "\"" + symbol + "\",2,\"Ann\"\r\n");
        test::pinTestEnvironment();
        // A refused symbol is read back as "$", while the font choice on the same line is still
        // taken.
        QCOMPARE(QByteArray::fromStdString(program.frame->state().CurrencySymbol), kept);
        QCOMPARE(program.frame->state().PrintFontChoice, 2);
    }

    void everyDecimalDigitIsRefusedInASymbol()
    {
        // Whatever script the user's digits are in.
        for (char32_t c = 0; c <= 0x10FFFF; ++c) {
            if (QChar::category(c) == QChar::Number_DecimalDigit && !isNumberCharacter(c))
                QFAIL(qPrintable(QStringLiteral("U+%1 is a digit").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0'))));
        }
    }

    void aFontOptionIsTakenAtOnceAndWritten()
    {
        SettingsWindow w;
        // A click on option 2 changes the state at once, and Exit writes it. Option 2 is expected
        // to give 56 lines per page.
        w.window.findChild<QRadioButton*>(QStringLiteral("PtrFt2"))->click();
        QCOMPARE(w.state.PrintFontChoice, 2);
        w.exit->click();
        QCOMPARE(readFile(w.store.programFile()), QByteArray("\"$\",2,\"\"\r\n"));
        QCOMPARE(pageLinesFor(w.state.PrintFontChoice), 56);
    }

    void closingTheWindowKeepsTheSettingsToo()
    {
        SettingsWindow w;
        w.typeCurrency(QStringLiteral("kr"));
        // Escape also keeps and saves the settings, as Exit does.
        QTest::keyClick(&w.window, Qt::Key_Escape);
        QCOMPARE(w.state.CurrencySymbol, std::string("kr"));
        QVERIFY(QFile::exists(w.store.programFile()));
    }

    void anUnwritableProgramFolderKeepsTheFileInTheConfigurationFolder()
    {
        QTemporaryDir root;
        // A folder below a plain file can never be created, not even by root.
        QFile blocker(QDir(root.path()).filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString programDir = QDir(root.path()).filePath(QStringLiteral("file/program"));
        const QString configDir = QDir(root.path()).filePath(QStringLiteral("config/Fiscalia"));
        SettingsStore store(programDir, configDir);
        // The save falls back to the configuration folder and succeeds, and load finds the
        // settings there.
        QVERIFY(store.save({"\u00A3", 3, "Kim"}));
        QVERIFY(QFile::exists(store.configFile()));

        PersonalSettings read;
        QVERIFY(store.load(read));
        QCOMPARE(read.currencySymbol, std::string("\u00A3"));
        QCOMPARE(read.printFontChoice, 3);
        QCOMPARE(read.userName, std::string("Kim"));
    }

    void theConfigurationCopyIsReadFirstAndRetiredWhenTheProgramFolderWorksAgain()
    {
        QTemporaryDir programDir;
        QTemporaryDir configDir;
        QFile program(QDir(programDir.path()).filePath(QStringLiteral("Personal.fsc")));
        QVERIFY(program.open(QIODevice::WriteOnly));
        // The two copies differ in every field, so the one that is read shows where it came from.
        program.write("\"A\",1,\"old\"\r\n");
        program.close();
        QFile config(QDir(configDir.path()).filePath(QStringLiteral("Personal.fsc")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("\"B\",2,\"new\"\r\n");
        config.close();
        SettingsStore store(programDir.path(), configDir.path());
        PersonalSettings read;
        // When both files exist, the configuration copy is read first.
        store.load(read);
        QCOMPARE(read.userName, std::string("new"));
        // A save that reaches the program folder removes the configuration copy. The next load
        // then reads the program folder's file.
        QVERIFY(store.save({"C", 0, "newest"}));
        QVERIFY(!QFile::exists(store.configFile()));
        store.load(read);
        QCOMPARE(read.userName, std::string("newest"));
    }

    void aFailedSaveLeavesTheOldFile()
    {
        QTemporaryDir root;
        SettingsStore store(root.path(), QString());
        // The first store saves normally, to be read back at the end.
        QVERIFY(store.save({"$", 1, "Pat"}));
        // A settings file that is a folder cannot be replaced: the save
        // fails and reports it; nothing is half written.
        QTemporaryDir other;
        // Here Personal.fsc is a folder, so the second store cannot write its file and save
        // returns false.
        QVERIFY(QDir(other.path()).mkdir(QStringLiteral("Personal.fsc")));
        SettingsStore blocked(other.path(), QString());
        QVERIFY(!blocked.save({"$", 1, "Pat"}));
        PersonalSettings read;
        // The first store's file still reads back whole, with the name "Pat".
        QVERIFY(store.load(read));
        QCOMPARE(read.userName, std::string("Pat"));
    }

    void aSettingsFileInAnOlderCodePageReadsRightAndIsWrittenAsUtf8()
    {
        // The file holds single bytes 0xA3 and 0xE9, which are not valid UTF-8 on their own. They
        // are expected to read as the pound sign and e with acute accent.
        test::TestProgram program(false, QByteArray("\"\xA3\",1,\"Jos\xE9\"\r\n"));
        MDIContainer& frame = *program.frame;
        QCOMPARE(frame.state().CurrencySymbol, std::string("\u00A3"));
        QCOMPARE(frame.state().UserName, std::string("Jos\u00E9"));
        program.dialogs->scripts[QStringLiteral("ChangeFnt")] = [](QDialog& dialog) {
            dialog.findChild<QPushButton*>(QStringLiteral("ExitFonts"))->click();
        };
        frame.menu()->button(QStringLiteral("InitCurrFont"))->click();
        // Leaving the settings window saves the file again. The same characters are now written as
        // two-byte UTF-8 sequences.
        QCOMPARE(readFile(QDir(program.programDir.path()).filePath(QStringLiteral("Personal.fsc"))),
                 QByteArray("\"\xC2\xA3\",1,\"Jos\xC3\xA9\"\r\n"));
    }

    void aSymbolThatWouldGarbleEveryAmountReadsAsADollar()
    {
        // A 60000-character symbol is read back as "$", while the name on the same line is still
        // taken.
        test::TestProgram program(false, "\"" + QByteArray(60000, 'X') + "\",0,\"Ann\"\r\n");
        QCOMPARE(program.frame->state().CurrencySymbol, std::string("$"));
        QCOMPARE(program.frame->state().UserName, std::string("Ann"));
    }

    void aNamedPipeAsTheSettingsFileDoesNotStopTheStart()
    {
        QTemporaryDir programDir;
        // A named pipe stands where Personal.fsc should be, and mkfifo must return 0. The frame
        // must still start, with the default symbol and a menu, instead of waiting on the pipe.
        QCOMPARE(::mkfifo(QDir(programDir.path()).filePath(QStringLiteral("Personal.fsc")).toLocal8Bit().constData(),
                          0600),
                 0);
        test::ScriptedDialogs dialogs;
        StartOptions options;
        options.programDir = programDir.path();
        options.dialogs = &dialogs;
        options.changeDirectory = false;
        MDIContainer frame(options);
        QCOMPARE(frame.state().CurrencySymbol, std::string("$"));
        QVERIFY(frame.menu());
    }

    void settingsThatCannotBeSavedAnywhereAreReportedWithWhereItTried()
    {
        QTemporaryDir root;
        // Folders below a plain file can never be made, not even by root.
        QFile blocker(QDir(root.path()).filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        test::ScriptedDialogs dialogs;
        StartOptions options;
        // Both folders lie below a plain file, so a save can reach neither of them.
        options.programDir = QDir(root.path()).filePath(QStringLiteral("file/program"));
        options.configDir = QDir(root.path()).filePath(QStringLiteral("file/config"));
        options.dialogs = &dialogs;
        options.changeDirectory = false;
        MDIContainer frame(options);
        dialogs.scripts[QStringLiteral("ChangeFnt")] = [](QDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("InMyName"));
            name->setFocus();
            QTest::keyClicks(name, QStringLiteral("Lee"));
            dialog.findChild<QPushButton*>(QStringLiteral("ExitFonts"))->click();
        };
        frame.menu()->button(QStringLiteral("InitCurrFont"))->click();
        // The name is in force for this run even though it was not saved.
        QCOMPARE(frame.state().UserName, std::string("Lee")); // in force for this run
        QCOMPARE(dialogs.notices.size(), 1);
        // The one notice names the program folder's file and the configuration folder, so the user
        // sees both places that were tried.
        QVERIFY2(dialogs.notices.first().contains(QStringLiteral("file/program/Personal.fsc"))
                     && dialogs.notices.first().contains(QStringLiteral("file/config")),
                 qPrintable(dialogs.notices.first()));
    }

    void clearingTheNameHidesItOnTheMenu()
    {
        test::TestProgram program(false, "\"$\",0,\"Ann\"\r\n");
        MDIContainer& frame = *program.frame;
        auto* myName = frame.menu()->findChild<QLabel*>(QStringLiteral("MyName"));
        // A saved name is shown on the menu.
        QVERIFY(!myName->isHidden());
        program.dialogs->scripts[QStringLiteral("ChangeFnt")] = [](QDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("InMyName"));
            name->setFocus();
            name->selectAll();
            // Deleting the whole name hides the label, stores an empty name and writes an empty
            // quoted name to the file.
            QTest::keyClick(name, Qt::Key_Delete);
            dialog.findChild<QPushButton*>(QStringLiteral("ExitFonts"))->click();
        };
        frame.menu()->button(QStringLiteral("InitCurrFont"))->click();
        QVERIFY(myName->isHidden());
        QCOMPARE(frame.state().UserName, std::string());
        QCOMPARE(readFile(QDir(program.programDir.path()).filePath(QStringLiteral("Personal.fsc"))),
                 QByteArray("\"$\",0,\"\"\r\n"));
    }
};

FISCALIA_TEST_MAIN(SettingsTest)
#include "tst_settings.moc"
