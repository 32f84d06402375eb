#pragma once
#include <QString>

#include <string>

namespace fiscalia {

struct AppState;
class Dialogs;
struct FileRequest;
enum class DataFile;
enum class FileUse;

// The save dialog of a request: the extension added to a name without one,
// a name that cannot be a file's refused with the request's message, and an
// existing file replaced only after the user agreed, unless it is
// `lastPathOfKind`, the file of this kind opened or saved last. Empty when
// the user cancelled.
QString chooseFileToSave(Dialogs& dialogs, const FileRequest& request, const QString& lastPathOfKind);

// The one open/save procedure of the program's data files: the open or save
// dialog of the file's kind, offering the full path last used for that kind
// of file. The full path chosen, or empty when the user cancelled.
std::string chooseFilePath(AppState& state, Dialogs& dialogs, DataFile file, FileUse use);

// The folder a file dialog opens in when no path is offered: the folder last
// used for that kind of file while it still exists, else the folder of the
// sample files.
QString firstDialogFolder(const QString& lastFolderOfKind, const QString& samplesFolder);

// Writes a data file whole or not at all (the wait cursor showing). On a
// failure, a notice naming the file and the system's reason, and false: the
// work is still unsaved. (A name that cannot be a file's was refused with
// its kind's message when it was chosen.)
bool saveDataFile(Dialogs& dialogs, const std::string& path, const std::string& contents);

} // namespace fiscalia
