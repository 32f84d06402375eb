#pragma once
#include "core/messages.h"

#include <optional>
#include <string>
#include <string_view>

namespace fiscalia {

// The program's own data files, and what is done with one.
enum class DataFile { Funds, NetWorth, Mortgage, Loan };
enum class FileUse { Open, Save };

// What the file dialog shows for a request. `code` numbers the data files'
// requests 1 to 8 (odd codes open, even codes save; 0 for others), as the
// dialog's records of what was asked name them.
struct FileRequest {
    int code = 0;
    bool save = false;
    std::string description; // "Mortgage Database (*.umd)"
    std::string pattern;     // "*.umd"
    std::string extension;   // "umd"
    enum class DefaultName { CurrentFile, LastMortgage, LastLoan, None } defaultName = DefaultName::CurrentFile;
    Message badNameMessage = Message::None;  // the message for a name that cannot be a file's (saves)
};

// The request to open or save a data file.
FileRequest fileRequest(DataFile file, FileUse use);

// The save request of a comma-separated export of a table (no code of its own).
FileRequest exportRequest();
// The open request of a file of transactions to import: a comma-separated
// file or a broker's OFX or QFX statement. Its description holds the
// dialog's filters, separated by ";;".
FileRequest importRequest();

// Whether a path can name a file: a name part that is not empty, of at most
// 255 bytes, without a NUL, in a path of at most 4095 bytes.
bool isValidFileName(std::string_view path);

// The filter as the request states it: "description|pattern".
std::string filterText(const FileRequest& request);

// The name with the extension added when its last part has none.
std::string withExtension(std::string_view path, std::string_view extension);

// The file name part of a path (after the last "/" or "\").
std::string fileNamePart(std::string_view path);

} // namespace fiscalia
