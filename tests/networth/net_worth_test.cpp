#include "core/calc_error.h"
#include "tools/networth/net_worth.h"
#include "tools/networth/net_worth_file.h"

#include <gtest/gtest.h>

using namespace fiscalia;

namespace {

using Line = std::pair<NetCell, NetCell>;

// Puts the given lines in rows 1, 2, 3 and on; index 0 and every row after the last line keep
// their default, empty cells.
NetList listOf(std::initializer_list<Line> lines)
{
    NetList list{};
    std::size_t r = 1;
    for (const auto& [name, value] : lines)
        list[r++] = NetLine{name, value};
    return list;
}

// Returns a std::string, so a cell built from a literal holds text.
std::string s(const char* text) { return text; }

// Reads the names of rows 1 to count as text; rows past count are never looked at.
std::vector<std::string> names(const NetList& list, int count)
{
    std::vector<std::string> out;
    for (int r = 1; r <= count; ++r)
        out.push_back(cellText(list[static_cast<std::size_t>(r)].name));
    return out;
}

} // namespace

TEST(NetWorth, SubTotalsRunningTotalsAndTheNetWorth)
{
    NetStatement st;
    // Two lines, a subtotal, one more line and a second subtotal; an empty
    // line in between and a value without a name are closed up.
    st.AssetList = listOf({{s("House"), 200000.0},
                           {s("Car"), 15000.0},
                           {s("sub total"), 999.0},
                           {{}, {}},
                           {s(""), 777.0},
                           {s("Savings"), s("5000")},
                           {s("SUB TOTAL"), {}},
                           {s("SubTotal"), 1.0},
                           {s(" "), 2.5}});
    st.LiabilityList = listOf({{s("Mortgage"), 120000.0}, {s("Car loan"), 8000.0}});
    // The empty row and the row with an empty name but 777 are dropped, which leaves seven lines;
    // a name of one space still counts. Row 3 matches as a subtotal whatever its case and gets
    // 200,000 + 15,000 = 215,000 in place of the typed 999. Row 5 gets the 5,000 of the one line
    // since the previous subtotal, read from its text "5000".
    const NetCalculation r = calculateNetWorth(st);
    EXPECT_EQ(r.statement.AssetCount, 7);
    EXPECT_EQ(names(r.statement.AssetList, 7),
              (std::vector<std::string>{"House", "Car", "sub total", "Savings", "SUB TOTAL", "SubTotal", " "}));
    EXPECT_EQ(cellNumber(r.statement.AssetList[3].value), 215000.0);
    EXPECT_EQ(cellNumber(r.statement.AssetList[5].value), 5000.0);
    EXPECT_EQ(r.totals.assets, Currency::fromDouble(220003.5)); // "SubTotal" is an ordinary line
    EXPECT_EQ(r.totals.liabilities, Currency::fromInt(128000));
    // Subtotals are not added in again. Assets are 200,000 + 15,000 + 5,000 + 1 + 2.5 = 220,003.5,
    // and 220,003.5 − 128,000 = 92,003.5.
    EXPECT_EQ(r.totals.netWorth, Currency::fromDouble(92003.5));
    // Rows after the last line are emptied.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(r.statement.AssetList[8].name));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(r.statement.AssetList[9].value));

    // The texts run two per row, name then value, from row 1. So 68 entries are 34 rows, and the
    // totals on row 2 + 3 = 5 land at index 2 × (5 − 1) = 8.
    const auto grid = netGridTexts(r.statement.LiabilityList, 2, "Total Liabilities", r.totals.liabilities, "$", {});
    ASSERT_EQ(grid.size(), 68u);
    EXPECT_EQ(grid[0], "Mortgage");
    EXPECT_EQ(grid[1], "120,000.00");
    EXPECT_EQ(grid[8], "Total Liabilities"); // row count + 3
    EXPECT_EQ(grid[9], "$128,000.00");
    EXPECT_EQ(netWorthText(r.totals.netWorth, "$", {}), "$92,003.50");
}

TEST(NetWorth, ZeroAndNegativeFigures)
{
    NetStatement st;
    st.AssetList = listOf({{s("BlankLine"), 0.0}, {s("Cash"), 1000.0}});
    st.LiabilityList = listOf({{s("Loan"), 6000.0}});
    const NetCalculation r = calculateNetWorth(st);
    const auto grid = netGridTexts(r.statement.AssetList, 2, "Total Assets", r.totals.assets, "$", {});
    EXPECT_EQ(grid[1], ""); // a zero value shows nothing
    // 1,000 − 6,000 = −5,000, and the minus sign follows the currency symbol.
    EXPECT_EQ(netWorthText(r.totals.netWorth, "$", {}), "$-5,000.00");
    // A zero net worth prints ".00", while a zero total in the grid below prints "$0.00".
    EXPECT_EQ(netWorthText(Currency(), "$", {}), "$.00");
    // An empty statement: the totals on row 3.
    const auto empty = netGridTexts(NetList{}, 0, "Total Assets", Currency(), "$", {});
    // With no lines the totals row is 0 + 3 = 3, so its name and value sit at indices 4 and 5.
    EXPECT_EQ(empty[4], "Total Assets");
    EXPECT_EQ(empty[5], "$0.00");
}

TEST(NetWorth, ATotalTooLargeToHoldIsRefused)
{
    NetStatement st;
    st.AssetList = listOf({{s("Huge"), 1e300}});
    // Summing 1e300 cannot be held as a total, so calculateNetWorth throws CalcError instead of
    // returning.
    EXPECT_THROW(calculateNetWorth(st), CalcError);
}

TEST(NetWorth, InsertingABlankLine)
{
    // Rows as they stand (an empty text is a row never filled); the row
    // asked for; the names of rows 1.. afterwards, or nothing when refused.
    struct Case {
        const char* name;
        std::vector<const char*> rows;
        int line;
        std::vector<const char*> after;
    };
    // Thirty lines fill rows 1 to 30 and leave no empty row to take the last line moved, so that
    // insertion is refused. Twenty-nine lines leave row 30 free.
    std::vector<const char*> thirty(30, "L");
    std::vector<const char*> twentyNine(29, "L");
    std::vector<const char*> twentyNineAndBlank = twentyNine;
    twentyNineAndBlank.insert(twentyNineAndBlank.begin(), "BlankLine");
    // Line numbers outside 1 to 28 are refused. Inserting at 28 below three lines leaves rows 1 to
    // 3 alone. In "up to an empty row", A and B move to rows 2 and 3, filling the empty row 3, and
    // D on row 4 stays put.
    const Case cases[] = {
        {"between lines", {"A", "B", "C"}, 2, {"A", "BlankLine", "B", "C"}},
        {"line 0", {"A", "B", "C"}, 0, {}},
        {"line 29", {"A", "B", "C"}, 29, {}},
        {"past the last line", {"A", "B", "C"}, 28, {"A", "B", "C"}}, // row 28 checked below
        // A line typed below the others since the last Calculate is moved
        // down too, not overwritten.
        {"a line typed since", {"A", "B", "Typed"}, 1, {"BlankLine", "A", "B", "Typed"}},
        {"onto a line typed past the others", {"A", "", "", "Typed"}, 4, {"A", "", "", "BlankLine", "Typed"}},
        // An empty row takes the last line moved; the rows after it stay.
        {"up to an empty row", {"A", "B", "", "D"}, 1, {"BlankLine", "A", "B", "D"}},
        {"29 lines", twentyNine, 1, twentyNineAndBlank},
        {"30 lines", thirty, 1, {}},
    };
    for (const Case& k : cases) {
        NetList list{};
        // An empty text leaves its row default-empty. Each filled row's value is its own row
        // number.
        for (std::size_t r = 0; r < k.rows.size(); ++r)
            if (*k.rows[r])
                list[r + 1] = NetLine{s(k.rows[r]), static_cast<double>(r + 1)};
        // Kept so a refused insertion can be shown to change no row, index 0 included.
        const NetList before = list;
        const bool inserted = insertBlankLine(list, k.line);
        EXPECT_EQ(inserted, !k.after.empty()) << k.name;
        if (!inserted) {
            for (std::size_t r = 0; r < list.size(); ++r)
                EXPECT_EQ(cellText(list[r].name), cellText(before[r].name)) << k.name << " row " << r;
            continue;
        }
        // names() reads only as many rows as after lists, so the blank line put on row 28 is
        // checked here, with a value of 0.
        if (k.line == 28) {
            EXPECT_EQ(cellText(list[28].name), "BlankLine") << k.name;
            EXPECT_EQ(cellNumber(list[28].value), 0.0) << k.name;
        }
        std::vector<std::string> expected(k.after.begin(), k.after.end());
        EXPECT_EQ(names(list, static_cast<int>(expected.size())), expected) << k.name;
    }
}

TEST(NetWorth, TypingIntoTheCells)
{
    // Column 0 is the name and 1 the value; taken says whether the key is accepted and shown gives
    // the cell's new text.
    struct Case {
        int column;
        const char* buffer;
        const char* key;
        bool taken;
        const char* shown;
    };
    // Values show two decimals and thousands separators. At most twelve digits are taken, but
    // leading zeros are not counted: twelve zeros and a 1 make thirteen characters and still give
    // "1.00".
    const Case cases[] = {
        {0, "", "H", true, "H"},
        {0, "Hous", "e", true, "House"},
        {0, "A", "\"", false, ""},
        {0, "Caf", "\xc3\xa9", true, "Caf\xc3\xa9"},
        {1, "", "5", true, "5.00"},
        {1, "1234", "5", true, "12,345.00"},
        {1, "12.5", "5", true, "12.55"},
        {1, "12.55", "5", false, ""}, // a third decimal
        {1, "12", "a", false, ""},
        {1, "", "-", false, ""},
        {1, "", ".", true, ".00"},
        {1, "99999999999", "9", true, "999,999,999,999.00"},
        {1, "999999999999", "9", false, ""}, // the 13th digit
        {1, "000000000000", "1", true, "1.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.buffer) + " + " + c.key);
        const auto edit = typeIntoCell(c.column, c.buffer, c.key, {});
        ASSERT_EQ(edit.has_value(), c.taken);
        if (edit) {
            EXPECT_EQ(edit->shown, c.shown);
        }
    }
    // The accepted value is stored as a number, not as the typed text.
    EXPECT_EQ(std::get<double>(typeIntoCell(1, "12.5", "5", {})->cell), 12.55);
    // A name stops at 255 characters (counted as characters, not bytes), so
    // a full statement always saves to a file the program reads back.
    EXPECT_TRUE(typeIntoCell(0, std::string(253, 'a') + "\xc3\xa9", "b", {}));
    // 253 letters and the escaped pair are 254 characters in 255 bytes, and one more key is still
    // taken. 255 letters plus one would be 256 characters and are refused.
    EXPECT_FALSE(typeIntoCell(0, std::string(255, 'a'), "b", {}));

    // Backspace removes the escaped pair at once, and the name stays text.
    const NetCellEdit name = backspaceCell(0, s("Caf\xc3\xa9"), {});
    EXPECT_EQ(name.shown, "Caf");
    EXPECT_EQ(std::get<std::string>(name.cell), "Caf");
    // Backspace on a value empties it to an empty text; it does not drop only the last digit.
    const NetCellEdit value = backspaceCell(1, 1234.0, {});
    EXPECT_EQ(std::get<std::string>(value.cell), "");
    EXPECT_EQ(value.shown, "");
}

TEST(NetWorthFile, RoundTripKeepsEveryKindOfCellAndRow31)
{
    NetStatement st;
    // "Erased" holds an empty text, which is not the same as an empty cell. Row 31 is filled
    // outside the counted lines.
    st.AssetList = listOf({{s("House"), 200000.0}, {s("Erased"), s("")}, {s("Sub Total"), 200000.5}});
    st.AssetList[31] = NetLine{s("Row 31"), 31.0};
    st.LiabilityList = listOf({{s("Mortgage"), 120000.25}});
    st.AssetCount = 3;
    st.LiabilityCount = 1;
    // The first line holds the two counts. Each later row gives asset name, asset value, liability
    // name and liability value, with names in quotes and numbers bare; whole numbers have no
    // decimals.
    const std::string text = serializeNetWorthFile(st);
    EXPECT_EQ(text.substr(0, text.find("\r\n", text.find("\r\n") + 2) + 2),
              "3,1\r\n\"House\",200000,\"Mortgage\",120000.25\r\n");
    // An empty text is written as two quotes and an empty cell as nothing.
    EXPECT_NE(text.find("\r\n\"Erased\",\"\",,\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n,,,\r\n"), std::string::npos); // rows after both lists
    EXPECT_NE(text.find("\r\n\"Row 31\",31,,\r\n"), std::string::npos);

    const Result<NetStatement> back = parseNetWorthFile(text);
    ASSERT_TRUE(back.ok()) << back.reason();
    EXPECT_EQ(back->AssetCount, 3);
    // Rows 0 to 31 all come back with the same alternative and value.
    for (std::size_t r = 0; r <= 31; ++r) {
        EXPECT_EQ(back->AssetList[r].name, st.AssetList[r].name) << r;
        EXPECT_EQ(back->AssetList[r].value, st.AssetList[r].value) << r;
        EXPECT_EQ(back->LiabilityList[r].name, st.LiabilityList[r].name) << r;
        EXPECT_EQ(back->LiabilityList[r].value, st.LiabilityList[r].value) << r;
    }
}

TEST(NetWorthFile, FilesThatAreRefused)
{
    // The smallest good file: the counts line, row 1 and rows 2 to 31 with empty fields.
    std::string good = "1,0\r\n\"Cash\",10,,\r\n";
    for (int r = 2; r <= 31; ++r)
        good += ",,,\r\n";
    ASSERT_TRUE(parseNetWorthFile(good).ok());
    // Cutting the last empty row leaves 30 rows, one short.
    const std::string shortFile = good.substr(0, good.rfind(",,,\r\n"));
    // Each bad text comes with words its reason must contain. substr(5) skips the five characters
    // of the "1,0" counts line and its line end, and find(",,,") resumes at row 2 after a row with
    // two fields or with a field wrapped in # signs.
    const std::pair<std::string, std::string> bad[] = {
        {shortFile, "31 lines"},
        {"x,y\r\n" + good.substr(5), "counts"},
        {"1,0\r\n\"Cash\",10\r\n" + good.substr(good.find(",,,")), "four fields"},
        {"1,0\r\n#2024-01-01#,10,,\r\n" + good.substr(good.find(",,,")), "neither a text nor a number"},
        {"", "0 lines"},
    };
    for (const auto& [text, reason] : bad) {
        const Result<NetStatement> r = parseNetWorthFile(text);
        ASSERT_FALSE(r.ok()) << reason;
        EXPECT_NE(r.reason().find(reason), std::string::npos) << r.reason();
    }
}
