// The file dialog procedure and the atomic save every data file uses.
#include "core/app_state.h"
#include "core/file_requests.h"
#include "widgets/AtomicSave.h"
#include "widgets/FileDirectory.h"
#include "widgets/QtText.h"
#include "support/ScriptedDialogs.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace fiscalia;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file and an empty file read
// alike.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The data file and use of a request code 1..8.
std::string choose(AppState& state, test::ScriptedDialogs& dialogs, int code)
{
    // Codes come in pairs per data file: (code - 1) / 2 gives the data file index 0..3, and an
    // even code saves while an odd one opens. For example, code 6 gives index 2 and Save, and code
    // 5 gives index 2 and Open.
    return chooseFilePath(state, dialogs, static_cast<DataFile>((code - 1) / 2),
                          code % 2 == 0 ? FileUse::Save : FileUse::Open);
}

// Limits the size of files this process may write, as a full disk would.
class FileSizeLimit {
public:
    // Only the soft limit (rlim_cur) is lowered and the hard limit is kept, so the destructor can
    // raise it back to the saved value.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN); // a short write, not a signal
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the limit and handler when the scope ends. Tests close that scope before reading
    // files back, so their own reads and writes run without the limit.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    // The SIGXFSZ handler that std::signal returned, put back on destruction.
    void (*previous_)(int) = nullptr;
};

} // namespace

// Qt Test runs initTestCase before the other slots, and each _data slot feeds rows to the slot of
// the same name without the suffix.
class FilesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::pinTestEnvironment(); }

    // The offered default follows the code: investments and net worth offer CurrentFilePath,
    // mortgage offers LastMortgageFile and loan offers LastLoanFile. A save adds the extension to
    // a chosen name that has none; an open takes the name as typed.
    void eachCodeOffersItsDefaultName_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("open investments") << 1 << "/home/ann/FUNDS.KVS" << "/home/ann/chosen";
        QTest::newRow("save investments") << 2 << "/home/ann/FUNDS.KVS" << "/home/ann/chosen.kvs";
        QTest::newRow("open net worth") << 3 << "/home/ann/FUNDS.KVS" << "/home/ann/chosen";
        QTest::newRow("save net worth") << 4 << "/home/ann/FUNDS.KVS" << "/home/ann/chosen.kvw";
        QTest::newRow("open mortgage") << 5 << "/home/ann/house.umd" << "/home/ann/chosen";
        QTest::newRow("save mortgage") << 6 << "/home/ann/house.umd" << "/home/ann/chosen.umd";
        QTest::newRow("open loan") << 7 << "/home/ann/car.uld" << "/home/ann/chosen";
        QTest::newRow("save loan") << 8 << "/home/ann/car.uld" << "/home/ann/chosen.uld";
    }

    void eachCodeOffersItsDefaultName()
    {
        QFETCH(int, code);
        QFETCH(QString, offered);
        QFETCH(QString, chosen);
        AppState state;
        state.CurrentFileName = "FUNDS.KVS"; // question 3 names it; the dialog offers its full path
        state.CurrentFilePath = "/home/ann/FUNDS.KVS";
        state.LastMortgageFile = "/home/ann/house.umd";
        state.LastLoanFile = "/home/ann/car.uld";
        test::ScriptedDialogs dialogs;
        dialogs.fileAnswers.push_back(QStringLiteral("/home/ann/chosen"));
        // One scripted answer, so exactly one dialog is expected.
        const std::string path = choose(state, dialogs, code);
        QCOMPARE(dialogs.fileCodes, std::vector<int>{code});
        QCOMPARE(dialogs.fileDefaults.first(), offered);
        QCOMPARE(path, ss(chosen));
    }

    void anotherFileOfTheSameNameIsReplacedOnlyWhenAsked()
    {
        // The mortgage saved last lives in one folder; a file of the same
        // name in another folder is not it.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("a")) && QDir(dir.path()).mkpath(QStringLiteral("b")));
        const QString mine = dir.filePath(QStringLiteral("a/house.umd"));
        const QString other = dir.filePath(QStringLiteral("b/house.umd"));
        for (const QString& path : {mine, other})
            QVERIFY(saveAtomically(path, "x"));
        AppState state;
        state.LastMortgageFile = ss(mine);
        test::ScriptedDialogs dialogs;
        // Trace: the first dialog offers mine and gets other, a file that exists and is not the
        // last one saved, so a confirmation is asked and answered No. The dialog then offers
        // other, gets other again, and Yes accepts it. The third answer is never reached.
        dialogs.fileAnswers = {other, other, mine};
        dialogs.confirmReplies = {false, true};
        std::string path = choose(state, dialogs, 6);
        // No: the dialog comes back on the file chosen; Yes: it is taken.
        QCOMPARE(dialogs.confirmations.size(), 2);
        QVERIFY(dialogs.confirmations.first().contains(QDir::toNativeSeparators(other)));
        QCOMPARE(dialogs.fileDefaults, (QStringList{mine, other}));
        QCOMPARE(path, ss(other));

        // The file saved last is replaced without a question.
        dialogs.clear();
        // After clear() the replies are empty, so this call only passes because choosing the last
        // saved file asks nothing.
        dialogs.fileAnswers = {mine};
        path = choose(state, dialogs, 6);
        QVERIFY(dialogs.confirmations.isEmpty());
        QCOMPARE(path, ss(mine));
    }

    void aNameThatCannotBeAFileIsABadName()
    {
        AppState state;
        test::ScriptedDialogs dialogs;
        // A single name of 300 characters, longer than common file systems allow for one name.
        const QString tooLong = QStringLiteral("/tmp/") + QString(300, QLatin1Char('a')) + QStringLiteral(".uld");
        dialogs.fileAnswers = {tooLong};
        // The second dialog has no scripted answer left, which counts as a cancel and ends the
        // loop with an empty path.
        const std::string path = choose(state, dialogs, 8);
        QCOMPARE(dialogs.messages, std::vector<int>{38}); // "Bad Filename. Must be in the form MYFILE.ULD"
        QCOMPARE(dialogs.fileCodes.size(), 2u);           // the dialog again, then cancelled
        QVERIFY(path.empty());
    }

    void theFirstDialogOpensWhereTheSamplesAre()
    {
        QTemporaryDir dir;
        const QString samples = dir.filePath(QStringLiteral("samples"));
        const QString mine = dir.filePath(QStringLiteral("mine"));
        // Both folders must exist, because a folder that is gone falls back to the samples folder.
        QVERIFY(QDir().mkpath(samples) && QDir().mkpath(mine));
        QCOMPARE(firstDialogFolder(QString(), samples), samples);                    // the first time
        QCOMPARE(firstDialogFolder(mine, samples), mine);                             // the folder used last
        QCOMPARE(firstDialogFolder(dir.filePath(QStringLiteral("gone")), samples), samples); // no longer there
    }

    void aCancelLeavesNoFile()
    {
        AppState state;
        test::ScriptedDialogs dialogs;
        // With no answers scripted, every dialog is a cancel. The same dialogs object records all
        // eight codes in the order asked.
        for (int code = 1; code <= 8; ++code)
            QVERIFY(choose(state, dialogs, code).empty());
        QCOMPARE(dialogs.fileCodes, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    }

    void aSaveReplacesTheFileWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("plan.umd"));
        QVERIFY(saveAtomically(path, "first\r\n"));
        QVERIFY(saveAtomically(path, "second\r\n"));
        QCOMPARE(readFile(path), QByteArray("second\r\n"));
        // The second save leaves exactly one file, so whatever it writes on the way has been
        // renamed over or removed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1); // no temporary file left
    }

    void aSaveIntoAMissingFolderFailsAndSaysSo()
    {
        QTemporaryDir dir;
        // The Result is false on failure, and reason() carries the system's wording for the
        // missing folder.
        const Result<void> saved = saveAtomically(dir.filePath(QStringLiteral("missing/plan.umd")), "x");
        QVERIFY(!saved);
        QCOMPARE(saved.reason(), std::string("No such file or directory"));
    }

    void aFullDiskLeavesTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("plan.umd"));
        QVERIFY(saveAtomically(path, "the old plan\r\n"));
        std::string error;
        {
            // A limit of 64 bytes lets the 4096-byte save fail partway while it writes. The old
            // 14-byte contents must survive, and no partial file may remain.
            FileSizeLimit limit(64);
            const Result<void> saved = saveAtomically(path, QByteArray(4096, 'x'));
            QVERIFY(!saved);
            error = saved.reason();
        }
        // Only the presence of a reason is checked, not its wording.
        QVERIFY(!error.empty());
        QCOMPARE(readFile(path), QByteArray("the old plan\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }

    void aFolderInTheWayIsNotReplaced()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("plan.umd")));
        QVERIFY(!saveAtomically(dir.filePath(QStringLiteral("plan.umd")), "x"));
        // The folder must still be a folder, not replaced by a file.
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("plan.umd"))).isDir());
    }

    void aReadOnlyFileIsNotReplaced()
    {
        // A rename over it would succeed in a writable folder, even for root.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("plan.umd"));
        QVERIFY(saveAtomically(path, "kept\r\n"));
        // Write bits are removed from the file only, not from the folder. The save must notice
        // this itself, and it reports the program's own wording rather than a system message.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        const Result<void> saved = saveAtomically(path, "new\r\n");
        QVERIFY(!saved);
        QCOMPARE(saved.reason(), std::string("the file is read-only"));
        QCOMPARE(readFile(path), QByteArray("kept\r\n"));
    }
};

FISCALIA_TEST_MAIN(FilesTest)
#include "tst_files.moc"
