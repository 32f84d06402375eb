// The Investment Manager database reader (.kvs): whatever it reads must
// write back and read again to the same database.
#include "core/calc_error.h"
#include "tools/investments/fund_file.h"
#include "tools/investments/fund_values.h"

#include <cstddef>
#include <cstdint>

namespace {

bool sameRecord(const fiscalia::FundRecord& a, const fiscalia::FundRecord& b)
{
    return a.fund == b.fund && a.price == b.price && a.shares == b.shares && a.commission == b.commission
        && a.cashDividend == b.cashDividend && a.bookValue == b.bookValue && a.type == b.type
        && a.date == b.date && a.number == b.number;
}

bool sameDatabase(const fiscalia::FundState& a, const fiscalia::FundState& b)
{
    // Counts are compared first. The record loop below is bounded by a's RecordCount, so after
    // this check it reads the same range in b.
    if (a.RecordCount != b.RecordCount || a.FundCount != b.FundCount)
        return false;
    // Every slot of the fund list is compared, not only the first FundCount, on both its name and
    // its number text.
    for (std::size_t f = 0; f < a.FundList.size(); ++f)
        if (a.FundList[f].name != b.FundList[f].name || a.FundList[f].numberText != b.FundList[f].numberText)
            return false;
    // Records are numbered from 1 to RecordCount, so slot 0 is never compared.
    for (int r = 1; r <= a.RecordCount; ++r)
        if (!sameRecord(a.RecordTable[static_cast<std::size_t>(r)], b.RecordTable[static_cast<std::size_t>(r)]))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto first = fiscalia::parseFundFile(text);
    if (!first)
        return 0;
    // A database that parses must keep both counts within the program's limits; anything else
    // stops the fuzzer with a trap.
    if (first->RecordCount < 0 || first->RecordCount > fiscalia::RecordLimit || first->FundCount < 0
        || first->FundCount > fiscalia::FundLimit)
        __builtin_trap();
    // Round trip: writing the database and reading it back must give the same counts, funds and
    // records.
    const auto again = fiscalia::parseFundFile(fiscalia::serializeFundFile(*first));
    if (!again || !sameDatabase(*first, *again))
        __builtin_trap();
    // The text written from the second reading must equal the text from the first. This also
    // covers any field that sameDatabase does not compare.
    if (fiscalia::serializeFundFile(*again) != fiscalia::serializeFundFile(*first))
        __builtin_trap();

    // What the windows show of a database just opened: the records tables,
    // the sums, a valuation and the annual returns. A figure too large to
    // hold is CalcError (or a failure); nothing else may go wrong.
    fiscalia::FundState db = *first;
    const auto iso = [](const fiscalia::Date& d) { return d.toIso(); };
    // A fixed today keeps the annual returns the same from run to run.
    const fiscalia::Date today = *fiscalia::Date::fromYmd(2026, 12, 8);
    // Each fund has its own try, so a CalcError in one fund does not skip the funds after it.
    for (int fund = 1; fund <= db.FundCount; ++fund) {
        try {
            (void)fiscalia::recordsTable(db, fund, "$", {}, iso);
            const auto sums = fiscalia::fundSums(db, fund);
            (void)fiscalia::valueFund(fiscalia::Currency::fromInt(12), sums, std::nullopt);
            (void)fiscalia::annualReturn(db, fund, today);
        } catch (const fiscalia::CalcError&) {
        }
    }
    // One try covers the all-records table and the whole-database steps, so a CalcError in any of
    // them ends them all.
    try {
        (void)fiscalia::recordsTable(db, fiscalia::AllRecordsSlot, "$", {}, iso);
        fiscalia::sumFundRecords(db);
        // Column 2 of each fund's value row is set to the fund's own number before
        // computeCurrentValues runs; fund 3, for example, gets 3.
        for (int fund = 1; fund <= db.FundCount; ++fund)
            db.FundValueTable[static_cast<std::size_t>(fund)][2] = fiscalia::Currency::fromInt(fund);
        fiscalia::computeCurrentValues(db);
        (void)fiscalia::currentValueTable(db, std::vector<std::optional<double>>(32), "$", {});
    } catch (const fiscalia::CalcError&) {
    }
    return 0;
}
