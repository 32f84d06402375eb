/*
 * Builds printed reports as pages of fixed-pitch text lines. placeFields and wrapText turn fields
 * and long texts into lines. Printout holds the current page, a tally of counted lines and the
 * headings to repeat, and bodyRow, closingBlock and breakPage use that tally to decide where pages
 * end. Lines are always appended to the last page, so a page must exist before anything is printed
 * on it; endReport hands the pages over at the end.
 */
#include "core/report.h"

#include "core/number_format.h"

#include <algorithm>

namespace fiscalia {

std::size_t Report::lineCount() const
{
    std::size_t count = 0;
    for (const auto& page : pages)
        count += page.size();
    return count;
}

std::vector<std::string> placeFields(std::initializer_list<Field> fields)
{
    std::vector<std::string> lines;
    std::string current;
    int position = 0; // characters printed on the current line
    for (const Field& field : fields) {
        const int column = field.column < 1 ? 1 : field.column;
        // A field that starts left of the current position starts a new line; one that starts
        // exactly where the last one ended joins it with no blank between. Example: {10,"abc"}
        // then {5,"x"} gives nine blanks and "abc" (position 12), then a new line of four blanks
        // and "x".
        if (position > column - 1) {
            lines.push_back(std::move(current));
            current.clear();
            position = 0;
        }
        current.append(static_cast<std::size_t>(column - 1 - position), ' ');
        current += field.text;
        position = column - 1 + charCount(field.text);
    }
    lines.push_back(std::move(current));
    return lines;
}

namespace {

// The byte offset of each character of a UTF-8 text, and the text's size at
// the end.
std::vector<std::size_t> characterStarts(std::string_view text)
{
    // A byte starts a character unless it has the 10xxxxxx form of a UTF-8 continuation byte. The
    // closing entry lets at[k + 1] end character k, so the text holds size() - 1 characters.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    starts.push_back(text.size());
    return starts;
}

} // namespace

std::vector<std::string> wrapText(std::string_view text, int column)
{
    // Example: from column 2 a line holds 79 characters. The width is never below one, so each
    // pass takes at least one character and the loop ends.
    const std::size_t width = static_cast<std::size_t>(std::max(1, ReportColumns - std::max(column, 1) + 1));
    std::vector<std::string> lines;
    std::string_view rest = text;
    while (true) {
        const std::vector<std::size_t> at = characterStarts(rest);
        const std::size_t count = at.size() - 1;
        if (count <= width) {
            lines.emplace_back(rest);
            return lines;
        }
        // The last blank that still lets the line end by the last column
        // (one just after a full line counts); none but leading blanks: the
        // word is split at the line's end.
        std::size_t blank = width;
        while (blank > 0 && rest[at[blank]] != ' ')
            --blank;
        std::size_t end = blank;
        while (end > 0 && rest[at[end - 1]] == ' ')
            --end;
        std::size_t next = blank + 1;
        if (end == 0) {
            end = width;
            next = width;
        }
        lines.emplace_back(rest.substr(0, at[end]));
        while (next < count && rest[at[next]] == ' ')
            ++next;
        if (next >= count)
            return lines;
        rest = rest.substr(at[next]);
    }
}

Printout::Printout(std::string_view header, int printFontChoice, int pageLines, int emptyLinesFirst)
    : pageLines_(pageLines)
{
    report_.printFontChoice = printFontChoice;
    report_.pages.emplace_back();
    setupPrinterFont();
    for (int i = 0; i < emptyLinesFirst; ++i)
        line();
    // Each header line is placed at column 2, so it starts with one blank. wrapText always yields
    // at least one line, so headerExtraLines_ is never negative and shortens only page 1.
    const std::vector<std::string> headerLines = wrapText(header, 2);
    for (const std::string& text : headerLines)
        fields({{2, text}});
    headerExtraLines_ = static_cast<int>(headerLines.size()) - 1;
    line();
}

void Printout::setupPrinterFont()
{
    // The page starts in the report's font; the renderer applies it. The
    // printer's empty first print is no line of the report.
}

void Printout::line(std::string text)
{
    report_.pages.back().push_back(std::move(text));
}

void Printout::text(const std::string& text)
{
    std::size_t start = 0;
    while (true) {
        // Only a CR LF pair splits the text. A lone LF stays inside its line, and a text that ends
        // in CR LF ends with an empty line.
        const auto end = text.find("\r\n", start);
        if (end == std::string::npos) {
            line(text.substr(start));
            return;
        }
        line(text.substr(start, end - start));
        start = end + 2;
    }
}

void Printout::fields(std::initializer_list<Field> list)
{
    for (auto& text : placeFields(list))
        line(std::move(text));
}

void Printout::bodyRow(std::string text)
{
    ++counter_;
    line(std::move(text));
    // The counter rises before the check. With a page length of 60, the row that brings it to 60
    // is the last one on the page.
    if (counter_ >= pageLines())
        breakPage();
}

void Printout::closingBlock(int lineCount)
{
    // Example: with a page length of 60 and a counter of 55, a 5-line block reaches 60 and goes to
    // the next page, while a 4-line block stays.
    if (counter_ + lineCount >= pageLines())
        breakPage();
}

void Printout::breakPage()
{
    line();
    line();
    // pageNumber() is read before the new page is added, so the footer numbers the page being
    // closed. None of the lines printed here are counted; the counter is set at the end.
    fields({{40, "Page " + std::to_string(pageNumber())}});
    report_.pages.emplace_back();
    setupPrinterFont();
    for (int i = 0; i < emptyLinesBefore_; ++i)
        line();
    for (const auto& heading : headings_)
        fields({{2, heading}});
    line();
    counter_ = counterAfter_;
}

void Printout::newPage()
{
    report_.pages.emplace_back();
    setupPrinterFont();
}

Report Printout::endReport()
{
    return std::move(report_);
}

} // namespace fiscalia
