#include "shell/GuardedApplication.h"
#include "shell/HelpViewer.h"
#include "shell/MDIContainer.h"
#include "shell/ProgramFolders.h"
#include "shell/SettingsStore.h"

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Without a display Qt would abort with a long trace; say what to do instead.
bool displayAvailable()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform)
        return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

bool hasOption(int argc, char* argv[], const char* option)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], option) == 0)
            return true;
    return false;
}

void say(std::FILE* to, const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), to);
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The program's command line, as --help describes it.
struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();
    QCommandLineOption checkInstall{QStringLiteral("check-install"),
                                    QStringLiteral("Say where the program looks for its help files, samples and "
                                                   "settings, and whether each file is there; no window is shown.")};
    CommandLine()
    {
        parser.setApplicationDescription(
            QStringLiteral("Personal-finance calculators for the home investor: mortgage and loan tables, "
                           "investment growth, 401(k), retirement, capital required, compound growth, "
                           "net worth and an investment manager."));
        parser.addOption(checkInstall);
        parser.addPositionalArgument(QStringLiteral("file"),
                                     QStringLiteral("A mortgage (.umd), loan (.uld), net worth (.kvw) or investment "
                                                    "(.kvs) file to open in its tool."),
                                     QStringLiteral("[file]"));
    }
};

// --help and --version answer on the terminal before anything needs a
// display. Other arguments (Qt's own among them) are left to the program.
bool answeredOnTheTerminal(int argc, char* argv[], int& exitCode)
{
    if (!hasOption(argc, argv, "--help") && !hasOption(argc, argv, "-h") && !hasOption(argc, argv, "--help-all")
        && !hasOption(argc, argv, "--version") && !hasOption(argc, argv, "-v"))
        return false;
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    CommandLine line;
    if (!line.parser.parse(arguments)) {
        say(stderr, QStringLiteral("fiscalia: %1").arg(line.parser.errorText()));
        exitCode = 1;
        return true;
    }
    if (line.parser.isSet(line.help) || line.parser.isSet(QStringLiteral("help-all")))
        std::fputs(qPrintable(line.parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                             QStringLiteral("fiscalia"))),
                   stdout);
    else
        say(stdout, QStringLiteral("Fiscalia %1").arg(QCoreApplication::applicationVersion()));
    exitCode = 0;
    return true;
}

// --check-install: builds the frame as a start would, then says where it
// looks for its files and whether each help file and sample file is there.
// Exits 0 when all are found, 1 naming what is missing.
int checkInstallation(const fiscalia::StartOptions& options)
{
    using namespace fiscalia;
    MDIContainer frame(options);
    say(stdout, QStringLiteral("program folder: %1").arg(native(options.programDir)));
    say(stdout, QStringLiteral("data folder:    %1 (%2)")
                    .arg(native(frame.dataDir()),
                         options.settingsBesideProgram ? QStringLiteral("beside the program")
                                                       : QStringLiteral("installed")));
    const SettingsStore& store = frame.settingsStore();
    const QString settings = store.programFile().isEmpty() ? store.configFile() : store.programFile();
    say(stdout, QStringLiteral("settings file:  %1").arg(native(settings)));

    QStringList missing;
    const QStringList helpFiles = helpFileNames();
    for (const QString& name : helpFiles + sampleFileNames()) {
        const QString path = frame.dataFile(name);
        if (!QFileInfo(path).isFile() || !QFileInfo(path).isReadable()) {
            say(stdout, QStringLiteral("missing:        %1").arg(name));
            missing << name;
            continue;
        }
        // A help file must also open in the help window.
        if (helpFiles.contains(name)) {
            HelpViewer viewer;
            if (!viewer.openAt(path, name == helpFiles.first() ? HelpTopic::Menu : 1)) {
                say(stdout, QStringLiteral("unreadable:     %1").arg(native(path)));
                missing << name;
                continue;
            }
        }
        say(stdout, QStringLiteral("found:          %1").arg(native(path)));
    }
    if (!missing.isEmpty()) {
        say(stderr, QStringLiteral("fiscalia: not found in %1: %2")
                        .arg(native(frame.dataDir()), missing.join(QStringLiteral(", "))));
        return 1;
    }
    say(stdout, QStringLiteral("all help files and sample files were found"));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("fiscalia"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FISCALIA_VERSION));
    if (int exitCode = 0; answeredOnTheTerminal(argc, argv, exitCode))
        return exitCode;
    const bool checkInstall = hasOption(argc, argv, "--check-install");
    // The check shows no window; it runs without a display too.
    if (checkInstall && !displayAvailable())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!displayAvailable()) {
        std::fputs("fiscalia: no display found (DISPLAY is not set); to run without a screen use "
                   "QT_QPA_PLATFORM=offscreen build/fiscalia\n",
                   stderr);
        return 1;
    }
    fiscalia::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fiscalia"));
    QApplication::setOrganizationName(QStringLiteral("Fiscalia"));

    // Installed, the help files and samples are in the share folder and the
    // settings in the user's configuration folder; in a build folder all lie
    // beside the program.
    const QString programDir = QApplication::applicationDirPath();
    const fiscalia::ProgramFolders folders = fiscalia::locateProgramFolders(programDir);
    fiscalia::StartOptions options;
    options.programDir = programDir;
    options.dataDir = folders.dataDir;
    options.configDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    options.settingsBesideProgram = !folders.installed;
    if (checkInstall)
        return checkInstallation(options);

    fiscalia::MDIContainer frame(options);
    QApplication::setWindowIcon(frame.windowIcon());
    frame.show();
    frame.activateWindow();
    // A data file named on the command line (or by the file manager) opens
    // in its tool once the frame is up.
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (!arguments.at(i).startsWith(QLatin1Char('-'))) {
            const QString file = arguments.at(i);
            QTimer::singleShot(0, &frame, [&frame, file] { frame.openDataFile(file); });
            break;
        }
    }
    return QApplication::exec();
}
