#pragma once
#include "core/date.h"
#include "core/result.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fiscalia {

// Reading a broker's investment statement in OFX: OFX 1.x (SGML, after an
// "OFXHEADER:100" header, leaf tags left unclosed), OFX 2.x (XML) and QFX
// (OFX with a few tags of Intuit's own, such as <INTU.BID>). The statement
// is read by LibOFX; this reader hides it and gives plain rows.

// A security of the statement's security list (SECINFO).
struct OfxSecurity {
    std::string id;     // UNIQUEID
    std::string name;   // SECNAME, UTF-8
    std::string ticker; // TICKER; empty when none
};

// One transaction of the investment statement's transaction list.
struct OfxTransaction {
    // The statement's tag: "BUYMF", "BUYSTOCK", "BUYOTHER", "BUYDEBT",
    // "BUYOPT", "SELLMF", "SELLSTOCK", "SELLOTHER", "SELLDEBT", "SELLOPT",
    // "REINVEST", "INCOME", "INVEXPENSE", "SPLIT", "TRANSFER", "JRNLSEC",
    // "JRNLFUND", "MARGININTEREST", "RETOFCAP", "CLOSUREOPT" or
    // "INVBANKTRAN" (cash in or out of the account).
    std::string kind;
    // Of INCOME and REINVEST: "DIV", "CGLONG", "CGSHORT", "MISC" or
    // "INTEREST"; empty when none is given.
    std::string incomeType;
    // DTTRADE (of INVBANKTRAN: DTPOSTED) as the calendar date the statement
    // wrote, whatever time zone it names; nothing when it gives none.
    std::optional<Date> tradeDate;
    std::string dateText;   // that date as written, for messages
    std::string securityId; // the UNIQUEID it names; empty when none
    // As the statement writes them: units of a sale and totals paid out are
    // negative.
    std::optional<double> units, unitPrice, commission, fees, total;
};

// A position of the statement's position list (INVPOSLIST).
struct OfxPosition {
    std::string securityId;
    double unitPrice = 0;
    std::optional<Date> priceAsOf; // DTPRICEASOF as written, no time-zone shift
};

struct OfxStatement {
    std::string kind; // "OFX 1.x statement", "OFX 2.x statement" or "QFX statement"
    std::vector<OfxSecurity> securities;
    std::vector<OfxTransaction> transactions; // in statement order
    std::vector<OfxPosition> positions;
};

// The largest statement read.
inline constexpr std::size_t OfxTextLimit = 16 * 1024 * 1024;

// True when the text looks like OFX or QFX at all: an "OFXHEADER:" header,
// or an <?OFX ...?> or <OFX> tag near its start.
bool looksLikeOfx(std::string_view text);

// Reads an investment statement. A file that is not OFX, is cut short, or
// holds no investment statement fails with a reason that says which.
//
// LibOFX keeps its settings in globals and is not safe to run on two
// threads at once: the program calls this on the GUI thread only, and a
// lock keeps any second caller waiting.
Result<OfxStatement> readOfxStatement(std::string_view text);

} // namespace fiscalia
