/*
 * Converts a NetStatement to CSV text and back. serializeNetWorthFile writes a first line with the
 * two counts, then one line per row 1 to 31 holding the asset name and value and the liability
 * name and value. parseNetWorthFile reads that same layout. writeCell and readCell map each
 * NetCell alternative to a CSV field kind and back, so a cell keeps its kind through a save and a
 * load.
 */
#include "tools/networth/net_worth_file.h"

#include "core/csv_codec.h"

namespace fiscalia {

namespace {

void writeCell(CsvWriter& writer, const NetCell& cell)
{
    // An erased value is the text "" and is written as a text, so it stays apart from a never
    // filled cell, which is written as an empty field.
    if (const auto* text = std::get_if<std::string>(&cell))
        writer.text(*text);
    else if (const auto* number = std::get_if<double>(&cell))
        writer.number(*number);
    else
        writer.empty();
}

std::optional<NetCell> readCell(const CsvField& field)
{
    switch (field.kind) {
    case CsvField::Kind::Empty: return NetCell{};
    case CsvField::Kind::Text: return NetCell{field.text};
    case CsvField::Kind::Number:
        // A Number field that asNumber cannot read makes the whole parse fail.
        if (const auto number = field.asNumber())
            return NetCell{*number};
        return std::nullopt;
    // A date has no NetCell form; it falls through to nullopt, and the caller reports the field as
    // neither a text nor a number.
    case CsvField::Kind::Date: break;
    }
    return std::nullopt;
}

} // namespace

std::string serializeNetWorthFile(const NetStatement& s)
{
    CsvWriter writer;
    writer.integer(s.AssetCount).integer(s.LiabilityCount).endLine();
    // Row 0 is not written. Rows 1 to 31 are, so with the count line a file has 32 lines.
    for (int r = 1; r <= NetRows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        writeCell(writer, s.AssetList[i].name);
        writeCell(writer, s.AssetList[i].value);
        writeCell(writer, s.LiabilityList[i].name);
        writeCell(writer, s.LiabilityList[i].value);
        writer.endLine();
    }
    return writer.str();
}

Result<NetStatement> parseNetWorthFile(std::string_view text)
{
    const auto lines = parseCsv(text);
    // Lines past the 32nd are never read.
    if (lines.size() < NetRows + 1)
        return Failure{"the file has " + std::to_string(lines.size()) + " lines; a net worth file has "
                       + std::to_string(NetRows + 1)};
    NetStatement s;
    // Both counts need a first line of at least two fields. No range check is made here.
    const auto assets = lines[0].size() >= 2 ? lines[0][0].asInt16() : std::nullopt;
    const auto liabilities = lines[0].size() >= 2 ? lines[0][1].asInt16() : std::nullopt;
    if (!assets || !liabilities)
        return Failure{"line 1 does not hold the two line counts"};
    s.AssetCount = *assets;
    s.LiabilityCount = *liabilities;
    for (int r = 1; r <= NetRows; ++r) {
        const CsvLine& line = lines[static_cast<std::size_t>(r)];
        const std::string where = "line " + std::to_string(r + 1);
        if (line.size() < 4)
            return Failure{where + " has fewer than the four fields of a row"};
        NetCell* cells[] = {&s.AssetList[static_cast<std::size_t>(r)].name,
                            &s.AssetList[static_cast<std::size_t>(r)].value,
                            &s.LiabilityList[static_cast<std::size_t>(r)].name,
                            &s.LiabilityList[static_cast<std::size_t>(r)].value};
        // Fields past the fourth are ignored. A failure returns only the message, never the partly
        // filled statement.
        for (std::size_t f = 0; f < 4; ++f) {
            auto cell = readCell(line[f]);
            if (!cell)
                return Failure{where + ", field " + std::to_string(f + 1) + " is neither a text nor a number"};
            *cells[f] = std::move(*cell);
        }
    }
    return s;
}

} // namespace fiscalia
