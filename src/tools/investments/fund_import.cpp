/*
 * Turns a comma- or semicolon-separated transaction file, or an OFX investment statement, into an
 * ImportPreview that marks each line as added or refused, and applies an unchanged preview to the
 * database. For a text file, the heading line fixes the separator and the column map. LineReader
 * then reads each line's date, fund, type and figures into entry values, and Admission gives every
 * read line a fund slot or a refusal based on the fund, record and figure limits. A statement
 * takes the same path: statementLine reads each transaction and passes it to Admission, and each
 * fund also gets the latest price of its positions. applyImport replays the preview on a copy and
 * keeps the copy only when every line still fits.
 */
#include "tools/investments/fund_import.h"

#include "core/calc_error.h"
#include "core/currency.h"
#include "core/text_encoding.h"
#include "tools/investments/ofx_statement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace fiscalia {

namespace {

// Int128 gives divide room for a raw value multiplied by Currency::Scale, a product that can go
// beyond 64 bits.
__extension__ typedef __int128 Int128;

// The columns the import reads.
enum class Column { Date, Fund, Type, Shares, Price, Amount, Commission };
// ColumnCount must match Column's enumerators, because ColumnMap and HeadingWords are indexed by
// them.
constexpr int ColumnCount = 7;

struct ColumnName {
    const char* name;
    Column column;
};

// Heading names, as compared: lower case, inner blanks single.
constexpr std::array<ColumnName, 16> ColumnNames{{
    {"date", Column::Date},
    {"trade date", Column::Date},
    {"fund", Column::Fund},
    {"name", Column::Fund},
    {"security", Column::Fund},
    {"type", Column::Type},
    {"action", Column::Type},
    {"transaction", Column::Type},
    {"shares", Column::Shares},
    {"quantity", Column::Shares},
    {"units", Column::Shares},
    {"price", Column::Price},
    {"amount", Column::Amount},
    {"commission", Column::Commission},
    {"fee", Column::Commission},
    {"fees", Column::Commission},
}};

// Each column's own name, as refusals speak of it.
constexpr std::array<const char*, ColumnCount> HeadingWords{
    {"date", "fund", "type", "shares", "price", "amount", "commission"}};

struct TypeName {
    const char* name;
    TransactionType type;
};

// Type names, as compared: lower case, inner blanks single.
constexpr std::array<TypeName, 21> TypeNames{{
    {"bought", TransactionType::Bought},
    {"b", TransactionType::Bought},
    {"buy", TransactionType::Bought},
    {"sold", TransactionType::Sold},
    {"s", TransactionType::Sold},
    {"sell", TransactionType::Sold},
    {"cash dividend", TransactionType::CashDividend},
    {"c", TransactionType::CashDividend},
    {"dividend", TransactionType::CashDividend},
    {"dividend shares", TransactionType::DividendShares},
    {"d", TransactionType::DividendShares},
    {"reinvested dividend", TransactionType::DividendShares},
    {"drip", TransactionType::DividendShares},
    {"fee cash", TransactionType::FeeCash},
    {"f", TransactionType::FeeCash},
    {"fee", TransactionType::FeeCash},
    {"unit fee", TransactionType::UnitFee},
    {"u", TransactionType::UnitFee},
    // The list items' spellings with a blank less, as exports write them.
    {"cashdividend", TransactionType::CashDividend},
    {"dividendshares", TransactionType::DividendShares},
    {"unitfee", TransactionType::UnitFee},
}};

// No figure above this is taken: a thousand records of it still sum well
// inside what a record's values can hold.
constexpr Currency ValueLimit = Currency::fromRaw(100'000'000'000LL * Currency::Scale);

// trim treats Nbsp as a blank, and readFigure treats it as a thousands separator; it is two bytes,
// so it is matched as a sequence, not as one char.
constexpr std::string_view Nbsp = "\xC2\xA0";

std::size_t at(int index) { return static_cast<std::size_t>(index); }

// Only space and tab count here; trim handles Nbsp separately.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view text)
{
    // Blanks and Nbsp may alternate, so stripping goes on until neither starts the text: a tab, an
    // Nbsp and a space before "Fund" all go.
    while (true) {
        if (!text.empty() && isBlank(text.front()))
            text.remove_prefix(1);
        else if (text.starts_with(Nbsp))
            text.remove_prefix(Nbsp.size());
        else
            break;
    }
    // The end is stripped the same way; the view only narrows, so the result still points into the
    // caller's text and must not outlive it.
    while (true) {
        if (!text.empty() && isBlank(text.back()))
            text.remove_suffix(1);
        else if (text.ends_with(Nbsp))
            text.remove_suffix(Nbsp.size());
        else
            break;
    }
    return text;
}

// A name as compared: blanks around it dropped, inner runs of blanks made
// one, the letters A-Z in lower case.
std::string nameKey(std::string_view text)
{
    // Example: "  Cash \t Dividend " becomes "cash dividend". Only A-Z are lowered and only space
    // and tab are blanks, so other bytes, an inner Nbsp included, compare as written.
    text = trim(text);
    std::string key;
    key.reserve(text.size());
    bool blank = false;
    for (char c : text) {
        if (isBlank(c)) {
            blank = true;
            continue;
        }
        if (blank)
            key += ' ';
        blank = false;
        key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return key;
}

// Keys are compared exactly against ColumnNames: "Trade  Date" matches "trade date", but "Date:"
// matches nothing and its column is ignored.
std::optional<Column> columnOf(std::string_view heading)
{
    const std::string key = nameKey(heading);
    for (const ColumnName& entry : ColumnNames)
        if (key == entry.name)
            return entry.column;
    return std::nullopt;
}

// The same lookup over TypeNames: "Buy", "B" and "bought" all give Bought, and an unknown word
// gives nothing, which LineReader turns into a refusal.
std::optional<TransactionType> typeOf(std::string_view text)
{
    const std::string key = nameKey(text);
    for (const TypeName& entry : TypeNames)
        if (key == entry.name)
            return entry.type;
    return std::nullopt;
}

// The fields of one line; `problem` says why the line could not be split.
struct Fields {
    std::vector<std::string> values;
    std::string problem;
};

Fields splitLine(std::string_view line, char separator)
{
    Fields out;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (true) {
        // Blanks before a field are skipped first, so a quote after them still opens a quoted
        // field.
        while (i < n && isBlank(line[i]))
            ++i;
        std::string field;
        // Inside quotes the separator is plain text and a doubled quote stands for one, so
        // "Growth, ""A""" reads as Growth, "A"; quoted text is not trimmed.
        if (i < n && line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                if (line[i] == '"') {
                    if (i + 1 < n && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                field += line[i++];
            }
            if (!closed) {
                out.problem = "a quoted field has no closing quote";
                return out;
            }
            // Only blanks may come between a closing quote and the separator or the end of the
            // line.
            while (i < n && isBlank(line[i]))
                ++i;
            if (i < n && line[i] != separator) {
                out.problem = "a quoted field has more text after its closing quote";
                return out;
            }
        } else {
            // An unquoted field runs to the next separator or to the end and is trimmed; find
            // gives npos when no separator follows, and min turns that into n.
            const std::size_t end = std::min(line.find(separator, i), n);
            field = std::string(trim(line.substr(i, end - i)));
            i = end;
        }
        out.values.push_back(std::move(field));
        // A line ending in a separator gets one more empty field: "a," gives "a" and "", and an
        // empty line gives a single empty field.
        if (i >= n)
            break;
        ++i; // past the separator
    }
    return out;
}

// The file's lines, with their numbers (from 1), line ends taken off.
std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // CR, LF and CR LF each end a line, so "a\r\rb" gives "a", "" and "b".
        if (text[i] != '\n' && text[i] != '\r')
            continue;
        lines.push_back(text.substr(start, i - start));
        // A CR directly followed by LF is one line end, so CR LF files gain no empty lines.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // A last line without a line end is kept; a text that ends with a line end adds no empty line
    // after it.
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

bool blankLine(std::string_view line) { return trim(line).empty(); }

// Binary data: a NUL or any other control character but tab, CR and LF.
bool looksBinary(std::string_view text)
{
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up are not counted as control characters, so text encoded in more than
        // one byte per character passes.
        if ((byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F)
            return true;
    }
    return false;
}

// A figure of the file: its size, whether it was written negative, whether
// it was written at all; `fault` says why it could not be read.
struct Figure {
    // size is always the figure's magnitude; the sign is kept apart in negative, so each caller
    // decides per type whether a negative is allowed.
    Currency size;
    bool negative = false;
    bool given = false;
    std::string fault;
};

// The user's currency symbol when it cannot be taken for part of a figure.
std::string_view usableSymbol(const ImportOptions& options)
{
    const std::string& symbol = options.currencySymbol;
    // A symbol containing a digit or a sign, or equal to "." or to the decimal mark, would strip
    // part of the number, so it is left out: with decimal "," the symbol "," gives none, while
    // "kr" is kept.
    if (trim(symbol).empty() || symbol.find_first_of("0123456789+-") != std::string::npos || symbol == "."
        || symbol == options.decimal)
        return {};
    return trim(symbol);
}

Figure readFigure(std::string_view written, Column column, const ImportOptions& options)
{
    Figure figure;
    std::string_view text = trim(written);
    // A blank field gives given = false and a zero size, which callers read as a figure left out.
    if (text.empty())
        return figure;
    figure.given = true;
    // Four fixed symbols come before the user's own; an empty user symbol is passed over by the
    // checks below.
    const std::string_view symbols[] = {"$", "\xE2\x82\xAC", "\xC2\xA3", "\xC2\xA5", usableSymbol(options)};
    // A sign and a currency sign, in either order, before the digits.
    bool signTaken = false;
    bool symbolTaken = false;
    // Sign and symbol may come in either order and each is taken at most once, so "-$12.50" and
    // "$-12.50" both read as negative 12.50.
    while (true) {
        text = trim(text);
        if (!signTaken && !text.empty() && (text.front() == '-' || text.front() == '+')) {
            figure.negative = text.front() == '-';
            signTaken = true;
            text.remove_prefix(1);
            continue;
        }
        if (!symbolTaken) {
            for (std::string_view symbol : symbols)
                if (!symbol.empty() && text.starts_with(symbol)) {
                    symbolTaken = true;
                    text.remove_prefix(symbol.size());
                    break;
                }
            if (symbolTaken)
                continue;
        }
        break;
    }
    // Or a currency sign after them.
    for (std::string_view symbol : symbols)
        if (!symbolTaken && !symbol.empty() && text.ends_with(symbol)) {
            symbolTaken = true;
            text.remove_suffix(symbol.size());
            text = trim(text);
        }

    const std::string quoted = "\"" + std::string(trim(written)) + "\" in the "
                               + HeadingWords[at(static_cast<int>(column))] + " column";
    // With no decimal mark set, "." is used; "." is always read as a decimal mark besides the
    // user's own.
    const std::string_view decimal = options.decimal.empty() ? std::string_view(".") : options.decimal;
    std::string plain;
    int marks = 0;
    int digits = 0;
    bool grouped = false;
    bool other = false;
    // Example with decimal ",": "10,5" gives plain "10.5", because the decimal test comes before
    // the grouping test; with ".", the "," in "1,050" counts as grouping.
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            plain += c;
            ++digits;
            ++i;
        } else if (c == '.' || text.substr(i).starts_with(decimal)) {
            plain += '.';
            ++marks;
            i += c == '.' ? 1 : decimal.size();
        } else if (c == ',' || c == '\'' || c == ' ' || text.substr(i).starts_with(Nbsp)) {
            grouped = true; // a thousands separator of some kind
            i += text.substr(i).starts_with(Nbsp) ? Nbsp.size() : 1;
        } else {
            other = true;
            ++i;
        }
    }
    // Anything that is not a digit, a mark or a separator, or a text with no digit at all, such as
    // "$" alone, is not a number.
    if (other || digits == 0) {
        figure.fault = quoted + " is not a number";
        return figure;
    }
    // Grouping signs and extra marks are refused, not dropped: "1,050" with "." as the mark, or
    // "1.050,5" with "," as the mark, both give this fault.
    if (grouped || marks > 1) {
        figure.fault = quoted + " cannot be read: write figures without thousands separators, with "
                       + (decimal == "." ? std::string("\".\"") : "\".\" or \"" + std::string(decimal) + "\"")
                       + " as the decimal mark";
        return figure;
    }
    // plain now holds digits and at most one "."; if Currency::read gives nothing, or a value
    // above ValueLimit, the figure is reported as too large.
    const auto value = Currency::read(plain);
    if (!value || *value > ValueLimit) {
        figure.fault = quoted + " is too large";
        return figure;
    }
    figure.size = *value;
    return figure;
}

// size ÷ count to four decimals, ties to even; nothing when count is 0 or
// the quotient is too large.
std::optional<Currency> divide(const Currency& size, const Currency& count)
{
    // A zero or negative count gives nothing, which priceFromCash reports as a price too large.
    if (count.raw() <= 0)
        return std::nullopt;
    const Int128 numerator = static_cast<Int128>(size.raw()) * Currency::Scale;
    Int128 quotient = numerator / count.raw();
    const Int128 remainder = numerator % count.raw();
    // Worked to four decimals: 10 ÷ 3 leaves a remainder under half and gives 3.3333; 0.0003 ÷ 2
    // lies exactly halfway with the odd quotient 1, so it becomes 0.0002, while 0.0001 ÷ 2 stays
    // 0.
    const Int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
    if (twice > count.raw() || (twice == count.raw() && quotient % 2 != 0))
        quotient += numerator < 0 ? -1 : 1;
    if (quotient > ValueLimit.raw() || quotient < -ValueLimit.raw())
        return std::nullopt;
    return Currency::fromRaw(static_cast<std::int64_t>(quotient));
}

std::string plural(int count, const char* one, const char* many)
{
    // Only a count of exactly 1 takes the singular; 0 takes the plural, as in "0 lines".
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The file's columns: the field index of each, or -1.
using ColumnMap = std::array<int, ColumnCount>;

struct Heading {
    // Indexed by Column; -1 marks a column the heading does not name.
    ColumnMap columns{};
    // Counts every heading that matched, duplicates included; previewImport uses it to choose the
    // separator.
    int recognised = 0;
    std::string problem;
};

Heading readHeading(std::string_view line, char separator)
{
    Heading heading;
    heading.columns.fill(-1);
    const Fields fields = splitLine(line, separator);
    if (!fields.problem.empty()) {
        heading.problem = "the heading line cannot be read: " + fields.problem;
        return heading;
    }
    // Headings that match no column are skipped, so extra columns in a file are ignored.
    for (std::size_t i = 0; i < fields.values.size(); ++i) {
        const auto column = columnOf(fields.values[i]);
        if (!column)
            continue;
        ++heading.recognised;
        int& index = heading.columns[at(static_cast<int>(*column))];
        // "Date" together with "Trade Date" gives this problem; only the first clash is reported,
        // and the earlier field keeps the column.
        if (index >= 0 && heading.problem.empty())
            heading.problem = "the columns \"" + std::string(trim(fields.values[at(index)])) + "\" and \""
                              + std::string(trim(fields.values[i])) + "\" both stand for \""
                              + HeadingWords[at(static_cast<int>(*column))] + "\"";
        else
            index = static_cast<int>(i);
    }
    return heading;
}

// The fund slot of a name the database holds: the same name first, then the
// same but for the case of A-Z; 0 when it holds none.
int fundSlotOf(const FundState& db, const std::string& name)
{
    // The exact pass runs first, so when "Growth" and "growth" are both held, each name finds its
    // own fund before the case-blind pass.
    for (int f = 1; f <= db.FundCount; ++f)
        if (db.FundList[at(f)].name == name)
            return f;
    const std::string key = nameKey(name);
    for (int f = 1; f <= db.FundCount; ++f)
        if (nameKey(db.FundList[at(f)].name) == key)
            return f;
    return 0;
}

// The price of a trade given without one, worked out from the cash that
// moved (`what`: "amount" or "total"), the commission taken back out of a
// purchase and added back to a sale, so that the book value comes out as
// that cash; why it cannot be, or empty.
std::string priceFromCash(TransactionType type, Currency cash, const char* what, EntryValues& v)
{
    // Example: 100 shares bought for an amount of 1050.00 with 50.00 commission give 1000.00 ÷ 100
    // = 10.0000, and storeRecord then derives a book value of 1050.00 again; a sale of 950.00 with
    // the same commission also gives 10.0000.
    if (type == TransactionType::Bought)
        cash -= v.commission;
    else if (type == TransactionType::Sold)
        cash += v.commission;
    // Both callers refuse zero shares before this point, so divide fails here only on a quotient
    // beyond ValueLimit.
    const auto worked = divide(cash, v.shares);
    if (!worked)
        return std::string("the price worked out from the ") + what + " is too large";
    // A commission that uses up all of a purchase's cash, such as 50.00 out of 50.00, leaves a
    // price of 0, and the line is refused.
    if (*worked <= Currency())
        return std::string("the price worked out from the ") + what + " is not above 0";
    v.price = *worked;
    return {};
}

// Why values read for a line cannot be stored as its type's record; empty
// when they can.
std::string storedValuesProblem(TransactionType type, const EntryValues& v)
{
    if (!entryFitsType(type, v))
        return std::string("the figures do not fit a ") + typeInfo(type).listItem + " line";
    // The record as it will be stored: its book value must be one the
    // database can sum.
    try {
        // storeRecord runs with fund 1 and slot 0 only to see the book value it derives; the
        // record is then discarded.
        const FundRecord record = storeRecord(type, v, 1, Date(), 0);
        // The derived book value must stay within ValueLimit in both directions; a CalcError from
        // storeRecord gives the same refusal.
        if (record.bookValue > ValueLimit || record.bookValue < -ValueLimit)
            return "the book value would be too large";
    } catch (const CalcError&) {
        return "the book value would be too large";
    }
    return {};
}

// Reads the transaction lines by the heading's columns.
class LineReader {
public:
    // The reader keeps references, so the column map and options must outlive it; in previewImport
    // they last through the whole loop.
    LineReader(const ColumnMap& columns, const ImportOptions& options) : columns_(columns), options_(options) {}

    // Fills the line's date, fund, type and values, or its refusal.
    void read(const std::vector<std::string>& fields, ImportLine& line) const
    {
        // A column the heading lacks, or a line too short to reach it, gives an empty field, which
        // the checks below refuse as missing.
        line.dateText = std::string(field(fields, Column::Date));
        line.fund = std::string(field(fields, Column::Fund));
        line.typeText = std::string(field(fields, Column::Type));
        if (line.dateText.empty()) {
            line.refusal = "the date is missing";
            return;
        }
        // ISO is tried first; options.readDate, when set, gets the text only after ISO fails.
        auto date = Date::fromIso(line.dateText);
        if (!date && options_.readDate)
            date = options_.readDate(line.dateText);
        if (!date) {
            line.refusal = "the date \"" + line.dateText + "\" cannot be read";
            return;
        }
        line.date = *date;
        if (line.fund.empty()) {
            line.refusal = "the fund name is missing";
            return;
        }
        if (charCount(line.fund) > ImportFundNameLimit) {
            line.refusal = "the fund name is longer than " + std::to_string(ImportFundNameLimit) + " characters";
            return;
        }
        if (line.typeText.empty()) {
            line.refusal = "the type is missing";
            return;
        }
        line.type = typeOf(line.typeText);
        if (!line.type) {
            line.refusal = "the type \"" + line.typeText + "\" is not one the program knows";
            return;
        }
        // readValues gives an empty string when the values fit, so the refusal stays empty only
        // when every check has passed.
        line.refusal = readValues(fields, *line.type, line.values);
    }

private:
    std::string_view field(const std::vector<std::string>& fields, Column column) const
    {
        const int index = columns_[at(static_cast<int>(column))];
        // A negative index, or a line shorter than the column's index, reads as an empty field.
        if (index < 0 || at(index) >= fields.size())
            return {};
        return trim(fields[at(index)]);
    }

    Figure figure(const std::vector<std::string>& fields, Column column) const
    {
        return readFigure(field(fields, column), column, options_);
    }

    std::string readValues(const std::vector<std::string>& fields, TransactionType type, EntryValues& v) const
    {
        const std::string a = std::string("a ") + typeInfo(type).listItem + " line";
        switch (type) {
        case TransactionType::Bought:
        case TransactionType::Sold:
        case TransactionType::DividendShares:
        case TransactionType::UnitFee: {
            // Only trades read the commission column; dividend shares and unit fees take none.
            const bool trade = type == TransactionType::Bought || type == TransactionType::Sold;
            // Sales and unit fees take shares out, so only they may be written with negative
            // shares; either way only the size is kept.
            const bool goingOut = type == TransactionType::Sold || type == TransactionType::UnitFee;
            const Figure shares = figure(fields, Column::Shares);
            if (!shares.fault.empty())
                return shares.fault;
            if (shares.size.isZero() || (shares.negative && !goingOut))
                return a + " needs shares above 0";
            v.shares = shares.size;
            if (trade) {
                const Figure commission = figure(fields, Column::Commission);
                if (!commission.fault.empty())
                    return commission.fault;
                v.commission = commission.size;
            }
            const Figure price = figure(fields, Column::Price);
            if (!price.fault.empty())
                return price.fault;
            // A given price wins, and the amount column is then not read at all.
            if (price.given) {
                if (price.size.isZero() || price.negative)
                    return a + " needs a price above 0";
                v.price = price.size;
                break;
            }
            // No price: worked out from the cash that moved.
            const Figure amount = figure(fields, Column::Amount);
            if (!amount.fault.empty())
                return amount.fault;
            if (!amount.given)
                return a + " needs a price, or an amount to work it out from";
            // Only the amount's size is used, so -1050 and 1050 give the same price.
            if (auto fault = priceFromCash(type, amount.size, "amount", v); !fault.empty())
                return fault;
            break;
        }
        case TransactionType::CashDividend: {
            const Figure amount = figure(fields, Column::Amount);
            if (!amount.fault.empty())
                return amount.fault;
            // A blank amount reads as 0 and is refused here too; a negative one is taken by its
            // size.
            if (amount.size.isZero())
                return a + " needs an amount above 0";
            v.cashDividend = amount.size;
            break;
        }
        case TransactionType::FeeCash: {
            // The fee comes from the commission column, or from the amount when the commission is
            // blank or 0: a blank commission with an amount of 12.50 gives a fee of 12.50.
            Figure fee = figure(fields, Column::Commission);
            if (!fee.fault.empty())
                return fee.fault;
            if (fee.size.isZero())
                fee = figure(fields, Column::Amount);
            if (!fee.fault.empty())
                return fee.fault;
            if (fee.size.isZero())
                return a + " needs a fee above 0 in its commission or amount column";
            v.commission = fee.size;
            break;
        }
        }
        // Every type ends with the same check against entryFitsType and the derived book value.
        return storedValuesProblem(type, v);
    }

    const ColumnMap& columns_;
    const ImportOptions& options_;
};

// Takes the lines of a preview one by one: a line read without fault gets
// its fund (one the database holds, one this import adds, or a new one
// within the limit) unless the limits of funds and records or its fund's
// sums refuse it; then it is counted and kept.
class Admission {
public:
    // figures_ starts from every record db holds, so each admitted line's figures are summed on
    // top of the database's own.
    Admission(const FundState& db, ImportPreview& preview) : db_(db), preview_(preview), figures_(db) {}

    // The slot the fund of that name would take: the database's, or one
    // this import adds; 0 when neither holds it.
    int slotOf(const std::string& name) const
    {
        // Slots past db_.FundCount number this import's new funds in the order they were first
        // admitted: with 4 funds held, the second new fund is slot 6.
        if (const int slot = fundSlotOf(db_, name))
            return slot;
        const std::string key = nameKey(name);
        for (std::size_t f = 0; f < newFundKeys_.size(); ++f)
            if (newFundKeys_[f] == key)
                return db_.FundCount + static_cast<int>(f) + 1;
        return 0;
    }

    void admit(ImportLine line)
    {
        // A line that was refused while it was read skips place and is only counted.
        if (line.accepted())
            place(line);
        if (line.accepted())
            ++preview_.accepted;
        else
            ++preview_.refused;
        // Every line, refused or not, goes into the preview in input order.
        preview_.lines.push_back(std::move(line));
    }

private:
    void place(ImportLine& line)
    {
        // A fund the database holds takes its stored spelling, so "growth " lands in "Growth".
        int slot = fundSlotOf(db_, line.fund);
        if (slot > 0) {
            line.fund = db_.FundList[at(slot)].name;
        } else {
            const std::string key = nameKey(line.fund);
            // A later line that names a new fund already admitted reuses its slot and the spelling
            // of its first line.
            for (std::size_t f = 0; f < newFundKeys_.size() && slot == 0; ++f)
                if (newFundKeys_[f] == key) {
                    slot = db_.FundCount + static_cast<int>(f) + 1;
                    line.fund = preview_.newFunds[f];
                }
            // newFund marks a fund that is first seen on this line and also one seen on an earlier
            // line of this import.
            line.newFund = true;
        }
        // The fund limit applies only to a fund that needs a new slot; the record limit counts the
        // lines accepted so far, so with RecordCount two below RecordLimit, two more lines fit.
        if (slot == 0 && db_.FundCount + static_cast<int>(preview_.newFunds.size()) >= FundLimit)
            line.refusal = "the fund \"" + line.fund + "\" would pass the limit of " + std::to_string(FundLimit)
                           + " funds";
        else if (db_.RecordCount + preview_.accepted >= RecordLimit)
            line.refusal = "the database would pass " + std::to_string(RecordLimit) + " records";
        if (line.accepted()) {
            // Its figures, and its fund's sums with it, must be ones the
            // database can hold.
            const int target = slot > 0 ? slot : db_.FundCount + static_cast<int>(preview_.newFunds.size()) + 1;
            // The check is skipped for a line already refused by a limit. add adds nothing on a
            // fault, so a refused line leaves the running sums unchanged for the lines after it.
            if (const auto fault = figures_.add(storeRecord(*line.type, line.values, target, line.date, 0)))
                line.refusal = describeFigure(*fault, line.fund) + " would be more than the program can hold";
        }
        // A fund is registered only when one of its lines is accepted, so a refused line never
        // takes a fund slot.
        if (line.accepted() && slot == 0) {
            preview_.newFunds.push_back(line.fund);
            newFundKeys_.push_back(nameKey(line.fund));
            slot = db_.FundCount + static_cast<int>(preview_.newFunds.size());
        }
        // Refused lines end with fundSlot 0 and newFund false, so applyImport and the status text
        // see a slot and a new-fund mark only on accepted lines.
        line.fundSlot = line.accepted() ? slot : 0;
        if (!line.accepted())
            line.newFund = false;
    }

    const FundState& db_;
    ImportPreview& preview_;
    // The database's sums plus every accepted line's, kept per fund slot and in slot 31 for all
    // funds.
    FundFigures figures_;
    // Runs parallel to preview_.newFunds and holds the nameKey of each name there.
    std::vector<std::string> newFundKeys_;
};

// ---------------------------------------------------------------------
// OFX/QFX investment statements.

// How a statement's transaction is taken.
struct StatementKind {
    const char* tag;
    std::optional<TransactionType> type; // nothing: not added
    const char* notKept;                 // then why, after "not added: "
};

// Tags are compared exactly, case included; statementLine refuses a tag missing from this table as
// unknown.
constexpr std::array<StatementKind, 21> StatementKinds{{
    {"BUYMF", TransactionType::Bought, nullptr},
    {"BUYSTOCK", TransactionType::Bought, nullptr},
    {"BUYOTHER", TransactionType::Bought, nullptr},
    {"BUYDEBT", TransactionType::Bought, nullptr},
    {"BUYOPT", TransactionType::Bought, nullptr},
    {"SELLMF", TransactionType::Sold, nullptr},
    {"SELLSTOCK", TransactionType::Sold, nullptr},
    {"SELLOTHER", TransactionType::Sold, nullptr},
    {"SELLDEBT", TransactionType::Sold, nullptr},
    {"SELLOPT", TransactionType::Sold, nullptr},
    {"REINVEST", TransactionType::DividendShares, nullptr},
    {"INCOME", TransactionType::CashDividend, nullptr},
    {"INVEXPENSE", TransactionType::FeeCash, nullptr},
    {"SPLIT", std::nullopt, "a stock split is not a record the Investment Manager keeps"},
    {"TRANSFER", std::nullopt, "a transfer of shares into or out of the account is not a record the "
                               "Investment Manager keeps"},
    {"JRNLSEC", std::nullopt, "a move of shares between sub-accounts is not a record the Investment Manager keeps"},
    {"JRNLFUND", std::nullopt, "a move of cash between sub-accounts is not a record the Investment Manager keeps"},
    {"MARGININTEREST", std::nullopt, "margin interest is not a record the Investment Manager keeps"},
    {"RETOFCAP", std::nullopt, "a return of capital is not a record the Investment Manager keeps"},
    {"CLOSUREOPT", std::nullopt, "the close of an option is not a record the Investment Manager keeps"},
    {"INVBANKTRAN", std::nullopt, "cash paid into or out of the account is not a record the Investment Manager "
                                  "keeps"},
}};

const StatementKind* statementKindOf(const std::string& tag)
{
    for (const StatementKind& kind : StatementKinds)
        if (tag == kind.tag)
            return &kind;
    return nullptr;
}

const OfxSecurity* securityOf(const OfxStatement& statement, const std::string& id)
{
    if (id.empty())
        return nullptr;
    // A listed security with a blank name counts as unlisted, so its transactions are refused and
    // its positions give no price.
    for (const OfxSecurity& security : statement.securities)
        if (security.id == id && !trim(security.name).empty())
            return &security;
    return nullptr;
}

// "Growth Fund (GRWTX)", "Growth Fund", or the security's id when the
// statement's list does not name it.
std::string securityShown(const OfxSecurity* security, const std::string& id)
{
    if (security == nullptr)
        return id;
    std::string shown(trim(security->name));
    if (!trim(security->ticker).empty())
        shown += " (" + std::string(trim(security->ticker)) + ")";
    return shown;
}

// A statement's figure as a record keeps it (rounded to 0.0001, its sign
// dropped: the kind of transaction says which way it went); `fault` says
// why it cannot be.
struct StatementFigure {
    Currency size;
    bool negative = false;
    std::string fault;
};

StatementFigure statementFigure(double value, const char* what)
{
    StatementFigure figure;
    // The sign is kept apart so statementValues can decide per type whether a negative is allowed.
    figure.negative = value < 0;
    const double size = std::fabs(value);
    // NaN and infinities fail isfinite, and anything beyond ValueLimit is refused before
    // fromDouble is reached.
    if (!std::isfinite(size) || size > ValueLimit.toDouble()) {
        figure.fault = std::string("the ") + what + " is too large";
        return figure;
    }
    figure.size = Currency::fromDouble(size);
    return figure;
}

// Reads a kept transaction's figures into the entry row's values, or says
// why it cannot.
std::string statementValues(const OfxTransaction& t, TransactionType type, EntryValues& v)
{
    const std::string a = std::string("a ") + typeInfo(type).listItem + " line";
    switch (type) {
    case TransactionType::Bought:
    case TransactionType::Sold:
    case TransactionType::DividendShares:
    case TransactionType::UnitFee: {
        if (!t.units)
            return a + " needs shares above 0";
        const StatementFigure units = statementFigure(*t.units, "number of units");
        if (!units.fault.empty())
            return units.fault;
        // Units sold are written negative, by most brokers; units bought or
        // reinvested cannot be.
        if (units.size.isZero() || (units.negative && type != TransactionType::Sold))
            return a + " needs shares above 0";
        v.shares = units.size;
        // Dividend shares take no commission; for the other types, commission and fees are added
        // together, so 9.95 and 0.05 give 10.00.
        if (type != TransactionType::DividendShares) {
            for (const auto& [cost, what] : {std::pair{t.commission, "commission"}, std::pair{t.fees, "fees"}}) {
                if (!cost)
                    continue;
                const StatementFigure figure = statementFigure(*cost, what);
                if (!figure.fault.empty())
                    return figure.fault;
                v.commission += figure.size;
            }
            // Each part fits within ValueLimit on its own, but their sum is checked again.
            if (v.commission > ValueLimit)
                return "the commission is too large";
        }
        // A price of 0 or below, or none at all, counts as no price, and the total is used
        // instead; a price that rounds to 0.0000 is refused.
        if (t.unitPrice && *t.unitPrice > 0) {
            const StatementFigure price = statementFigure(*t.unitPrice, "unit price");
            if (!price.fault.empty())
                return price.fault;
            if (price.size.isZero())
                return a + " needs a price above 0";
            v.price = price.size;
            break;
        }
        // No price: worked out from the total, as for a comma-separated
        // file's amount.
        if (!t.total)
            return a + " needs a price, or a total to work it out from";
        const StatementFigure total = statementFigure(*t.total, "total");
        if (!total.fault.empty())
            return total.fault;
        // Example: a buy of 100 units with a total of -1050.00 and commission 50.00 gives a price
        // of 10.0000, since the total's sign is dropped.
        if (auto fault = priceFromCash(type, total.size, "total", v); !fault.empty())
            return fault;
        break;
    }
    case TransactionType::CashDividend:
    case TransactionType::FeeCash: {
        if (!t.total)
            return a + (type == TransactionType::CashDividend ? " needs an amount above 0" : " needs a fee above 0");
        const StatementFigure total = statementFigure(*t.total, "total");
        if (!total.fault.empty())
            return total.fault;
        if (total.size.isZero())
            return a + (type == TransactionType::CashDividend ? " needs an amount above 0" : " needs a fee above 0");
        if (type == TransactionType::CashDividend)
            v.cashDividend = total.size;
        else
            v.commission = total.size;
        break;
    }
    }
    return storedValuesProblem(type, v);
}

// Whether the database holds a record the same as this one: fund, date,
// type and figures.
bool heldAlready(const FundState& db, const FundRecord& record)
{
    // The loop also stops at the size of the table, so a count above it cannot index past the
    // table.
    for (int r = 1; r <= db.RecordCount && at(r) < db.RecordTable.size(); ++r) {
        const FundRecord& held = db.RecordTable[at(r)];
        // Book value and record number are not compared, so records that match in fund, date, type
        // and entered figures count as the same.
        if (held.fund == record.fund && held.date == record.date && held.type == record.type
            && held.shares == record.shares && held.price == record.price && held.commission == record.commission
            && held.cashDividend == record.cashDividend)
            return true;
    }
    return false;
}

// The fund a security goes to: the database's fund of its name, else of its
// ticker, both compared as fund names are (case and blanks ignored); else
// its name, for a fund the import adds.
std::string fundNameFor(const FundState& db, const OfxSecurity& security)
{
    if (const int slot = fundSlotOf(db, security.name))
        return db.FundList[at(slot)].name;
    if (!trim(security.ticker).empty())
        if (const int slot = fundSlotOf(db, std::string(trim(security.ticker))))
            return db.FundList[at(slot)].name;
    return std::string(trim(security.name));
}

ImportLine statementLine(const FundState& db, const OfxStatement& statement, const OfxTransaction& t, int number)
{
    ImportLine line;
    line.line = number;
    line.typeText = t.kind;
    // The income type follows INCOME and REINVEST only, after one blank.
    if (!t.incomeType.empty() && (t.kind == "INCOME" || t.kind == "REINVEST"))
        line.typeText += " " + t.incomeType;
    // A trade date that was read is shown in ISO form; otherwise the date text is shown as the
    // statement wrote it.
    line.dateText = t.tradeDate ? t.tradeDate->toIso() : t.dateText;
    const OfxSecurity* security = securityOf(statement, t.securityId);
    line.security = securityShown(security, t.securityId);
    // The fund is filled in before any refusal, so even a refused line shows where it would have
    // gone.
    if (security != nullptr)
        line.fund = fundNameFor(db, *security);

    const StatementKind* kind = statementKindOf(t.kind);
    if (kind == nullptr || !kind->type) {
        line.refusal = kind != nullptr ? kind->notKept : "a " + t.kind + " transaction is not one the program knows";
        return line;
    }
    if (!t.tradeDate) {
        line.refusal = t.dateText.empty() ? "the statement gives no trade date"
                                          : "the trade date \"" + t.dateText + "\" cannot be read";
        return line;
    }
    line.date = *t.tradeDate;
    if (t.securityId.empty()) {
        line.refusal = "the transaction names no security";
        return line;
    }
    if (security == nullptr) {
        line.refusal = "the statement's list of securities does not name the security " + t.securityId;
        return line;
    }
    if (charCount(line.fund) > ImportFundNameLimit) {
        line.refusal = "the fund name is longer than " + std::to_string(ImportFundNameLimit) + " characters";
        return line;
    }
    line.type = kind->type;
    // Only lines whose values fit reach the duplicate check below; a fund the database does not
    // hold gets slot 0 and skips that check.
    line.refusal = statementValues(t, *line.type, line.values);
    if (!line.accepted())
        return line;
    // A transaction imported before is left out, so that importing the same
    // statement twice adds nothing. Two alike in one statement are two
    // trades, and both are kept.
    if (const int slot = fundSlotOf(db, line.fund);
        slot > 0 && heldAlready(db, storeRecord(*line.type, line.values, slot, line.date, 0)))
        line.refusal = "already in the database";
    return line;
}

// The positions' prices of the funds the statement's securities go to:
// funds the database holds, or adds by this import; one for each fund, the
// latest. Prices are kept to 0.0001, as the Current Prices window keeps
// the prices typed in it.
std::vector<ImportPrice> statementPrices(const FundState& db, const OfxStatement& statement,
                                         const ImportPreview& preview, const Admission& admission)
{
    std::vector<ImportPrice> prices;
    for (const OfxPosition& position : statement.positions) {
        const OfxSecurity* security = securityOf(statement, position.securityId);
        // A position gives no price when its security is unlisted, when it has no price date, or
        // when its price is not finite and within 0 to ValueLimit.
        if (security == nullptr || !position.priceAsOf || !std::isfinite(position.unitPrice)
            || position.unitPrice <= 0 || position.unitPrice > ValueLimit.toDouble())
            continue;
        // slotOf finds both the database's funds and the funds this import adds, so prices are
        // read after every transaction has been admitted; a security in neither is skipped.
        const int slot = admission.slotOf(fundNameFor(db, *security));
        if (slot == 0)
            continue;
        ImportPrice price;
        price.fundSlot = slot;
        // A slot past db.FundCount indexes newFunds from 0: with 4 funds, slot 6 is newFunds[1].
        price.fund = slot <= db.FundCount ? db.FundList[at(slot)].name : preview.newFunds[at(slot - db.FundCount - 1)];
        price.price = Currency::fromDouble(position.unitPrice);
        price.asOf = *position.priceAsOf;
        // A price that rounds to 0.0000 is dropped.
        if (price.price.isZero())
            continue;
        // Each fund keeps one price: a later asOf replaces the kept one, and an equal or earlier
        // asOf is ignored.
        auto same = std::find_if(prices.begin(), prices.end(), [&](const ImportPrice& p) { return p.fundSlot == slot; });
        if (same == prices.end())
            prices.push_back(std::move(price));
        else if (price.asOf > same->asOf)
            *same = std::move(price);
    }
    return prices;
}

Result<ImportPreview> previewStatement(const FundState& db, std::string_view text)
{
    auto read = readOfxStatement(text);
    if (!read)
        return Failure{read.reason()};
    const OfxStatement& statement = *read;
    // The count is checked before any transaction is read, so a statement with too many
    // transactions is refused whole.
    if (statement.transactions.size() > static_cast<std::size_t>(ImportLineLimit))
        return Failure{"the statement holds more than " + std::to_string(ImportLineLimit)
                       + " transactions; a database holds at most " + std::to_string(RecordLimit) + " records"};

    ImportPreview preview;
    preview.kind = statement.kind;
    preview.fundCountBefore = db.FundCount;
    preview.recordCountBefore = db.RecordCount;
    // Admission writes into preview through a reference, so preview must outlive it; both last
    // until this function returns.
    Admission admission(db, preview);
    for (std::size_t i = 0; i < statement.transactions.size(); ++i)
        admission.admit(statementLine(db, statement, statement.transactions[i], static_cast<int>(i + 1)));
    preview.prices = statementPrices(db, statement, preview, admission);
    // A statement with prices but no transactions still makes a preview.
    if (preview.lines.empty() && preview.prices.empty())
        return Failure{"the statement holds no transactions and no prices of the funds"};
    return preview;
}

} // namespace

// Eleven headings, matching the cells importGridCells pushes for each line.
const char* const ImportGridHeadings[ImportGridColumns] = {
    "Line", "Status", "Date", "Fund", "Security", "Type", "Price", "Shares", "Commission", "Cash Dividend",
    "Book Value"};

FundRecord ImportLine::record() const
{
    // A line without a type gives a default record; the others are built with record number 0, and
    // applyImport stores them under their real slots instead.
    if (!type)
        return FundRecord{};
    return storeRecord(*type, values, fundSlot, date, 0);
}

Result<ImportPreview> previewImport(const FundState& db, std::string_view bytes, const ImportOptions& options)
{
    // Three leading marker bytes, when present, are dropped before the binary check.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    // The binary check runs on the raw bytes, before legacyTextToUtf8 converts them.
    if (looksBinary(bytes))
        return Failure{"the file holds binary data, not text"};
    const std::string text = legacyTextToUtf8(bytes);
    const std::vector<std::string_view> lines = splitLines(text);

    // Blank lines before the heading are skipped; the first line with text is the heading.
    std::size_t first = 0;
    while (first < lines.size() && blankLine(lines[first]))
        ++first;
    if (first == lines.size())
        return Failure{"the file is empty"};

    // The separator that finds more column names in the heading line.
    const Heading commas = readHeading(lines[first], ',');
    const Heading semicolons = readHeading(lines[first], ';');
    // Ties go to commas: "Date;Fund;Type" split at commas is one unknown field, while split at
    // semicolons it names three columns. Only the chosen heading's problem counts.
    const bool bySemicolon = semicolons.recognised > commas.recognised;
    const Heading& heading = bySemicolon ? semicolons : commas;
    if (!heading.problem.empty())
        return Failure{heading.problem};
    if (heading.recognised == 0)
        return Failure{"the first line names none of the columns date, fund and type: "
                       "this is not a file of transactions"};
    std::vector<std::string> missing;
    // Date, fund and type must each have a column; shares, price, amount and commission may be
    // absent.
    for (Column column : {Column::Date, Column::Fund, Column::Type})
        if (heading.columns[at(static_cast<int>(column))] < 0)
            missing.push_back("\"" + std::string(HeadingWords[at(static_cast<int>(column))]) + "\"");
    if (!missing.empty()) {
        std::string names = missing[0];
        // Example: with fund and type missing the message reads "the heading line has no "fund"
        // and "type" columns"; with all three it lists "date", "fund" and "type".
        for (std::size_t i = 1; i < missing.size(); ++i)
            names += (i + 1 == missing.size() ? " and " : ", ") + missing[i];
        return Failure{"the heading line has no " + names + (missing.size() == 1 ? " column" : " columns")};
    }

    ImportPreview preview;
    preview.separator = bySemicolon ? ';' : ',';
    preview.fundCountBefore = db.FundCount;
    preview.recordCountBefore = db.RecordCount;
    const LineReader reader(heading.columns, options);
    Admission admission(db, preview);

    for (std::size_t i = first + 1; i < lines.size(); ++i) {
        // Blank lines are skipped but keep their place in the numbering, so line numbers match the
        // file.
        if (blankLine(lines[i]))
            continue;
        ImportLine line;
        line.line = static_cast<int>(i + 1);
        const Fields fields = splitLine(lines[i], preview.separator);
        // A line that cannot be split is kept as a refused line, with the reason the split gave.
        if (!fields.problem.empty()) {
            line.refusal = fields.problem;
        } else {
            bool empty = true;
            for (const std::string& value : fields.values)
                empty = empty && trim(value).empty();
            if (empty)
                continue; // a line of separators only
            reader.read(fields.values, line);
        }
        // Refused lines count toward the limit too; one line past ImportLineLimit fails the whole
        // preview.
        if (static_cast<int>(preview.lines.size()) >= ImportLineLimit)
            return Failure{"the file holds more than " + std::to_string(ImportLineLimit)
                           + " transaction lines; a database holds at most " + std::to_string(RecordLimit)
                           + " records"};

        admission.admit(std::move(line));
    }
    if (preview.lines.empty())
        return Failure{"the file holds no transaction lines below its heading line"};
    return preview;
}

Result<ImportPreview> previewImportFile(const FundState& db, std::string_view text, const ImportOptions& options)
{
    if (looksLikeOfx(text))
        return previewStatement(db, text);
    return previewImport(db, text, options);
}

std::string refusalText(const ImportLine& line)
{
    if (line.accepted())
        return {};
    return "line " + std::to_string(line.line) + ": " + line.refusal;
}

std::string importStatus(const ImportLine& line)
{
    if (!line.accepted())
        return "not added: " + line.refusal;
    return line.newFund ? "will be added, new fund" : "will be added";
}

std::string importCounts(const ImportPreview& preview)
{
    const int funds = static_cast<int>(preview.newFunds.size());
    // Example: 3 accepted, 1 refused and 1 new fund give "3 lines will be added, 1 cannot be
    // added, 1 new fund".
    return plural(preview.accepted, "line", "lines") + " will be added, "
           + std::to_string(preview.refused) + " cannot be added, "
           + (funds == 0 ? std::string("no new fund") : plural(funds, "new fund", "new funds"));
}

std::vector<std::string> importGridCells(const ImportPreview& preview, const NumberSymbols& symbols,
                                         const std::function<std::string(const Date&)>& shortDate)
{
    std::vector<std::string> cells;
    cells.reserve(preview.lines.size() * ImportGridColumns);
    for (const ImportLine& line : preview.lines) {
        cells.push_back(std::to_string(line.line));
        cells.push_back(importStatus(line));
        // A refused line shows its date and type as written, then five empty value cells, so every
        // line fills the same number of columns.
        if (!line.accepted()) {
            cells.push_back(line.dateText);
            cells.push_back(line.fund);
            cells.push_back(line.security);
            cells.push_back(line.typeText);
            cells.insert(cells.end(), 5, std::string());
            continue;
        }
        const FundRecord record = line.record();
        const TransactionTypeInfo& info = typeInfo(*line.type);
        // Boxes the type does not use stay empty; the book value is always shown.
        auto shown = [&](bool used, const Currency& value, const char* pattern) {
            cells.push_back(used ? formatNumber(value, pattern, symbols) : std::string());
        };
        cells.push_back(shortDate ? shortDate(line.date) : line.date.toIso());
        cells.push_back(line.fund);
        cells.push_back(line.security);
        cells.push_back(info.listItem);
        // Prices and shares are shown to four decimals, cash figures to two.
        shown(info.usesPrice, record.price, "####,,##0.0000");
        shown(info.usesShares, record.shares, "####,,##0.0000");
        shown(info.usesCommission, record.commission, "####,,##0.00");
        shown(info.usesCashDividend, record.cashDividend, "####,,##0.00");
        shown(true, record.bookValue, "####,,##0.00");
    }
    return cells;
}

bool applyImport(FundState& db, const ImportPreview& preview)
{
    // The preview's slots and limits were worked out against these counts, so a database changed
    // since then is left alone and false is returned.
    if (db.FundCount != preview.fundCountBefore || db.RecordCount != preview.recordCountBefore)
        return false;
    // Worked on a copy, so that the database is either all imported or untouched.
    FundState next = db;
    // New funds are added in preview order, so they take slots FundCount + 1 onward, the same
    // slots the lines were given.
    for (const std::string& name : preview.newFunds)
        if (!addFund(next, name))
            return false;
    for (const ImportLine& line : preview.lines) {
        if (!line.accepted())
            continue;
        if (next.RecordCount >= RecordLimit || line.fundSlot < 1 || line.fundSlot > next.FundCount)
            return false;
        // Records are appended after the held ones and numbered by slot; sortRecordsByDate then
        // places them among the rest.
        const int slot = ++next.RecordCount;
        next.RecordTable[at(slot)] = storeRecord(*line.type, line.values, line.fundSlot, line.date, slot);
    }
    sortRecordsByDate(next);
    next.DatabaseChanged = 1;
    db = std::move(next);
    return true;
}

} // namespace fiscalia
