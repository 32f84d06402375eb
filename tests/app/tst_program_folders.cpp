// Where the program finds its help files and samples, and where it keeps
// Personal.fsc, in a build folder and installed.
#include "shell/HelpViewer.h"
#include "shell/MDIContainer.h"
#include "shell/MenuMain.h"
#include "shell/ProgramFolders.h"
#include "shell/SettingsStore.h"
#include "support/ScriptedDialogs.h"
#include "support/test_env.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace fiscalia;

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, so a missing file compares unequal to
    // any saved content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An installed layout below a temporary prefix: bin/ and the data folder.
struct InstalledLayout {
    // The members are built in the order they are declared: prefix first, then binDir from its
    // path, then dataDir from binDir. For example, prefix/bin plus ../share/fiscalia cleans to
    // prefix/share/fiscalia.
    QTemporaryDir prefix;
    QString binDir = QDir(prefix.path()).filePath(QStringLiteral("bin"));
    QString dataDir = QDir::cleanPath(QDir(binDir).filePath(installedDataPath()));

    InstalledLayout()
    {
        // Both folders are created empty. Help files are copied in only by the tests that need
        // them.
        QDir().mkpath(binDir);
        QDir().mkpath(dataDir);
    }
};

// The frame looks in the current folder first; an empty one, for the time of
// a test, keeps help files wherever the test runs out of the way.
struct EmptyCurrentFolder {
    // before is read while the old folder is still current, and the constructor body then moves
    // into the empty folder. The destructor restores the old folder before the temporary one is
    // removed.
    QTemporaryDir empty;
    QString before = QDir::currentPath();
    EmptyCurrentFolder() { QDir::setCurrent(empty.path()); }
    ~EmptyCurrentFolder() { QDir::setCurrent(before); }
};

} // namespace

class ProgramFoldersTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::pinTestEnvironment(); }

    void theInstalledDataFolderIsShareFiscaliaBesideBin()
    {
        // The data path is relative to bin, and two help files are expected, in this order.
        QCOMPARE(installedDataPath(), QStringLiteral("../share/fiscalia"));
        QCOMPARE(helpFileNames(), QStringList({QStringLiteral("fscuse35.hlp"), QStringLiteral("fscdat35.grs")}));
        QVERIFY(sampleFileNames().contains(QStringLiteral("DtaSampl.KVS")));
        QVERIFY(sampleFileNames().contains(QStringLiteral("NetSampl.KVW")));
    }

    void aBuildFolderKeepsEverythingBesideTheProgram()
    {
        QTemporaryDir build;
        test::copyHelpFiles(build.path());
        // A folder holding the help files itself is taken as the data folder, and is not marked as
        // installed.
        const ProgramFolders folders = locateProgramFolders(build.path());
        QCOMPARE(folders.dataDir, build.path());
        QVERIFY(!folders.installed);
    }

    void anInstalledProgramFindsItsShareFolder()
    {
        InstalledLayout layout;
        test::copyHelpFiles(layout.dataDir);
        // With the help files in the share folder, that folder is taken and the program counts as
        // installed.
        const ProgramFolders folders = locateProgramFolders(layout.binDir);
        QCOMPARE(folders.dataDir, layout.dataDir);
        QVERIFY(folders.installed);
    }

    void aShareFolderWithoutTheHelpFileIsNotTaken()
    {
        InstalledLayout layout;
        // An existing but empty share folder is not taken. The lookup falls back to the bin
        // folder, so whether it is installed turns on the help file, not on the folder.
        const ProgramFolders folders = locateProgramFolders(layout.binDir);
        QCOMPARE(folders.dataDir, layout.binDir);
        QVERIFY(!folders.installed);
    }

    void withoutAProgramFolderTheSettingsLiveInTheConfigurationFolder()
    {
        QTemporaryDir root;
        const QString configDir = QDir(root.path()).filePath(QStringLiteral("config/Fiscalia"));
        // An empty program folder gives an empty program file path, so settings go only to the
        // configuration folder.
        SettingsStore store(QString(), configDir);
        QVERIFY(store.programFile().isEmpty());
        PersonalSettings read;
        // Nothing saved yet: load returns false and leaves the defaults in place, with "$" as the
        // symbol.
        QVERIFY(!store.load(read)); // nothing saved yet: the defaults
        QCOMPARE(read.currencySymbol, std::string("$"));
        // The settings are given in the order symbol, font choice, name, and are written as one
        // comma-separated line, with the texts in double quotes, ending in CR LF.
        QVERIFY(store.save({"kr", 1, "Bo"}));
        QCOMPARE(readFile(store.configFile()), QByteArray("\"kr\",1,\"Bo\"\r\n"));
        QVERIFY(store.load(read));
        QCOMPARE(read.userName, std::string("Bo"));
    }

    void settingsWithNowhereToGoAreReported()
    {
        // With neither folder given, save fails, and its reason names Personal.fsc.
        SettingsStore store{QString(), QString()};
        const Result<void> saved = store.save({"$", 0, ""});
        QVERIFY(!saved);
        QVERIFY(QString::fromStdString(saved.reason()).contains(QStringLiteral("Personal.fsc")));
    }

    void anInstalledFrameReadsItsHelpFromTheShareFolderAndWritesSettingsToTheConfigurationFolder()
    {
        EmptyCurrentFolder current;
        InstalledLayout layout;
        test::copyHelpFiles(layout.dataDir);
        QTemporaryDir config;
        const QString configDir = QDir(config.path()).filePath(QStringLiteral("Fiscalia"));
        test::ScriptedDialogs dialogs;
        StartOptions options;
        options.programDir = layout.binDir;
        options.dataDir = layout.dataDir;
        options.configDir = configDir;
        // settingsBesideProgram is false, so the settings file is expected only in the
        // configuration folder, never in bin or the data folder.
        options.settingsBesideProgram = false;
        options.dialogs = &dialogs;
        options.changeDirectory = false;
        MDIContainer frame(options);
        frame.show();
        QCOMPARE(frame.dataDir(), layout.dataDir);
        QCOMPARE(frame.dataFile(QStringLiteral("fscuse35.hlp")),
                 QDir(layout.dataDir).filePath(QStringLiteral("fscuse35.hlp")));

        // The help file is found in the share folder without a notice, and the viewer shows the
        // full path there.
        frame.openHelp(QStringLiteral("fscuse35.hlp"), HelpTopic::Menu);
        QVERIFY2(dialogs.notices.isEmpty(), qPrintable(dialogs.notices.join(QLatin1Char('\n'))));
        QVERIFY(frame.helpViewer() && frame.helpViewer()->isVisible());
        QCOMPARE(frame.helpViewer()->currentFile(), QDir(layout.dataDir).filePath(QStringLiteral("fscuse35.hlp")));

        // The script for the dialog named ChangeFnt types a name and leaves through Exit to Menu,
        // which saves the settings.
        dialogs.scripts[QStringLiteral("ChangeFnt")] = [](QDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("InMyName"));
            name->setFocus();
            QTest::keyClicks(name, QStringLiteral("Lee"));
            dialog.findChild<QPushButton*>(QStringLiteral("ExitFonts"))->click();
        };
        frame.menu()->button(QStringLiteral("InitCurrFont"))->click();
        QVERIFY2(dialogs.notices.isEmpty(), qPrintable(dialogs.notices.join(QLatin1Char('\n'))));
        QCOMPARE(readFile(QDir(configDir).filePath(QStringLiteral("Personal.fsc"))),
                 QByteArray("\"$\",0,\"Lee\"\r\n"));
        QVERIFY(!QFile::exists(QDir(layout.binDir).filePath(QStringLiteral("Personal.fsc"))));
        QVERIFY(!QFile::exists(QDir(layout.dataDir).filePath(QStringLiteral("Personal.fsc"))));
    }

    void aMissingHelpFileNamesTheDataFolder()
    {
        EmptyCurrentFolder current;
        InstalledLayout layout;
        test::ScriptedDialogs dialogs;
        StartOptions options;
        options.programDir = layout.binDir;
        options.dataDir = layout.dataDir;
        options.settingsBesideProgram = false;
        options.dialogs = &dialogs;
        options.changeDirectory = false;
        MDIContainer frame(options);
        // The data folder is empty, so opening a help file gives one notice. It names the data
        // folder in native separators, so the user sees where the file was looked for.
        frame.openHelp(QStringLiteral("fscdat35.grs"), 1);
        QCOMPARE(dialogs.notices.size(), 1);
        QVERIFY2(dialogs.notices.first().contains(QDir::toNativeSeparators(layout.dataDir)),
                 qPrintable(dialogs.notices.first()));
    }

    void withoutADataFolderTheProgramFolderHoldsTheHelp()
    {
        // For this program the frame's data folder is expected to be its program folder.
        test::TestProgram program(true);
        QCOMPARE(program.frame->dataDir(), program.programDir.path());
    }

    void theFrameCarriesTheProgramIcon()
    {
        test::TestProgram program;
        const QIcon icon = program.frame->windowIcon();
        QVERIFY(!icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        // Every listed size from 16 to 256 must be in the icon. A 48-pixel pixmap must come back
        // at exactly 48 by 48.
        for (int size : {16, 32, 48, 64, 128, 256})
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
        QCOMPARE(icon.pixmap(QSize(48, 48)).size(), QSize(48, 48));
    }
};

FISCALIA_TEST_MAIN(ProgramFoldersTest)
#include "tst_program_folders.moc"
