/*
 * Keeps the investment database in memory: fund slots and transaction records in tables walked
 * from slot 1, with counts checked by checkDatabaseCounts before each walk. storeRecord turns
 * typed entries into records with signed shares and a book value; the add, remove and sort
 * functions keep record numbers and each record's fund number in step with the fund list. fundSums
 * totals a fund, while FundFigures and figureFault check that those totals fit in a Currency and
 * name the first record that breaks them. The rest builds texts: record rows, the records grid
 * with its total row, database counts and the quick help.
 */
#include "tools/investments/fund_database.h"

#include "core/calc_error.h"

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

namespace fiscalia {

namespace {

// Rows are indexed by the TransactionType value in typeInfo, so their order is the enum's order.
// Each row holds the one-letter code stored in records, the list name, the padded grid text and
// four flags.
constexpr std::array<TransactionTypeInfo, TransactionTypeCount> Types{{
    {"B", "Bought", "Bought  ", true, true, true, false},
    {"S", "Sold", "Sold    ", true, true, true, false},
    {"C", "Cash Dividend", "Cash Div.", false, false, false, true},
    {"D", "Dividend Shares", "Div. Shares", true, true, false, false},
    {"F", "Fee Cash", "Fee Cash", false, false, true, false},
    {"U", "Unit Fee", "Unit Fee", true, true, false, false},
}};

// Half a cent: below it a share count or a book cost counts as nothing.
constexpr Currency HalfCent = Currency::fromRaw(50);

std::size_t at(int slot) { return static_cast<std::size_t>(slot); }

// A record's fund is held as a Currency, so the slot is compared as a whole-number Currency.
bool isFund(const FundRecord& record, int fund) { return record.fund == Currency::fromInt(fund); }

// The sign blank of a positive count, as numbers are shown in texts.
std::string signedCount(int value)
{
    // Example: 5 gives " 5" and -5 gives "-5".
    return value < 0 ? std::to_string(value) : std::string(" ").append(std::to_string(value));
}

void renumberRecords(FundState& db)
{
    for (int r = 1; r <= db.RecordCount; ++r)
        db.RecordTable[at(r)].number = r;
}

// Funds a and b trade places: their names, and the fund numbers of their
// records.
void exchangeFunds(FundState& db, int a, int b)
{
    // Only the names move; each slot keeps its number text, and the records are relabelled so each
    // still points at the slot now holding its fund's name.
    std::swap(db.FundList[at(a)].name, db.FundList[at(b)].name);
    const Currency fundA = Currency::fromInt(a);
    const Currency fundB = Currency::fromInt(b);
    for (int r = 1; r <= db.RecordCount; ++r) {
        Currency& fund = db.RecordTable[at(r)].fund;
        if (fund == fundA)
            fund = fundB;
        else if (fund == fundB)
            fund = fundA;
    }
}

} // namespace

const TransactionTypeInfo& typeInfo(TransactionType type)
{
    const auto i = static_cast<std::size_t>(type);
    // The enum value indexes the table; a value past the six types throws CalcError rather than
    // reading outside it.
    if (i >= Types.size())
        throw CalcError("unknown transaction type");
    return Types[i];
}

std::optional<TransactionType> typeFromCode(std::string_view code)
{
    // A linear search of the codes; a code that matches no row gives nothing.
    for (std::size_t i = 0; i < Types.size(); ++i)
        if (code == Types[i].code)
            return static_cast<TransactionType>(i);
    return std::nullopt;
}

bool entryFitsType(TransactionType type, const EntryValues& v)
{
    const Currency zero;
    // Each type needs its own figures above zero and the rest at zero; commission may be anything
    // only for Bought and Sold. Example: Cash Dividend with price, shares and commission 0 and
    // dividend 100 fits; a commission of 5 makes it fail.
    switch (type) {
    case TransactionType::Bought:
    case TransactionType::Sold:
        return v.price > zero && v.shares > zero && v.cashDividend == zero;
    case TransactionType::CashDividend:
        return v.price == zero && v.shares == zero && v.commission == zero && v.cashDividend > zero;
    case TransactionType::DividendShares:
    case TransactionType::UnitFee:
        return v.price > zero && v.shares > zero && v.commission == zero && v.cashDividend == zero;
    case TransactionType::FeeCash:
        return v.price == zero && v.shares == zero && v.commission > zero && v.cashDividend == zero;
    }
    return false;
}

FundRecord storeRecord(TransactionType type, const EntryValues& v, int fund, const Date& date, int slot)
{
    FundRecord r;
    r.fund = Currency::fromInt(fund);
    r.price = v.price;
    r.shares = v.shares;
    r.commission = v.commission;
    r.cashDividend = v.cashDividend;
    r.type = typeInfo(type).code;
    r.date = date;
    r.number = slot;
    // Example: Bought at 10.00 for 100 shares with 50.00 commission gives book value 1050.00; Sold
    // with the same figures stores shares -100 and book value -950.00, cash received net of the
    // commission.
    switch (type) {
    case TransactionType::Bought:
        r.bookValue = r.price * r.shares + r.commission;
        break;
    case TransactionType::Sold:
        r.shares = -r.shares;
        r.bookValue = r.price * r.shares + r.commission;
        break;
    case TransactionType::CashDividend:
        r.bookValue = -r.cashDividend;
        break;
    case TransactionType::DividendShares:
        r.bookValue = Currency();
        break;
    // Book value is the commission only when price and shares are zero, as entryFitsType requires
    // for this type.
    case TransactionType::FeeCash:
        if (r.price.isZero() && r.shares.isZero())
            r.bookValue = r.commission;
        break;
    // Unit fee shares leave the fund, so a positive count is stored negative with no book value; a
    // zero or negative count is stored as given.
    case TransactionType::UnitFee:
        if (r.shares > Currency()) {
            r.shares = -r.shares;
            r.bookValue = Currency();
        }
        break;
    }
    return r;
}

void checkDatabaseCounts(const FundState& db)
{
    // The count must stay below the table size, since slots 1 to the count are read; a count
    // outside its limit or the table throws CalcError before any walk.
    if (db.RecordCount < 0 || db.RecordCount > RecordLimit
        || static_cast<std::size_t>(db.RecordCount) >= db.RecordTable.size())
        throw CalcError("record count outside the record table");
    if (db.FundCount < 0 || db.FundCount > FundLimit || static_cast<std::size_t>(db.FundCount) >= db.FundList.size())
        throw CalcError("fund count outside the fund list");
}

FundState emptyFundDatabase()
{
    FundState db;
    db.FundList[AllRecordsSlot] = {"All Records", "31"};
    return db;
}

std::string fundNumberText(int slot) { return signedCount(slot); }

void sortRecordsByDate(FundState& db)
{
    checkDatabaseCounts(db);
    const int n = db.RecordCount;
    // A shell sort over slots 1 to RecordCount, halving the gap each pass; the inner walk stops at
    // the first pair already in date order. Records with equal dates may change their order.
    for (int gap = n / 2; gap > 0; gap /= 2) {
        for (int i = gap + 1; i <= n; ++i) {
            for (int j = i - gap; j >= 1; j -= gap) {
                FundRecord& low = db.RecordTable[at(j)];
                FundRecord& high = db.RecordTable[at(j + gap)];
                if (low.date <= high.date)
                    break;
                std::swap(low, high); // the numbers are set afresh below
            }
        }
    }
    renumberRecords(db);
}

void sortFundsByName(FundState& db)
{
    checkDatabaseCounts(db);
    const int n = db.FundCount;
    // The same shell sort on names; exchangeFunds moves each record's fund number with its name,
    // so records stay with their fund.
    for (int gap = n / 2; gap > 0; gap /= 2) {
        for (int i = gap + 1; i <= n; ++i) {
            for (int j = i - gap; j >= 1; j -= gap) {
                if (db.FundList[at(j)].name <= db.FundList[at(j + gap)].name)
                    break;
                exchangeFunds(db, j, j + gap);
            }
        }
    }
}

bool addFund(FundState& db, const std::string& name)
{
    checkDatabaseCounts(db);
    // At FundLimit nothing is added and false is returned. A new fund goes in the slot after the
    // last, unsorted, with its slot number as text.
    if (db.FundCount >= FundLimit)
        return false;
    db.FundCount += 1;
    db.FundList[at(db.FundCount)] = {name, fundNumberText(db.FundCount)};
    return true;
}

bool removeRecord(FundState& db, int record)
{
    checkDatabaseCounts(db);
    if (record < 1 || record > db.RecordCount)
        return false;
    // Later records shift down one slot, the freed last slot is emptied and the numbers are reset
    // to the slots.
    for (int r = record; r < db.RecordCount; ++r)
        db.RecordTable[at(r)] = std::move(db.RecordTable[at(r + 1)]);
    db.RecordTable[at(db.RecordCount)] = FundRecord{};
    db.RecordCount -= 1;
    renumberRecords(db);
    return true;
}

bool removeFund(FundState& db, int fund)
{
    checkDatabaseCounts(db);
    // A fund that still has records is not removed, so no record is left pointing at a missing
    // fund.
    if (fund < 1 || fund > db.FundCount || recordCountOfFund(db, fund) > 0)
        return false;
    // Example: removing fund 2 of 4 moves fund 3 to slot 2 and fund 4 to slot 3, rewriting their
    // number texts and the fund numbers of their records.
    for (int f = fund; f < db.FundCount; ++f) {
        db.FundList[at(f)].name = std::move(db.FundList[at(f + 1)].name);
        db.FundList[at(f)].numberText = fundNumberText(f);
        const Currency from = Currency::fromInt(f + 1);
        for (int r = 1; r <= db.RecordCount; ++r)
            if (db.RecordTable[at(r)].fund == from)
                db.RecordTable[at(r)].fund = Currency::fromInt(f);
    }
    db.FundList[at(db.FundCount)] = FundSlot{};
    db.FundCount -= 1;
    sortFundsByName(db);
    return true;
}

std::vector<int> recordsOfFund(const FundState& db, int fund)
{
    checkDatabaseCounts(db);
    std::vector<int> slots;
    for (int r = 1; r <= db.RecordCount; ++r)
        if (isFund(db.RecordTable[at(r)], fund))
            slots.push_back(r);
    return slots;
}

int recordCountOfFund(const FundState& db, int fund) { return static_cast<int>(recordsOfFund(db, fund).size()); }

int firstEmptyFund(const FundState& db)
{
    checkDatabaseCounts(db);
    // Funds with an empty name are passed over. Each fund's number is read from its number text
    // and compared as a double with each record's fund; the first named fund with no record is
    // returned, or 0 when none.
    for (int f = 1; f <= db.FundCount; ++f) {
        const FundSlot& slot = db.FundList[at(f)];
        if (slot.name.empty())
            continue;
        const double number = Val(slot.numberText);
        bool hasRecord = false;
        for (int r = 1; r <= db.RecordCount && !hasRecord; ++r)
            hasRecord = db.RecordTable[at(r)].fund.toDouble() == number;
        if (!hasRecord)
            return f;
    }
    return 0;
}

// The grid text depends on the code and, for four codes, one figure: a Fee Cash record with a
// price, for example, gets an empty text.
std::string describeRecordType(const FundRecord& r)
{
    const Currency zero;
    if (r.type == "B")
        return "Bought  ";
    if (r.type == "S")
        return "Sold    ";
    if (r.type == "F" && r.price == zero)
        return "Fee Cash";
    if (r.type == "U" && r.price > zero)
        return "Unit Fee";
    if (r.type == "C" && r.price == zero)
        return "Cash Div.";
    if (r.type == "D" && r.bookValue == zero)
        return "Div. Shares";
    return "";
}

int fundSlotOf(const FundRecord& record)
{
    // Example: a fund held as 3 has raw 3 times Scale and gives slot 3; a fractional fund number
    // or one outside 1 to FundLimit gives 0, and such records are left out of the totals.
    const std::int64_t raw = record.fund.raw();
    if (raw % Currency::Scale != 0)
        return 0;
    const std::int64_t slot = raw / Currency::Scale;
    return slot >= 1 && slot <= FundLimit ? static_cast<int>(slot) : 0;
}

namespace {

// The dividend-shares value of a record, or nothing when it cannot be held.
std::optional<Currency> heldDividendSharesValue(const FundRecord& record)
{
    // Only D and U records have a dividend-share value, taken through the checked times; other
    // types give zero.
    if (record.type == "D" || record.type == "U")
        return record.price.times(record.shares);
    return Currency();
}

} // namespace

Currency dividendSharesValue(const FundRecord& record)
{
    if (record.type == "D" || record.type == "U")
        return record.price * record.shares;
    return Currency();
}

void ExactFundSums::add(const FundRecord& record, const Currency& dividendShares)
{
    // Every sum is added whatever the type; only the no-sales book value leaves out Sold records.
    shares += record.shares;
    bookValue += record.bookValue;
    if (record.type != "S")
        bookValueNoSales += record.bookValue;
    commission += record.commission;
    cashDividends += record.cashDividend;
    dividendSharesValue += dividendShares;
}

FundSums ExactFundSums::value() const
{
    return {shares.value(),     bookValue.value(),     bookValueNoSales.value(),
            commission.value(), cashDividends.value(), dividendSharesValue.value()};
}

FundSums fundSums(const FundState& db, int fund)
{
    checkDatabaseCounts(db);
    ExactFundSums sums;
    for (int r = 1; r <= db.RecordCount; ++r) {
        const FundRecord& record = db.RecordTable[at(r)];
        // For the all-records slot every record with a valid fund slot counts; otherwise only
        // records whose fund equals the slot.
        if (fund == AllRecordsSlot ? fundSlotOf(record) != 0 : isFund(record, fund))
            sums.add(record, dividendSharesValue(record));
    }
    return sums.value();
}

// ---- Figures the database can hold ----

FundFigures::FundFigures(const FundState& db, int leaveOut)
{
    // Each record goes into its fund's sums and the all-records sums, except the slot leaveOut and
    // records with no valid fund. Only the first record whose dividend-share value cannot be held
    // is kept as recordFault_, and it is not added.
    checkDatabaseCounts(db);
    for (int r = 1; r <= db.RecordCount; ++r) {
        const FundRecord& record = db.RecordTable[at(r)];
        const int fund = fundSlotOf(record);
        if (r == leaveOut || fund == 0)
            continue;
        const std::optional<Currency> dividendShares = heldDividendSharesValue(record);
        if (!dividendShares) {
            if (!recordFault_)
                recordFault_ = FigureFault{r, fund, Figure::RecordValue};
            continue;
        }
        sums_[at(fund)].add(record, *dividendShares);
        sums_[at(AllRecordsSlot)].add(record, *dividendShares);
    }
}

std::optional<FigureFault> FundFigures::faultOf(int fund) const
{
    const ExactFundSums& s = sums_[at(fund)];
    const std::pair<const CurrencySum*, Figure> figures[] = {
        {&s.shares, Figure::Shares},
        {&s.bookValue, Figure::BookValue},
        {&s.bookValueNoSales, Figure::BookValueNoSales},
        {&s.commission, Figure::Commission},
        {&s.cashDividends, Figure::CashDividends},
        {&s.dividendSharesValue, Figure::DividendSharesValue},
    };
    // Each sum's own fit check is tried in this order, so the first failing figure is the one
    // named.
    for (const auto& [sum, figure] : figures)
        if (!sum->fits())
            return FigureFault{0, fund, figure};
    // The average cost per share is worked out (and shown) for one fund.
    if (fund != AllRecordsSlot) {
        const Currency shares = s.shares.value();
        const Currency book = s.bookValue.value();
        // The division is tried only when shares exceed half a cent and book value is at least
        // half a cent, as averageCost does. Example: book 1050.00 over 100 shares gives 10.50,
        // which fits.
        if (shares > HalfCent && book >= HalfCent && !Currency::fits(book.toDouble() / shares.toDouble()))
            return FigureFault{0, fund, Figure::AverageCost};
    }
    return std::nullopt;
}

std::optional<FigureFault> FundFigures::fault() const
{
    // A record fault from construction comes before any sum; then the fund slots are checked in
    // order, ending with the all-records slot.
    if (recordFault_)
        return recordFault_;
    for (int f = 1; f <= AllRecordsSlot; ++f)
        if (auto fault = faultOf(f))
            return fault;
    return std::nullopt;
}

std::optional<FigureFault> FundFigures::add(const FundRecord& record)
{
    const int fund = fundSlotOf(record);
    if (fund == 0)
        return std::nullopt;
    const std::optional<Currency> dividendShares = heldDividendSharesValue(record);
    if (!dividendShares)
        return FigureFault{record.number, fund, Figure::RecordValue};
    // The sums are copied first so a record that breaks a fit check leaves them as they were; the
    // fault is given the record's number.
    const auto before = sums_;
    sums_[at(fund)].add(record, *dividendShares);
    sums_[at(AllRecordsSlot)].add(record, *dividendShares);
    for (int slot : {fund, AllRecordsSlot})
        if (auto fault = faultOf(slot)) {
            sums_ = before;
            fault->record = record.number;
            return fault;
        }
    return std::nullopt;
}

std::optional<FigureFault> figureFault(const FundState& db)
{
    // The whole table is checked at once; only when it fails are the records replayed from empty,
    // one at a time, to find the first that breaks a figure.
    const std::optional<FigureFault> whole = FundFigures(db).fault();
    if (!whole)
        return std::nullopt;
    // The first record with which the figures no longer fit.
    FundFigures figures;
    for (int r = 1; r <= db.RecordCount; ++r) {
        FundRecord record = db.RecordTable[at(r)];
        // The number is set to the slot so the fault names this record.
        record.number = r;
        if (auto fault = figures.add(record))
            return fault;
    }
    return whole;
}

std::string describeFigure(const FundState& db, const FigureFault& fault)
{
    // Only slots 1 to FundCount have a name to give; any other slot reaches the text builder with
    // an empty name.
    const bool named = fault.fund >= 1 && fault.fund <= db.FundCount;
    return describeFigure(fault, named ? db.FundList[at(fault.fund)].name : std::string());
}

std::string describeFigure(const FigureFault& fault, const std::string& fundName)
{
    const std::string of = fault.fund == AllRecordsSlot ? std::string("all funds")
                           : fundName.empty()            ? std::string("its fund")
                                                         : "\"" + fundName + "\"";
    switch (fault.figure) {
    case Figure::RecordValue: return "the value of its dividend shares (price × shares)";
    case Figure::Shares: return "the shares held in " + of;
    case Figure::BookValue: return "the book value of " + of;
    case Figure::BookValueNoSales: return "the book value without sales of " + of;
    case Figure::Commission: return "the commissions of " + of;
    case Figure::CashDividends: return "the cash dividends of " + of;
    case Figure::DividendSharesValue: return "the value of the dividend shares of " + of;
    case Figure::AverageCost: return "the average cost per share of " + of;
    }
    return "a figure of " + of;
}

Currency averageCost(const Currency& shares, const Currency& bookValue)
{
    Currency average;
    // Example: 100 shares with book value 1050.00 gives 10.50. With shares at or below half a
    // cent, or book value below half a cent, the result is zero.
    if (shares > HalfCent)
        average = Currency::fromDouble(bookValue.toDouble() / shares.toDouble());
    if (bookValue < HalfCent)
        average = Currency();
    return average;
}

std::string databaseInfo(const std::string& fileName, int fundCount, int recordCount)
{
    // Example: file "a.kvs", 2 funds, 5 records gives " a.kvs    Funds = 2    Records = 5 "; with
    // no funds the counts are not shown.
    if (fundCount == 0)
        return " None ";
    std::string counts = "Funds =" + signedCount(fundCount) + "    Records =" + signedCount(recordCount) + " ";
    if (fileName.empty())
        return " " + counts;
    return " " + fileName + "    " + counts;
}

std::array<std::string, 8> recordTexts(const FundRecord& record, const NumberSymbols& symbols,
                                       const std::function<std::string(const Date&)>& shortDate)
{
    // Price and shares show four decimals, money two; without a date formatter the date is written
    // in ISO form.
    auto shares = [&](const Currency& value) { return formatNumber(value, "####,,###.0000", symbols); };
    auto money = [&](const Currency& value) { return formatNumber(value, "####,,###.00", symbols); };
    return {describeRecordType(record),
            shortDate ? shortDate(record.date) : record.date.toIso(),
            shares(record.price),
            shares(record.shares),
            money(record.commission),
            money(dividendSharesValue(record)),
            money(record.cashDividend),
            money(record.bookValue)};
}

RecordsGrid recordsGrid(const FundState& db, int fund, const std::string& currencySymbol,
                        const NumberSymbols& symbols, const std::function<std::string(const Date&)>& shortDate)
{
    constexpr int Columns = 9;
    const std::vector<int> records = recordsOfFund(db, fund);
    const int count = static_cast<int>(records.size());
    RecordsGrid grid;
    // The count plus 4 rows, or 13 when there are 9 records or fewer; the cells leave out the
    // heading row. Example: 3 records give 13 rows, so 12 data rows of 9 cells.
    grid.rows = count > 9 ? count + 4 : 13;
    grid.cells.assign(static_cast<std::size_t>((grid.rows - 1) * Columns), std::string());
    // Data row `row` (1 = first under the heading), column `col`.
    auto cell = [&](int row, int col) -> std::string& {
        return grid.cells[static_cast<std::size_t>((row - 1) * Columns + col)];
    };
    auto shares = [&](const Currency& value) { return formatNumber(value, "####,,###.0000", symbols); };
    auto money = [&](const Currency& value) { return formatNumber(value, "####,,###.00", symbols); };

    for (int k = 1; k <= count; ++k) {
        const FundRecord& record = db.RecordTable[at(records[at(k - 1)])];
        // Column 0 numbers the fund's records 1, 2, 3 in grid order, not by their slots in the
        // record table.
        cell(k, 0) = formatNumber(static_cast<double>(k), "####", symbols);
        const auto texts = recordTexts(record, symbols, shortDate);
        for (std::size_t c = 0; c < texts.size(); ++c)
            cell(k, static_cast<int>(c) + 1) = texts[c];
    }

    const FundSums sums = fundSums(db, fund);
    // The total row comes one blank row below the last record: with 3 records it is data row 5.
    const int total = count + 2;
    cell(total, 0) = "Total:";
    // Totals go under shares and the money columns; price has none, and the money totals carry the
    // currency symbol.
    cell(total, 4) = shares(sums.shares);
    cell(total, 5) = currencySymbol + formatNumber(sums.commission, "###,,###.00", symbols);
    cell(total, 6) = currencySymbol + formatNumber(sums.dividendSharesValue, "###,,###.00", symbols);
    cell(total, 7) = currencySymbol + formatNumber(sums.cashDividends, "###,,###.00", symbols);
    cell(total, 8) = currencySymbol + money(sums.bookValue);
    grid.averageCost = averageCost(sums.shares, sums.bookValue);
    return grid;
}

namespace {

// A line of sample figures under the entry boxes: price, shares, commission
// and cash dividend, each right-aligned in its column.
std::string sampleLine(std::initializer_list<const char*> figures)
{
    // Empty figures keep their column's width, so each figure lands in the column for its place:
    // two empty figures then "100.00" put 100.00 under commission.
    std::string line;
    for (const char* figure : figures)
        line += RightJustify(figure, 16);
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

} // namespace

std::string recordEntryQuickHelp()
{
    const std::vector<std::string> paragraphs{
        "On startup Funds = 0 unless a previously saved file was loaded from 'Open file from Disk' in the Fund "
        "Management menu. If Funds = greater than 0 then you have a database file in memory, click on Dn/Arrow "
        "beside Name of active Fund to see the list of funds in the database file, select a company/fund by "
        "clicking on it, fund records will show in spreadsheet. To add a new fund to the database, click Add Fund "
        "button for name input box.",
        "To add a record to the fund shown you must Select a Transaction Type from list by clicking the Dn/Arrow. "
        "This will activate the required record input boxes in the data entry row. It is important to select the "
        "right transaction type as this is used to calculate results.",
        "To Create a New Database File.",
        "With no database file in memory, Funds = 0 and Records = 0.  (1) Click Add Fund, type the fund name, Ok.  "
        "(2) Select the Transaction Type that applies to this record.  (3) Type the date of the transaction and "
        "your data in the green input boxes shown. (4) Click Add Record.",
        "The record will move down into the spreadsheet. Funds = 1 and Records = 1. These totals will increase by "
        "1 each time a fund or record is added to the database file.",
        "To add additional records to a company/fund shown in the Name of active Fund box. Select the Transaction "
        "Type and enter your data then click Add Record.  Add more funds to the database file at anytime by "
        "clicking Add Fund.",
        "To clear the record data row, click on the Transaction Type shown and press the Delete key.",
        "All records are shown sorted by the transaction date.",
        "All changes exist in computer memory only. Save and name your database file with Save Current File to "
        "Disk from the Fund Management Menu.",
        "Load a previously saved database file with Open a File from Disk from the Fund Management Menu.",
        "Shown below are 6 sample inputs which cover all possible transactions - most people will use only 3 of "
        "them.",
        "Bought",
        sampleLine({"10.00", "100", "50.00 or 0"}),
        "Shows data entry for shares Bought.",
        "Sold",
        sampleLine({"10.00", "100", "50.00 or 0"}),
        "Shows data entry for shares Sold.",
        "Cash Dividend",
        sampleLine({"", "", "", "100.00"}),
        "Shows data entry for total Cash Dividends.",
        "Dividend Shares",
        sampleLine({"10.00", "10"}),
        "Shows data entry for shares received as Dividends. (Mainly used by Mutual Funds).",
        "Also use for stock splits, enter the Price of each Share as: 0.0001 and the total Number of Shares "
        "received.",
        "Fee Cash",
        sampleLine({"", "", "100.00"}),
        "Shows data entry for a cash Fee charged that was not part of a trade.",
        "Unit Fee",
        sampleLine({"10.00", "5"}),
        "Shows data entry for Units/Shares sold to pay Management Fee. (Mutual Funds).",
        "Also use for reverse stock splits (where the number of shares decrease), enter the Price of each Share "
        "as: 0.0001 and the total Number of Shares reduction.",
        "To Delete a record, first click on the record number in the spreadsheet to select it then click the "
        "Delete Record button.",
        "To Correct a record, first click the on the record number in the spreadsheet to select it then click the "
        "Correct Record button. The record will be copied to the record input line. Make your changes then click "
        "Add Record.",
        "Fund Name or Transaction Type cannot be changed.",
        "To Delete a Fund Name all records in Fund must be deleted first. With no records left, clicking Delete "
        "Record will then delete the Fund Name.",
        "Book Value: A positive figure represents cash paid out by you, a negative figure cash received and .00 a "
        "none cash transaction",
        "Load the file DtaSampl.KVS and try out all the features.",
        "End",
    };
    // Paragraphs are joined with CR LF between them, with none after the last.
    std::string text;
    for (const std::string& paragraph : paragraphs) {
        if (!text.empty())
            text += "\r\n";
        text += paragraph;
    }
    return text;
}

} // namespace fiscalia
