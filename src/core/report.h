#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace fiscalia {

// The characters a printed line holds: every report is printed in a font
// that fits this many across the paper.
inline constexpr int ReportColumns = 80;

// A printed report: pages of text lines in a fixed-pitch font. The printer
// font choice (0..3) says which font every page is printed in.
struct Report {
    int printFontChoice = 0;
    std::vector<std::vector<std::string>> pages;

    std::size_t lineCount() const;
};

// The rule drawn across a printout between its parts: 75 underscores from
// column 2.
inline const std::string ReportRule(75, '_');

// A field of a printed line, placed at a 1-based character column.
struct Field {
    int column;
    std::string text;
};

// Places fields one after another at their columns, padding with blanks. A
// field whose column lies left of the current position starts a new line at
// that column, as the printer's tab does. Returns the printed lines.
std::vector<std::string> placeFields(std::initializer_list<Field> fields);

// A text printed from `column` on, broken into lines that end by the last
// column of the page: each break comes at a blank (the blanks there are
// dropped), and a word longer than a line is split. Nothing else of the text
// is lost. An empty text gives one empty line.
std::vector<std::string> wrapText(std::string_view text, int column);

// The common procedure of every printout. Construction starts the job
// (SetupPrinterFont) and prints the header line at column 2 and an empty line;
// a header longer than a line goes on over as many lines as it needs, and
// the first page then holds that many fewer counted lines (pageLines()), so
// its page break still comes where the paper ends;
// the tool then prints its head, sets the line counter to the number its
// layout states and prints its rows with bodyRow(), which breaks the page
// whenever the counter reaches the page length:
//   two empty lines; "Page" and the page number at column 40; a new page;
//   an empty line, the saved heading lines at column 2, an empty line;
//   the counter becomes 7.
// A closing block that would not fit (its line count added to the counter
// reaches the page length) gets a page break first. endReport() ends the
// document. The last page carries no page number.
class Printout {
public:
    // `emptyLinesFirst` empty lines come before the header line.
    Printout(std::string_view header, int printFontChoice, int pageLines, int emptyLinesFirst = 0);

    // The counted lines the current page holds: the page length, less the
    // lines a long header took beyond its one on the first page.
    int pageLines() const { return pageLines_ - (pageNumber() == 1 ? headerExtraLines_ : 0); }
    int counter() const { return counter_; }
    void setCounter(int value) { counter_ = value; }
    int pageNumber() const { return static_cast<int>(report_.pages.size()); }

    // Prints a line as it stands / a line of placed fields (no counting).
    void line(std::string text = {});
    // Prints a text that holds CR LF line breaks: each starts a new line.
    void text(const std::string& text);
    void fields(std::initializer_list<Field> fields);

    // The heading lines repeated at the top of every new page (printed at
    // column 2).
    void setHeadings(std::vector<std::string> headings) { headings_ = std::move(headings); }
    // How a page break starts the next page: the empty lines before the
    // headings and the counter after them (1 and 7 unless a printout says
    // otherwise).
    void setBreakLayout(int emptyLinesBefore, int counterAfter)
    {
        emptyLinesBefore_ = emptyLinesBefore;
        counterAfter_ = counterAfter;
    }

    // One body row: counted, printed, and a page break when the page is full.
    void bodyRow(std::string text);
    // Breaks the page first when `lineCount` more lines would not fit.
    void closingBlock(int lineCount);
    void breakPage();
    // A new page started by the printout itself: no page number, no
    // headings.
    void newPage();

    // EndReport: ends the page and the document.
    Report endReport();

private:
    void setupPrinterFont();

    Report report_;
    int pageLines_;
    int headerExtraLines_ = 0;
    int counter_ = 0;
    std::vector<std::string> headings_;
    int emptyLinesBefore_ = 1;
    int counterAfter_ = 7;
};

} // namespace fiscalia
