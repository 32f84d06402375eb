/*
 * Sets up window tests. It fixes the locale and checks the platform, sends keys the way a user
 * does, and copies help files. `TestProgram` builds a frame that reads and writes only its own
 * temporary folders and shows every dialog through a `ScriptedDialogs` object. Teardown removes
 * that frame before the dialogs and folders it uses.
 */
#include "support/test_env.h"

#include "shell/MDIContainer.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>

namespace fiscalia::test {

void pinTestEnvironment()
{
    // Numbers and dates then look the same on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        qWarning("window tests expect QT_QPA_PLATFORM=offscreen");
}

void pressAlt(QWidget* target, int key)
{
    QWidget* window = target->window();
    QTest::keyClick(target, static_cast<Qt::Key>(key), Qt::AltModifier);
    // A button reached by its letter goes down and clicks a moment later.
    [[maybe_unused]] const bool released = QTest::qWaitFor([window] {
        for (auto* button : window->findChildren<QAbstractButton*>())
            if (button->isDown())
                return false;
        return true;
    }, 2000);
}

void typeKeys(QWidget* target, const QString& text)
{
    for (const QChar c : text) {
        // An ASCII character sends its upper-case key code ('a' gives 0x41, Qt::Key_A). Any other
        // character sends Key_unknown, and the widget still gets it through the event's text.
        const int key = c.unicode() < 128 ? QChar(c).toUpper().unicode() : int(Qt::Key_unknown);
        QTest::sendKeyEvent(QTest::Click, target, static_cast<Qt::Key>(key), QString(c), Qt::NoModifier);
    }
}

void copyHelpFiles(const QString& toDir)
{
    const QString source = qEnvironmentVariable("FISCALIA_DATA_DIR");
    // `QFile::copy` does not overwrite an existing file, and a failed copy is not reported.
    for (const char* name : {"fscuse35.hlp", "fscdat35.grs"})
        QFile::copy(QDir(source).filePath(QString::fromLatin1(name)), QDir(toDir).filePath(QString::fromLatin1(name)));
}

TestProgram::TestProgram(bool withHelpFiles, const QByteArray& settingsFile)
    : dialogs(std::make_unique<ScriptedDialogs>())
{
    if (withHelpFiles)
        copyHelpFiles(programDir.path());
    // Only the default null array means no settings file; an empty, non-null array writes an empty
    // `Personal.fsc`.
    if (!settingsFile.isNull()) {
        QFile file(QDir(programDir.path()).filePath(QStringLiteral("Personal.fsc")));
        if (file.open(QIODevice::WriteOnly))
            file.write(settingsFile);
    }
    StartOptions options;
    options.programDir = programDir.path();
    options.configDir = QDir(configDir.path()).filePath(QStringLiteral("Fiscalia"));
    // The frame keeps this pointer, so `dialogs` must outlive `frame`.
    options.dialogs = dialogs.get();
    options.changeDirectory = false;
    frame = std::make_unique<MDIContainer>(options);
    frame->show();
    // Makes the frame the active window so that key events and focus reach it.
    QApplication::setActiveWindow(frame.get());
    if (!QTest::qWaitForWindowExposed(frame.get()))
        qWarning("frame not exposed");
}

TestProgram::~TestProgram()
{
    // The frame is destroyed first, while the dialogs and folders it was given still exist.
    frame.reset();
    // Windows closed for good are deleted by the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace fiscalia::test
