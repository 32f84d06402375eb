/*
 * Reads and writes the program's comma-separated text, where a field's kind follows from how it is
 * written: quoted text, a date between # marks, a bare number, or nothing. parseCsv splits the
 * data into lines, and parseLine sorts each field into a CsvField whose text keeps the raw
 * characters. The typed readers (asNumber, asCurrency, asInt16, asDate) convert that text only
 * when asked and give nothing when it does not fit. CsvWriter builds its output in one string and
 * uses lineStarted_ to put a comma before each field but the first of a line, so each line must be
 * closed with endLine before the next begins.
 */
#include "core/csv_codec.h"

#include "core/currency.h"
#include "core/date.h"

#include <charconv>
#include <cmath>

namespace fiscalia {

std::optional<std::string> CsvField::asText() const
{
    // An Empty field reads as text too, giving its empty string, so a blank cell where text is
    // expected does not count as missing.
    if (kind == Kind::Text || kind == Kind::Empty)
        return text;
    return std::nullopt;
}

std::optional<double> CsvField::asNumber() const
{
    if (kind != Kind::Number)
        return std::nullopt;
    double value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars accepts a leading minus but not a plus, so the plus is stepped over by hand.
    if (first != last && *first == '+')
        ++first;
    const auto result = std::from_chars(first, last, value);
    // The whole field must be consumed, so "12abc" fails; infinities and NaN, which from_chars can
    // read, are refused.
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<Currency> CsvField::asCurrency() const
{
    const auto value = asNumber();
    // Below 9.2e14 the value times Scale stays under 2^63 (9.2e18 against about 9.22e18), so
    // fromDouble cannot throw on it.
    if (!value || std::fabs(*value) >= 9.2e14)
        return std::nullopt;
    return Currency::fromDouble(*value);
}

std::optional<int> CsvField::asInt16() const
{
    const auto value = asNumber();
    // Comparing with trunc rejects fractions: "3.5" gives nothing, while "1e3" gives 1000.
    if (!value || *value != std::trunc(*value) || *value < -32768 || *value > 32767)
        return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<Date> CsvField::asDate() const
{
    if (kind != Kind::Date)
        return std::nullopt;
    return Date::fromIso(text);
}

void CsvWriter::separate()
{
    // A comma goes before every field but the first of a line, and empty() relies on this:
    // text("a").empty().number(1.0) writes the quoted a, two commas, then 1.
    if (lineStarted_)
        out_ += ',';
    lineStarted_ = true;
}

CsvWriter& CsvWriter::text(std::string_view value)
{
    separate();
    out_ += '"';
    for (char c : value) {
        if (c == '"')
            out_ += '"';
        out_ += c;
    }
    out_ += '"';
    return *this;
}

namespace {
// The shortest text that reads back as the same value, "." as the point,
// written out in full digits (200000, not 2e+05) unless the value is too
// large or too small for that to be readable.
template <typename Number> void appendShortest(std::string& out, Number value)
{
    char buffer[64];
    const Number magnitude = value < 0 ? -value : value;
    // Zero and magnitudes from 1e-7 up to just under 1e21 take fixed notation, so 200000 writes
    // "200000"; 1e21 falls to the shortest general form, "1e+21".
    const bool plain = magnitude == 0 || (magnitude >= Number(1e-7) && magnitude < Number(1e21));
    const auto result = plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                              : std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}
} // namespace

CsvWriter& CsvWriter::number(double value)
{
    separate();
    appendShortest(out_, value);
    return *this;
}

CsvWriter& CsvWriter::number(float value)
{
    separate();
    appendShortest(out_, value);
    return *this;
}

CsvWriter& CsvWriter::number(const Currency& value)
{
    separate();
    out_ += value.toPlainString();
    return *this;
}

CsvWriter& CsvWriter::integer(long long value)
{
    separate();
    out_ += std::to_string(value);
    return *this;
}

CsvWriter& CsvWriter::date(const Date& value)
{
    separate();
    // The # marks are what parseLine uses to tell a date from a number.
    out_ += '#' + value.toIso() + '#';
    return *this;
}

CsvWriter& CsvWriter::empty()
{
    separate();
    return *this;
}

CsvWriter& CsvWriter::endLine()
{
    out_ += "\r\n";
    // Clearing the flag lets the next field start the new line without a leading comma.
    lineStarted_ = false;
    return *this;
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

CsvLine parseLine(std::string_view line)
{
    CsvLine fields;
    // A line of only blanks and tabs gives no fields at all, not one empty field, so parseCsv can
    // recognise it and drop it at the end.
    if (line.find_first_not_of(" \t") == std::string_view::npos)
        return fields;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        CsvField field;
        if (i < line.size() && line[i] == '"') {
            field.kind = CsvField::Kind::Text;
            ++i;
            while (i < line.size()) {
                if (line[i] == '"') {
                    // A doubled quote inside a quoted text stands for one quote, and a single
                    // quote ends the text; without a closing quote the loop runs to the end of the
                    // line.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field.text += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.text += line[i++];
            }
            // Anything between the closing quote and the comma is dropped.
            while (i < line.size() && line[i] != ',')
                ++i;
        } else {
            const std::size_t start = i;
            while (i < line.size() && line[i] != ',')
                ++i;
            std::string_view raw = line.substr(start, i - start);
            // Trailing blanks are trimmed here, and leading ones were skipped before the field
            // began, so " 12 " reads as "12".
            while (!raw.empty() && isBlank(raw.back()))
                raw.remove_suffix(1);
            if (raw.empty()) {
                field.kind = CsvField::Kind::Empty;
            } else if (raw.size() >= 2 && raw.front() == '#' && raw.back() == '#') {
                field.kind = CsvField::Kind::Date;
                field.text = std::string(raw.substr(1, raw.size() - 2));
            } else {
                // Anything else unquoted counts as a Number here, letters included; asNumber alone
                // decides whether it reads as one.
                field.kind = CsvField::Kind::Number;
                field.text = std::string(raw);
            }
        }
        fields.push_back(std::move(field));
        // After a trailing comma, i equals the size and the loop runs once more, adding a final
        // Empty field: "1," gives two fields.
        if (i >= line.size())
            break;
        ++i; // the comma
    }
    return fields;
}

} // namespace

std::vector<CsvLine> parseCsv(std::string_view data)
{
    // Strips a UTF-8 byte-order mark.
    if (data.substr(0, 3) == "\xEF\xBB\xBF")
        data.remove_prefix(3);
    std::vector<CsvLine> lines;
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t end = data.find('\n', start);
        if (end == std::string_view::npos)
            end = data.size();
        std::string_view line = data.substr(start, end - start);
        // A CR LF ending leaves a CR before the LF; removing it lets both kinds of line end parse
        // alike.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(parseLine(line));
        // Data that ends with a line end stops here, without adding a line for the empty rest.
        start = end + 1;
    }
    // Only blank lines have no fields. Those at the end are dropped, while blank lines in between
    // stay as empty lines.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

} // namespace fiscalia
