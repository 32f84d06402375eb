/*
 * Turns an on-screen table of texts into text for the clipboard, either tab-separated or through
 * CsvWriter, with each cell's blanks trimmed first.
 */
#include "core/table_text.h"

#include "core/csv_codec.h"

namespace fiscalia {

namespace {

std::string trimmed(const std::string& text)
{
    // Only spaces are trimmed; tabs stay. A cell made only of blanks becomes empty.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

} // namespace

std::string tabSeparated(const TextTable& rows)
{
    std::string out;
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                out += '\t';
            // Tabs, CR and LF inside a cell become blanks, so they cannot split a cell or a row.
            for (const char ch : trimmed(row[c]))
                out += (ch == '\t' || ch == '\n' || ch == '\r') ? ' ' : ch;
        }
        out += '\n';
    }
    return out;
}

std::string commaSeparated(const TextTable& rows)
{
    CsvWriter writer;
    for (const auto& row : rows) {
        for (const auto& cell : row)
            writer.text(trimmed(cell));
        writer.endLine();
    }
    return writer.str();
}

} // namespace fiscalia
