/*
 * Works out the fund database's values and turns them into tables, graph data and valuation texts.
 * sumFundRecords fills shares, book cost and book cost without sales from the records, and leaves
 * the price column as it was. computeCurrentValues then derives each fund's current total, gain
 * and gain percent, and the totals in row 31, from those figures and the prices.
 * currentValueTable, recordsTable, fundGraph and the valuation texts only read these tables, so
 * they show whatever the last computation left. annualReturn finds a yearly rate by searching for
 * the rate at which the dated book-value flows and today's value balance. Most entry points check
 * the counts and table sizes first and throw CalcError on a damaged database; valueFund turns such
 * a throw into the "cannot calculate" message.
 */
#include "tools/investments/fund_values.h"

#include "core/calc_error.h"
#include "core/messages.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <utility>

namespace fiscalia {

namespace {

// Columns of FundValueTable.
constexpr std::size_t SharesHeld = 0;
constexpr std::size_t BookCost = 1;
constexpr std::size_t Price = 2;
constexpr std::size_t CurrentTotal = 3;
constexpr std::size_t Gain = 4;
constexpr std::size_t GainPercent = 5;
constexpr std::size_t BookNoSales = 6;

// The totals row shares its index with the All Records slot, 31.
constexpr std::size_t TotalsRow = AllRecordsSlot;

// Half a cent: a book cost below it counts as nothing paid.
constexpr Currency HalfCent = Currency::fromRaw(50);

std::size_t at(int slot) { return static_cast<std::size_t>(slot); }

// The counts and the value table index the database; anything outside them
// is a damaged database.
void checkTables(const FundState& db)
{
    checkDatabaseCounts(db);
    if (db.FundValueTable.size() < static_cast<std::size_t>(FundSlots) || db.FundList.size() < static_cast<std::size_t>(FundSlots))
        throw CalcError("fund value table too small");
}

void checkFund(int fund)
{
    if (fund < 1 || fund > AllRecordsSlot)
        throw CalcError("fund outside the fund list");
}

// a ÷ b × 100 worked out in double precision and stored as currency.
Currency percentOf(const Currency& a, const Currency& b)
{
    // A zero divisor throws rather than giving an infinite percent. valueFund turns this throw
    // into a failure message.
    if (b.isZero())
        throw CalcError("division by zero");
    // For example, a gain of 25 on a cost of 200 gives 25 ÷ 200 × 100 = 12.5.
    return Currency::fromDouble(a.toDouble() / b.toDouble() * 100.0);
}

} // namespace

// ---- Current value of all funds ----

void sumFundRecords(FundState& db)
{
    checkTables(db);
    // Worked out before anything is set, so a sum that cannot be held
    // leaves the table as it was.
    std::vector<FundSums> sums(FundSlots);
    for (int f = 1; f <= db.FundCount; ++f)
        sums[at(f)] = fundSums(db, f);
    // Every row from 1 to 31 is cleared, the totals row included, so a row past FundCount keeps no
    // figures from an earlier fund.
    for (int f = 1; f <= AllRecordsSlot; ++f) {
        auto& row = db.FundValueTable[at(f)];
        // Column 2, the price, is left out here, so prices already entered survive a recount of
        // the records.
        for (std::size_t col : {SharesHeld, BookCost, CurrentTotal, Gain, GainPercent, BookNoSales})
            row[col] = Currency();
        if (f <= db.FundCount) {
            row[SharesHeld] = sums[at(f)].shares;
            row[BookCost] = sums[at(f)].bookValue;
            row[BookNoSales] = sums[at(f)].bookValueNoSales;
        }
    }
}

// A fund with shares held but no price above zero blocks valuation. A fund holding no shares needs
// no price, and a slot with no name is passed over. The result is 0 when nothing is unpriced.
int firstUnpricedFund(const FundState& db)
{
    checkTables(db);
    for (int f = 1; f <= db.FundCount; ++f) {
        if (db.FundList[at(f)].name.empty())
            continue;
        const auto& row = db.FundValueTable[at(f)];
        if (row[Price] <= Currency() && !row[SharesHeld].isZero())
            return f;
    }
    return 0;
}

// The ordinary divisor is the book cost, for example a gain of 50 on 200 gives 25. After sales the
// divisor can be the book cost without sales: buy for 1000, sell part for 1200, and the book cost
// becomes −200, so a remaining value of 100 gives a gain of 300 over 1000, which is 30 %. A tiny
// nonzero book cost below half a cent also gives nothing when there is no cost without sales.
std::optional<Currency> gainPercentOf(const Currency& gain, const Currency& bookCost, const Currency& bookNoSales)
{
    if (bookCost >= HalfCent)
        return percentOf(gain, bookCost);
    // Sales have given back what was paid (or more): the gain is measured
    // on what was paid.
    if (bookNoSales >= HalfCent)
        return percentOf(gain, bookNoSales);
    // Nothing paid and nothing received (dividend shares alone): all the
    // value is gain.
    if (bookCost.isZero() && bookNoSales.isZero())
        return gain > Currency() ? Currency::fromInt(100) : Currency();
    // Money received with nothing paid in on file (a sale or a dividend
    // without its purchase): there is nothing to measure the gain on.
    return std::nullopt;
}

void computeCurrentValues(FundState& db)
{
    checkTables(db);
    // Worked out on a copy of the table and kept only when every figure
    // could be held.
    auto table = db.FundValueTable;
    auto& total = table[TotalsRow];
    CurrencySum current, shares, book, gain, bookNoSales;
    for (int f = 1; f <= db.FundCount; ++f) {
        auto& row = table[at(f)];
        // current total = shares × price. A product that cannot be held throws here, which leaves
        // the stored table unchanged.
        row[CurrentTotal] = row[SharesHeld] * row[Price];
        row[Gain] = row[CurrentTotal] - row[BookCost];
        // A gain with no base is stored as 0. rowGainPercent later repeats the base test, so this
        // 0 is not shown as a real 0 %.
        row[GainPercent] = gainPercentOf(row[Gain], row[BookCost], row[BookNoSales]).value_or(Currency());
        current += row[CurrentTotal];
        shares += row[SharesHeld];
        book += row[BookCost];
        gain += row[Gain];
        bookNoSales += row[BookNoSales];
    }
    // The totals row's price column is never set, since the funds' shares are summed across prices
    // that differ.
    total[CurrentTotal] = current.value();
    total[SharesHeld] = shares.value();
    total[BookCost] = book.value();
    total[Gain] = gain.value();
    total[BookNoSales] = bookNoSales.value();
    total[GainPercent] = gainPercentOf(total[Gain], total[BookCost], total[BookNoSales]).value_or(Currency());
    db.FundValueTable = std::move(table);
}

Currency shareOfTotalValue(const FundState& db, int fund)
{
    checkTables(db);
    checkFund(fund);
    const Currency value = db.FundValueTable[at(fund)][CurrentTotal];
    const Currency total = db.FundValueTable[TotalsRow][CurrentTotal];
    // A zero or negative value or total gives a share of 0, rather than a negative share or a
    // division by zero.
    if (value <= Currency() || total <= Currency())
        return Currency();
    // Hundredths of a per cent, cut: worked out on the exact amounts, so
    // 0.29 of 1.00 is 29.00 % and not 28.99 % as binary fractions would give.
    __extension__ typedef __int128 Int128;
    // The 128-bit product keeps raw × 10000 from overflowing, and the division cuts rather than
    // rounds. For example, 1 of 3 gives 3333 hundredths, which is stored as 33.33.
    const Int128 hundredths = static_cast<Int128>(value.raw()) * 10000 / total.raw();
    if (hundredths > std::numeric_limits<std::int64_t>::max() / 100)
        throw CalcError("share of total value overflow");
    return Currency::fromRaw(static_cast<std::int64_t>(hundredths) * 100);
}

namespace {

struct CashFlow {
    // Amounts are signed: money the investor paid in is negative, and money received or value held
    // is positive.
    double years; // since the earliest flow
    double amount;
};

// The calendar time of a day in years: the year plus the part of it gone
// by, so every 1 January is a whole number.
double calendarYears(const Date& date)
{
    namespace chr = std::chrono;
    const int year = date.year();
    const chr::sys_days first{chr::year{year} / chr::January / 1};
    const chr::sys_days next{chr::year{year + 1} / chr::January / 1};
    // For example, 1 July 2021 is 181 days after 1 January of a 365-day year, so it becomes 2021 +
    // 181/365 ≈ 2021.496.
    const double dayOfYear = static_cast<double>((date.days() - first).count());
    const double daysInYear = static_cast<double>((next - first).count());
    return year + dayOfYear / daysInYear;
}

// The sign of the flows' present value at rate r (−1, 0 or +1) and that
// value scaled by a positive factor, so that neither a rate near −100 % nor
// a long span can overflow: Σ CF·(1+r)^−t is worked out as
// Σ sign·exp(log|CF| − t·log(1+r) − largest exponent). The scaled value has
// the present value's roots and signs.
std::optional<double> scaledPresentValue(const std::vector<CashFlow>& flows, double rate)
{
    // log1p gives −∞ at a rate of −1 and NaN below it, so such rates give no value.
    const double growth = std::log1p(rate);
    if (!std::isfinite(growth))
        return std::nullopt;
    std::vector<double> exponents;
    exponents.reserve(flows.size());
    double largest = -std::numeric_limits<double>::infinity();
    for (const CashFlow& flow : flows) {
        // A zero amount would make this −∞ and give nothing. annualReturn never passes one,
        // because it leaves zero amounts out.
        const double e = std::log(std::fabs(flow.amount)) - flow.years * growth;
        if (!std::isfinite(e))
            return std::nullopt;
        exponents.push_back(e);
        largest = std::max(largest, e);
    }
    double sum = 0.0;
    // Subtracting the largest exponent keeps every term at most 1 in size, with the largest
    // exactly ±1, so exp cannot overflow.
    for (std::size_t i = 0; i < flows.size(); ++i)
        sum += std::copysign(std::exp(exponents[i] - largest), flows[i].amount);
    if (!std::isfinite(sum))
        return std::nullopt;
    return sum;
}

// The rate in (−0.9999, 100) at which the flows balance, or nothing. The
// range is walked in steps to find where the present value changes sign;
// each change is closed in by halving, and the rate nearest 0 wins.
std::optional<double> balancingRate(const std::vector<CashFlow>& flows)
{
    static const std::vector<double> steps = [] {
        // The trial rates are dense near −100 %, then run in 5 % steps from −90 % to 95 %, then
        // spread coarsely up to 10000 %.
        std::vector<double> s{-0.9999, -0.999, -0.99, -0.98, -0.95};
        for (double r = -0.9; r < 1.0 - 1e-9; r += 0.05)
            s.push_back(r);
        for (double r : {1.0, 1.5, 2.0, 3.0, 4.0, 5.0, 7.5, 10.0, 15.0, 20.0, 30.0, 50.0, 75.0, 100.0})
            s.push_back(r);
        return s;
    }();

    std::optional<double> best;
    auto consider = [&](double rate) {
        if (!best || std::fabs(rate) < std::fabs(*best))
            best = rate;
    };

    std::optional<double> lowValue;
    double low = 0.0;
    for (double high : steps) {
        const std::optional<double> highValue = scaledPresentValue(flows, high);
        if (highValue && *highValue == 0.0)
            consider(high);
        // Only a strict change of sign between neighbouring rates is closed in. An exact zero at a
        // trial rate has already been taken above.
        if (lowValue && highValue && (*lowValue < 0.0) != (*highValue < 0.0) && *lowValue != 0.0
            && *highValue != 0.0) {
            double a = low, b = high;
            const bool aNegative = *lowValue < 0.0;
            bool closed = false;
            // Each pass halves the bracket while keeping the side whose sign matches the low end.
            // It stops when the width reaches 1e-12 relative to the midpoint (at least 1e-12
            // absolute), after an exact zero, or after 200 halvings.
            for (int i = 0; i < 200; ++i) {
                const double middle = a + (b - a) / 2.0;
                if (b - a <= 1e-12 * std::max(1.0, std::fabs(middle))) {
                    closed = true;
                    break;
                }
                const std::optional<double> value = scaledPresentValue(flows, middle);
                // A value that cannot be worked out midway abandons this bracket, and closed stays
                // false.
                if (!value)
                    break;
                if (*value == 0.0) {
                    a = b = middle;
                    closed = true;
                    break;
                }
                if ((*value < 0.0) == aNegative)
                    a = middle;
                else
                    b = middle;
            }
            // Only a bracket closed to full width, or ended on an exact zero, offers its rate.
            if (closed)
                consider(a + (b - a) / 2.0);
        }
        low = high;
        lowValue = highValue;
    }
    return best;
}

} // namespace

// The rate is returned in per cent. Each nonzero book value becomes a flow dated by its record,
// and the current total becomes a positive flow dated today. For example, paying 1000 on 1 January
// 2020 with a value of 1210 on 1 January 2022 balances at 10 % a year, since 1210 ÷ 1.1² = 1000,
// so the result is 10.0.
std::optional<double> annualReturn(const FundState& db, int fund, const Date& today)
{
    checkTables(db);
    checkFund(fund);
    const auto& row = db.FundValueTable[at(fund)];
    // A fund held without a price (or, for all funds, any such fund) has no value to measure.
    if (fund == AllRecordsSlot ? firstUnpricedFund(db) != 0 : (!row[SharesHeld].isZero() && row[Price] <= Currency()))
        return std::nullopt;

    // No gain to measure (money received with nothing paid in on file):
    // no rate either.
    if (!rowGainPercent(row))
        return std::nullopt;

    std::vector<std::pair<double, double>> dated; // calendar years, amount
    for (int r = 1; r <= db.RecordCount; ++r) {
        const FundRecord& record = db.RecordTable[at(r)];
        const int f = fundSlotOf(record);
        if (f == 0 || (fund != AllRecordsSlot && f != fund))
            continue;
        // Book value paid out by the investor is money going in to the fund.
        if (!record.bookValue.isZero())
            dated.emplace_back(calendarYears(record.date), -record.bookValue.toDouble());
    }
    if (!row[CurrentTotal].isZero())
        dated.emplace_back(calendarYears(today), row[CurrentTotal].toDouble());

    // Without at least one flow each way, no rate can balance the flows.
    const bool paidIn = std::any_of(dated.begin(), dated.end(), [](const auto& f) { return f.second < 0.0; });
    const bool received = std::any_of(dated.begin(), dated.end(), [](const auto& f) { return f.second > 0.0; });
    if (!paidIn || !received)
        return std::nullopt;

    // Times are measured from the earliest flow, so every t is zero or more.
    double start = dated.front().first;
    for (const auto& f : dated)
        start = std::min(start, f.first);
    std::vector<CashFlow> flows;
    flows.reserve(dated.size());
    for (const auto& [years, amount] : dated) {
        if (!std::isfinite(years) || !std::isfinite(amount))
            return std::nullopt;
        flows.push_back({years - start, amount});
    }

    const std::optional<double> rate = balancingRate(flows);
    if (!rate || !std::isfinite(*rate) || *rate <= -1.0)
        return std::nullopt;
    return *rate * 100.0;
}

TableTexts currentValueTable(const FundState& db, const std::vector<std::optional<double>>& annualReturns,
                             const std::string& currencySymbol, const NumberSymbols& symbols)
{
    checkTables(db);
    TableTexts t;
    // At least 35 rows. The totals sit on row FundCount + 2, which leaves a blank row after the
    // funds.
    t.rows = std::max(35, db.FundCount + 4);
    t.cols = 9;
    t.headings = {"         Name of          Fund/Company",
                  "Number of Shares",
                  "     Book     Cost ",
                  "   Current     Price ",
                  "   Current     Total ",
                  "  Gain or     Loss " + currencySymbol,
                  "Gain or   Loss %",
                  "% of Total Value",
                  "Annual return %"};
    t.cells.assign(at((t.rows - 1) * t.cols), std::string());
    // Rows are numbered from 1, so row r starts at cell (r − 1) × cols and the cells hold rows 1
    // to rows − 1.
    auto cell = [&](int row, int col) -> std::string& { return t.cells[at((row - 1) * t.cols + col)]; };
    auto money = [&](const Currency& value) { return formatNumber(value, "####,,###.00", symbols); };
    auto shares = [&](const Currency& value) { return formatNumber(value, "####,,###.0000", symbols); };
    auto annual = [&](int slot) -> std::string {
        // A return that is missing, lies past the vector's end or is not finite shows as an empty
        // cell.
        if (at(slot) >= annualReturns.size() || !annualReturns[at(slot)] || !std::isfinite(*annualReturns[at(slot)]))
            return "";
        return formatNumber(*annualReturns[at(slot)], "##0.00", symbols) + "%";
    };

    for (int f = 1; f <= db.FundCount; ++f) {
        const auto& row = db.FundValueTable[at(f)];
        cell(f, 0) = db.FundList[at(f)].name;
        cell(f, 1) = shares(row[SharesHeld]);
        cell(f, 2) = money(row[BookCost]);
        cell(f, 3) = currencySymbol + money(row[Price]);
        cell(f, 4) = money(row[CurrentTotal]);
        cell(f, 5) = money(row[Gain]);
        cell(f, 6) = gainPercentText(row, symbols);
        cell(f, 7) = formatNumber(shareOfTotalValue(db, f), "###.00", symbols) + "%";
        cell(f, 8) = annual(f);
    }

    const auto& total = db.FundValueTable[TotalsRow];
    const int totalRow = db.FundCount + 2;
    cell(totalRow, 0) = "Total:";
    cell(totalRow, 1) = shares(total[SharesHeld]);
    cell(totalRow, 2) = currencySymbol + money(total[BookCost]);
    cell(totalRow, 4) = currencySymbol + money(total[CurrentTotal]);
    cell(totalRow, 5) = currencySymbol + money(total[Gain]);
    cell(totalRow, 6) = gainPercentText(total, symbols);
    // The totals row's share of the total is always shown as 100.00 %.
    cell(totalRow, 7) = formatNumber(100.0, "###.00", symbols) + "%";
    cell(totalRow, 8) = annual(AllRecordsSlot);
    return t;
}

TableTexts currentValueTexts(const FundState& db, const Date& today, const std::string& currencySymbol,
                             const NumberSymbols& symbols)
{
    checkTables(db);
    // The returns are indexed by slot, with the all-funds rate at 31, as currentValueTable reads
    // them.
    std::vector<std::optional<double>> returns(FundSlots);
    for (int f = 1; f <= db.FundCount; ++f)
        returns[at(f)] = annualReturn(db, f, today);
    returns[TotalsRow] = annualReturn(db, AllRecordsSlot, today);
    return currentValueTable(db, returns, currencySymbol, symbols);
}

std::optional<Currency> rowGainPercent(const std::array<Currency, 7>& row)
{
    // The stored column 5 cannot tell a real 0 % from "no base", so the base test is repeated on
    // the row's own gain and book figures.
    if (!gainPercentOf(row[Gain], row[BookCost], row[BookNoSales]))
        return std::nullopt;
    return row[GainPercent];
}

std::string gainPercentText(const std::array<Currency, 7>& row, const NumberSymbols& symbols)
{
    const std::optional<Currency> percent = rowGainPercent(row);
    return percent ? formatNumber(*percent, "####,,###.00", symbols) + "%" : NoGainPercent;
}

// ---- Records tables ----

RecordsTable recordsTable(const FundState& db, int fund, const std::string& currencySymbol,
                          const NumberSymbols& symbols, const std::function<std::string(const Date&)>& shortDate)
{
    checkTables(db);
    checkFund(fund);
    const bool allFunds = fund == AllRecordsSlot;

    RecordsTable out;
    TableTexts& t = out.table;
    t.cols = 8;
    // Each fund takes five rows plus one per record: its name, its records, a blank row, its
    // totals, its average cost and a gap. With 2 funds of 3 and 4 records, fund 1 runs from row 1
    // to row 7 and fund 2 from row 9 to row 16, and the grand totals fall on row 18, within the 27
    // rows allowed.
    t.rows = allFunds ? 5 * db.FundCount + db.RecordCount + 10 : 20 + recordCountOfFund(db, fund);
    if (t.rows <= 23)
        t.rows = 25;
    t.headings = {allFunds ? "Name and Type  of Transaction" : "       Type of       Transaction",
                  "Date of Transaction",
                  "Price of Each Share",
                  "Number of Shares",
                  "Commission   or Fees",
                  "Div. Shares Value",
                  "Cash   Dividend",
                  "      Book       Value"};
    t.cells.assign(at((t.rows - 1) * t.cols), std::string());
    out.caption = allFunds ? "All Records" : db.FundList[at(fund)].name;

    auto cell = [&](int row, int col) -> std::string& {
        // Writing outside rows 1 to rows − 1 throws rather than going past the cells.
        if (row < 1 || row >= t.rows)
            throw CalcError("records table row outside the grid");
        return t.cells[at((row - 1) * t.cols + col)];
    };
    auto money = [&](const Currency& value) { return formatNumber(value, "####,,###.00", symbols); };
    auto shares = [&](const Currency& value) { return formatNumber(value, "####,,###.0000", symbols); };
    auto sum = [&](const Currency& value) { return currencySymbol + formatNumber(value, "###,,###.00", symbols); };

    // The records of fund f from data row `row` on, then its totals and
    // average cost; gives the last row used.
    auto writeFund = [&](int f, int row) {
        for (int r : recordsOfFund(db, f)) {
            const FundRecord& record = db.RecordTable[at(r)];
            const auto texts = recordTexts(record, symbols, shortDate);
            for (std::size_t c = 0; c < texts.size(); ++c)
                cell(row, static_cast<int>(c)) = texts[c];
            ++row;
        }
        // `row` is now the row after the last record (or after the heading).
        const FundSums sums = fundSums(db, f);
        // For all funds, averageCost ends as that of the last fund written.
        out.averageCost = averageCost(sums.shares, sums.bookValue);
        const int total = row + 1;
        cell(total, 0) = "Total:";
        cell(total, 3) = shares(sums.shares);
        cell(total, 4) = sum(sums.commission);
        cell(total, 5) = sum(sums.dividendSharesValue);
        cell(total, 6) = sum(sums.cashDividends);
        cell(total, 7) = currencySymbol + money(sums.bookValue);
        cell(total + 1, 0) = "Average cost per share =";
        cell(total + 1, 2) = currencySymbol + formatNumber(out.averageCost, "####,,###.0000", symbols);
        return total + 1;
    };

    if (!allFunds) {
        writeFund(fund, 1);
        return out;
    }

    // The grand totals are added up in double from each fund's sums and formatted directly,
    // without going back to Currency.
    double grandShares = 0.0, grandCommission = 0.0, grandDividendShares = 0.0, grandCash = 0.0, grandBook = 0.0;
    int row = 1;
    for (int f = 1; f <= db.FundCount; ++f) {
        cell(row, 0) = leftChars(db.FundList[at(f)].name, 26);
        const int last = writeFund(f, row + 1);
        const FundSums sums = fundSums(db, f);
        grandShares += sums.shares.toDouble();
        grandCommission += sums.commission.toDouble();
        grandDividendShares += sums.dividendSharesValue.toDouble();
        grandCash += sums.cashDividends.toDouble();
        grandBook += sums.bookValue.toDouble();
        row = last + 2;
    }
    cell(row, 0) = "Total all Funds:";
    cell(row, 3) = formatNumber(grandShares, "####,,###.0000", symbols);
    cell(row, 4) = currencySymbol + formatNumber(grandCommission, "###,,###.00", symbols);
    cell(row, 5) = currencySymbol + formatNumber(grandDividendShares, "###,,###.00", symbols);
    cell(row, 6) = currencySymbol + formatNumber(grandCash, "###,,###.00", symbols);
    cell(row, 7) = currencySymbol + formatNumber(grandBook, "####,,###.00", symbols);
    return out;
}

// ---- Single-fund valuation ----

namespace {

// Counts how many of gain, book value and shares are nonzero, and only an odd count sets the
// percent over the book value. Otherwise the earlier percent stands. For example, 10 shares at 12
// with a book value of 100 give a value of 120, a gain of 20, a count of 3 and so 20 %. At a price
// of 10 the gain is 0, the count is 2 and the earlier percent is kept. A zero divisor at either
// step throws.
Valuation valueFundOrThrow(const Currency& price, const FundSums& sums, std::optional<Currency> earlierPercent)
{
    Valuation v;
    v.price = price;
    v.value = price * sums.shares;
    v.gain = v.value - sums.bookValue;
    v.gainPercent = earlierPercent;
    const int conditions = int(!v.gain.isZero()) + int(!sums.bookValue.isZero()) + int(!sums.shares.isZero());
    if (conditions % 2 == 1)
        v.gainPercent = percentOf(v.gain, sums.bookValue);
    // Below half a cent of book value, the percent is measured on the book value without sales. A
    // zero value also shows the price as 0.
    if (sums.bookValue < HalfCent) {
        v.gainPercent = percentOf(v.gain, sums.bookValueNoSales);
        if (v.value.isZero())
            v.price = Currency();
    }
    return v;
}

} // namespace

Result<Valuation> valueFund(const Currency& price, const FundSums& sums, std::optional<Currency> earlierPercent)
{
    try {
        return valueFundOrThrow(price, sums, earlierPercent);
    } catch (const CalcError&) {
        return Failure{messageText(messageNumber(Message::CannotCalculate))};
    }
}

std::vector<std::string> valuationBlock(const Valuation& v, const std::string& currencySymbol,
                                        const NumberSymbols& symbols)
{
    auto money = [&](const Currency& value) { return currencySymbol + formatNumber(value, "####,,###.00", symbols); };
    // Four groups of four texts, one for each of the price, value, gain and percent columns: two
    // heading lines, a rule and the figure. The percent is blank when there is none.
    return {
        "Current   ", "Total      ", "Gain or   ", "Gain or   ",
        "Price   ", "Value    ", "Loss " + currencySymbol + "   ", "Loss %   ",
        "___________", "___________", "__________", "__________",
        money(v.price), money(v.value), money(v.gain),
        v.gainPercent ? formatNumber(*v.gainPercent, "###.00", symbols) + "%" : std::string(),
    };
}

std::string valuationTrailer(const Valuation& v, const std::string& currencySymbol, const NumberSymbols& symbols)
{
    // The trailer has CR LF line ends and starts with three blank lines, and recordsReport adds it
    // after its totals. Its figures are right-justified to fixed widths under the heading.
    const std::string crlf = "\r\n";
    std::string text = crlf + crlf + crlf;
    text += " Current Price                   Value                Gain $            Gain %";
    text += crlf;
    text += " " + std::string(77, '_');
    text += crlf + crlf;
    text += std::string(5, ' ') + RightJustify(currencySymbol + formatNumber(v.price, "#,,###.0000", symbols), 9);
    text += std::string(12, ' ') + RightJustify(currencySymbol + formatNumber(v.value, "####,,###.00", symbols), 12);
    text += std::string(12, ' ') + RightJustify(currencySymbol + formatNumber(v.gain, "###,,###.00", symbols), 10);
    text += std::string(11, ' ');
    // A percent not yet worked out leaves its place blank.
    text += v.gainPercent ? RightJustify(formatNumber(*v.gainPercent, "##0.00", symbols), 6) + "%" : std::string(7, ' ');
    text += crlf;
    return text;
}

GraphContent fundGraph(const FundState& db, const std::string& currencySymbol)
{
    GraphContent content;
    content.family = GraphFamily::Funds;
    content.bars.title = "Current Value ";
    content.bars.axisTitle = "Gain %";
    content.pie.title = "Distribution";
    content.pie.axisTitle = valueAxisTitle(currencySymbol);
    content.pie.type = ChartType::Pie3D;
    // A single fund is plotted as two points, slot 2 included. The count is held to 30 and to the
    // table's last row.
    const int count = db.FundCount == 1 ? 2 : db.FundCount;
    const int points = std::clamp(count, 0, std::min(30, static_cast<int>(db.FundValueTable.size()) - 1));
    for (int f = 1; f <= points; ++f) {
        const auto& row = db.FundValueTable[static_cast<std::size_t>(f)];
        const std::string& name = db.FundList[static_cast<std::size_t>(f)].name;
        content.bars.labels.push_back(name);
        // The bars show column 5 (gain percent) and the pie shows column 3 (current total).
        content.bars.values.push_back(row[5].toDouble());
        content.pie.labels.push_back(name);
        // The pie draws whole currency units.
        content.pie.values.push_back(std::trunc(row[3].toDouble()));
    }
    return content;
}

} // namespace fiscalia
