// Importing a broker's OFX/QFX investment statement: the reader, and each
// transaction as the import takes it.
#include "tools/investments/fund_import.h"
#include "tools/investments/ofx_statement.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <regex>

using namespace fiscalia;

namespace {

// Shorthands that take the parsed value out of the result directly, so every literal passed must
// be one that reads; the tests use them only on fixed prices and ISO dates of their own.
Currency c(const char* text) { return *Currency::read(text); }
Date d(const char* iso) { return *Date::fromIso(iso); }

// ---------------------------------------------------------------------
// Statements, written in the XML form of OFX 2.x; the SGML form of OFX 1.x
// is the same with every leaf's end tag left out.

std::string leaf(const char* tag, const std::string& value)
{
    // The value goes in as written, with no escaping: leaf("UNITS", "100") gives
    // "<UNITS>100</UNITS>", and a date such as "20230630020000.000[+10:AEST]" is kept whole so the
    // reader sees the zone suffix.
    return "<" + std::string(tag) + ">" + value + "</" + tag + ">";
}

// Every security is named by a CUSIP-typed id; the same id string ties a trade, income or position
// to the SECINFO of the same id in the security list.
std::string secid(const char* id) { return "<SECID>" + leaf("UNIQUEID", id) + leaf("UNIQUEIDTYPE", "CUSIP") + "</SECID>"; }

std::string invtran(const char* fitid, const char* date)
{
    // FITID and DTTRADE are the only INVTRAN fields written; the date is passed through verbatim
    // so times and zones can be tested.
    return "<INVTRAN>" + leaf("FITID", fitid) + leaf("DTTRADE", date) + "</INVTRAN>";
}

// The INVBUY or INVSELL of a trade; an empty figure is left out.
std::string trade(const char* aggregate, const char* fitid, const char* date, const char* security,
                  const char* units, const char* price, const char* commission, const char* fees, const char* total)
{
    // The leaves follow the order INVTRAN, SECID, UNITS, the optional figures, then TOTAL; a
    // figure is left out when its text is empty, tested by its first character, as for the sale
    // T07, which has no UNITPRICE.
    std::string text = "<" + std::string(aggregate) + ">" + invtran(fitid, date) + secid(security) + leaf("UNITS", units);
    if (*price)
        text += leaf("UNITPRICE", price);
    if (*commission)
        text += leaf("COMMISSION", commission);
    if (*fees)
        text += leaf("FEES", fees);
    // Only INVBUY or INVSELL is closed here; the caller wraps it in BUYMF, SELLOPT and the like
    // and adds the type leaves (BUYTYPE, SHPERCTRCT) after it.
    return text + leaf("TOTAL", total) + leaf("SUBACCTSEC", "CASH") + leaf("SUBACCTFUND", "CASH") + "</" + aggregate
           + ">";
}

std::string income(const char* kind, const char* fitid, const char* date, const char* security, const char* type,
                   const char* total)
{
    // An income aggregate keeps INCOMETYPE and TOTAL, with no units or price; every call below
    // passes "INCOME" as the kind.
    return "<" + std::string(kind) + ">" + invtran(fitid, date) + secid(security) + leaf("INCOMETYPE", type)
           + leaf("TOTAL", total) + leaf("SUBACCTSEC", "CASH") + leaf("SUBACCTFUND", "CASH") + "</" + kind + ">";
}

std::string position(const char* kind, const char* security, const char* account, const char* price,
                     const char* asOf)
{
    // Units and market value are fixed at 10 and 100, so only the security, account, price and its
    // as-of date differ between positions, and those are what the price checks look at.
    return "<" + std::string(kind) + "><INVPOS>" + secid(security) + leaf("HELDINACCT", account)
           + leaf("POSTYPE", "LONG") + leaf("UNITS", "10") + leaf("UNITPRICE", price) + leaf("MKTVAL", "100")
           + leaf("DTPRICEASOF", asOf) + "</INVPOS></" + kind + ">";
}

// Any extra leaves in `more` go after </SECINFO> but inside the kind element, as PARVALUE does for
// DEBTINFO; an empty ticker leaves TICKER out, and the grid then shows the bare name, as for
// "Treasury Note 2030".
std::string secinfo(const char* kind, const char* id, const char* name, const char* ticker, const std::string& more = {})
{
    std::string info = "<SECINFO>" + secid(id) + leaf("SECNAME", name);
    if (*ticker)
        info += leaf("TICKER", ticker);
    return "<" + std::string(kind) + ">" + info + "</SECINFO>" + more + "</" + kind + ">";
}

// Twenty-four transactions, one per row of EveryKindRows and in the same order. Worked figures:
// T01 pays 100 × 10.25 = 1025 plus 4.95 commission and 1.05 fees, total 1031, and the grid shows
// 6.00 as its commission; T07 has no price, so 245 received plus 5 commission is 250 over 10
// units, a price of 25.0000.
const std::string EveryKind =
    "<BUYMF>" + trade("INVBUY", "T01", "20230115", "100000001", "100", "10.25", "4.95", "1.05", "-1031.00")
    + leaf("BUYTYPE", "BUY") + "</BUYMF>"
    + "<BUYSTOCK>" + trade("INVBUY", "T02", "20230116", "100000002", "50", "20", "7", "", "-1007")
    + leaf("BUYTYPE", "BUY") + "</BUYSTOCK>"
    + "<BUYOTHER>" + trade("INVBUY", "T03", "20230117", "100000005", "10", "5", "", "", "-50") + "</BUYOTHER>"
    + "<BUYDEBT>" + trade("INVBUY", "T04", "20230118", "100000003", "1000", "0.98", "", "", "-980") + "</BUYDEBT>"
    + "<BUYOPT>" + trade("INVBUY", "T05", "20230119", "100000004", "2", "3.5", "1.25", "", "-701.25")
    + leaf("OPTBUYTYPE", "BUYTOOPEN") + leaf("SHPERCTRCT", "100") + "</BUYOPT>"
    + "<SELLMF>" + trade("INVSELL", "T06", "20230201", "100000001", "-20", "11", "", "2", "218")
    + leaf("SELLTYPE", "SELL") + "</SELLMF>"
    // No unit price: worked out from the total, commission added back.
    + "<SELLSTOCK>" + trade("INVSELL", "T07", "20230301", "100000002", "-10", "", "5", "", "245")
    + leaf("SELLTYPE", "SELL") + "</SELLSTOCK>"
    + "<SELLOTHER>" + trade("INVSELL", "T08", "20230302", "100000005", "-5", "6", "", "", "30") + "</SELLOTHER>"
    + "<SELLDEBT>" + trade("INVSELL", "T09", "20230303", "100000003", "-500", "0.99", "", "", "495")
    + leaf("SELLREASON", "SELL") + "</SELLDEBT>"
    + "<SELLOPT>" + trade("INVSELL", "T10", "20230304", "100000004", "-1", "4", "1.25", "", "398.75")
    + leaf("OPTSELLTYPE", "SELLTOCLOSE") + leaf("SHPERCTRCT", "100") + "</SELLOPT>"
    + "<REINVEST>" + invtran("T11", "20230331") + secid("100000001") + leaf("INCOMETYPE", "DIV")
    + leaf("TOTAL", "-25.50") + leaf("SUBACCTSEC", "CASH") + leaf("UNITS", "2.5") + leaf("UNITPRICE", "10.2")
    + "</REINVEST>"
    + income("INCOME", "T12", "20230331", "100000001", "DIV", "12.34")
    + income("INCOME", "T13", "20231215", "100000001", "CGLONG", "30")
    + income("INCOME", "T14", "20231215", "100000001", "CGSHORT", "5.5")
    // 02:00 in UTC+10 is the day before in UTC: the date written counts.
    + income("INCOME", "T15", "20230630020000.000[+10:AEST]", "100000002", "MISC", "1.25")
    + income("INCOME", "T16", "20230630", "100000003", "INTEREST", "20")
    // 23:00 in UTC-5 is the day after in UTC.
    + "<INVEXPENSE>" + invtran("T17", "20231231230000[-5:EST]") + secid("100000001") + leaf("TOTAL", "-3.50")
    + leaf("SUBACCTSEC", "CASH") + leaf("SUBACCTFUND", "CASH") + "</INVEXPENSE>"
    + "<SPLIT>" + invtran("T18", "20230801") + secid("100000002") + leaf("SUBACCTSEC", "CASH")
    + leaf("OLDUNITS", "40") + leaf("NEWUNITS", "80") + leaf("NUMERATOR", "2") + leaf("DENOMINATOR", "1") + "</SPLIT>"
    + "<TRANSFER>" + invtran("T19", "20230802") + secid("100000001") + leaf("SUBACCTSEC", "CASH")
    + leaf("UNITS", "5") + leaf("TFERACTION", "IN") + leaf("POSTYPE", "LONG") + "</TRANSFER>"
    + "<JRNLSEC>" + invtran("T20", "20230803") + secid("100000001") + leaf("SUBACCTFROM", "CASH")
    + leaf("SUBACCTTO", "MARGIN") + leaf("UNITS", "5") + "</JRNLSEC>"
    + "<MARGININTEREST>" + invtran("T21", "20230804") + leaf("TOTAL", "-1.50") + leaf("SUBACCTFUND", "CASH")
    + "</MARGININTEREST>"
    + "<INVBANKTRAN><STMTTRN>" + leaf("TRNTYPE", "CREDIT") + leaf("DTPOSTED", "20230805") + leaf("TRNAMT", "500.00")
    + leaf("FITID", "T22") + leaf("NAME", "Deposit") + "</STMTTRN>" + leaf("SUBACCTFUND", "CASH") + "</INVBANKTRAN>"
    // A security the list does not name.
    + "<BUYSTOCK>" + trade("INVBUY", "T23", "20230806", "999999999", "1", "1", "", "", "-1") + leaf("BUYTYPE", "BUY")
    + "</BUYSTOCK>"
    // The same trade as the first, again on the same day: a second trade.
    + "<BUYMF>" + trade("INVBUY", "T24", "20230115", "100000001", "100", "10.25", "4.95", "1.05", "-1031.00")
    + leaf("BUYTYPE", "BUY") + "</BUYMF>";

// Six positions, of which only four give a price: the growth fund's two entries give one, the
// later-dated 11.125 rather than the margin account's 10, and security 100000007 names a fund
// neither held nor traded.
const std::string EveryPosition =
    position("POSMF", "100000001", "CASH", "11.125", "20240104")
    + position("POSMF", "100000001", "MARGIN", "10", "20231231") // older: the later price counts
    + position("POSSTOCK", "100000002", "CASH", "25.5", "20240104160000[-5:EST]")
    + position("POSMF", "100000006", "CASH", "7.77777", "20240103") // a fund held, not traded
    + position("POSMF", "100000007", "CASH", "9", "20240104")       // in no fund: no price
    + position("POSDEBT", "100000003", "CASH", "98.5", "20240104");

// Seven securities; the grid's security column is built from these as the name followed by the
// ticker in brackets, e.g. "Growth Fund (GRWTX)".
const std::string EverySecurity =
    secinfo("MFINFO", "100000001", "Growth Fund", "GRWTX")
    + secinfo("STOCKINFO", "100000002", "Acme Corporation", "ACME")
    + secinfo("DEBTINFO", "100000003", "Treasury Note 2030", "",
              leaf("PARVALUE", "1000") + leaf("DEBTTYPE", "COUPON"))
    + secinfo("OPTINFO", "100000004", "Widget Call Option", "WDG",
              leaf("OPTTYPE", "CALL") + leaf("STRIKEPRICE", "35") + leaf("DTEXPIRE", "20240119")
                  + leaf("SHPERCTRCT", "100"))
    + secinfo("OTHERINFO", "100000005", "Other Holdings Trust", "OHT")
    + secinfo("MFINFO", "100000006", "Idle Fund", "IDLE")
    + secinfo("MFINFO", "100000007", "Not Held Fund", "NHF");

// The two syntaxes a statement is written in; each test that loops over Forms runs the same checks
// on both.
enum class Form { Sgml, Xml };

std::string sgml(const std::string& xml)
{
    // Matches only a leaf: an element whose content holds no '<' and whose end tag repeats its
    // start tag, so aggregates keep their end tags. "<UNITS>100</UNITS>" becomes "<UNITS>100" and
    // a newline, and "<X></X>" becomes "<X>" and a newline. The '.' in the name class lets
    // <INTU.BID> match too.
    static const std::regex closedLeaf("<([A-Z0-9.]+)>([^<]*)</\\1>");
    return std::regex_replace(xml, closedLeaf, "<$1>$2\n");
}

// The colon-separated OFX 1.x header ends with a blank line before the body; its ENCODING, CHARSET
// and OFXHEADER lines are the ones the character-set test rewrites.
const std::string SgmlHeader = "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\n"
                               "CHARSET:1252\nCOMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n";
const std::string XmlHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                              "<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\" OLDFILEUID=\"NONE\" "
                              "NEWFILEUID=\"NONE\"?>\n";

// A success status (code 0, severity INFO), used both in the sign-on and in the statement's
// transaction wrapper.
std::string statusOk() { return "<STATUS>" + leaf("CODE", "0") + leaf("SEVERITY", "INFO") + "</STATUS>"; }

// A whole file: sign-on (with Intuit's <INTU.BID> for QFX), the investment
// statement, the security list.
std::string statement(Form form, bool qfx, const std::string& transactions, const std::string& positions,
                      const std::string& securities)
{
    // The account <INVACCTFROM> is written before <INVTRANLIST>; the refusal tests depend on that
    // order, since removing the account leaves the list ahead of any account. The newlines give
    // the SGML form line breaks between the main blocks.
    std::string ofx = "<OFX>\n<SIGNONMSGSRSV1><SONRS>" + statusOk() + leaf("DTSERVER", "20240105120000")
                      + leaf("LANGUAGE", "ENG") + (qfx ? leaf("INTU.BID", "3000") : "") + "</SONRS></SIGNONMSGSRSV1>\n"
                      + "<INVSTMTMSGSRSV1><INVSTMTTRNRS>" + leaf("TRNUID", "1") + statusOk() + "<INVSTMTRS>"
                      + leaf("DTASOF", "20240105") + leaf("CURDEF", "USD") + "<INVACCTFROM>"
                      + leaf("BROKERID", "broker.example") + leaf("ACCTID", "12345") + "</INVACCTFROM>\n"
                      + "<INVTRANLIST>" + leaf("DTSTART", "20230101") + leaf("DTEND", "20240105") + "\n"
                      + transactions + "\n</INVTRANLIST>\n";
    // An empty positions or securities string leaves its whole list element out, so
    // statement(Form::Xml, false, "", "", "") is a statement with an empty transaction list and
    // nothing else.
    if (!positions.empty())
        ofx += "<INVPOSLIST>" + positions + "</INVPOSLIST>\n";
    ofx += "</INVSTMTRS></INVSTMTTRNRS></INVSTMTMSGSRSV1>\n";
    if (!securities.empty())
        ofx += "<SECLISTMSGSRSV1><SECLIST>" + securities + "</SECLIST></SECLISTMSGSRSV1>\n";
    ofx += "</OFX>\n";
    // The SGML form turns the body only; the header is added after the conversion, so its lines
    // are never touched by the leaf pattern.
    return form == Form::Sgml ? SgmlHeader + sgml(ofx) : XmlHeader + ofx;
}

// The text without the part from `from` to the end of `to`.
std::string without(const std::string& text, const std::string& from, const std::string& to)
{
    // Both markers must be in the text, `to` after `from`; every call below passes tags that
    // fullStatement writes. without(text, "<INVACCTFROM>", "</INVACCTFROM>") drops the whole
    // account block.
    const std::size_t start = text.find(from);
    const std::size_t end = text.find(to, start);
    return text.substr(0, start) + text.substr(end + to.size());
}

// The file every form test reads: all 24 transactions, all six positions and the full security
// list.
std::string fullStatement(Form form, bool qfx) { return statement(form, qfx, EveryKind, EveryPosition, EverySecurity); }

// The database the statements are read into: the growth fund spelled its
// own way, Acme under its ticker, and a fund with no trades.
FundState heldFunds()
{
    // Three funds named apart from the statement's spelling: "GROWTH  FUND" with two spaces is
    // matched to "Growth Fund", "acme" to the ticker ACME, and the grid then shows these database
    // names. An add that fails is recorded as a test failure but the database is still returned.
    FundState db = emptyFundDatabase();
    for (const char* name : {"GROWTH  FUND", "acme", "Idle Fund"})
        EXPECT_TRUE(addFund(db, name));
    return db;
}

ImportPreview previewOf(const FundState& db, const std::string& text)
{
    // On refusal the failure is recorded and an empty preview returned, so the caller's size
    // checks then fail as well instead of the test stopping here.
    Result<ImportPreview> result = previewImportFile(db, text, ImportOptions{});
    if (!result) {
        ADD_FAILURE() << "refused: " << result.reason();
        return {};
    }
    return *result;
}

std::string failureOf(const std::string& text)
{
    // Always read against an empty database; an accepted file gives the marker "(accepted)", which
    // can never equal a reason and so shows plainly in the failure message.
    const Result<ImportPreview> result = previewImportFile(emptyFundDatabase(), text, ImportOptions{});
    return result ? std::string("(accepted)") : result.reason();
}

// The grid rows without the line number and the book value: status, date,
// fund, security, type, price, shares, commission, cash dividend.
std::vector<std::vector<std::string>> gridRows(const ImportPreview& p)
{
    // The cells come as one flat list, ImportGridColumns per row; dates are formatted as ISO text
    // so rows compare with strings like "2023-01-15".
    const std::vector<std::string> cells =
        importGridCells(p, NumberSymbols{}, [](const Date& date) { return date.toIso(); });
    std::vector<std::vector<std::string>> rows;
    // Each row keeps the nine cells after its first; the loop condition drops any trailing partial
    // row. The casts are for iterator arithmetic on a signed offset.
    for (std::size_t r = 0; r + ImportGridColumns <= cells.size(); r += ImportGridColumns)
        rows.emplace_back(cells.begin() + static_cast<long>(r) + 1, cells.begin() + static_cast<long>(r) + 10);
    return rows;
}

const std::string Added = "will be added";
const std::string AddedNew = "will be added, new fund";
// Appended to the reason of each kind the import recognises but does not store.
const std::string NotKept = " is not a record the Investment Manager keeps";

// Rows 1 to 17 and 24 are added, 18 in all, and rows 18 to 23 refused, 6 in all. Row 24 repeats
// row 1's figures under another FITID and is still added. Refused kinds show the OFX tag itself as
// the type; margin interest and the bank transaction have no fund or security.
const std::vector<std::vector<std::string>> EveryKindRows = {
    {Added, "2023-01-15", "GROWTH  FUND", "Growth Fund (GRWTX)", "Bought", "10.2500", "100.0000", "6.00", ""},
    {Added, "2023-01-16", "acme", "Acme Corporation (ACME)", "Bought", "20.0000", "50.0000", "7.00", ""},
    {AddedNew, "2023-01-17", "Other Holdings Trust", "Other Holdings Trust (OHT)", "Bought", "5.0000", "10.0000",
     "0.00", ""},
    {AddedNew, "2023-01-18", "Treasury Note 2030", "Treasury Note 2030", "Bought", "0.9800", "1,000.0000", "0.00", ""},
    {AddedNew, "2023-01-19", "Widget Call Option", "Widget Call Option (WDG)", "Bought", "3.5000", "2.0000", "1.25",
     ""},
    {Added, "2023-02-01", "GROWTH  FUND", "Growth Fund (GRWTX)", "Sold", "11.0000", "-20.0000", "2.00", ""},
    {Added, "2023-03-01", "acme", "Acme Corporation (ACME)", "Sold", "25.0000", "-10.0000", "5.00", ""},
    {AddedNew, "2023-03-02", "Other Holdings Trust", "Other Holdings Trust (OHT)", "Sold", "6.0000", "-5.0000", "0.00",
     ""},
    {AddedNew, "2023-03-03", "Treasury Note 2030", "Treasury Note 2030", "Sold", "0.9900", "-500.0000", "0.00", ""},
    {AddedNew, "2023-03-04", "Widget Call Option", "Widget Call Option (WDG)", "Sold", "4.0000", "-1.0000", "1.25", ""},
    {Added, "2023-03-31", "GROWTH  FUND", "Growth Fund (GRWTX)", "Dividend Shares", "10.2000", "2.5000", "", ""},
    {Added, "2023-03-31", "GROWTH  FUND", "Growth Fund (GRWTX)", "Cash Dividend", "", "", "", "12.34"},
    {Added, "2023-12-15", "GROWTH  FUND", "Growth Fund (GRWTX)", "Cash Dividend", "", "", "", "30.00"},
    {Added, "2023-12-15", "GROWTH  FUND", "Growth Fund (GRWTX)", "Cash Dividend", "", "", "", "5.50"},
    {Added, "2023-06-30", "acme", "Acme Corporation (ACME)", "Cash Dividend", "", "", "", "1.25"},
    {AddedNew, "2023-06-30", "Treasury Note 2030", "Treasury Note 2030", "Cash Dividend", "", "", "", "20.00"},
    {Added, "2023-12-31", "GROWTH  FUND", "Growth Fund (GRWTX)", "Fee Cash", "", "", "3.50", ""},
    {"not added: a stock split" + NotKept, "2023-08-01", "acme", "Acme Corporation (ACME)", "SPLIT", "", "", "", ""},
    {"not added: a transfer of shares into or out of the account" + NotKept, "2023-08-02", "GROWTH  FUND",
     "Growth Fund (GRWTX)", "TRANSFER", "", "", "", ""},
    {"not added: a move of shares between sub-accounts" + NotKept, "2023-08-03", "GROWTH  FUND",
     "Growth Fund (GRWTX)", "JRNLSEC", "", "", "", ""},
    {"not added: margin interest" + NotKept, "2023-08-04", "", "", "MARGININTEREST", "", "", "", ""},
    {"not added: cash paid into or out of the account" + NotKept, "2023-08-05", "", "", "INVBANKTRAN", "", "", "", ""},
    {"not added: the statement's list of securities does not name the security 999999999", "2023-08-06", "",
     "999999999", "BUYSTOCK", "", "", "", ""},
    {Added, "2023-01-15", "GROWTH  FUND", "Growth Fund (GRWTX)", "Bought", "10.2500", "100.0000", "6.00", ""},
};

// One expected price: the fund's name as the database holds it, its slot number, the price as text
// read by c() and the as-of date as ISO text.
struct ExpectedPrice {
    const char* fund;
    int slot;
    const char* price;
    const char* asOf;
};

// 7.77777 appears as 7.7778, rounded to four places. The treasury note gets slot 5, second of the
// three new funds after the three held; the other two new funds have no position and so no price.
const std::vector<ExpectedPrice> EveryPrice = {
    {"GROWTH  FUND", 1, "11.125", "2024-01-04"},
    {"acme", 2, "25.5", "2024-01-04"},
    {"Idle Fund", 3, "7.7778", "2024-01-03"},
    {"Treasury Note 2030", 5, "98.5", "2024-01-04"},
};

void expectPrices(const ImportPreview& p)
{
    // Sizes are checked first so the indexing below stays in range; a mismatch ends only this
    // helper, not the calling test.
    ASSERT_EQ(p.prices.size(), EveryPrice.size());
    for (std::size_t i = 0; i < EveryPrice.size(); ++i) {
        SCOPED_TRACE(EveryPrice[i].fund);
        EXPECT_EQ(p.prices[i].fund, EveryPrice[i].fund);
        EXPECT_EQ(p.prices[i].fundSlot, EveryPrice[i].slot);
        EXPECT_EQ(p.prices[i].price, c(EveryPrice[i].price));
        EXPECT_EQ(p.prices[i].asOf, d(EveryPrice[i].asOf));
    }
}

// One form of statement and the kind label the preview must report for it.
struct FormCase {
    Form form;
    bool qfx;
    const char* kind;
};

// All four pairings of syntax and QFX sign-on; the sign-on's INTU.BID alone makes the label "QFX
// statement", whatever the syntax.
const FormCase Forms[] = {
    {Form::Sgml, false, "OFX 1.x statement"},
    {Form::Xml, true, "QFX statement"},
    {Form::Xml, false, "OFX 2.x statement"},
    {Form::Sgml, true, "QFX statement"},
};

} // namespace

TEST(OfxImport, EveryKindOfTransactionMapsAsTheTableSays)
{
    for (const FormCase& form : Forms) {
        SCOPED_TRACE(form.kind);
        // A fresh database for each form, so no form sees funds added by another.
        const ImportPreview p = previewOf(heldFunds(), fullStatement(form.form, form.qfx));
        EXPECT_EQ(p.kind, form.kind);
        const auto rows = gridRows(p);
        ASSERT_EQ(rows.size(), EveryKindRows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE("transaction " + std::to_string(i + 1));
            EXPECT_EQ(rows[i], EveryKindRows[i]);
            // The line number counts transactions from 1 in statement order, not lines of the
            // file.
            EXPECT_EQ(p.lines[i].line, static_cast<int>(i + 1));
        }
        // The counts follow EveryKindRows: 18 rows to be added, 6 refused.
        EXPECT_EQ(p.accepted, 18);
        EXPECT_EQ(p.refused, 6);
        EXPECT_EQ(p.newFunds, (std::vector<std::string>{"Other Holdings Trust", "Treasury Note 2030",
                                                         "Widget Call Option"}));
        expectPrices(p);
    }
}

TEST(OfxImport, ImportingTheSameStatementAgainAddsNothing)
{
    for (const FormCase& form : Forms) {
        SCOPED_TRACE(form.kind);
        const std::string text = fullStatement(form.form, form.qfx);
        FundState db = heldFunds();
        ASSERT_TRUE(applyImport(db, previewOf(db, text)));
        // Applying the preview stores one record per accepted row, 18, and the three new funds
        // bring the 3 held to 6.
        EXPECT_EQ(db.RecordCount, 18);
        EXPECT_EQ(db.FundCount, 6);

        // Read again against the updated database, every one of the 24 is refused: the 18 added
        // before now as already in the database, the other 6 with their first reasons unchanged.
        const ImportPreview again = previewOf(db, text);
        EXPECT_EQ(again.accepted, 0);
        EXPECT_EQ(again.refused, 24);
        EXPECT_TRUE(again.newFunds.empty());
        const auto rows = gridRows(again);
        ASSERT_EQ(rows.size(), EveryKindRows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (EveryKindRows[i][0].starts_with("will be added"))
                EXPECT_EQ(rows[i][0], "not added: already in the database") << "transaction " << i + 1;
            else
                EXPECT_EQ(rows[i][0], EveryKindRows[i][0]) << "transaction " << i + 1;
        // The prices are the statement's still, the new funds now held.
        ASSERT_EQ(again.prices.size(), 4u);
        // The treasury note keeps slot 5, now as a held fund rather than a new one.
        EXPECT_EQ(again.prices[3].fund, "Treasury Note 2030");
        EXPECT_EQ(again.prices[3].fundSlot, 5);

        // A preview with nothing accepted can be applied and leaves the record count as it was.
        ASSERT_TRUE(applyImport(db, again));
        EXPECT_EQ(db.RecordCount, 18);
    }
}

TEST(OfxImport, DatesAreTheStatementsWhateverTheTimeZone)
{
    const std::string text = fullStatement(Form::Xml, false);
    // The value is copied into a string before any setenv, since the pointer getenv returns may
    // not stay valid once the environment changes.
    const char* const saved = std::getenv("TZ");
    const std::string before = saved != nullptr ? saved : "";
    // POSIX TZ offsets count westward: "XST-14" is fourteen hours east of UTC and "YST+12" twelve
    // hours west, the two ends of the range, so a date turned through local time would move at one
    // end or the other.
    for (const char* zone : {"UTC0", "XST-14", "YST+12"}) {
        SCOPED_TRACE(zone);
        setenv("TZ", zone, 1);
        tzset();
        // Index 14 is T15 (02:00 at UTC+10), index 16 is T17 (23:00 at UTC-5) and position 2 is
        // the stock priced at 16:00 at UTC-5; each keeps the calendar date written in the
        // statement in every zone.
        const auto read = readOfxStatement(text);
        ASSERT_TRUE(read) << read.reason();
        EXPECT_EQ(read->transactions.at(14).tradeDate, d("2023-06-30"));
        EXPECT_EQ(read->transactions.at(16).tradeDate, d("2023-12-31"));
        EXPECT_EQ(read->transactions.at(0).tradeDate, d("2023-01-15"));
        EXPECT_EQ(read->positions.at(2).priceAsOf, d("2024-01-04"));
    }
    // The variable is restored as it was found, unset if it had no value, and tzset runs again so
    // later tests see the original zone.
    if (saved != nullptr)
        setenv("TZ", before.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(OfxImport, TheReaderGivesTheStatementsRows)
{
    // The reader alone, before any mapping to funds: it returns every transaction and position,
    // including those the import refuses.
    const auto read = readOfxStatement(fullStatement(Form::Sgml, false));
    ASSERT_TRUE(read) << read.reason();
    EXPECT_EQ(read->securities.size(), 7u);
    ASSERT_EQ(read->transactions.size(), 24u);
    const OfxTransaction& buy = read->transactions[0];
    EXPECT_EQ(buy.kind, "BUYMF");
    EXPECT_EQ(buy.securityId, "100000001");
    EXPECT_EQ(buy.units, 100.0);
    EXPECT_EQ(buy.unitPrice, 10.25);
    EXPECT_EQ(buy.commission, 4.95);
    EXPECT_EQ(buy.fees, 1.05);
    EXPECT_EQ(buy.total, -1031.0);
    // Index 12 is T13, the long-term gain; index 21 is T22, the bank transaction, which has no
    // security and so an empty id.
    EXPECT_EQ(read->transactions[12].incomeType, "CGLONG");
    EXPECT_EQ(read->transactions[21].kind, "INVBANKTRAN");
    EXPECT_EQ(read->transactions[21].securityId, "");
    // All six positions are read, the not-held fund's included; only the import narrows them to
    // four prices.
    ASSERT_EQ(read->positions.size(), 6u);
    EXPECT_EQ(read->positions[0].unitPrice, 11.125);
}

TEST(OfxImport, FilesThatAreNotWholeInvestmentStatementsAreRefusedWithTheirReason)
{
    const std::string sgmlFile = fullStatement(Form::Sgml, false);
    const std::string xmlFile = fullStatement(Form::Xml, true);
    const std::string bankOnly =
        SgmlHeader
        + sgml("<OFX><SIGNONMSGSRSV1><SONRS>" + statusOk() + leaf("DTSERVER", "20240105") + leaf("LANGUAGE", "ENG")
               + "</SONRS></SIGNONMSGSRSV1><BANKMSGSRSV1><STMTTRNRS>" + leaf("TRNUID", "1") + statusOk()
               + "<STMTRS>" + leaf("CURDEF", "USD") + "<BANKACCTFROM>" + leaf("BANKID", "123456789")
               + leaf("ACCTID", "1") + leaf("ACCTTYPE", "CHECKING") + "</BANKACCTFROM><BANKTRANLIST>"
               + leaf("DTSTART", "20230101") + leaf("DTEND", "20230131") + "<STMTTRN>" + leaf("TRNTYPE", "DEBIT")
               + leaf("DTPOSTED", "20230105") + leaf("TRNAMT", "-20.00") + leaf("FITID", "1") + leaf("NAME", "Shop")
               + "</STMTTRN></BANKTRANLIST><LEDGERBAL>" + leaf("BALAMT", "100") + leaf("DTASOF", "20230131")
               + "</LEDGERBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n");
    // A file cut before its closing </OFX> gets this reason whatever it was cut inside; it holds
    // even when the cut leaves "</O" from the closing tag.
    const std::string cutShort = "the statement is cut short: it ends before its closing </OFX> tag";
    struct Case {
        std::string text;
        std::string reason;
    };
    const Case cases[] = {
        {sgmlFile.substr(0, sgmlFile.size() / 2), cutShort},
        {xmlFile.substr(0, xmlFile.size() / 2), cutShort},
        {sgmlFile.substr(0, sgmlFile.find("<SECLIST>")), cutShort},
        {xmlFile.substr(0, xmlFile.rfind("</OFX>") + 3), cutShort},
        {SgmlHeader, "the statement is cut short: it ends before its <OFX> tag"},
        // Cut in a transaction, the rest of another file after it.
        {sgmlFile.substr(0, sgmlFile.find("<UNITPRICE>10.2")) + sgmlFile.substr(sgmlFile.find("<INVPOSLIST>")),
         "the statement is damaged: <INVBUY> is not closed before </INVSTMTRS>"},
        {xmlFile.substr(0, xmlFile.find("<UNITPRICE>10.2")) + xmlFile.substr(xmlFile.find("</STATUS>")),
         "the statement is damaged: </STATUS> closes no element"},
        {xmlFile.substr(0, xmlFile.find("<UNITS>2.5")) + "<UNIT" + xmlFile.substr(xmlFile.find("<UNITPRICE>10.2")),
         "the statement is damaged: a tag is broken off: \"<UNIT\""},
        {sgmlFile + "<OFX>\n", "the statement is damaged: there is more after its closing </OFX> tag"},
        {std::regex_replace(sgmlFile, std::regex("VERSION:"), "<OFX>"),
         "the statement is damaged: <OFX> holds text: \"102?SECURITY:NONE?ENCODING:USASCII?CHARS...\""},
        {XmlHeader + sgmlFile, "the statement is damaged: text stands before its <OFX> tag: \"OFXHEADER:100?DATA:OFXSGML?VERSION:102?S...\""},
        {std::regex_replace(sgmlFile, std::regex("</INVACCTFROM>"), "</\nINVACCTFROM>"),
         "the statement is damaged: a tag is broken: \"</?INVACCTFROM>\""},
        {std::regex_replace(sgmlFile, std::regex("BROKERID"), "BROK\xC3\x90RID"),
         "the statement is damaged: a tag's name is not one OFX gives: \"BROK??RID\""},
        {XmlHeader + "<SONRS></SONRS>" + xmlFile.substr(XmlHeader.size()),
         "the statement is damaged: <SONRS> stands outside its <OFX> element"},
        {std::regex_replace(xmlFile, std::regex("<TRNUID>1</TRNUID>"), "<TRNUID>1</TRNUID>1"),
         "the statement is damaged: it holds text where a tag belongs: \"1\""},
        {std::regex_replace(sgmlFile, std::regex("<CURDEF>USD"), "<CURDEF>USD\n<INVBAL>100"),
         "the statement is damaged: <INVBAL> holds text: \"100\""},
        {std::regex_replace(xmlFile, std::regex("<INVTRANLIST>"), "<BUYMF></BUYMF><INVTRANLIST>"),
         "the statement is damaged: <BUYMF> stands outside a list of transactions"},
        {std::regex_replace(xmlFile, std::regex("<INVPOSLIST>"), "<INVPOS></INVPOS><INVPOSLIST>"),
         "the statement is damaged: <INVPOS> stands outside a list of positions"},
        {without(sgmlFile, "<INVACCTFROM>", "</INVACCTFROM>"),
         "the statement is damaged: <INVTRANLIST> comes before the account <INVACCTFROM> it belongs to"},
        {without(without(xmlFile, "<INVTRANLIST>", "</INVPOSLIST>"), "<INVACCTFROM>", "</INVACCTFROM>"),
         "the statement is damaged: <INVSTMTRS> names no account <INVACCTFROM>"},
        {std::regex_replace(xmlFile, std::regex("UTF-8"), "<INVTRANLIST>"),
         "the statement is damaged: a tag is broken off: \"<?xml version=\"1.0\" encoding=\"\""},
        {bankOnly, "the file holds no investment statement, only a bank or credit card statement"},
        {statement(Form::Xml, false, "", "", ""), "the statement holds no transactions and no prices of the funds"},
        // Not OFX: read as a comma-separated file, which it is not either.
        {"Hello, this is a letter.\n", "the first line names none of the columns date, fund and type: "
                                        "this is not a file of transactions"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text.substr(0, 60));
        EXPECT_EQ(failureOf(k.text), k.reason);
    }
    // The comma-separated text is not taken for OFX; given straight to the OFX reader it is
    // refused for having no OFX header, while previewImportFile would read it as CSV.
    EXPECT_FALSE(looksLikeOfx("date,fund,type\n2021-01-15,Growth,B\n"));
    EXPECT_EQ(readOfxStatement("date,fund,type\n").reason(), "this is not an OFX or QFX file: it has no OFX header");
}

TEST(OfxImport, NamesAreReadInTheStatementsCharacterSet)
{
    // One purchase of security "1", so each preview has a single line whose security column shows
    // the name under test followed by " (SG)".
    const std::string buy = "<BUYOTHER>" + trade("INVBUY", "1", "20230115", "1", "1", "1", "", "", "-1") + "</BUYOTHER>";
    auto withName = [&](Form form, const std::string& name) {
        return statement(form, false, buy, "", secinfo("STOCKINFO", "1", name.c_str(), "SG"));
    };
    const std::string societe = "Soci\xC3\xA9t\xC3\xA9 G\xC3\xA9n\xC3\xA9rale \xC5\x81\xC3\xB3" "d\xC5\xBA"; // ends "Łódź"
    struct Case {
        std::string text;
        std::string security;
    };
    // A name written as single-byte text is converted on reading, while a UTF-8 name is kept as it
    // is, with the ENCODING line removed, with ENCODING set to UTF-8, with CRLF line ends, with
    // non-ASCII bytes inside the first header word, and in the XML form; in the XML form, bytes
    // that are not valid UTF-8 are converted as in the single-byte case.
    const Case cases[] = {
        // Windows-1252, as the header says, with a byte that page leaves undefined.
        {withName(Form::Sgml, "Soci\xE9t\xE9 G\xE9n\xE9rale \x9D"), "Soci\xC3\xA9t\xC3\xA9 G\xC3\xA9n\xC3\xA9rale \xEF\xBF\xBD (SG)"},
        // UTF-8 under a header that says Windows-1252 (0x81 is undefined there).
        {withName(Form::Sgml, societe), societe + " (SG)"},
        {std::regex_replace(withName(Form::Sgml, societe), std::regex("ENCODING:USASCII\n"), ""), societe + " (SG)"},
        {std::regex_replace(withName(Form::Sgml, societe), std::regex("USASCII"), "UTF-8"), societe + " (SG)"},
        {std::regex_replace(withName(Form::Sgml, societe), std::regex("\n"), "\r\n"), societe + " (SG)"},
        {std::regex_replace(withName(Form::Sgml, societe), std::regex("OFXHEADER"), "OFX\xC2\xA0" "EADER"), societe + " (SG)"},
        {withName(Form::Xml, societe), societe + " (SG)"},
        {withName(Form::Xml, "Soci\xE9t\xE9"), "Soci\xC3\xA9t\xC3\xA9 (SG)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.security);
        const ImportPreview p = previewOf(emptyFundDatabase(), k.text);
        ASSERT_EQ(p.lines.size(), 1u);
        EXPECT_EQ(p.lines[0].security, k.security);
        EXPECT_TRUE(p.lines[0].accepted()) << p.lines[0].refusal;
    }
}

TEST(OfxImport, ACommaSeparatedFileIsReadAsBefore)
{
    // The CSV path still gives its own kind label; CSV rows carry no security and the file yields
    // no prices.
    const Result<ImportPreview> p =
        previewImportFile(emptyFundDatabase(), "date,fund,type,shares,price\n2021-01-15,Growth,Bought,10,5\n",
                          ImportOptions{});
    ASSERT_TRUE(p) << p.reason();
    EXPECT_EQ(p->kind, "CSV file");
    ASSERT_EQ(p->lines.size(), 1u);
    EXPECT_TRUE(p->lines[0].accepted());
    EXPECT_EQ(p->lines[0].security, "");
    EXPECT_TRUE(p->prices.empty());
}

TEST(OfxImport, FiguresPassTheChecksOfATypedRecord)
{
    // Two securities so the cases can name an id the list holds (1); the case with an empty id has
    // none to look up.
    const std::string securities = secinfo("STOCKINFO", "1", "Acme", "") + secinfo("STOCKINFO", "2", "Brick", "");
    struct Case {
        std::string transaction;
        std::string status;
    };
    // Each figure is checked as a stored record would be: 1e12 units is too many, a negative or a
    // too-small positive number of shares is refused for a purchase, and a purchase with no price
    // that pays 5 in total with commission 10 has nothing left for the shares, so its worked price
    // is below 0. 90e9 units at 90e9 each pass one by one, but their product, 8.1e21, is too large
    // a book value. A seven-digit date cannot be read.
    const Case cases[] = {
        {"<BUYOTHER>" + trade("INVBUY", "1", "20230115", "1", "1000000000000", "1", "", "", "-1") + "</BUYOTHER>",
         "not added: the number of units is too large"},
        {"<BUYOTHER>" + trade("INVBUY", "1", "20230115", "1", "-5", "1", "", "", "-1") + "</BUYOTHER>",
         "not added: a Bought line needs shares above 0"},
        {"<BUYOTHER>" + trade("INVBUY", "1", "20230115", "1", "0.00001", "1", "", "", "-1") + "</BUYOTHER>",
         "not added: a Bought line needs shares above 0"},
        {"<BUYOTHER>" + trade("INVBUY", "1", "20230115", "1", "5", "", "10", "", "-5") + "</BUYOTHER>",
         "not added: the price worked out from the total is not above 0"},
        {"<BUYOTHER>" + trade("INVBUY", "1", "2023011", "1", "5", "1", "", "", "-5") + "</BUYOTHER>",
         "not added: the trade date \"2023011\" cannot be read"},
        {income("INCOME", "1", "20230115", "1", "DIV", "0"), "not added: a Cash Dividend line needs an amount above 0"},
        {income("INCOME", "1", "20230115", "", "DIV", "5"), "not added: the transaction names no security"},
        {"<BUYOTHER>" + trade("INVBUY", "1", "20230115", "1", "90000000000", "90000000000", "", "", "-1")
             + "</BUYOTHER>",
         "not added: the book value would be too large"},
        {"<BUYOTHER>" + trade("INVBUY", "1", "20230115", "1", "1", "1", "", "", "-1") + "</BUYOTHER>", AddedNew},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.transaction);
        // Every case runs on an empty database, so an accepted purchase always makes a new fund,
        // as the last case shows.
        const ImportPreview p = previewOf(emptyFundDatabase(), statement(Form::Xml, false, k.transaction, "", securities));
        ASSERT_EQ(p.lines.size(), 1u);
        EXPECT_EQ(importStatus(p.lines[0]), k.status);
    }
}

TEST(OfxImport, TheLimitsOfFundsAndRecordsHold)
{
    FundState db = emptyFundDatabase();
    // Adds one fund fewer than FundLimit, leaving room for exactly one more: Acme takes it, Brick
    // would pass the limit, and the third trade, Acme again, uses the fund the first line already
    // counts.
    for (int f = 1; f < FundLimit; ++f)
        ASSERT_TRUE(addFund(db, "Fund " + std::to_string(f)));
    const std::string securities = secinfo("STOCKINFO", "1", "Acme", "") + secinfo("STOCKINFO", "2", "Brick", "");
    const std::string trades = "<BUYOTHER>" + trade("INVBUY", "1", "20230115", "1", "1", "1", "", "", "-1")
                               + "</BUYOTHER><BUYOTHER>" + trade("INVBUY", "2", "20230115", "2", "1", "1", "", "", "-1")
                               + "</BUYOTHER><BUYOTHER>" + trade("INVBUY", "3", "20230116", "1", "1", "1", "", "", "-1")
                               + "</BUYOTHER>";
    const std::string text = statement(Form::Sgml, false, trades, "", securities);
    ImportPreview p = previewOf(db, text);
    ASSERT_EQ(p.lines.size(), 3u);
    EXPECT_EQ(importStatus(p.lines[0]), AddedNew);
    EXPECT_EQ(importStatus(p.lines[1]), "not added: the fund \"Brick\" would pass the limit of 30 funds");
    EXPECT_EQ(importStatus(p.lines[2]), AddedNew);

    // Room for one record more.
    db.RecordCount = RecordLimit - 1;
    for (int r = 1; r <= db.RecordCount; ++r)
        db.RecordTable[static_cast<std::size_t>(r)] =
            storeRecord(TransactionType::Bought, {c("1"), c("1"), {}, {}}, 1, d("2020-01-01"), r);
    // With one record left, the first Acme line takes it; the Brick line is still refused for the
    // fund limit and the third line now for the record limit, so only one line is accepted.
    p = previewOf(db, text);
    EXPECT_EQ(p.accepted, 1);
    EXPECT_EQ(importStatus(p.lines[2]), "not added: the database would pass 1000 records");
}
