/*
 * Builds what the file dialog works from. fileRequest fills in one request per data file and use,
 * and exportRequest and importRequest give the comma-separated ones. The path helpers check and
 * complete the names chosen. isValidFileName and withExtension both judge by fileNamePart, so they
 * look only at the part after the last slash.
 */
#include "core/file_requests.h"

namespace fiscalia {

FileRequest fileRequest(DataFile file, FileUse use)
{
    FileRequest request;
    request.save = use == FileUse::Save;
    // Open requests get odd codes and save requests even ones, in data-file order: Funds 1 and 2,
    // NetWorth 3 and 4, Mortgage 5 and 6, Loan 7 and 8 (saving a Loan is 2*3+2).
    request.code = 2 * static_cast<int>(file) + (request.save ? 2 : 1);
    switch (file) {
    // Funds and NetWorth keep the default name CurrentFile; only Mortgage and Loan point to the
    // last file of their kind.
    case DataFile::Funds:
        request.description = "Investment Manager Database (*.kvs)";
        request.extension = "kvs";
        request.badNameMessage = Message::BadFundFileName;
        break;
    case DataFile::NetWorth:
        request.description = "Net Worth Database (*.kvw)";
        request.extension = "kvw";
        request.badNameMessage = Message::BadNetWorthFileName;
        break;
    case DataFile::Mortgage:
        request.description = "Mortgage Database (*.umd)";
        request.extension = "umd";
        request.defaultName = FileRequest::DefaultName::LastMortgage;
        request.badNameMessage = Message::BadMortgageFileName;
        break;
    case DataFile::Loan:
        request.description = "Loan Database (*.uld)";
        request.extension = "uld";
        request.defaultName = FileRequest::DefaultName::LastLoan;
        request.badNameMessage = Message::BadLoanFileName;
        break;
    }
    // Deriving the pattern from the extension keeps the two in agreement.
    request.pattern = "*." + request.extension;
    return request;
}

FileRequest exportRequest()
{
    FileRequest request;
    request.save = true;
    request.description = "Comma-separated values (*.csv)";
    request.pattern = "*.csv";
    request.extension = "csv";
    request.defaultName = FileRequest::DefaultName::None;
    return request;
}

FileRequest importRequest()
{
    // Starting from the export request keeps its "csv" extension and no default name; only the
    // direction, filters and pattern change.
    FileRequest request = exportRequest();
    request.save = false;
    // All the kinds first, then each alone; the folder is remembered as for
    // comma-separated files.
    request.description = "Statements (*.csv *.ofx *.qfx);;Comma-separated values (*.csv);;"
                          "OFX statements (*.ofx);;QFX statements (*.qfx)";
    request.pattern = "*.csv *.ofx *.qfx";
    return request;
}

bool isValidFileName(std::string_view path)
{
    const std::string name = fileNamePart(path);
    // A path ending in a slash has an empty name part and fails.
    return !name.empty() && name.size() <= 255 && path.size() <= 4095 && path.find('\0') == std::string_view::npos;
}

std::string filterText(const FileRequest& request)
{
    return request.description + "|" + request.pattern;
}

std::string fileNamePart(std::string_view path)
{
    const auto slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string withExtension(std::string_view path, std::string_view extension)
{
    const std::string name = fileNamePart(path);
    // Only the last part is checked for a point, so "a.b/c" with "kvs" becomes "a.b/c.kvs", while
    // "c.tar" stays as it is. An empty extension also leaves the path unchanged.
    if (name.empty() || name.find('.') != std::string::npos || extension.empty())
        return std::string(path);
    return std::string(path) + "." + std::string(extension);
}

} // namespace fiscalia
