#include "core/personal_settings.h"

#include "core/csv_codec.h"
#include "core/number_format.h"
#include "core/text_encoding.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace fiscalia {

namespace {

// The next character of text already known to be valid UTF-8; moves `i` past it.
char32_t nextCharacter(std::string_view utf8, std::size_t& i)
{
    const auto lead = static_cast<std::uint8_t>(utf8[i++]);
    if (lead < 0x80)
        return lead;
    const int continuation = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    char32_t c = lead & (0x3F >> continuation);
    for (int k = 0; k < continuation; ++k)
        c = (c << 6) | (static_cast<std::uint8_t>(utf8[i++]) & 0x3F);
    return c;
}

bool isControlCharacter(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Unicode's format characters (category Cf), as ranges of code points.
struct Range {
    char32_t first, last;
};
constexpr Range FormatCharacters[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

bool inRangesOf(const Range* first, const Range* last, char32_t c)
{
    // The ranges are in order; find the first that does not end before c.
    const auto* range = std::lower_bound(first, last, c, [](const Range& r, char32_t v) { return r.last < v; });
    return range != last && range->first <= c;
}

bool isFormatCharacter(char32_t c)
{
    return inRangesOf(std::begin(FormatCharacters), std::end(FormatCharacters), c);
}

// The decimal digits of every script (Unicode's category Nd): runs of ten
// from each script's zero, and the fifty mathematical digits.
constexpr Range DecimalDigits[] = {
    {0x0030, 0x0039},   {0x0660, 0x0669},   {0x06F0, 0x06F9},   {0x07C0, 0x07C9},   {0x0966, 0x096F},
    {0x09E6, 0x09EF},   {0x0A66, 0x0A6F},   {0x0AE6, 0x0AEF},   {0x0B66, 0x0B6F},   {0x0BE6, 0x0BEF},
    {0x0C66, 0x0C6F},   {0x0CE6, 0x0CEF},   {0x0D66, 0x0D6F},   {0x0DE6, 0x0DEF},   {0x0E50, 0x0E59},
    {0x0ED0, 0x0ED9},   {0x0F20, 0x0F29},   {0x1040, 0x1049},   {0x1090, 0x1099},   {0x17E0, 0x17E9},
    {0x1810, 0x1819},   {0x1946, 0x194F},   {0x19D0, 0x19D9},   {0x1A80, 0x1A89},   {0x1A90, 0x1A99},
    {0x1B50, 0x1B59},   {0x1BB0, 0x1BB9},   {0x1C40, 0x1C49},   {0x1C50, 0x1C59},   {0xA620, 0xA629},
    {0xA8D0, 0xA8D9},   {0xA900, 0xA909},   {0xA9D0, 0xA9D9},   {0xA9F0, 0xA9F9},   {0xAA50, 0xAA59},
    {0xABF0, 0xABF9},   {0xFF10, 0xFF19},   {0x104A0, 0x104A9}, {0x10D30, 0x10D39}, {0x11066, 0x1106F},
    {0x110F0, 0x110F9}, {0x11136, 0x1113F}, {0x111D0, 0x111D9}, {0x112F0, 0x112F9}, {0x11450, 0x11459},
    {0x114D0, 0x114D9}, {0x11650, 0x11659}, {0x116C0, 0x116C9}, {0x11730, 0x11739}, {0x118E0, 0x118E9},
    {0x11950, 0x11959}, {0x11C50, 0x11C59}, {0x11D50, 0x11D59}, {0x11DA0, 0x11DA9}, {0x11F50, 0x11F59},
    {0x16A60, 0x16A69}, {0x16AC0, 0x16AC9}, {0x16B50, 0x16B59}, {0x1D7CE, 0x1D7FF}, {0x1E140, 0x1E149},
    {0x1E2F0, 0x1E2F9}, {0x1E4F0, 0x1E4F9}, {0x1E950, 0x1E959}, {0x1FBF0, 0x1FBF9},
};

// Whether `c` is one of the characters of a separator text.
bool inSeparator(std::string_view separator, char32_t c)
{
    if (!isValidUtf8(separator))
        return false;
    for (std::size_t i = 0; i < separator.size();) {
        const char32_t s = nextCharacter(separator, i);
        // Blanks (a space, a no-break space) are skipped by every number box.
        const bool blank = s == 0x20 || s == 0xA0 || s == 0x2007 || s == 0x202F;
        if (s == c && !blank)
            return true;
    }
    return false;
}

bool isNoncharacter(char32_t c)
{
    return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

// The name as read, less its control characters (C0, DEL, C1). The text is
// valid UTF-8, so a C1 character is always the two bytes C2 80..C2 9F.
std::string withoutControlCharacters(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(name[i]);
        if (b < 0x20 || b == 0x7F)
            continue;
        if (b == 0xC2 && i + 1 < name.size() && static_cast<std::uint8_t>(name[i + 1]) <= 0x9F) {
            ++i;
            continue;
        }
        out += name[i];
    }
    return out;
}

} // namespace

bool isAcceptableSymbolCharacter(char32_t c)
{
    return c <= 0x10FFFF && !isControlCharacter(c) && !isFormatCharacter(c) && c != 0x2028 && c != 0x2029
        && !(c >= 0xD800 && c <= 0xDFFF) && !isNoncharacter(c);
}

bool isNumberCharacter(char32_t c, const NumberSymbols& symbols)
{
    static constexpr char32_t Signs[] = {U'+', U'-', 0x2212, 0xFE62, 0xFE63, 0xFF0B, 0xFF0D};
    if (std::find(std::begin(Signs), std::end(Signs), c) != std::end(Signs))
        return true;
    if (c == U'.' || c == U',')
        return true;
    if (inRangesOf(std::begin(DecimalDigits), std::end(DecimalDigits), c))
        return true;
    return inSeparator(symbols.decimal, c) || inSeparator(symbols.group, c);
}

bool isAcceptableCurrencySymbol(std::string_view utf8, const NumberSymbols& symbols)
{
    // A valid character takes at most 4 bytes; the length check comes first
    // so that a long field is not walked through.
    if (utf8.empty() || utf8.size() > 4 * CurrencySymbolMaxChars || !isValidUtf8(utf8))
        return false;
    int count = 0;
    for (std::size_t i = 0; i < utf8.size(); ++count) {
        if (count == CurrencySymbolMaxChars)
            return false;
        const char32_t c = nextCharacter(utf8, i);
        if (!isAcceptableSymbolCharacter(c) || isNumberCharacter(c, symbols))
            return false;
    }
    return true;
}

bool readPersonalSettings(std::string_view text, PersonalSettings& settings, const NumberSymbols& symbols)
{
    const auto lines = parseCsv(legacyTextToUtf8(text));
    // The three fields may stand on one line or be spread over several.
    std::vector<CsvField> fields;
    for (const auto& line : lines)
        fields.insert(fields.end(), line.begin(), line.end());

    bool complete = fields.size() >= 3;
    if (!fields.empty()) {
        if (const auto symbol = fields[0].asText())
            settings.currencySymbol = *symbol;
        else
            complete = false;
    }
    if (fields.size() > 1) {
        const auto choice = fields[1].asInt16();
        if (choice && *choice >= 0 && *choice <= 3)
            settings.printFontChoice = *choice;
        else
            complete = false;
    }
    if (fields.size() > 2) {
        if (const auto name = fields[2].asText())
            settings.userName = withoutControlCharacters(*name);
        else
            complete = false;
    }
    // Also covers a symbol the caller passed in: every amount is shown with it.
    if (!isAcceptableCurrencySymbol(settings.currencySymbol, symbols))
        settings.currencySymbol = std::string(1, '$');
    return complete;
}

std::string writePersonalSettings(const PersonalSettings& settings)
{
    CsvWriter writer;
    writer.text(settings.currencySymbol).integer(settings.printFontChoice).text(settings.userName).endLine();
    return writer.str();
}

std::string fitCurrencySymbol(std::string_view typed)
{
    return RightJustify(leftChars(typed, 2), 2);
}

int pageLinesFor(int printFontChoice)
{
    switch (printFontChoice) {
    case 1: return 63;
    case 2: return 56;
    case 3: return 51;
    default: return 53;
    }
}

} // namespace fiscalia
