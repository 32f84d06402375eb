/*
 * Holds the data rules behind the Net Worth window. These cover reading cells that may hold text,
 * a number or nothing; turning each key press into a cell edit; inserting blank lines; and the
 * calculation that drops nameless lines, fills in Sub Total lines and totals both lists.
 * calculateNetWorth works on a copy and throws CalcError when a value cannot be held as Currency,
 * so a failed calculation leaves the caller's statement untouched. netGridTexts then lays a
 * compacted list out as the flat cell texts the grid shows.
 */
#include "tools/networth/net_worth.h"

#include "core/calc_error.h"
#include "core/csv_codec.h"
#include "core/input_filters.h"
#include "core/number_format.h"

#include <algorithm>
#include <cctype>

namespace fiscalia {

namespace {

// A typed value stays below a million million, so no sum of 30 lines can
// outgrow a total.
constexpr int ValueDigits = 12;

// Compacts one list and totals it (steps 2 and 3 of Calculate).
Currency compactList(NetList& list, int& count)
{
    // The list is rebuilt into kept: row 0 is copied, and named lines are packed from row 1 in
    // their order, so any gaps close up.
    NetList kept{};
    kept[0] = list[0];
    kept[NetRows] = list[NetRows]; // row 31 is kept as it stands
    Currency total;
    Currency subtotal;
    int next = 1;
    for (int r = 1; r <= NetLineLimit; ++r) {
        NetLine line = list[static_cast<std::size_t>(r)];
        if (cellText(line.name).empty())
            continue; // no name: the line and its value are dropped
        const bool sub = isSubTotal(line.name);
        // A Sub Total line's own value is cleared, so it adds 0 here and then takes the sum of the
        // lines since the previous Sub Total; the grand total counts each line once. Example: A
        // 100, B 50, Sub Total, C 20 gives A 100, B 50, Sub Total 150, C 20, a total of 170 and a
        // count of 4.
        if (sub)
            line.value = std::monostate{};
        const double number = cellNumber(line.value);
        // A value that Currency cannot hold aborts the whole calculation: kept is discarded and
        // list is left unchanged.
        if (!Currency::fits(number))
            throw CalcError("value out of range");
        const Currency value = Currency::fromDouble(number);
        total += value;
        subtotal += value;
        if (sub) {
            line.value = subtotal.toDouble();
            subtotal = Currency();
        }
        kept[static_cast<std::size_t>(next++)] = std::move(line);
    }
    list = std::move(kept);
    // next ends one past the last packed row, so count is the number of lines kept.
    count = next - 1;
    return total;
}

std::string lastCharacterRemoved(const std::string& text)
{
    if (text.empty())
        return text;
    std::size_t end = text.size() - 1;
    // UTF-8 continuation bytes match 10xxxxxx, so a multi-byte character is removed whole. For
    // café the loop steps back from the last byte to the first byte of é, and caf remains; a
    // one-character text becomes empty.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end; // back to the first byte of the last character
    return text.substr(0, end);
}

std::string shownValue(double value, const NumberSymbols& symbols)
{
    return formatNumber(value, "###,,###.00", symbols);
}

} // namespace

// Text comes back as it was typed, a number in CsvWriter's number form, and an empty cell as empty
// text.
std::string cellText(const NetCell& cell)
{
    if (const auto* text = std::get_if<std::string>(&cell))
        return *text;
    if (const auto* number = std::get_if<double>(&cell)) {
        CsvWriter writer;
        writer.number(*number);
        return writer.str();
    }
    return {};
}

// An empty cell reads as 0, as does a Sub Total value after compactList clears it.
double cellNumber(const NetCell& cell)
{
    if (const auto* number = std::get_if<double>(&cell))
        return *number;
    if (const auto* text = std::get_if<std::string>(&cell))
        return Val(*text);
    return 0.0;
}

// The comparison is byte-wise and lowercase: SUB TOTAL matches, but a leading space, a trailing
// space or Subtotal does not.
bool isSubTotal(const NetCell& name)
{
    std::string text = cellText(name);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text == "sub total";
}

// Row 0 is skipped, and a line with only a name or only a value still counts.
bool hasLines(const NetList& list)
{
    return std::any_of(list.begin() + 1, list.end(), [](const NetLine& line) {
        return !cellText(line.name).empty() || !cellText(line.value).empty();
    });
}

NetCalculation calculateNetWorth(const NetStatement& statement)
{
    // The statement is copied into the result, so a throw leaves the caller's statement untouched.
    // The liabilities are compacted only if the assets worked.
    NetCalculation result{statement, {}};
    NetStatement& s = result.statement;
    result.totals.assets = compactList(s.AssetList, s.AssetCount);
    result.totals.liabilities = compactList(s.LiabilityList, s.LiabilityCount);
    result.totals.netWorth = result.totals.assets - result.totals.liabilities;
    return result;
}

bool insertBlankLine(NetList& list, int line)
{
    if (line < 1 || line > NetLineLimit - 2)
        return false;
    auto empty = [&](int r) {
        const NetLine& row = list[static_cast<std::size_t>(r)];
        return cellText(row.name).empty() && cellText(row.value).empty();
    };
    // The count of the last Calculate does not know of lines typed since;
    // the first empty row does.
    int gap = line;
    while (gap <= NetLineLimit && !empty(gap))
        ++gap;
    if (gap > NetLineLimit)
        return false;
    for (int r = gap - 1; r >= line; --r)
        list[static_cast<std::size_t>(r + 1)] = list[static_cast<std::size_t>(r)];
    // The name makes the row non-empty, so compactList keeps it.
    list[static_cast<std::size_t>(line)] = NetLine{std::string("BlankLine"), 0.0};
    return true;
}

std::vector<std::string> netGridTexts(const NetList& list, int count, const std::string& totalLabel,
                                      const Currency& total, const std::string& currencySymbol,
                                      const NumberSymbols& symbols)
{
    // Cells are in row order, two per grid row, with index 0 being row 1 below the heading.
    std::vector<std::string> cells(static_cast<std::size_t>((NetGridRows - 1) * 2));
    count = std::clamp(count, 0, NetLineLimit);
    for (int r = 1; r <= count; ++r) {
        const NetLine& line = list[static_cast<std::size_t>(r)];
        const auto at = static_cast<std::size_t>((r - 1) * 2);
        cells[at] = cellText(line.name);
        // Only positive values are shown; a value of 0, a negative value or an empty cell leaves
        // the value cell empty.
        if (const double value = cellNumber(line.value); value > 0)
            cells[at + 1] = formatNumber(value, "####,,###.00", symbols);
    }
    // The total sits two empty rows below the last line: with a count of 4, the lines fill indexes
    // 0 to 7 and the total goes to 12 and 13.
    const auto totalAt = static_cast<std::size_t>((count + 2) * 2);
    cells[totalAt] = totalLabel;
    cells[totalAt + 1] = currencySymbol + formatNumber(total, "####,,##0.00", symbols);
    return cells;
}

std::string netWorthText(const Currency& netWorth, const std::string& currencySymbol, const NumberSymbols& symbols)
{
    return currencySymbol + formatNumber(netWorth, "####,,###.00", symbols);
}

std::optional<NetCellEdit> typeIntoCell(int column, const std::string& buffer, const std::string& key,
                                        const NumberSymbols& symbols)
{
    // An empty key, or one containing a double quote, is refused in both columns.
    if (key.empty() || key.find('"') != std::string::npos)
        return std::nullopt;
    std::string typed = buffer + key;
    if (column == 0) {
        // The limit counts characters through charCount.
        if (charCount(typed) > NameLengthLimit)
            return std::nullopt;
        return NetCellEdit{typed, typed, typed};
    }
    // Only a single digit or a period per key reaches the value column.
    if (key.size() != 1 || !(std::isdigit(static_cast<unsigned char>(key[0])) || key[0] == '.'))
        return std::nullopt;
    // Example: buffer 12.3 takes the key 4 to give 12.34, and any further key is refused.
    if (const auto point = buffer.find('.'); point != std::string::npos && buffer.size() - point - 1 >= 2)
        return std::nullopt; // two decimals typed already
    // Leading zeros do not count toward ValueDigits, and a whole part made only of zeros is not
    // checked.
    const std::string whole = typed.substr(0, typed.find('.'));
    const auto firstDigit = whole.find_first_not_of('0');
    if (firstDigit != std::string::npos && whole.size() - firstDigit > ValueDigits)
        return std::nullopt;
    const double value = Val(typed);
    // The cell keeps the number parsed from the typed characters, while the grid shows it
    // formatted.
    return NetCellEdit{typed, value, shownValue(value, symbols)};
}

// In the name column, Backspace trims the stored name by one character and ignores the buffer. In
// the value column it clears the whole value.
NetCellEdit backspaceCell(int column, const NetCell& current, const NumberSymbols&)
{
    if (column == 0) {
        std::string text = lastCharacterRemoved(cellText(current));
        return NetCellEdit{text, text, text};
    }
    return NetCellEdit{{}, std::string(), {}};
}

std::string netWorthQuickHelp()
{
    static const char* const Paragraphs[] = {
        "Open File from disk or start a new file. Load NetSampl.KVW to try out the various features.",
        "To start new file, Click on either spreadsheet, choose cell by clicking on it or use arrow keys. Selected "
        "Cell will show dotted line around it, enter your data.",
        "Place catagory names in first column and values in the second column. Delete an entry with the Backspace "
        "key.",
        "Enter the exact words Sub Total in first column at the end of each group where you want it to appear.",
        "Empty rows are not allowed, for a blank row enter a space in column one. (It's no longer empty). To remove "
        "a row, delete all entries in that row then Calculate.",
        "Column two will only accept figures and the period key as the decimal separator. Names or Values can be "
        "changed at any time.",
        "To insert a row, Click the row where it is required then Insert Blank Line button, OK.",
        "You must Calculate after any changes, to reformat the spreadsheet and Totals.",
    };
    std::string text;
    for (const char* paragraph : Paragraphs)
        text += std::string(paragraph) + "\r\n";
    // The last paragraph is followed by a line of 90 spaces and then End.
    text += std::string(90, ' ') + "End";
    return text;
}

} // namespace fiscalia
