#include "core/number_format.h"
#include "core/personal_settings.h"
#include "core/report.h"

#include <gtest/gtest.h>

using namespace fiscalia;

namespace {

// A printout as a tool makes it: a head of `headLines` lines (the counter
// then holds `counterAfterHead`), `rows` numbered body rows, and a closing
// block of `closing` lines.
Report sample(int fontChoice, int rows, int closing = 0, const std::string& header = "My header")
{
    Printout p(header, fontChoice, pageLinesFor(fontChoice));
    p.fields({{32, "Title"}});
    p.line();
    const std::vector<std::string> headings{"RULE", "H1", "H2"};
    for (const auto& h : headings)
        p.fields({{2, h}});
    p.line();
    p.setHeadings(headings);
    p.setCounter(24);
    for (int i = 1; i <= rows; ++i)
        p.bodyRow("row " + std::to_string(i));
    if (closing > 0) {
        p.closingBlock(closing);
        for (int i = 0; i < closing; ++i)
            p.line("closing");
    }
    return p.endReport();
}

std::size_t indexOf(const std::vector<std::string>& lines, const std::string& text)
{
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == text)
            return i;
    return lines.size();
}

} // namespace

TEST(PlaceFields, PadsToEachColumnAndWrapsAColumnAlreadyPassed)
{
    EXPECT_EQ(placeFields({{2, "abc"}, {8, "x"}}), std::vector<std::string>{" abc   x"});
    EXPECT_EQ(placeFields({{1, "abcdef"}, {4, "y"}}), (std::vector<std::string>{"abcdef", "   y"}));
    EXPECT_EQ(placeFields({{3, "ab"}, {5, "c"}}), std::vector<std::string>{"  abc"}); // exactly at the column
    EXPECT_EQ(placeFields({{2, ""}}), std::vector<std::string>{" "});
    EXPECT_EQ(placeFields({{2, "\u20AC5"}, {5, "x"}}), std::vector<std::string>{" \u20AC5 x"});
}

TEST(Printout, StartsWithTheHeaderAndAnEmptyLine)
{
    const Report r = sample(0, 0);
    ASSERT_EQ(r.pages.size(), 1u);
    EXPECT_EQ(r.pages[0][0], " My header");
    EXPECT_EQ(r.pages[0][1], "");
    EXPECT_EQ(r.pages[0][2], std::string(31, ' ') + "Title");
}

TEST(Printout, AnEmptyHeaderStillPrintsItsLineAndTheSeparator)
{
    const Report r = sample(0, 0, 0, "");
    EXPECT_EQ(r.pages[0][0], " ");
    EXPECT_EQ(r.pages[0][1], "");
    EXPECT_EQ(r.pages[0].size(), 8u);
}

TEST(Printout, BreaksAfterTheRowThatFillsThePage)
{
    for (int choice = 0; choice <= 3; ++choice) {
        const int lines = pageLinesFor(choice);
        const int rowsOnFirstPage = lines - 24;
        const Report r = sample(choice, rowsOnFirstPage + 1);
        ASSERT_EQ(r.pages.size(), 2u) << choice;
        const auto& first = r.pages[0];
        // The last row of the page, two empty lines and the page number.
        ASSERT_GE(first.size(), 4u);
        EXPECT_EQ(first[first.size() - 4], "row " + std::to_string(rowsOnFirstPage)) << choice;
        EXPECT_EQ(first[first.size() - 3], "");
        EXPECT_EQ(first[first.size() - 2], "");
        EXPECT_EQ(first.back(), std::string(39, ' ') + "Page 1");
        EXPECT_EQ(r.pages[1].back(), "row " + std::to_string(rowsOnFirstPage + 1));
    }
    // With the 12 point font the page holds 51 lines: row 27 brings the
    // counter from 24 to 51 and ends the page.
    EXPECT_EQ(pageLinesFor(3), 51);
    const Report r = sample(3, 27);
    EXPECT_EQ(r.pages.size(), 2u);
    EXPECT_EQ(r.pages[1].size(), 5u); // the new page's heading only
    EXPECT_EQ(sample(3, 26).pages.size(), 1u);
}

TEST(Printout, RepeatsTheHeadingsAndCountsFromSevenAfterABreak)
{
    // 56 lines a page (11 point): 32 rows on the first page, then 49 a page.
    const Report r = sample(2, 32 + 49 + 1);
    ASSERT_EQ(r.pages.size(), 3u);
    const auto& second = r.pages[1];
    EXPECT_EQ(second[0], "");
    EXPECT_EQ(second[1], " RULE");
    EXPECT_EQ(second[2], " H1");
    EXPECT_EQ(second[3], " H2");
    EXPECT_EQ(second[4], "");
    EXPECT_EQ(second[5], "row 33");
    EXPECT_EQ(second[5 + 48], "row 81");
    EXPECT_EQ(second.back(), std::string(39, ' ') + "Page 2");
    // The last page carries no number.
    EXPECT_EQ(r.pages[2].back(), "row 82");
    for (const auto& line : r.pages[2])
        EXPECT_EQ(line.find("Page"), std::string::npos);
}

TEST(Printout, AClosingBlockThatWouldNotFitBreaksThePageFirst)
{
    // 53 lines: 29 rows bring the counter to 53, 28 to 52.
    const Report fits = sample(0, 25, 3);  // 49 + 3 < 53
    EXPECT_EQ(fits.pages.size(), 1u);
    const Report breaks = sample(0, 26, 3); // 50 + 3 reaches 53
    ASSERT_EQ(breaks.pages.size(), 2u);
    EXPECT_EQ(indexOf(breaks.pages[0], "closing"), breaks.pages[0].size());
    EXPECT_EQ(breaks.pages[0].back(), std::string(39, ' ') + "Page 1");
    EXPECT_EQ(breaks.pages[1][5], "closing");
}

namespace {

// The words of a text, in order: what a reader gets from it whatever its
// line breaks.
std::vector<std::string> wordsOf(const std::vector<std::string>& lines)
{
    std::vector<std::string> words;
    for (const auto& line : lines) {
        std::size_t i = 0;
        while (i < line.size()) {
            const auto start = line.find_first_not_of(' ', i);
            if (start == std::string::npos)
                break;
            const auto end = std::min(line.find(' ', start), line.size());
            words.push_back(line.substr(start, end - start));
            i = end;
        }
    }
    return words;
}

std::string words(int count, const std::string& word)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? " " : "") + word + std::to_string(i);
    return text;
}

} // namespace

TEST(Printout, ALongHeaderIsPrintedWholeOverAsManyLinesAsItNeeds)
{
    struct Case {
        const char* what;
        std::string header;
        std::vector<std::string> lines; // as printed, from column 2
    };
    const std::string full79(79, 'x');
    const Case cases[] = {
        {"one line", "My header", {" My header"}},
        {"exactly a line", full79, {" " + full79}},
        {"one character more", full79 + "y", {" " + full79, " y"}},
        {"broken at the last blank that fits", std::string(70, 'a') + " bbbbbbbbbb cc",
         {" " + std::string(70, 'a'), " bbbbbbbbbb cc"}},
        {"a blank just after a full line", full79 + " next", {" " + full79, " next"}},
        {"leading blanks kept", "   indented", {"    indented"}},
        {"characters, not bytes", std::string(39, 'x') + "\u20AC" + std::string(39, 'x') + "\u20AC!",
         {" " + std::string(39, 'x') + "\u20AC" + std::string(39, 'x'), " \u20AC!"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Report r = sample(0, 0, 0, c.header);
        ASSERT_GT(r.pages[0].size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(r.pages[0][i], c.lines[i]);
        EXPECT_EQ(r.pages[0][c.lines.size()], ""); // then the empty line
        EXPECT_EQ(r.pages[0][c.lines.size() + 1], std::string(31, ' ') + "Title");
    }
}

TEST(Printout, TheLongestHeaderTheBoxTakesLosesNothingAndEveryLineFitsThePage)
{
    // 255 characters, as many as the header box takes: words, and one word
    // with no blank at all.
    const std::string wordy = words(40, "word").substr(0, 255);
    const std::string unbroken(255, 'z');
    for (const std::string& header : {wordy, unbroken}) {
        const Report r = sample(1, 0, 0, header);
        std::vector<std::string> printed;
        for (const auto& line : r.pages[0]) {
            if (line.empty())
                break;
            EXPECT_LE(charCount(line), ReportColumns) << line;
            printed.push_back(line);
        }
        EXPECT_EQ(printed.size(), 4u); // 255 characters need four lines of 79

        if (header == unbroken) {
            std::string joined;
            for (const auto& line : printed)
                joined += line.substr(1);
            EXPECT_EQ(joined, header);
        } else {
            EXPECT_EQ(wordsOf(printed), wordsOf({header}));
        }
    }
}

TEST(Printout, AHeaderOfSeveralLinesBreaksTheFirstPageThatMuchEarlier)
{
    // A header of three lines takes two lines more: with 53 lines a page,
    // the first page holds 27 rows instead of 29, and the page still ends at
    // the 53rd counted line.
    const std::string header = std::string(79, 'a') + " " + std::string(79, 'b') + " c";
    for (int choice = 0; choice <= 3; ++choice) {
        const int rowsOnFirstPage = pageLinesFor(choice) - 24 - 2;
        const Report r = sample(choice, rowsOnFirstPage + 1, 0, header);
        ASSERT_EQ(r.pages.size(), 2u) << choice;
        const Report shortHeader = sample(choice, pageLinesFor(choice) - 24 + 1);
        // The first page is exactly as long as with a one-line header.
        EXPECT_EQ(r.pages[0].size(), shortHeader.pages[0].size()) << choice;
        const auto& first = r.pages[0];
        EXPECT_EQ(first[first.size() - 4], "row " + std::to_string(rowsOnFirstPage)) << choice;
        EXPECT_EQ(first.back(), std::string(39, ' ') + "Page 1");
        // Later pages are not shortened.
        EXPECT_EQ(r.pages[1].back(), "row " + std::to_string(rowsOnFirstPage + 1));
    }
    // A closing block sees the shorter first page too.
    EXPECT_EQ(sample(0, 23, 3, header).pages.size(), 1u); // 47 + 3 < 51
    EXPECT_EQ(sample(0, 24, 3, header).pages.size(), 2u); // 48 + 3 reaches 51
}
