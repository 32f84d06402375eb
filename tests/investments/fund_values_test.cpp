/*
 * Tests the fund tools end to end: records are loaded with the database and fund builder helpers,
 * summed into each fund's row of FundValueTable with sumFundRecords, given typed prices in column
 * 2, and valued with computeCurrentValues before the value, records, valuation and annual-return
 * texts are checked. Valuing needs summing first, because summing resets the computed columns, and
 * the valued helper keeps that order. Row 31 of the value table and fund number 31 of the records
 * table stand for the totals of all funds. Failures show up in two ways: computeCurrentValues and
 * recordsTable throw CalcError, while valueFund returns a failed Result and annualReturn returns
 * nothing.
 */
#include "core/calc_error.h"
#include "tools/investments/fund_database.h"
#include "tools/investments/fund_values.h"
#include "fund_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace fiscalia;
using namespace fiscalia::test;

namespace {

// Returns a reference, so tests can write prices or totals straight into the table. The fund
// number is the row index, 1 for the first fund and 31 for the totals. Columns as the tests use
// them: 0 shares, 1 book cost, 2 price, 3 current value, 4 gain, 5 gain percent.
auto& row(FundState& db, int fund) { return db.FundValueTable[static_cast<std::size_t>(fund)]; }

// The database summed, priced (the prices typed for funds 1, 2 ...) and valued.
FundState valued(std::initializer_list<const char*> funds, const std::vector<Entry>& entries,
                 std::initializer_list<const char*> prices)
{
    FundState db = database(funds, entries);
    // Summing rebuilds the shares and book cost and clears the computed values, so
    // computeCurrentValues must come after it and after the prices are typed.
    sumFundRecords(db);
    // The first price goes to fund 1, the next to fund 2, and so on in the order given.
    int f = 1;
    for (const char* price : prices)
        row(db, f++)[2] = c(price);
    computeCurrentValues(db);
    return db;
}

// Passed to recordsTable as its date formatter, so dates in the records tables read as ISO text
// such as 2020-01-01.
std::string isoDate(const Date& date) { return date.toIso(); }

// Data row `r` (1 = first under the heading) of a table.
std::vector<std::string> tableRow(const TableTexts& t, int r)
{
    // cells holds only the data rows, one after another with cols cells each and no heading, so r
    // = 2 with 9 columns starts at cell 9. r must lie between 1 and rows - 1.
    const auto first = t.cells.begin() + (r - 1) * t.cols;
    return {first, first + t.cols};
}

} // namespace

// ---- Current values ----

TEST(FundValues, EachFundsCurrentTotalGainAndGainPercent)
{
    // Each case gives the records of fund 1, its typed price and the expected row. Traced for the
    // first case: book 100 x 10 + 50 = 1050, value 100 x 12 = 1200, gain 150, percent 150 / 1050 =
    // 14.2857.
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        const char* price;
        const char *shares, *book, *total, *gain, *percent;
    } cases[] = {
        {"bought 100 at 10.00 with 50.00 commission",
         {{1, T::Bought, "2020-01-01", "10", "100", "50"}}, "12", "100", "1050", "1200", "150", "14.2857"},
        {"dividend shares only: they cost nothing",
         {{1, T::DividendShares, "2020-01-01", "10", "10"}}, "12", "10", "0", "120", "120", "100"},
        {"sold out at a profit: the gain is measured on what was paid",
         {{1, T::Bought, "2020-01-01", "10", "100"}, {1, T::Sold, "2021-01-01", "12", "100"}}, "0", "0", "-200",
         "0", "200", "20"},
        {"sold out at a loss: the loss is measured on the book cost left",
         {{1, T::Bought, "2020-01-01", "10", "100"}, {1, T::Sold, "2021-01-01", "8", "100"}}, "0", "0", "200", "0",
         "-200", "-100"},
        {"a cash dividend lowers the book cost",
         {{1, T::Bought, "2020-01-01", "10", "100"}, {1, T::CashDividend, "2020-06-30", "0", "0", "0", "100"}},
         "10", "100", "900", "1000", "100", "11.1111"},
        {"units sold for a fee lower the shares but not the book cost",
         {{1, T::Bought, "2020-01-01", "10", "100"}, {1, T::UnitFee, "2020-06-30", "10", "5"}}, "10", "95", "1000",
         "950", "-50", "-5"},
    };
    // More traces: a sale at 8 leaves a book of 1000 - 800 = 200 and a gain of -200, so -100 %. A
    // 100 cash dividend leaves a book of 900 against a value of 1000, so 100 / 900 = 11.1111 %. A
    // unit fee removes 5 shares, giving a value of 95 x 10 = 950 against a book of 1000, so -5 %.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        FundState db = valued({"Growth"}, k.entries, {k.price});
        EXPECT_EQ(row(db, 1)[0], c(k.shares));
        EXPECT_EQ(row(db, 1)[1], c(k.book));
        EXPECT_EQ(row(db, 1)[3], c(k.total));
        EXPECT_EQ(row(db, 1)[4], c(k.gain));
        EXPECT_EQ(row(db, 1)[5], c(k.percent));
    }
}

// Summing twice after valuing must give the same shares and book cost as summing once, so the sums
// are rebuilt from the records rather than added to. Typed prices in column 2 survive for every
// fund. The current values of the fund and of the totals row go back to an empty Currency until
// computeCurrentValues runs again.
TEST(FundValues, SummingAgainStartsFromZeroAndKeepsThePrices)
{
    FundState db = valued({"Growth", "Income"}, {{1, T::Bought, "2020-01-01", "10", "100", "50"}}, {"12", "7.5"});
    sumFundRecords(db);
    sumFundRecords(db);
    EXPECT_EQ(row(db, 1)[0], c("100"));
    EXPECT_EQ(row(db, 1)[1], c("1050"));
    EXPECT_EQ(row(db, 1)[2], c("12"));
    EXPECT_EQ(row(db, 1)[3], Currency());
    EXPECT_EQ(row(db, 2)[2], c("7.5"));
    EXPECT_EQ(row(db, 31)[3], Currency());
}

TEST(FundValues, TheTotalGainPercent)
{
    // Only the totals row 31 is checked: its book cost, gain and gain percent over both funds.
    // Fund 2 is priced at 6 in every case, which adds value only where it holds shares.
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        const char *price1, *book, *gain, *percent;
    } cases[] = {
        {"on the total book cost",
         {{1, T::Bought, "2020-01-01", "10", "100", "50"}, {2, T::Bought, "2020-01-01", "5", "200"}}, "12", "2050",
         "350", "17.0732"}, // 1200 + 1200 - 2050 = 350; 350 / 2050
        // As the fund's own row: what cost nothing gained all it is worth.
        {"nothing paid and nothing received, with a gain",
         {{1, T::DividendShares, "2020-01-01", "10", "10"}}, "12", "0", "120", "100"},
        {"below half a cent: on the total without sales",
         {{1, T::Bought, "2020-01-01", "10", "100"}, {1, T::Sold, "2021-01-01", "12", "100"}}, "0", "-200", "200",
         "20"},
        // Bought 1000, a 1000 cash dividend, half sold for 500: nothing is
        // left to measure on, and nothing is divided by 0.
        {"below half a cent and nothing paid without sales",
         {{1, T::Bought, "2020-01-01", "10", "100"}, {1, T::CashDividend, "2020-06-30", "0", "0", "0", "1000"},
          {1, T::Sold, "2021-01-01", "10", "50"}},
         "10", "-500", "1000", "0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        FundState db;
        // In the third case the total book cost is 1000 - 1200 = -200, which is under half a cent.
        // The percent is therefore measured on the cost without sales: a gain of 200 on 1000 paid
        // gives 20.
        ASSERT_NO_THROW(db = valued({"Growth", "Income"}, k.entries, {k.price1, "6"}));
        EXPECT_EQ(row(db, 31)[1], c(k.book));
        EXPECT_EQ(row(db, 31)[4], c(k.gain));
        EXPECT_EQ(row(db, 31)[5], c(k.percent));
    }
}

// 1000 shares at 900000000000000 make a current value of 9 x 10^17. computeCurrentValues refuses
// this by throwing CalcError.
TEST(FundValues, AValueTooLargeToHoldIsRefused)
{
    FundState db = database({"Growth"}, {{1, T::Bought, "2020-01-01", "10", "1000"}});
    sumFundRecords(db);
    row(db, 1)[2] = c("900000000000000");
    EXPECT_THROW(computeCurrentValues(db), CalcError);
}

// shareOfTotalValue gives a fund's current value (column 3) as a percent of the totals row's
// value, cut to two decimals. For example, 200 of 300 is 66.666..., shown as 66.66 and not 66.67.
// A value below 0 or a total of 0 gives 0.
TEST(FundValues, ShareOfTotalValueIsCutNotRounded)
{
    struct Case {
        const char *value, *total, *share;
    } cases[] = {
        {"33.339", "100", "33.33"},
        {"66.661", "100", "66.66"},
        {"200", "300", "66.66"}, // two thirds
        {"0.29", "1", "29"},     // exactly 29 %, not 28.99 from a binary fraction
        {"100", "100", "100"},
        {"0", "100", "0"},
        {"-5", "100", "0"},
        {"5", "0", "0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.value) + " of " + k.total);
        // The value and the total are written directly into the table, so funds without records
        // are enough.
        FundState db = database({"Growth"}, {});
        row(db, 1)[3] = c(k.value);
        row(db, 31)[3] = c(k.total);
        EXPECT_EQ(shareOfTotalValue(db, 1), c(k.share));
    }
}

// firstUnpricedFund returns the number of the first fund that holds shares, above or below 0, at a
// price of 0 or less. It returns 0 when there is none, and a fund with no shares needs no price.
TEST(FundValues, TheFirstFundHeldWithoutAPrice)
{
    struct Case {
        const char* what;
        const char *shares1, *price1, *shares2, *price2;
        int unpriced;
    } cases[] = {
        {"all priced", "100", "12", "50", "3", 0},
        {"held without a price", "100", "0", "50", "3", 1},
        {"the second held without a price", "100", "12", "50", "0", 2},
        {"a price below 0", "100", "-1", "50", "3", 1},
        {"sold out: no price needed", "0", "0", "50", "3", 0},
        {"short: shares below 0 need a price too", "-10", "0", "50", "3", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        FundState db = database({"Growth", "Income"}, {});
        row(db, 1)[0] = c(k.shares1);
        row(db, 1)[2] = c(k.price1);
        row(db, 2)[0] = c(k.shares2);
        row(db, 2)[2] = c(k.price2);
        EXPECT_EQ(firstUnpricedFund(db), k.unpriced);
    }
}

TEST(FundValues, TheCurrentValueTable)
{
    // Fund 1 costs 1050 and is worth 1200. Fund 2 holds 10 dividend shares that cost nothing and
    // are worth 120. Together the value is 1320 on a cost of 1050, a gain of 270, and 270 / 1050 =
    // 25.71 %.
    const FundState db = valued({"Growth", "Income"},
                                {{1, T::Bought, "2020-01-01", "10", "100", "50"},
                                 {2, T::DividendShares, "2020-03-01", "10", "10"}},
                                {"12", "12"});
    // Annual returns are passed in, indexed by fund number with slot 31 for the totals. Fund 2 is
    // left without one, so its cell must stay empty.
    std::vector<std::optional<double>> returns(32);
    returns[1] = 10.0;
    returns[31] = 7.5;
    const TableTexts t = currentValueTable(db, returns, "$", {});
    // rows counts the heading line as well, which is why cells holds 34 x 9 strings.
    EXPECT_EQ(t.rows, 35);
    EXPECT_EQ(t.cols, 9);
    ASSERT_EQ(t.cells.size(), 34u * 9u);
    EXPECT_EQ(t.headings[5], "  Gain or     Loss $");
    EXPECT_EQ(t.headings[8], "Annual return %");
    // 1200 and 120 of 1320: 90.909 % and 9.0909 %, cut.
    EXPECT_EQ(tableRow(t, 1), (std::vector<std::string>{"Growth", "100.0000", "1,050.00", "$12.00", "1,200.00",
                                                        "150.00", "14.29%", "90.90%", "10.00%"}));
    // Amounts carry thousands separators and no leading zero, so a book cost of 0 reads ".00". In
    // fund rows only the price carries the currency sign, while the totals row puts it on each
    // money amount.
    EXPECT_EQ(tableRow(t, 2), (std::vector<std::string>{"Income", "10.0000", ".00", "$12.00", "120.00", "120.00",
                                                        "100.00%", "9.09%", ""}));
    // The row after the last fund is blank, and the totals row follows it with an empty price
    // cell.
    EXPECT_EQ(tableRow(t, 3), std::vector<std::string>(9));
    EXPECT_EQ(tableRow(t, 4), (std::vector<std::string>{"Total:", "110.0000", "$1,050.00", "", "$1,320.00",
                                                        "$270.00", "25.71%", "100.00%", "7.50%"}));
    EXPECT_EQ(tableRow(t, 5), std::vector<std::string>(9));

    // Annual returns not worked out (a short list) leave the column empty.
    const TableTexts none = currentValueTable(db, {}, "€", NumberSymbols{",", "."});
    // With an empty list of returns the column is empty in every row. The symbols "," and "." make
    // a comma mark the cents and dots group the thousands.
    EXPECT_EQ(tableRow(none, 1)[8], "");
    EXPECT_EQ(tableRow(none, 4)[8], "");
    EXPECT_EQ(tableRow(none, 4)[4], "€1.320,00");
    EXPECT_EQ(tableRow(none, 4)[7], "100,00%");
}

// ---- Records tables ----

TEST(FundRecordsTable, RowCounts)
{
    // The row count includes the heading, and the checks tie it to cells.size(), which holds rows
    // - 1 lines of 8 cells.
    struct Case {
        const char* what;
        int records1, records2;
        int fund;
        int rows;
    } cases[] = {
        {"a fund of 3 records", 3, 0, 1, 25},
        {"a fund of 4 records", 4, 0, 1, 24},
        {"a fund of 10 records", 10, 2, 1, 30},
        {"a fund of no records", 0, 2, 1, 25},
        {"all funds, few records", 3, 2, 31, 25},  // 5 x 2 + 5 + 10
        {"all funds, more records", 10, 4, 31, 34}, // 5 x 2 + 14 + 10
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        FundState db = database({"Growth", "Income"}, {});
        // Records go into RecordTable from slot 1, with RecordCount raised before each store. The
        // first records1 of them belong to fund 1 and the rest to fund 2, all bought on the same
        // day.
        for (int i = 0; i < k.records1 + k.records2; ++i) {
            db.RecordCount += 1;
            db.RecordTable[static_cast<std::size_t>(db.RecordCount)] =
                storeRecord(T::Bought, {c("10"), c("1"), {}, {}}, i < k.records1 ? 1 : 2, d("2020-01-01"),
                            db.RecordCount);
        }
        const RecordsTable r = recordsTable(db, k.fund, "$", {}, isoDate);
        EXPECT_EQ(r.table.rows, k.rows);
        EXPECT_EQ(r.table.cols, 8);
        EXPECT_EQ(r.table.cells.size(), static_cast<std::size_t>((k.rows - 1) * 8));
    }
}

TEST(FundRecordsTable, OneFund)
{
    // Three of the four records are for fund 1, so the fund 2 purchase must not appear in fund 1's
    // table.
    const FundState db = database({"Growth", "Income"},
                                  {{1, T::Bought, "2020-01-01", "10", "100", "50"},
                                   {2, T::Bought, "2020-01-02", "5", "5"},
                                   {1, T::DividendShares, "2020-06-30", "12.5", "4"},
                                   {1, T::CashDividend, "2020-12-31", "0", "0", "0", "30"}});
    const RecordsTable r = recordsTable(db, 1, "$", {}, isoDate);
    EXPECT_EQ(r.caption, "Growth");
    EXPECT_EQ(r.table.rows, 25);
    EXPECT_EQ(r.table.headings[0], "       Type of       Transaction");
    // A purchase adds 100 x 10 + 50 = 1050 to the cost. Dividend shares show their worth, 12.5 x 4
    // = 50, in column 5 but add no cost. A cash dividend of 30 shows in column 6 and lowers the
    // cost by 30.
    EXPECT_EQ(tableRow(r.table, 1), (std::vector<std::string>{"Bought  ", "2020-01-01", "10.0000", "100.0000",
                                                              "50.00", ".00", ".00", "1,050.00"}));
    EXPECT_EQ(tableRow(r.table, 2), (std::vector<std::string>{"Div. Shares", "2020-06-30", "12.5000", "4.0000",
                                                              ".00", "50.00", ".00", ".00"}));
    EXPECT_EQ(tableRow(r.table, 3), (std::vector<std::string>{"Cash Div.", "2020-12-31", ".0000", ".0000", ".00",
                                                              ".00", "30.00", "-30.00"}));
    EXPECT_EQ(tableRow(r.table, 4), std::vector<std::string>(8));
    // Totals: 100 + 4 = 104 shares and a cost of 1050 - 30 = 1020. The commission, share-value and
    // dividend columns are summed as they stand.
    EXPECT_EQ(tableRow(r.table, 5), (std::vector<std::string>{"Total:", "", "", "104.0000", "$50.00", "$50.00",
                                                              "$30.00", "$1,020.00"}));
    // 1020 / 104 = 9.80769...
    EXPECT_EQ(tableRow(r.table, 6), (std::vector<std::string>{"Average cost per share =", "", "$9.8077", "", "", "",
                                                              "", ""}));
    EXPECT_EQ(tableRow(r.table, 7), std::vector<std::string>(8));
    // The average cost is rounded to four decimals, so 9.80769... becomes 9.8077, and it is
    // returned as well as shown.
    EXPECT_EQ(r.averageCost, c("9.8077"));
}

TEST(FundRecordsTable, AFundOfCashDividendsOnlyOrOfNoRecords)
{
    // Fund 1 has a cash dividend and no shares, and fund 2 has no records at all.
    const FundState db = database({"Income", "Empty"}, {{1, T::CashDividend, "2020-12-31", "0", "0", "0", "30"}});
    const RecordsTable cash = recordsTable(db, 1, "$", {}, isoDate);
    EXPECT_EQ(tableRow(cash.table, 3), (std::vector<std::string>{"Total:", "", "", ".0000", "$.00", "$.00",
                                                                 "$30.00", "$-30.00"}));
    // With 0 shares held, the average cost shows as $.0000, and the returned averageCost equals an
    // empty Currency.
    EXPECT_EQ(tableRow(cash.table, 4)[0], "Average cost per share =");
    EXPECT_EQ(tableRow(cash.table, 4)[2], "$.0000");
    EXPECT_EQ(cash.averageCost, Currency());

    // No records: the block end keeps one empty row under the heading.
    const RecordsTable empty = recordsTable(db, 2, "$", {}, isoDate);
    EXPECT_EQ(tableRow(empty.table, 1), std::vector<std::string>(8));
    EXPECT_EQ(tableRow(empty.table, 2)[0], "Total:");
    EXPECT_EQ(tableRow(empty.table, 2)[7], "$.00");
    EXPECT_EQ(tableRow(empty.table, 3)[0], "Average cost per share =");
}

TEST(FundRecordsTable, AllFunds)
{
    // 27 characters, one of them two bytes long.
    const char* longName = "Global \xC3\x89quit\xC3\xA9s Growth FundX";
    // charCount counts characters rather than bytes. In the all-funds table the name's cell drops
    // the final X, while the fund's own caption keeps it.
    ASSERT_EQ(charCount(longName), 27);
    const FundState db = database({longName, "Income", "Empty"},
                                  {{1, T::Bought, "2020-01-01", "10", "100", "50"},
                                   {2, T::Bought, "2020-01-02", "20", "10", "5"},
                                   {1, T::FeeCash, "2020-02-01", "0", "0", "25"},
                                   {2, T::UnitFee, "2020-03-01", "20", "1"}});
    // Fund number 31 lists every fund in turn. Each gets a name row, its records, a blank row, a
    // totals row, an average row and another blank row, and one grand totals row for all funds
    // follows.
    const RecordsTable r = recordsTable(db, 31, "$", {}, isoDate);
    EXPECT_EQ(r.caption, "All Records");
    EXPECT_EQ(r.table.rows, 29); // 5 x 3 + 4 + 10
    EXPECT_EQ(r.table.headings[0], "Name and Type  of Transaction");

    const std::vector<std::string> blank(8);
    auto first = [&](int n) { return tableRow(r.table, n)[0]; };
    EXPECT_EQ(first(1), "Global \xC3\x89quit\xC3\xA9s Growth Fund");
    EXPECT_EQ(first(2), "Bought  ");
    EXPECT_EQ(first(3), "Fee Cash");
    EXPECT_EQ(tableRow(r.table, 4), blank);
    // The fee in cash adds 25 to the commission column, 50 + 25 = 75, and to the cost, 1050 + 25 =
    // 1075, giving an average of 1075 / 100 = 10.75.
    EXPECT_EQ(tableRow(r.table, 5), (std::vector<std::string>{"Total:", "", "", "100.0000", "$75.00", "$.00", "$.00",
                                                              "$1,075.00"}));
    EXPECT_EQ(tableRow(r.table, 6)[2], "$10.7500");
    EXPECT_EQ(tableRow(r.table, 7), blank);
    EXPECT_EQ(first(8), "Income");
    EXPECT_EQ(first(9), "Bought  ");
    EXPECT_EQ(first(10), "Unit Fee");
    // The unit fee takes one share at 20. It shows as -20.00 in the share-value column and lowers
    // the shares to 9, while the cost stays at 10 x 20 + 5 = 205.
    EXPECT_EQ(tableRow(r.table, 10)[5], "-20.00");
    EXPECT_EQ(tableRow(r.table, 11), blank);
    EXPECT_EQ(tableRow(r.table, 12), (std::vector<std::string>{"Total:", "", "", "9.0000", "$5.00", "$-20.00",
                                                               "$.00", "$205.00"}));
    EXPECT_EQ(tableRow(r.table, 13)[2], "$22.7778"); // 205 / 9
    EXPECT_EQ(tableRow(r.table, 14), blank);
    EXPECT_EQ(first(15), "Empty");
    EXPECT_EQ(tableRow(r.table, 16), blank);
    EXPECT_EQ(first(17), "Total:");
    EXPECT_EQ(first(18), "Average cost per share =");
    EXPECT_EQ(tableRow(r.table, 19), blank);
    // The grand totals add up the fund totals: 100 + 9 shares, 75 + 5 commission and 1075 + 205
    // cost.
    EXPECT_EQ(tableRow(r.table, 20), (std::vector<std::string>{"Total all Funds:", "", "", "109.0000", "$80.00",
                                                               "$-20.00", "$.00", "$1,280.00"}));
    for (int n = 21; n < r.table.rows; ++n)
        EXPECT_EQ(tableRow(r.table, n), blank);
    EXPECT_EQ(r.averageCost, Currency()); // of the empty fund, listed last

    // The caption of the fund alone keeps the whole name.
    EXPECT_EQ(recordsTable(db, 1, "$", {}, isoDate).caption, longName);
}

// Fund numbers 0 and 32 lie just outside the range the other tests use, 1 to 31, and recordsTable
// throws CalcError for them.
TEST(FundRecordsTable, AFundOutsideTheListIsRefused)
{
    const FundState db = database({"Growth"}, {});
    EXPECT_THROW((void)recordsTable(db, 0, "$", {}, isoDate), CalcError);
    EXPECT_THROW((void)recordsTable(db, 32, "$", {}, isoDate), CalcError);
}

// ---- Valuation of one fund ----

TEST(FundValuation, ValuingAFundAtATypedPrice)
{
    // valueFund takes a typed price, the fund's sums and the gain percent shown before, and
    // returns the price, value, gain and gain percent. When no shares are held the price shows as
    // 0. A gain of 0 keeps the earlier percent, or none if there was none.
    struct Case {
        const char* what;
        const char *price, *shares, *book, *bookNoSales;
        std::optional<const char*> earlier;
        const char *shownPrice, *value, *gain;
        std::optional<const char*> percent;
    } cases[] = {
        {"bought 100 for 1050.00 at 12.00", "12", "100", "1050", "1050", {}, "12", "1200", "150", "14.2857"},
        {"sold out at a profit: price 0, gain on what was paid", "15", "0", "-200", "1000", {}, "0", "0", "200",
         "20"},
        {"no gain: the earlier percent stays", "10", "100", "1000", "1000", "5.5", "10", "1000", "0", "5.5"},
        {"no gain and no earlier percent", "10", "100", "1000", "1000", {}, "10", "1000", "0", {}},
        {"sold out at a loss: the earlier percent stays", "9", "0", "200", "1000", "-7", "9", "0", "-200", "-7"},
        {"a loss", "8", "100", "1000", "1000", "5.5", "8", "800", "-200", "-20"},
    };
    // Traced: selling out with a book of -200 and 1000 paid gives a gain of 0 - (-200) = 200, and
    // 200 / 1000 = 20. A price of 8 on 100 shares gives 800 - 1000 = -200, so -20 %. Selling out
    // at a loss keeps the earlier -7.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        FundSums sums;
        sums.shares = c(k.shares);
        sums.bookValue = c(k.book);
        sums.bookValueNoSales = c(k.bookNoSales);
        const std::optional<Currency> earlier = k.earlier ? std::optional(c(*k.earlier)) : std::nullopt;
        const Result<Valuation> v = valueFund(c(k.price), sums, earlier);
        ASSERT_TRUE(v.ok());
        EXPECT_EQ(v->price, c(k.shownPrice));
        EXPECT_EQ(v->value, c(k.value));
        EXPECT_EQ(v->gain, c(k.gain));
        EXPECT_EQ(v->gainPercent, k.percent ? std::optional(c(*k.percent)) : std::nullopt);
    }
}

// These inputs make valueFund return a failed Result with the reason "Cannot calculate." rather
// than throw, unlike computeCurrentValues with a value too large to hold.
TEST(FundValuation, WhatCannotBeWorkedOutIsAFailure)
{
    struct Case {
        const char* what;
        const char *price, *shares, *book, *bookNoSales;
    } cases[] = {
        {"dividend shares only: nothing paid to measure on", "12", "10", "0", "0"},
        {"shares held at price 0 with no book cost", "0", "100", "0", "0"},
        {"a value too large to hold", "900000000000000", "1000", "1000", "1000"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        FundSums sums;
        sums.shares = c(k.shares);
        sums.bookValue = c(k.book);
        sums.bookValueNoSales = c(k.bookNoSales);
        // v starts as a failure with an empty reason, so the reason checked afterwards can only
        // come from valueFund.
        Result<Valuation> v = Failure{""};
        ASSERT_NO_THROW(v = valueFund(c(k.price), sums, c("3")));
        ASSERT_FALSE(v.ok());
        EXPECT_EQ(v.reason(), "Cannot calculate.");
    }
}

TEST(FundValuation, TheBlockAndTheTrailer)
{
    FundSums sums;
    sums.shares = c("100");
    sums.bookValue = c("1050");
    sums.bookValueNoSales = c("1050");
    const Valuation v = *valueFund(c("12"), sums, std::nullopt);
    // The block is 16 strings: two sets of four heading pieces, four underlines, then price,
    // value, gain and percent. Index 12 is therefore the price and 15 the percent.
    EXPECT_EQ(valuationBlock(v, "$", {}),
              (std::vector<std::string>{"Current   ", "Total      ", "Gain or   ", "Gain or   ", "Price   ",
                                        "Value    ", "Loss $   ", "Loss %   ", "___________", "___________",
                                        "__________", "__________", "$12.00", "$1,200.00", "$150.00", "14.29%"}));
    const std::string rule = " " + std::string(77, '_');
    // The trailer opens with three CRLF breaks, then a heading line, a space with 77 underscores,
    // a blank line and the values. The price is given to four decimals.
    EXPECT_EQ(valuationTrailer(v, "$", {}),
              "\r\n\r\n\r\n Current Price                   Value                Gain $            Gain %\r\n" + rule
                  + "\r\n\r\n      $12.0000               $1,200.00               $150.00            14.29%\r\n");

    // Sold out at a profit: the price shows as 0.
    FundSums sold;
    // Only the book costs are set here. The typed price 15 shows as $.00, and the percent is 200 /
    // 1000 = 20.
    sold.bookValue = c("-200");
    sold.bookValueNoSales = c("1000");
    const Valuation out = *valueFund(c("15"), sold, std::nullopt);
    EXPECT_EQ(valuationBlock(out, "$", {})[12], "$.00");
    EXPECT_EQ(valuationBlock(out, "$", {})[15], "20.00%");
    const std::string trailer = valuationTrailer(out, "$", {});
    EXPECT_EQ(trailer.substr(trailer.rfind("\r\n\r\n") + 4),
              "        $.0000                    $.00               $200.00            20.00%\r\n");

    // No percent yet: its place in the block is empty.
    Valuation unknown = v;
    unknown.gainPercent.reset();
    EXPECT_EQ(valuationBlock(unknown, "$", {})[15], "");
    const std::string blankPercent = valuationTrailer(unknown, "$", {});
    // The last 27 characters are the gain, 18 spaces where the percent would stand, and the CRLF
    // ending.
    EXPECT_EQ(blankPercent.substr(blankPercent.size() - 27), "$150.00" + std::string(18, ' ') + "\r\n");
}

// ---- Annual return ----

TEST(FundAnnualReturn, MoneyWeightedReturnOfOneFund)
{
    // annualReturn finds the yearly rate, in percent, at which the money paid in and the money
    // received balance, each grown from its own date to the given day. The current value counts as
    // received on that day, and the checks allow 0.01 percentage points of error.
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        const char* price;
        const char* today;
        double percent;
    } cases[] = {
        // 1000 grows to 1210 in two years: 1.1 squared.
        {"one purchase over two years", {{1, T::Bought, "2020-01-01", "10", "100"}}, "12.1", "2022-01-01", 10.0},
        // The same from the middle of a year: two calendar years.
        {"from 1 July to 1 July", {{1, T::Bought, "2019-07-01", "10", "100"}}, "12.1", "2021-07-01", 10.0},
        // 1000 (1+r)^2 + 1000 (1+r) = 2310 at r = 10 %.
        {"two purchases a year apart, 2310 at the end",
         {{1, T::Bought, "2020-01-01", "10", "100"}, {1, T::Bought, "2021-01-01", "10", "100"}}, "11.55",
         "2022-01-01", 10.0},
        // x^2 + x = 2.2 with x = 1 + r: x = (-1 + sqrt(9.8)) / 2 = 1.065248, r = 6.52 %.
        {"two purchases a year apart, 2200 at the end",
         {{1, T::Bought, "2020-01-01", "10", "100"}, {1, T::Bought, "2021-01-01", "10", "100"}}, "11",
         "2022-01-01", 6.5248},
        // 1000 paid, 800 back a year later.
        {"sold out at a loss",
         {{1, T::Bought, "2020-01-01", "10", "100"}, {1, T::Sold, "2021-01-01", "8", "100"}}, "0", "2022-01-01",
         -20.0},
        // 1000 paid; a year later a 100 dividend and 1000 still held: 1100 / 1000.
        {"a cash dividend counts as money received",
         {{1, T::Bought, "2020-01-01", "10", "100"}, {1, T::CashDividend, "2021-01-01", "0", "0", "0", "100"}},
         "10", "2021-01-01", 10.0},
        // 1000 left worth 1 after a year: -99.9 %.
        {"nearly everything lost", {{1, T::Bought, "2020-01-01", "10", "100"}}, "0.01", "2021-01-01", -99.9},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // In the last case, 1000 left worth 100 x 0.01 = 1 a year later gives 1 / 1000 - 1 = -99.9
        // %.
        FundState db = valued({"Growth"}, k.entries, {k.price});
        const std::optional<double> r = annualReturn(db, 1, d(k.today));
        ASSERT_TRUE(r.has_value());
        EXPECT_NEAR(*r, k.percent, 0.01);
    }
}

// annualReturn returns nothing when there is no rate to find. That covers an unpriced holding,
// money moving only one way, no records, no time between payment and valuation, and a rate beyond
// 10000 % a year. In the last case, 1 paid is worth 100 x 10000 = 1,000,000 a year later.
TEST(FundAnnualReturn, NothingWhenItCannotBeWorkedOut)
{
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        const char* price;
        const char* today;
    } cases[] = {
        {"held without a price", {{1, T::Bought, "2020-01-01", "10", "100"}}, "0", "2022-01-01"},
        // Units all taken as fees: money paid in, nothing back.
        {"only money paid in",
         {{1, T::Bought, "2020-01-01", "10", "100"}, {1, T::UnitFee, "2021-01-01", "10", "100"}}, "10",
         "2022-01-01"},
        {"no money paid in", {{1, T::DividendShares, "2020-01-01", "10", "100"}}, "10", "2022-01-01"},
        {"no records", {}, "10", "2022-01-01"},
        {"bought and valued higher the same day", {{1, T::Bought, "2022-01-01", "10", "100"}}, "11", "2022-01-01"},
        {"a return beyond 10000 % a year", {{1, T::Bought, "2021-01-01", "0.01", "100"}}, "10000", "2022-01-01"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        FundState db = valued({"Growth"}, k.entries, {k.price});
        EXPECT_EQ(annualReturn(db, 1, d(k.today)), std::nullopt);
    }
}

TEST(FundAnnualReturn, TheWholePortfolio)
{
    // Fund 1: 1000 in 2020 worth 1210 in 2022; fund 2: 1000 in 2021 worth
    // 1100 in 2022. Together 1000 x^2 + 1000 x = 2310: 10 % as each alone.
    FundState db = valued({"Growth", "Income"},
                          {{1, T::Bought, "2020-01-01", "10", "100"}, {2, T::Bought, "2021-01-01", "10", "100"}},
                          {"12.1", "11"});
    const Date today = d("2022-01-01");
    EXPECT_NEAR(*annualReturn(db, 1, today), 10.0, 0.01);
    EXPECT_NEAR(*annualReturn(db, 2, today), 10.0, 0.01);
    EXPECT_NEAR(*annualReturn(db, 31, today), 10.0, 0.01);

    // Both bought in 2020 for 1000; after two years one is worth 1440 (20 %
    // a year) and the other 1000 (0 %): 2000 x^2 = 2440, x = sqrt(1.22).
    db = valued({"Growth", "Income"},
                {{1, T::Bought, "2020-01-01", "10", "100"}, {2, T::Bought, "2020-01-01", "10", "100"}},
                {"14.4", "10"});
    EXPECT_NEAR(*annualReturn(db, 1, today), 20.0, 0.01);
    EXPECT_NEAR(*annualReturn(db, 2, today), 0.0, 0.01);
    EXPECT_NEAR(*annualReturn(db, 31, today), (std::sqrt(1.22) - 1.0) * 100.0, 0.01);

    // One fund held without a price: the whole cannot be valued.
    row(db, 2)[2] = Currency();
    computeCurrentValues(db);
    EXPECT_EQ(annualReturn(db, 31, today), std::nullopt);
    EXPECT_NEAR(*annualReturn(db, 1, today), 20.0, 0.01);
}

// The gain % of a fund and of the total, and the annual return, agree: a
// fund with nothing paid in on file has no gain to measure (not 100 %).
TEST(FundValues, TheGainOfAFundWithNothingPaidIn)
{
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        const char* price;
        const char* percent; // the fund's and the total's
        bool annualReturn;
    } cases[] = {
        {"a sale with no purchase on file", {{1, T::Sold, "2020-01-01", "10", "100", "50"}}, "12", "n/a", false},
        {"a cash dividend alone", {{1, T::CashDividend, "2020-01-01", "0", "0", "0", "100"}}, "0", "n/a", false},
        {"sold out at a profit: on what was paid",
         {{1, T::Bought, "2020-01-01", "10", "100", "50"}, {1, T::Sold, "2021-01-01", "12", "100", "50"}}, "0",
         "9.52%", true},
        {"dividend shares alone: all gain", {{1, T::DividendShares, "2020-01-01", "10", "10"}}, "12", "100.00%",
         false},
        {"bought and held", {{1, T::Bought, "2020-01-01", "10", "100", "50"}}, "12", "14.29%", true},
    };
    // currentValueTexts builds the value table for the given day; with one fund, row 1 is the fund
    // and row 3 the totals. Traced: 1000 + 50 paid and 1200 - 50 received give a gain of 100, and
    // 100 / 1050 = 9.52 %. Dividend shares alone show 100.00% yet get no annual return, since no
    // money was paid in.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const FundState db = valued({"Growth"}, k.entries, {k.price});
        const TableTexts t = currentValueTexts(db, d("2022-01-01"), "$", NumberSymbols{});
        EXPECT_EQ(tableRow(t, 1)[6], k.percent);
        EXPECT_EQ(tableRow(t, 3)[6], k.percent);
        EXPECT_EQ(annualReturn(db, 1, d("2022-01-01")).has_value(), k.annualReturn);
        EXPECT_EQ(annualReturn(db, AllRecordsSlot, d("2022-01-01")).has_value(), k.annualReturn);
    }
}
