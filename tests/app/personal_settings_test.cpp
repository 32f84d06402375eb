/*
 * Exercises the one-line settings record holding the currency symbol, the print font choice and
 * the user name: writing it, reading it back, and how reading repairs damaged or unsuitable
 * values. readPersonalSettings returns whether the whole line parsed, yet still fills each field
 * it could read, so a false result leaves usable settings. Helpers are checked alongside: fitting
 * the symbol to two characters, the page lines for each font choice, the character test a symbol
 * must pass, and the check that it cannot be taken for part of a number.
 */
#include "core/personal_settings.h"

#include <gtest/gtest.h>

using namespace fiscalia;

TEST(PersonalSettings, RoundTripsThroughTheFileLine)
{
    PersonalSettings s{"DM", 3, "Ann Lee"};
    // Text fields are quoted, the font choice is bare, and the line ends in CR LF.
    EXPECT_EQ(writePersonalSettings(s), "\"DM\",3,\"Ann Lee\"\r\n");
    PersonalSettings back;
    EXPECT_TRUE(readPersonalSettings(writePersonalSettings(s), back));
    EXPECT_EQ(back.currencySymbol, "DM");
    EXPECT_EQ(back.printFontChoice, 3);
    EXPECT_EQ(back.userName, "Ann Lee");
}

TEST(PersonalSettings, DamagedFieldsKeepTheirPreviousValues)
{
    PersonalSettings s;
    // The second field is not a number, so the read fails, but the symbol and name on either side
    // of it are still taken and the font choice stays 0.
    EXPECT_FALSE(readPersonalSettings("\"E\",\"x\",\"Bob\"", s));
    EXPECT_EQ(s.currencySymbol, "E");
    EXPECT_EQ(s.printFontChoice, 0);
    EXPECT_EQ(s.userName, "Bob");

    PersonalSettings t;
    // A line that stops after two fields also fails, and the name it lacks stays empty.
    EXPECT_FALSE(readPersonalSettings("\"\",9", t));
    EXPECT_EQ(t.currencySymbol, "$"); // empty symbol becomes "$"
    EXPECT_EQ(t.printFontChoice, 0);  // 9 is not a font choice
    EXPECT_EQ(t.userName, "");

    PersonalSettings u;
    // Binary garbage and an empty input both fail and leave the symbol as '$'.
    EXPECT_FALSE(readPersonalSettings(std::string("\x00\xff\xfe garbage", 12), u));
    EXPECT_EQ(u.currencySymbol, "$");
    EXPECT_FALSE(readPersonalSettings("", u));
    EXPECT_EQ(u.currencySymbol, "$");
}

TEST(PersonalSettings, FieldsMayStandOnSeparateLines)
{
    PersonalSettings s;
    // Bare LF line ends may separate the fields instead of commas.
    EXPECT_TRUE(readPersonalSettings("\"$\"\n2\n\"Jo\"\n", s));
    EXPECT_EQ(s.printFontChoice, 2);
    EXPECT_EQ(s.userName, "Jo");
}

TEST(PersonalSettings, CurrencySymbolIsFittedToTwoCharacters)
{
    // Longer symbols are cut to their first two characters and shorter ones padded on the left;
    // counting is by character, so one euro sign gets a single blank.
    EXPECT_EQ(fitCurrencySymbol("USD"), "US");
    EXPECT_EQ(fitCurrencySymbol("$"), " $");
    EXPECT_EQ(fitCurrencySymbol("\u20AC"), " \u20AC");
    EXPECT_EQ(fitCurrencySymbol(""), "  ");
}

TEST(PersonalSettings, PageLinesFollowTheFontChoice)
{
    // An unknown choice such as 7 falls back to the same 53 lines as choice 0.
    EXPECT_EQ(pageLinesFor(0), 53);
    EXPECT_EQ(pageLinesFor(1), 63);
    EXPECT_EQ(pageLinesFor(2), 56);
    EXPECT_EQ(pageLinesFor(3), 51);
    EXPECT_EQ(pageLinesFor(7), 53);
}

TEST(PersonalSettings, AWindows1252FileReadsRight)
{
    PersonalSettings s;
    // These bytes are not valid UTF-8, so the line is read as Windows-1252 and the fields hold
    // their UTF-8 forms.
    EXPECT_TRUE(readPersonalSettings("\"\xA3\",1,\"Jos\xE9\"\r\n", s));
    EXPECT_EQ(s.currencySymbol, "\xC2\xA3"); // £
    EXPECT_EQ(s.printFontChoice, 1);
    EXPECT_EQ(s.userName, "Jos\xC3\xA9"); // José
}

TEST(PersonalSettings, UnusableCurrencySymbolBecomesDollar)
{
    struct Case {
        const char* what;
        std::string symbol;
        std::string kept;
    };
    // Up to four characters are kept, five or more are replaced, and so is any symbol holding an
    // invisible, formatting, control or noncharacter code point; the rest of the line is read in
    // each case.
    const Case cases[] = {
        {"letters", "CHF", "CHF"},
        {"two letters", "kr", "kr"},
        {"euro", "\xE2\x82\xAC", "\xE2\x82\xAC"},
        {"four characters", "\xE2\x82\xAC\xE2\x82\xAC\xC2\xA3$", "\xE2\x82\xAC\xE2\x82\xAC\xC2\xA3$"},
        {"five characters", "ABCDE", "$"},
        {"60,000 characters", std::string(60000, 'W'), "$"},
        {"right-to-left override", "\xE2\x80\xAE$", "$"},
        {"zero-width space", "$\xE2\x80\x8B", "$"},
        {"byte-order mark", "\xEF\xBB\xBF$", "$"},
        {"soft hyphen", "\xC2\xAD$", "$"},
        {"tag character", "$\xF3\xA0\x80\x81", "$"},
        {"tab", "$\t", "$"},
        {"C1 control", "\xC2\x85$", "$"},
        {"line separator", "\xE2\x80\xA8", "$"},
        {"noncharacter", "\xEF\xBF\xBE", "$"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PersonalSettings s;
        EXPECT_TRUE(readPersonalSettings("\"" + c.symbol + "\",2,\"Ann\"\r\n", s));
        EXPECT_EQ(s.currencySymbol, c.kept);
        EXPECT_EQ(s.printFontChoice, 2); // the rest of the line is still read
        EXPECT_EQ(s.userName, "Ann");
    }
}

TEST(PersonalSettings, NameLosesControlCharactersOnly)
{
    PersonalSettings s;
    // Tab, DEL and the C1 control are dropped from the name while the accented letter survives, so
    // the name is filtered more loosely than the symbol, which refuses format marks.
    EXPECT_TRUE(readPersonalSettings("\"$\",0,\"A\tn\x7Fn \xC2\x85L\xE2\x80\x8E" "e\xC3\xA9\"", s));
    EXPECT_EQ(s.userName, "Ann L\xE2\x80\x8E" "e\xC3\xA9"); // the format mark stays
}

TEST(PersonalSettings, SymbolCharacterCheck)
{
    struct Case {
        char32_t c;
        bool acceptable;
    };
    // Pairs such as 0x2065 and 0x2066, or 0xE007F and 0xE0080, sit on either side of a range edge,
    // so a boundary off by one fails a row here.
    const Case cases[] = {
        {U'$', true},      {U' ', true},       {0x00A3, true},  {0x20AC, true},  {0x20B9, true},
        {0x1F4B0, true},   {0xE000, true},     {0x00, false},   {0x1F, false},   {0x7F, false},
        {0x80, false},     {0x9F, false},      {0x00AD, false}, {0x061C, false}, {0x200E, false},
        {0x202E, false},   {0x2028, false},    {0x2029, false}, {0x2065, true},  {0x2066, false},
        {0xD800, false},   {0xDFFF, false},    {0xFDD0, false}, {0xFEFF, false}, {0xFFFB, false},
        {0xFFFD, true},    {0xFFFE, false},    {0x1FFFF, false}, {0x13430, false}, {0x1343F, false},
        {0xE0001, false},  {0xE007F, false},   {0xE0080, true}, {0x10FFFF, false}, {0x110000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<unsigned long>(c.c));
        EXPECT_EQ(isAcceptableSymbolCharacter(c.c), c.acceptable);
    }
    // The whole-string check rejects an empty symbol and bytes that are not UTF-8, and its length
    // limit counts characters: four 4-byte characters, 16 bytes, pass.
    EXPECT_FALSE(isAcceptableCurrencySymbol(""));
    EXPECT_FALSE(isAcceptableCurrencySymbol("\xA3")); // not UTF-8
    EXPECT_TRUE(isAcceptableCurrencySymbol("\xF0\x9F\x92\xB0\xF0\x9F\x92\xB0\xF0\x9F\x92\xB0\xF0\x9F\x92\xB0"));
}

TEST(PersonalSettings, ASymbolThatCouldBePartOfANumberBecomesDollar)
{
    // Every amount is typed and shown with the symbol in front of it: one
    // that holds a digit, a sign, a separator or the point would garble them.
    const NumberSymbols english{".", ","};
    const NumberSymbols german{",", "."};
    const NumberSymbols swiss{".", "\xE2\x80\x99"};  // 1’000.00
    const NumberSymbols french{",", "\xE2\x80\xAF"}; // a narrow no-break space groups
    struct Case {
        const char* what;
        std::string symbol;
        NumberSymbols separators;
        std::string kept;
    };
    // A symbol is refused for a digit from any of several scripts, a plus or minus sign, or the
    // point or group separator of the separators given; the same mark passes where it is not that
    // locale's separator, and a blank group separator does not count.
    const Case cases[] = {
        {"a digit", "1", english, "$"},
        {"a zero", "0", english, "$"},
        {"a digit after letters", "US1", english, "$"},
        {"the point", ".", english, "$"},
        {"a comma", ",", english, "$"},
        {"a minus", "-", english, "$"},
        {"a plus", "+", english, "$"},
        {"the minus sign", "\xE2\x88\x92", english, "$"},
        {"an Arabic-Indic digit", "\xD9\xA3", english, "$"},
        {"a fullwidth digit", "\xEF\xBC\x91", english, "$"},
        {"a mathematical digit", "\xF0\x9D\x9F\x8E", english, "$"},
        {"the group separator of the locale", "\xE2\x80\x99", swiss, "$"},
        {"the same mark elsewhere", "\xE2\x80\x99", english, "\xE2\x80\x99"},
        {"German point", "DM.", german, "$"},
        {"a blank group separator is no number's", "\xE2\x80\xAF$", french, "\xE2\x80\xAF$"},
        {"a pound", "\xC2\xA3", german, "\xC2\xA3"},
        {"a Roman numeral is a letter", "\xE2\x85\xA0", english, "\xE2\x85\xA0"},
        {"letters", "Fr", swiss, "Fr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PersonalSettings s;
        // The separators passed to the reader decide which marks count as part of a number.
        EXPECT_TRUE(readPersonalSettings("\"" + c.symbol + "\",1,\"Ann\"\r\n", s, c.separators));
        EXPECT_EQ(s.currencySymbol, c.kept);
        EXPECT_EQ(s.printFontChoice, 1);
        // The standalone check must agree with the reader: it passes exactly when the reader kept
        // the symbol unchanged.
        EXPECT_EQ(isAcceptableCurrencySymbol(c.symbol, c.separators), c.kept == c.symbol);
    }
}
