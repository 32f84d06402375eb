/*
 * Chooses the paths of data files and writes them. chooseFilePath() finds in AppState the path
 * last used for the request's kind and offers it in the open dialog, or in chooseFileToSave(),
 * which keeps asking until it gets a usable name or a cancel. firstDialogFolder() picks the folder
 * a dialog starts in, and saveDataFile() writes a file whole through saveAtomically() and reports
 * a failure.
 */
#include "widgets/FileDirectory.h"

#include "core/app_state.h"
#include "core/file_requests.h"
#include "widgets/AtomicSave.h"
#include "widgets/Dialogs.h"
#include "widgets/QtText.h"
#include "widgets/WaitCursor.h"

#include <QDir>
#include <QFileInfo>

namespace fiscalia {

namespace {

// A pointer into `state`, or null for a request with no default name, in which case no path is
// offered.
std::string* lastPathOfKind(AppState& state, const FileRequest& request)
{
    switch (request.defaultName) {
    case FileRequest::DefaultName::CurrentFile: return &state.CurrentFilePath;
    case FileRequest::DefaultName::LastMortgage: return &state.LastMortgageFile;
    case FileRequest::DefaultName::LastLoan: return &state.LastLoanFile;
    case FileRequest::DefaultName::None: break;
    }
    return nullptr;
}

bool samePath(const QString& a, const QString& b)
{
    // An empty or relative last path never counts as the same file, so an existing file is then
    // replaced only after the question.
    if (a.isEmpty() || b.isEmpty() || QDir::isRelativePath(b))
        return false;
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

QString chooseFileToSave(Dialogs& dialogs, const FileRequest& request, const QString& lastPathOfKind)
{
    QString offered = lastPathOfKind;
    while (true) {
        const QString chosen = dialogs.chooseFile(request, offered);
        if (chosen.isEmpty())
            return {};
        // The extension is added before the name is checked and before the existence test, so both
        // apply to the name that will be written.
        const QString path = qs(withExtension(ss(chosen), request.extension));
        if (!isValidFileName(ss(path))) {
            if (request.badNameMessage != Message::None)
                dialogs.message(request.badNameMessage);
            // A refused name is offered again so the user can correct it rather than retype it.
            offered = path;
            continue;
        }
        // Any existing file but the one this kind of file last came from or
        // went to is replaced only when the user says so.
        if (QFileInfo::exists(path) && !samePath(path, lastPathOfKind)
            && !dialogs.confirm(QStringLiteral("%1 already exists. Do you want to replace it?")
                                    .arg(QDir::toNativeSeparators(path)))) {
            offered = path;
            continue;
        }
        return path;
    }
}

std::string chooseFilePath(AppState& state, Dialogs& dialogs, DataFile file, FileUse use)
{
    const FileRequest request = fileRequest(file, use);
    const std::string* last = lastPathOfKind(state, request);
    // Without a last path of the kind the dialog is offered an empty text.
    const QString lastPath = last ? qs(*last) : QString();
    const QString chosen =
        request.save ? chooseFileToSave(dialogs, request, lastPath) : dialogs.chooseFile(request, lastPath);
    return ss(chosen);
}

QString firstDialogFolder(const QString& lastFolderOfKind, const QString& samplesFolder)
{
    if (!lastFolderOfKind.isEmpty() && QFileInfo(lastFolderOfKind).isDir())
        return lastFolderOfKind;
    return samplesFolder;
}

bool saveDataFile(Dialogs& dialogs, const std::string& path, const std::string& contents)
{
    // The lambda limits the wait cursor to the write itself, so the normal cursor is back before
    // any notice appears.
    const Result<void> saved = [&] {
        const WaitCursor wait;
        return saveAtomically(qs(path), QByteArray::fromStdString(contents));
    }();
    if (!saved)
        dialogs.notice(QStringLiteral("The file %1 could not be saved: %2. A file already there is unchanged.")
                           .arg(QDir::toNativeSeparators(qs(path)), qs(saved.reason())));
    return static_cast<bool>(saved);
}

} // namespace fiscalia
