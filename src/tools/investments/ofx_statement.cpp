#include "tools/investments/ofx_statement.h"

#include "core/text_encoding.h"

#include <libofx/libofx.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <unistd.h>

namespace fiscalia {

namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && upper(text.substr(0, prefix.size())) == prefix;
}

// The text after a byte-order mark and leading blanks.
std::string_view body(std::string_view text)
{
    if (text.starts_with(Bom))
        text.remove_prefix(Bom.size());
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

// The calendar date at the start of an OFX date ("20230115",
// "20230115143000.000[-5:EST]"): the day the statement wrote, whatever
// time zone it names.
std::optional<Date> dateOf(std::string_view written)
{
    written = trim(written);
    if (written.size() < 8)
        return std::nullopt;
    int parts[3] = {0, 0, 0};
    const int widths[3] = {4, 2, 2};
    std::size_t at = 0;
    for (int p = 0; p < 3; ++p)
        for (int i = 0; i < widths[p]; ++i, ++at) {
            const char c = written[at];
            if (c < '0' || c > '9')
                return std::nullopt;
            parts[p] = parts[p] * 10 + (c - '0');
        }
    return Date::fromYmd(parts[0], parts[1], parts[2]);
}

// LibOFX's instant, as a date in UTC. LibOFX turns an OFX date into an
// instant in UTC: one without a time it places in the middle of that day
// (so its UTC date is the date written), one with a time and a zone it
// shifts to UTC, which may move it to the day before or after. Only used
// for a transaction the text scan could not pair with LibOFX's.
std::optional<Date> utcDateOf(time_t instant)
{
    using namespace std::chrono;
    // Years 1 to 9999 only.
    constexpr long long First = -62135596800LL;
    constexpr long long Last = 253402300799LL;
    const auto seconds = static_cast<long long>(instant);
    if (seconds < First || seconds > Last)
        return std::nullopt;
    return Date(floor<days>(sys_seconds(std::chrono::seconds(seconds))));
}

std::string decodeEntities(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '&') {
            static constexpr std::pair<std::string_view, char> Entities[] = {
                {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
            bool done = false;
            for (const auto& [name, c] : Entities)
                if (text.substr(i).starts_with(name)) {
                    out += c;
                    i += name.size();
                    done = true;
                    break;
                }
            if (done)
                continue;
        }
        out += text[i++];
    }
    return out;
}

// ---------------------------------------------------------------------
// A scan of the text's tags, apart from LibOFX. It tells what LibOFX does
// not: whether the statement is whole (LibOFX reports what it read of a
// file cut short and says nothing), which kind of statement it is, and the
// dates as written (LibOFX gives them shifted to UTC, see utcDateOf).
//
// It also checks the statement's nesting before LibOFX sees it: one <OFX>
// element holding everything; an element whose text comes first is a leaf,
// whose end tag OFX 1.x leaves out (it ends where the next tag begins);
// every other element (an aggregate) holds only elements and must be
// closed, inside out; transactions and positions stand in their lists; a
// statement names its account before its lists.
// LibOFX reads a file whose aggregates are cut off, crossed, hold text or
// stand out of place as best it can, keeping parts of it in memory it never
// frees, so such a file is refused first.

struct ScannedTransaction {
    std::string kind;
    std::string fitid;
    std::string date;
};

struct ScannedPosition {
    std::string securityId;
    std::string date;
};

struct Scan {
    bool xml = false;        // an XML header: OFX 2.x
    bool qfx = false;        // a tag of Intuit's own
    bool sawOfx = false;     // an <OFX> element began
    bool ofxClosed = false;  // and ended
    bool endsInTag = false;  // the text stops inside a tag
    std::string damage;      // why the nesting is broken; empty when it is not
    int investmentStatements = 0;
    int otherStatements = 0; // bank and credit card statements
    std::vector<ScannedTransaction> transactions;
    std::vector<ScannedPosition> positions;
};

constexpr std::string_view TransactionKinds[] = {
    "BUYDEBT",  "BUYMF",   "BUYOPT",   "BUYOTHER", "BUYSTOCK",  "CLOSUREOPT", "INCOME",
    "INVEXPENSE", "JRNLFUND", "JRNLSEC", "MARGININTEREST", "REINVEST", "RETOFCAP", "SELLDEBT",
    "SELLMF",   "SELLOPT", "SELLOTHER", "SELLSTOCK", "SPLIT",    "TRANSFER",   "INVBANKTRAN"};

constexpr std::string_view PositionKinds[] = {"POSMF", "POSSTOCK", "POSDEBT", "POSOPT", "POSOTHER"};

// The aggregates of OFX 1.6 and 2.1 (the elements that hold elements, never
// text), as LibOFX's DTDs ofx160.dtd and ofx201.dtd declare or name them,
// in byte order. LibOFX, given one holding text, keeps parts of the
// statement in memory it never frees.
constexpr std::string_view Aggregates[] = {
    "ACCTINFO", "ACCTINFORQ", "ACCTINFORS", "ACCTINFOTRNRQ", "ACCTINFOTRNRS", "ACCTRQ", "ACCTRS", "ACCTSYNCRQ",
    "ACCTSYNCRS", "ACCTTRNRQ", "ACCTTRNRS", "ADDLSTTAXWHAGG", "ADJUSTMENT", "AVAILBAL", "BAL", "BALLIST",
    "BANKACCTFROM", "BANKACCTINFO", "BANKACCTTO", "BANKMAILRQ", "BANKMAILRS", "BANKMAILSYNCRQ", "BANKMAILSYNCRS",
    "BANKMAILTRNRQ", "BANKMAILTRNRS", "BANKMSGSET", "BANKMSGSETV1", "BANKMSGSETV2", "BANKMSGSRQV1", "BANKMSGSRQV2",
    "BANKMSGSRSV1", "BANKMSGSRSV2", "BANKTRANLIST", "BILLDETAILROW", "BILLDETAILTABLE", "BILLERINFO", "BILLPAYMSGSET",
    "BILLPAYMSGSETV1", "BILLPAYMSGSETV2", "BILLPAYMSGSRQV1", "BILLPAYMSGSRQV2", "BILLPAYMSGSRSV1", "BILLPAYMSGSRSV2",
    "BILLPMTSTATUS", "BILLPMTSTATUSCOUNTS", "BILLPUBINFO", "BILLSTATUS", "BILLSTATUSCOUNTS", "BILLSTATUSMODRQ",
    "BILLSTATUSMODRS", "BILLSTATUSMODTRNRQ", "BILLSTATUSMODTRNRS", "BILLTBLSTRUCTRQ", "BILLTBLSTRUCTRS",
    "BILLTBLSTRUCTTRNRQ", "BILLTBLSTRUCTTRNRS", "BORROWERADDR", "BPACCTINFO", "BUYDEBT", "BUYMF", "BUYOPT",
    "BUYOTHER", "BUYSTOCK", "CCACCTFROM", "CCACCTINFO", "CCACCTTO", "CCCLOSING", "CCMOTOACCT", "CCSTMTENDRQ",
    "CCSTMTENDRS", "CCSTMTENDTRNRQ", "CCSTMTENDTRNRS", "CCSTMTRQ", "CCSTMTRS", "CCSTMTTRNRQ", "CCSTMTTRNRS",
    "CHALLENGERQ", "CHALLENGERS", "CHALLENGETRNRQ", "CHALLENGETRNRS", "CHGUSERINFORQ", "CHGUSERINFORS",
    "CHGUSERINFOSYNCRQ", "CHGUSERINFOSYNCRS", "CHGUSERINFOTRNRQ", "CHGUSERINFOTRNRS", "CHKDESC", "CHKMAILRS",
    "CHKRANGE", "CLIENTENROLL", "CLOSING", "CLOSUREOPT", "CODES", "COLDEF", "CONTRIBINFO", "CONTRIBSECURITY",
    "CONTRIBUTIONS", "CREDITCARDMSGSET", "CREDITCARDMSGSETV1", "CREDITCARDMSGSETV2", "CREDITCARDMSGSRQV1",
    "CREDITCARDMSGSRQV2", "CREDITCARDMSGSRSV1", "CREDITCARDMSGSRSV2", "CURRENCY", "DEBTINFO", "DEPMAILRS", "DISCOUNT",
    "DISCOUNT2", "EARNINGS", "EMAILMSGSET", "EMAILMSGSETV1", "EMAILMSGSETV2", "EMAILMSGSRQV1", "EMAILMSGSRQV2",
    "EMAILMSGSRSV1", "EMAILMSGSRSV2", "EMAILPROF", "EMPLOYEE", "EMPLOYER", "ENROLLRQ", "ENROLLRS", "ENROLLTRNRQ",
    "ENROLLTRNRS", "EXTBANKACCTTO", "EXTBANKDESC", "EXTDBINFO_V100", "EXTDPAYEE", "EXTDPMT", "EXTDPMTINV", "FI",
    "FIMFASSETCLASS", "FINDBILLERRQ", "FINDBILLERRS", "FINDBILLERTRNRQ", "FINDBILLERTRNRS", "FIPORTION", "GETMIMERQ",
    "GETMIMERS", "GETMIMETRNRQ", "GETMIMETRNRS", "INCEPTTODATE", "INCOME", "INCPOS", "INCTRAN", "INTERCANRQ",
    "INTERCANRS", "INTERMODRQ", "INTERMODRS", "INTERRQ", "INTERRS", "INTERSYNCRQ", "INTERSYNCRS", "INTERTRNRQ",
    "INTERTRNRS", "INTERXFERMSGSET", "INTERXFERMSGSETV1", "INTERXFERMSGSETV2", "INTERXFERMSGSRQV1",
    "INTERXFERMSGSRQV2", "INTERXFERMSGSRSV1", "INTERXFERMSGSRSV2", "INTRACANRQ", "INTRACANRS", "INTRAMODRQ",
    "INTRAMODRS", "INTRARQ", "INTRARS", "INTRASYNCRQ", "INTRASYNCRS", "INTRATRNRQ", "INTRATRNRS", "INV401K",
    "INV401KBAL", "INV401KSUMMARY", "INVACCTFROM", "INVACCTINFO", "INVACCTTO", "INVBAL", "INVBANKTRAN", "INVBUY",
    "INVEXPENSE", "INVMAILRQ", "INVMAILRS", "INVMAILSYNCRQ", "INVMAILSYNCRS", "INVMAILTRNRQ", "INVMAILTRNRS",
    "INVOICE", "INVOICE2", "INVOOLIST", "INVPOS", "INVPOSLIST", "INVSELL", "INVSTMTMSGSET", "INVSTMTMSGSETV1",
    "INVSTMTMSGSETV2", "INVSTMTMSGSRQV1", "INVSTMTMSGSRQV2", "INVSTMTMSGSRSV1", "INVSTMTMSGSRSV2", "INVSTMTRQ",
    "INVSTMTRS", "INVSTMTTRNRQ", "INVSTMTTRNRS", "INVTRAN", "INVTRANLIST", "JRNLFUND", "JRNLSEC", "LCLTAXWHAGG",
    "LEDGERBAL", "LENDERADDR", "LINEITEM", "LOANINFO", "LOCALINFO", "MAIL", "MAILRQ", "MAILRS", "MAILSYNCRQ",
    "MAILSYNCRS", "MAILTRNRQ", "MAILTRNRS", "MARGININTEREST", "MATCHINFO", "MFASSETCLASS", "MFINFO", "MSGSETCORE",
    "MSGSETLIST", "MULTIINTERTRNRQ", "MULTIINTERTRNRS", "OFX", "OO", "OOBUYDEBT", "OOBUYMF", "OOBUYOPT", "OOBUYOTHER",
    "OOBUYSTOCK", "OOSELLDEBT", "OOSELLMF", "OOSELLOPT", "OOSELLOTHER", "OOSELLSTOCK", "OOSWITCHMF", "OPTINFO",
    "ORIGCURRENCY", "OTHER", "OTHERENROLL", "OTHERINFO", "PAYEE", "PAYEE2", "PAYEEDELRQ", "PAYEEDELRS", "PAYEEMODRQ",
    "PAYEEMODRS", "PAYEERQ", "PAYEERS", "PAYEESYNCRQ", "PAYEESYNCRS", "PAYEETRNRQ", "PAYEETRNRS", "PAYERADDR",
    "PAYMENTINSTRUMENT", "PAYMENTINSTRUMENTS", "PERIODTODATE", "PINCHRQ", "PINCHRS", "PINCHTRNRQ", "PINCHTRNRS",
    "PMTCANCRQ", "PMTCANCRS", "PMTINFO", "PMTINFO2", "PMTINQRQ", "PMTINQRS", "PMTINQTRNRQ", "PMTINQTRNRS",
    "PMTMAILRQ", "PMTMAILRS", "PMTMAILSYNCRQ", "PMTMAILSYNCRS", "PMTMAILTRNRQ", "PMTMAILTRNRS", "PMTMODRQ",
    "PMTMODRS", "PMTPRCSTS", "PMTRQ", "PMTRS", "PMTSYNCRQ", "PMTSYNCRS", "PMTTRNRQ", "PMTTRNRS", "PORTION", "POSDEBT",
    "POSMF", "POSOPT", "POSOTHER", "POSSTOCK", "PRESACCTFROM", "PRESACCTINFO", "PRESACCTTO", "PRESBILLINFO",
    "PRESCOUNTS", "PRESDELIVERYID", "PRESDETAIL", "PRESDETAILRQ", "PRESDETAILRS", "PRESDETAILTRNRQ",
    "PRESDETAILTRNRS", "PRESDIRMSGSET", "PRESDIRMSGSETV1", "PRESDIRMSGSRQV1", "PRESDIRMSGSRSV1", "PRESDIRPROF",
    "PRESDLVMSGSET", "PRESDLVMSGSETV1", "PRESDLVMSGSRQV1", "PRESDLVMSGSRSV1", "PRESDLVPROF", "PRESGRPACCTINFOTRNRQ",
    "PRESGRPACCTINFOTRNRS", "PRESLIST", "PRESLISTRQ", "PRESLISTRS", "PRESLISTTRNRQ", "PRESLISTTRNRS", "PRESMAILRQ",
    "PRESMAILRS", "PRESMAILSYNCRQ", "PRESMAILSYNCRS", "PRESMAILTRNRQ", "PRESMAILTRNRS", "PRESNAMEADDRESS",
    "PRESNOTIFYRQ", "PRESNOTIFYRS", "PRESNOTIFYTRNRQ", "PRESNOTIFYTRNRS", "PROCDET_V100", "PROFMSGSET",
    "PROFMSGSETV1", "PROFMSGSETV2", "PROFMSGSRQV1", "PROFMSGSRQV2", "PROFMSGSRSV1", "PROFMSGSRSV2", "PROFRQ",
    "PROFRS", "PROFTRNRQ", "PROFTRNRS", "RECADDR", "RECINTERCANRQ", "RECINTERCANRS", "RECINTERMODRQ", "RECINTERMODRS",
    "RECINTERRQ", "RECINTERRS", "RECINTERSYNCRQ", "RECINTERSYNCRS", "RECINTERTRNRQ", "RECINTERTRNRS", "RECINTRACANRQ",
    "RECINTRACANRS", "RECINTRAMODRQ", "RECINTRAMODRS", "RECINTRARQ", "RECINTRARS", "RECINTRASYNCRQ", "RECINTRASYNCRS",
    "RECINTRATRNRQ", "RECINTRATRNRS", "RECPMTCANCRQ", "RECPMTCANCRS", "RECPMTMODRQ", "RECPMTMODRS", "RECPMTRQ",
    "RECPMTRS", "RECPMTSYNCRQ", "RECPMTSYNCRS", "RECPMTTRNRQ", "RECPMTTRNRS", "RECURRINST", "REINVEST", "RETOFCAP",
    "SECID", "SECINFO", "SECLIST", "SECLISTMSGSET", "SECLISTMSGSETV1", "SECLISTMSGSETV2", "SECLISTMSGSRQV1",
    "SECLISTMSGSRQV2", "SECLISTMSGSRSV1", "SECLISTMSGSRSV2", "SECLISTRQ", "SECLISTTRNRQ", "SECLISTTRNRS", "SECRQ",
    "SELLDEBT", "SELLMF", "SELLOPT", "SELLOTHER", "SELLSTOCK", "SIGNONINFO", "SIGNONINFOLIST", "SIGNONMSGSET",
    "SIGNONMSGSETV1", "SIGNONMSGSETV2", "SIGNONMSGSRQV1", "SIGNONMSGSRQV2", "SIGNONMSGSRSV1", "SIGNONMSGSRSV2",
    "SIGNUPMSGSET", "SIGNUPMSGSETV1", "SIGNUPMSGSETV2", "SIGNUPMSGSRQV1", "SIGNUPMSGSRQV2", "SIGNUPMSGSRSV1",
    "SIGNUPMSGSRSV2", "SONRQ", "SONRS", "SPLIT", "STATEINFO", "STATUS", "STKBND", "STMNTIMAGE", "STMTENDRQ",
    "STMTENDRS", "STMTENDTRNRQ", "STMTENDTRNRS", "STMTRQ", "STMTRS", "STMTTRN", "STMTTRNRQ", "STMTTRNRS", "STOCKINFO",
    "STPCHKNUM", "STPCHKPROF", "STPCHKRQ", "STPCHKRS", "STPCHKSYNCRQ", "STPCHKSYNCRS", "STPCHKTRNRQ", "STPCHKTRNRS",
    "STTAXWHAGG", "SVCADD", "SVCCHG", "SVCDEL", "TAX1098MSGSET", "TAX1098MSGSETV1", "TAX1098MSGSRQV1",
    "TAX1098MSGSRSV1", "TAX1098RQ", "TAX1098RS", "TAX1098TRNRQ", "TAX1098TRNRS", "TAX1098_V100", "TAX1099B_V100",
    "TAX1099DIV_V100", "TAX1099INT_V100", "TAX1099MISC_V100", "TAX1099MSGSET", "TAX1099MSGSETV1", "TAX1099MSGSRQV1",
    "TAX1099MSGSRSV1", "TAX1099OID_V100", "TAX1099RQ", "TAX1099RS", "TAX1099R_V100", "TAX1099TRNRQ", "TAX1099TRNRS",
    "TAXW2MSGSET", "TAXW2MSGSETV1", "TAXW2MSGSRQV1", "TAXW2MSGSRSV1", "TAXW2RQ", "TAXW2RS", "TAXW2TRNRQ",
    "TAXW2TRNRS", "TAXW2_V100", "TAXW2_V200", "TRANSFER", "VESTINFO", "WEBENROLL", "WIREBENEFICIARY", "WIRECANRQ",
    "WIRECANRS", "WIREDESTBANK", "WIRERQ", "WIRERS", "WIRESYNCRQ", "WIRESYNCRS", "WIRETRNRQ", "WIRETRNRS",
    "WIREXFERMSGSET", "WIREXFERMSGSETV1", "WIREXFERMSGSETV2", "WIREXFERMSGSRQV1", "WIREXFERMSGSRQV2",
    "WIREXFERMSGSRSV1", "WIREXFERMSGSRSV2", "WITHDRAWALS", "XFERINFO", "XFERPRCSTS", "XFERPROF", "YEARTODATE",
};

static_assert(std::is_sorted(std::begin(Aggregates), std::end(Aggregates)));

bool isAggregate(std::string_view name) { return std::binary_search(std::begin(Aggregates), std::end(Aggregates), name); }

// The account aggregate a statement names first; nothing for any other
// element.
const char* accountOf(std::string_view statement)
{
    if (statement == "INVSTMTRS")
        return "INVACCTFROM";
    if (statement == "STMTRS")
        return "BANKACCTFROM";
    if (statement == "CCSTMTRS")
        return "CCACCTFROM";
    return nullptr;
}

template <std::size_t N>
bool among(const std::string& name, const std::string_view (&names)[N])
{
    for (std::string_view n : names)
        if (name == n)
            return true;
    return false;
}

// A tag's name as a message shows it: at most 40 characters, any but
// printable ASCII shown as '?'.
std::string shownName(std::string_view name)
{
    std::string shown;
    for (std::size_t i = 0; i < name.size() && i < 40; ++i)
        shown += name[i] >= ' ' && name[i] < 0x7F ? name[i] : '?';
    return name.size() <= 40 ? shown : shown + "...";
}

Scan scanTags(std::string_view text)
{
    Scan scan;
    const std::string_view start = body(text);
    scan.xml = start.starts_with("<?");

    struct Open {
        std::string name;
        bool leaf = false;    // text came first in it
        bool account = false; // of a statement: its account came
    };
    std::vector<Open> open;        // the elements open, outermost first
    int tranLists = 0;             // INVTRANLIST elements open
    int posLists = 0;              // INVPOSLIST elements open
    std::size_t transactionLevel = 0; // its place in `open` + 1; 0 when none is open
    std::size_t positionLevel = 0;
    std::string* capture = nullptr;   // where the next text goes
    bool justOpened = false;          // the last thing read was a start tag

    auto closeTo = [&](std::size_t level) {
        while (open.size() > level) {
            const std::string& name = open.back().name;
            if (name == "INVTRANLIST")
                --tranLists;
            else if (name == "INVPOSLIST")
                --posLists;
            else if (name == "OFX" && open.size() == 1)
                scan.ofxClosed = true;
            if (open.size() == transactionLevel)
                transactionLevel = 0;
            if (open.size() == positionLevel)
                positionLevel = 0;
            open.pop_back();
        }
    };

    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && scan.damage.empty()) {
        if (text[i] != '<') {
            const std::size_t end = std::min(text.find('<', i), n);
            const std::string_view words = trim(text.substr(i, end - i));
            if (!words.empty()) {
                if (scan.ofxClosed)
                    scan.damage = "there is more after its closing </OFX> tag";
                else if (justOpened && isAggregate(open.back().name))
                    scan.damage = "<" + shownName(open.back().name) + "> holds text: \"" + shownName(words) + "\"";
                else if (justOpened)
                    open.back().leaf = true;
                else if (!open.empty())
                    scan.damage = "it holds text where a tag belongs: \"" + shownName(words) + "\"";
                else if (scan.xml) // an OFX 2.x header holds none
                    scan.damage = "text stands before its <OFX> tag: \"" + shownName(words) + "\"";
                if (capture != nullptr)
                    *capture = decodeEntities(words);
            }
            capture = nullptr;
            justOpened = false;
            i = end;
            continue;
        }
        capture = nullptr;
        justOpened = false;
        const std::string_view rest = text.substr(i);
        std::string_view closer = ">";
        if (rest.starts_with("<?"))
            closer = "?>";
        else if (rest.starts_with("<!--"))
            closer = "-->";
        else if (rest.starts_with("<![CDATA["))
            closer = "]]>";
        if (closer != ">" || rest.starts_with("<!")) {
            const std::size_t end = text.find(closer, i + 2);
            if (end == std::string_view::npos) {
                scan.endsInTag = true;
                break;
            }
            // Another tag inside it: LibOFX may read that tag where this
            // scan passes over it.
            if (const std::size_t inner = text.find('<', i + 1); inner < end) {
                scan.damage = "a tag is broken off: \"" + shownName(trim(text.substr(i, inner - i))) + "\"";
                break;
            }
            i = end + closer.size();
            continue;
        }
        // A tag ends at its '>'; a '<' before it means the tag was broken off.
        const std::size_t end = text.find_first_of("<>", i + 1);
        if (end == std::string_view::npos) {
            scan.endsInTag = true;
            break;
        }
        if (text[end] == '<') {
            scan.damage = "a tag is broken off: \"" + shownName(trim(text.substr(i, end - i))) + "\"";
            break;
        }
        std::string_view inside = text.substr(i + 1, end - i - 1);
        const std::string_view whole = text.substr(i, end + 1 - i);
        i = end + 1;
        const bool closing = inside.starts_with('/');
        if (closing)
            inside.remove_prefix(1);
        // The name follows "<" or "</" at once: LibOFX takes "</ OFX>" for
        // no end tag at all.
        if (!inside.empty() && isSpace(inside.front())) {
            scan.damage = "a tag is broken: \"" + shownName(whole) + "\"";
            break;
        }
        const bool empty = !closing && inside.ends_with('/');
        if (empty)
            inside.remove_suffix(1);
        inside = trim(inside);
        std::size_t nameEnd = 0;
        while (nameEnd < inside.size() && !isSpace(inside[nameEnd]))
            ++nameEnd;
        const std::string name = upper(inside.substr(0, nameEnd));
        if (name.empty()) {
            scan.damage = "it holds an empty tag";
            break;
        }
        // OFX names its elements with letters, digits and, in tags of a
        // program's own, periods.
        if (!std::all_of(name.begin(), name.end(), [](char c) {
                return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
            })) {
            scan.damage = "a tag's name is not one OFX gives: \"" + shownName(name) + "\"";
            break;
        }
        if (scan.ofxClosed) {
            scan.damage = "there is more after its closing </OFX> tag";
            break;
        }

        // A leaf left open ends where the next tag begins, but for its own
        // end tag.
        if (!open.empty() && open.back().leaf && !(closing && open.back().name == name))
            closeTo(open.size() - 1);

        if (closing) {
            if (!open.empty() && open.back().name == name) {
                if (accountOf(name) != nullptr && !open.back().account) {
                    scan.damage = "<" + name + "> names no account <" + accountOf(name) + ">";
                    break;
                }
                closeTo(open.size() - 1);
                continue;
            }
            bool opened = false;
            for (const Open& element : open)
                opened = opened || element.name == name;
            scan.damage = opened ? "<" + shownName(open.back().name) + "> is not closed before </" + shownName(name) + ">"
                                 : "</" + shownName(name) + "> closes no element";
            break;
        }
        // One <OFX> element holds the whole statement.
        if (open.empty() && name != "OFX") {
            scan.damage = "<" + shownName(name) + "> stands outside its <OFX> element";
            break;
        }
        if (!open.empty() && name == "OFX") {
            scan.damage = "<OFX> stands inside another element";
            break;
        }
        // LibOFX hands a transaction or a position to the list it stands
        // in, and loses one that stands elsewhere.
        const std::string parent = open.empty() ? std::string() : open.back().name;
        if ((among(name, TransactionKinds) && parent != "INVTRANLIST")
            || (name == "STMTTRN" && parent != "BANKTRANLIST" && parent != "INVBANKTRAN")) {
            scan.damage = "<" + name + "> stands outside a list of transactions";
            break;
        }
        if ((among(name, PositionKinds) && parent != "INVPOSLIST") || (name == "INVPOS" && !among(parent, PositionKinds))) {
            scan.damage = "<" + name + "> stands outside a list of positions";
            break;
        }
        // And it loses a statement whose lists come before its account.
        if (const char* account = accountOf(parent)) {
            if (name == account)
                open.back().account = true;
            else if (!open.back().account && (name == "INVTRANLIST" || name == "INVPOSLIST" || name == "BANKTRANLIST")) {
                scan.damage = "<" + name + "> comes before the account <" + account + "> it belongs to";
                break;
            }
        }

        if (name.starts_with("INTU."))
            scan.qfx = true;
        if (name == "OFX")
            scan.sawOfx = true;
        else if (name == "INVSTMTRS")
            ++scan.investmentStatements;
        else if (name == "STMTRS" || name == "CCSTMTRS")
            ++scan.otherStatements;

        if (transactionLevel != 0) {
            ScannedTransaction& t = scan.transactions.back();
            if (name == "FITID" && t.fitid.empty())
                capture = &t.fitid;
            else if ((name == "DTTRADE" || (name == "DTPOSTED" && t.kind == "INVBANKTRAN")) && t.date.empty())
                capture = &t.date;
        } else if (positionLevel != 0) {
            ScannedPosition& p = scan.positions.back();
            if (name == "UNIQUEID" && p.securityId.empty())
                capture = &p.securityId;
            else if (name == "DTPRICEASOF" && p.date.empty())
                capture = &p.date;
        } else if (tranLists > 0 && among(name, TransactionKinds)) {
            scan.transactions.push_back({name, {}, {}});
            transactionLevel = open.size() + 1;
        } else if (posLists > 0 && among(name, PositionKinds)) {
            scan.positions.push_back({});
            positionLevel = open.size() + 1;
        }
        if (empty) {
            if (open.size() + 1 == transactionLevel)
                transactionLevel = 0;
            if (open.size() + 1 == positionLevel)
                positionLevel = 0;
            continue;
        }
        open.push_back({name, false});
        justOpened = true;
        if (name == "INVTRANLIST")
            ++tranLists;
        else if (name == "INVPOSLIST")
            ++posLists;
    }
    return scan;
}

// The statement as UTF-8 (a file that is not is read as Windows-1252, as a
// comma-separated file is), without a byte-order mark.
std::string asUtf8(std::string_view text)
{
    if (text.starts_with(Bom))
        text.remove_prefix(Bom.size());
    return legacyTextToUtf8(text);
}

// The OFX 1.x header LibOFX is given, whatever the statement's own says:
// its character set is UTF-8 now. LibOFX converts an OFX 1.x statement from
// the character set its header names (Windows-1252 when it names none), and
// at a byte that set does not define (Windows-1252 leaves five undefined)
// it drops the rest of the statement without a word; from UTF-8 it converts
// nothing. The other fields it does not use.
constexpr std::string_view SgmlHeader = "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:UTF-8\n"
                                        "CHARSET:NONE\nCOMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n";

// The statement as LibOFX is given it: an OFX 1.x one under the header
// above, from its first tag on; an OFX 2.x one as it is (LibOFX reads it as
// UTF-8 whatever its declaration says).
std::string forLibofx(const std::string& utf8, bool xml)
{
    if (xml)
        return utf8;
    return std::string(SgmlHeader) + utf8.substr(std::min(utf8.find('<'), utf8.size()));
}

// ---------------------------------------------------------------------
// LibOFX.

// What LibOFX's callbacks gather.
struct Gathered {
    std::vector<OfxSecurity> securities;
    struct Transaction {
        OfxTransaction row;
        std::string fitid;
        std::optional<Date> utcDate;
    };
    std::vector<Transaction> transactions;
    struct Position {
        OfxPosition row;
        std::optional<Date> utcDate;
    };
    std::vector<Position> positions;
};

// A fixed-size field of LibOFX's, up to its NUL.
template <std::size_t N>
std::string field(const char (&chars)[N])
{
    return std::string(chars, strnlen(chars, N));
}

// A name as UTF-8: LibOFX converts from the statement's character set where
// it can; a name still not UTF-8 is read as Windows-1252.
std::string utf8(std::string text) { return legacyTextToUtf8(text); }

std::optional<double> number(int valid, double value)
{
    if (!valid || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string kindName(InvTransactionType type)
{
    switch (type) {
    case OFX_BUYDEBT: return "BUYDEBT";
    case OFX_BUYMF: return "BUYMF";
    case OFX_BUYOPT: return "BUYOPT";
    case OFX_BUYOTHER: return "BUYOTHER";
    case OFX_BUYSTOCK: return "BUYSTOCK";
    case OFX_CLOSUREOPT: return "CLOSUREOPT";
    case OFX_INCOME: return "INCOME";
    case OFX_INVEXPENSE: return "INVEXPENSE";
    case OFX_JRNLFUND: return "JRNLFUND";
    case OFX_JRNLSEC: return "JRNLSEC";
    case OFX_MARGININTEREST: return "MARGININTEREST";
    case OFX_REINVEST: return "REINVEST";
    case OFX_RETOFCAP: return "RETOFCAP";
    case OFX_SELLDEBT: return "SELLDEBT";
    case OFX_SELLMF: return "SELLMF";
    case OFX_SELLOPT: return "SELLOPT";
    case OFX_SELLOTHER: return "SELLOTHER";
    case OFX_SELLSTOCK: return "SELLSTOCK";
    case OFX_SPLIT: return "SPLIT";
    case OFX_TRANSFER: return "TRANSFER";
    case OFX_INVBANKTRAN: return "INVBANKTRAN";
    }
    return {};
}

std::string incomeName(decltype(OfxTransactionData::income_type) type)
{
    switch (type) {
    case OfxTransactionData::OFX_CGLONG: return "CGLONG";
    case OfxTransactionData::OFX_CGSHORT: return "CGSHORT";
    case OfxTransactionData::OFX_DIVIDEND: return "DIV";
    case OfxTransactionData::OFX_INTEREST: return "INTEREST";
    case OfxTransactionData::OFX_MISC: return "MISC";
    }
    return {};
}

int onSecurity(const OfxSecurityData data, void* context)
{
    auto& gathered = *static_cast<Gathered*>(context);
    if (!data.unique_id_valid)
        return 0;
    OfxSecurity security;
    security.id = utf8(field(data.unique_id));
    if (data.secname_valid)
        security.name = utf8(std::string(trim(field(data.secname))));
    if (data.ticker_valid)
        security.ticker = utf8(std::string(trim(field(data.ticker))));
    gathered.securities.push_back(std::move(security));
    return 0;
}

int onTransaction(const OfxTransactionData data, void* context)
{
    auto& gathered = *static_cast<Gathered*>(context);
    // Transactions of bank and credit card statements carry no investment
    // type: they are not the investment statement's.
    if (!data.invtransactiontype_valid)
        return 0;
    Gathered::Transaction t;
    t.row.kind = kindName(data.invtransactiontype);
    if (t.row.kind.empty())
        return 0;
    if (data.income_type_valid)
        t.row.incomeType = incomeName(data.income_type);
    if (data.unique_id_valid)
        t.row.securityId = utf8(field(data.unique_id));
    t.row.units = number(data.units_valid, data.units);
    t.row.unitPrice = number(data.unitprice_valid, data.unitprice);
    t.row.commission = number(data.commission_valid, data.commission);
    t.row.fees = number(data.fees_valid, data.fees);
    t.row.total = number(data.amount_valid, data.amount);
    if (data.fi_id_valid)
        t.fitid = field(data.fi_id);
    if (data.invtransactiontype == OFX_INVBANKTRAN ? data.date_posted_valid : data.date_initiated_valid)
        t.utcDate = utcDateOf(data.invtransactiontype == OFX_INVBANKTRAN ? data.date_posted : data.date_initiated);
    gathered.transactions.push_back(std::move(t));
    return 0;
}

int onPosition(const OfxPositionData data, void* context)
{
    auto& gathered = *static_cast<Gathered*>(context);
    if (!data.unique_id_valid || !data.unit_price_valid || !std::isfinite(data.unit_price))
        return 0;
    Gathered::Position p;
    p.row.securityId = utf8(field(data.unique_id));
    p.row.unitPrice = data.unit_price;
    if (data.date_unit_price_valid)
        p.utcDate = utcDateOf(data.date_unit_price);
    gathered.positions.push_back(std::move(p));
    return 0;
}

// A file of the system's temporary folder, removed when this goes.
class TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (!path_.empty())
            ::unlink(path_.c_str());
    }

    // Writes the text to a new private file; the reason when it cannot.
    std::optional<std::string> write(std::string_view text)
    {
        std::error_code error;
        std::filesystem::path folder = std::filesystem::temp_directory_path(error);
        if (error)
            folder = "/tmp";
        std::string name = (folder / "fiscalia-ofx-XXXXXX").string();
        const int fd = ::mkstemp(name.data()); // created 0600: readable by this user alone
        if (fd < 0)
            return std::string("a temporary file cannot be made: ") + std::strerror(errno);
        path_ = name;
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
            if (wrote < 0 && errno == EINTR)
                continue;
            if (wrote <= 0) {
                const int code = errno;
                ::close(fd);
                return std::string("a temporary file cannot be written: ") + std::strerror(code);
            }
            done += static_cast<std::size_t>(wrote);
        }
        if (::close(fd) != 0)
            return std::string("a temporary file cannot be written: ") + std::strerror(errno);
        return std::nullopt;
    }

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// LibOFX's settings are globals and its parser is not re-entrant.
std::mutex& libofxLock()
{
    static std::mutex lock;
    return lock;
}

// Runs LibOFX over the file. Its messages (parser events, debug, status,
// info, warnings and errors) are all turned off: the reasons the user sees
// come from this reader.
Gathered runLibofx(const std::string& path)
{
    const std::lock_guard<std::mutex> hold(libofxLock());
    ofx_PARSER_msg = 0;
    ofx_DEBUG_msg = 0;
    ofx_DEBUG1_msg = 0;
    ofx_DEBUG2_msg = 0;
    ofx_DEBUG3_msg = 0;
    ofx_DEBUG4_msg = 0;
    ofx_DEBUG5_msg = 0;
    ofx_STATUS_msg = 0;
    ofx_INFO_msg = 0;
    ofx_WARNING_msg = 0;
    ofx_ERROR_msg = 0;
    ofx_show_position = 0;
    Gathered gathered;
    LibofxContextPtr context = libofx_get_new_context();
    ofx_set_security_cb(context, onSecurity, &gathered);
    ofx_set_transaction_cb(context, onTransaction, &gathered);
    ofx_set_position_cb(context, onPosition, &gathered);
    // The outcome is not looked at: LibOFX reports parser warnings of files
    // it reads whole. Whether the statement is whole is the scan's to say.
    (void)libofx_proc_file(context, path.c_str(), OFX);
    libofx_free_context(context);
    return gathered;
}

// Whether LibOFX's FITID is the one the scan found: LibOFX keeps the
// first 255 characters of it.
bool sameFitid(const std::string& scanned, const std::string& libofx)
{
    if (scanned.empty() || libofx.empty())
        return true;
    return scanned == libofx || (scanned.size() > libofx.size() && scanned.starts_with(libofx));
}

std::string describe(const ScannedTransaction& t, std::size_t index)
{
    std::string text = "transaction " + std::to_string(index + 1) + " of the statement (" + t.kind;
    if (const auto date = dateOf(t.date))
        text += " of " + date->toIso();
    return text + ")";
}

} // namespace

bool looksLikeOfx(std::string_view text)
{
    const std::string_view start = body(text);
    if (startsWithNoCase(start, "OFXHEADER:") || startsWithNoCase(start, "OFXHEADER :"))
        return true;
    // An XML declaration or processing instruction first, or a file that
    // begins at its <OFX> tag.
    const std::string head = upper(start.substr(0, 1024));
    return head.find("<?OFX") != std::string::npos || head.find("<OFX>") != std::string::npos;
}

Result<OfxStatement> readOfxStatement(std::string_view text)
{
    if (!looksLikeOfx(text))
        return Failure{"this is not an OFX or QFX file: it has no OFX header"};
    if (text.size() > OfxTextLimit)
        return Failure{"the statement is larger than " + std::to_string(OfxTextLimit / (1024 * 1024)) + " MB"};
    if (text.find('\0') != std::string_view::npos)
        return Failure{"the file holds binary data, not an OFX statement"};

    const std::string utf8 = asUtf8(text);
    const Scan scan = scanTags(utf8);
    if (!scan.damage.empty())
        return Failure{"the statement is damaged: " + scan.damage};
    if (!scan.sawOfx)
        return Failure{"the statement is cut short: it ends before its <OFX> tag"};
    if (scan.endsInTag || !scan.ofxClosed)
        return Failure{"the statement is cut short: it ends before its closing </OFX> tag"};
    if (scan.investmentStatements == 0)
        return Failure{scan.otherStatements > 0
                           ? "the file holds no investment statement, only a bank or credit card statement"
                           : "the file holds no investment statement"};

    TemporaryFile file;
    if (const auto problem = file.write(forLibofx(utf8, scan.xml)))
        return Failure{*problem};
    Gathered gathered = runLibofx(file.path());

    OfxStatement statement;
    statement.kind = scan.qfx ? "QFX statement" : scan.xml ? "OFX 2.x statement" : "OFX 1.x statement";
    statement.securities = std::move(gathered.securities);

    // LibOFX's transactions paired, in order, with those the scan found, by
    // their tag and their FITID: the scan gives the date as written. One the
    // scan found that LibOFX did not read fails the whole statement rather
    // than leave it out unseen.
    std::size_t next = 0;
    for (Gathered::Transaction& t : gathered.transactions) {
        std::size_t match = next;
        while (match < scan.transactions.size()
               && (scan.transactions[match].kind != t.row.kind
                   || !sameFitid(scan.transactions[match].fitid, t.fitid)))
            ++match;
        if (match < scan.transactions.size()) {
            if (match > next)
                return Failure{describe(scan.transactions[next], next) + " cannot be read"};
            t.row.dateText = scan.transactions[match].date;
            t.row.tradeDate = dateOf(t.row.dateText);
            next = match + 1;
        } else {
            // Not in the scan (it reads only the transaction lists): the
            // date LibOFX gives, in UTC.
            t.row.tradeDate = t.utcDate;
            if (t.utcDate)
                t.row.dateText = t.utcDate->toIso();
        }
        statement.transactions.push_back(std::move(t.row));
    }
    if (next < scan.transactions.size())
        return Failure{describe(scan.transactions[next], next) + " cannot be read"};

    // Positions likewise, by their security; a position LibOFX did not read
    // gives no price, and loses nothing the user keeps.
    std::size_t nextPosition = 0;
    for (Gathered::Position& p : gathered.positions) {
        std::size_t match = nextPosition;
        while (match < scan.positions.size() && scan.positions[match].securityId != p.row.securityId)
            ++match;
        if (match < scan.positions.size()) {
            p.row.priceAsOf = dateOf(scan.positions[match].date);
            nextPosition = match + 1;
        } else {
            p.row.priceAsOf = p.utcDate;
        }
        statement.positions.push_back(std::move(p.row));
    }
    return statement;
}

} // namespace fiscalia
