/*
 * Turns one AmortizationInput into a full payment schedule and its result labels, then lays that
 * schedule out as grid cells. calculateAmortization picks a FrequencyRule and a compounding count,
 * derives the monthly and periodic rates and the payment, then walks payment by payment through a
 * fixed-size table. At the first payment of each year it applies any additional payment, and after
 * the first one it can work the payment out again. In views other than All it then folds the
 * payments into years and writes those year rows back over the start of the same schedule.
 * scheduleGrid reads only the result and the input, so it runs after calculateAmortization on the
 * same input.
 */
#include "tools/mortgage/amortization.h"

#include "core/calc_error.h"

#include <cmath>

namespace fiscalia {

namespace {

enum class DateUnit { Month, Day };

// Per-frequency constants: perYear sets the year boundaries where additional payments apply;
// periods is the F of the periodic rate; fraction scales the monthly payment, so 12/26 keeps a
// year of two-week payments equal to twelve monthly ones, while 0.5 in BiweeklyAcc gives 26
// half-payments, thirteen monthly payments' worth; unit, step and firstOffset drive the payment
// dates.
struct FrequencyRule {
    int perYear;       // N
    double periods;    // F
    double fraction;   // of the monthly payment
    bool monthly;
    int boundPerYear;  // loop bound: perYear * T (+ 50 unless monthly)
    DateUnit unit;
    int step;
    int firstOffset;
    bool semimonthly;
};

// The two-week and weekly kinds take F from the input, so their periodic rate follows its
// periods-per-year value rather than 26 or 52; Semimonthly loops over 26 a year although its
// perYear is 24.
FrequencyRule frequencyRule(const AmortizationInput& in)
{
    switch (in.frequency) {
    case Frequency::Monthly: return {12, 12, 1.0, true, 12, DateUnit::Month, 1, -1, false};
    case Frequency::Semimonthly: return {24, 24, 0.5, false, 26, DateUnit::Month, 1, -1, true};
    case Frequency::TwoWeeks: return {26, in.biweeklyPeriods, 12.0 / 26.0, false, 26, DateUnit::Day, 14, -14, false};
    case Frequency::OneWeek: return {52, in.weeklyPeriods, 12.0 / 52.0, false, 52, DateUnit::Day, 7, -7, false};
    case Frequency::BiweeklyAcc: return {26, in.biweeklyPeriods, 0.5, false, 26, DateUnit::Day, 14, -14, false};
    case Frequency::WeeklyAcc: return {52, in.weeklyPeriods, 0.25, false, 52, DateUnit::Day, 7, -7, false};
    }
    throw CalcError("unknown payment frequency");
}

// Times a year interest is compounded, the C of the rate formulas below.
double compoundingPeriods(Compounding compounding)
{
    switch (compounding) {
    case Compounding::Monthly: return 12;
    case Compounding::Bimonthly: return 6;
    case Compounding::Quarterly: return 3; // the list's "Quarterly" compounds 3 times a year, not 4
    case Compounding::Semiannual: return 2;
    case Compounding::Annual: return 1;
    }
    throw CalcError("unknown compounding period");
}

// Every division that feeds the payment goes through here, so a zero or non-finite divisor, or a
// non-finite result, becomes a CalcError instead of an infinity in the schedule.
double checkedDivide(double a, double b)
{
    if (b == 0.0 || !std::isfinite(b))
        throw CalcError("division by zero");
    const double q = a / b;
    if (!std::isfinite(q))
        throw CalcError("overflow");
    return q;
}

Currency cur(double value) { return Currency::fromDouble(value); }

// The currency symbol goes straight before the formatted number with no space; the two overloads
// differ only in the value type passed to formatNumber.
std::string money(const std::string& symbol, double value, const char* pattern, const NumberSymbols& s)
{
    return symbol + formatNumber(value, pattern, s);
}

std::string money(const std::string& symbol, Currency value, const char* pattern, const NumberSymbols& s)
{
    return symbol + formatNumber(value, pattern, s);
}

} // namespace

// The increase is a fraction: 0.05 is shown as 5.000, right-justified to nine characters, then the
// percent sign.
std::string piIncludesText(float piIncrease, const NumberSymbols& symbols)
{
    return " P+I includes  " + RightJustify(formatNumber(static_cast<double>(piIncrease) * 100, "##0.000", symbols), 9)
           + "%";
}

AmortizationResult calculateAmortization(const AmortizationInput& in)
{
    AmortizationResult res;
    const NumberSymbols& sym = in.symbols;
    const double P = in.principal.toDouble();
    const double R = in.rate.toDouble();
    const double T = in.term.toDouble();

    FrequencyRule fq = frequencyRule(in);
    // Outside the All view the date stepping switches to a year at a time, twelve months from an
    // offset of -12.
    if (in.view != ScheduleView::All) {
        fq.unit = DateUnit::Month;
        fq.step = 12;
        fq.firstOffset = -12;
    }
    const double C = compoundingPeriods(in.compounding);
    // This limit is tested before the positivity check, so a mortgage of 41 years or more returns
    // only the message, even with a zero rate, and leaves every other result field at its default.
    if (in.kind == LoanKind::Mortgage && T >= 41) {
        res.message = Message::FortyYearLimit;
        return res;
    }
    if (P <= 0 || R <= 0 || T <= 0)
        throw CalcError("principal, rate and term must be above zero");

    // Rates: r = R / 100;
    //   monthly rate  i_m = (1 + r/C)^(C/12) - 1
    //   periodic rate i_p = (1 + r/C)^(C/F) - 1
    //   discount      v   = 1 / (1 + r/C)^(C*T)
    //   monthly payment M = P * i_m / (1 - v); scheduled total S = 12 T M.
    const double r = R / 100.0;
    // Worked example: R 6 with monthly compounding gives base 1.005 and im 0.005; for T 30, v is
    // 1/1.005^360, about 0.16604, so P 100000 gives M about 599.55 and S about 215838.
    const double base = 1.0 + r / C;
    const double im = std::pow(base, C / 12.0) - 1.0;
    // The divisor is the frequency's F, which for the two-week and weekly kinds comes from the
    // input and so may be zero.
    const double ip = std::pow(base, checkedDivide(C, fq.periods)) - 1.0;
    const double v = checkedDivide(1.0, std::pow(base, C * T));
    const double M = checkedDivide(P * im, 1.0 - v);
    const double S = T * 12.0 * M;

    // Payment per period: M times the frequency's fraction, raised by the
    // P+I increase.
    double pay = checkedDivide(P * (im * fq.fraction), 1.0 - v);
    const double before = pay;
    // With piIncrease 0.05 the 599.55 above becomes about 629.53 and X, the added part, about
    // 29.98; without an increase X is 0.
    if (in.piIncrease > 0)
        pay = pay + static_cast<double>(in.piIncrease) * pay;
    const double X = pay - before;
    // Monthly payments use the monthly rate; every other frequency charges interest at the
    // periodic rate once per payment.
    const double i = fq.monthly ? im : ip;
    if (!std::isfinite(pay) || !std::isfinite(i))
        throw CalcError("overflow");

    res.paymentsPerYear = fq.perYear;
    res.periodicRate = ip;
    res.payment = pay;
    res.increaseAmount = X;
    res.numPmtsYear = RightJustify(formatNumber(static_cast<double>(fq.perYear), "###", sym), 12);
    res.inMonthPI = RightJustify(money(in.currencySymbol, pay, "###,,###.00", sym), 12);
    res.periodicR = formatNumber(ip, "0.########", sym);
    res.piIncludesCaption = piIncludesText(in.piIncrease, sym);
    res.ppPercent = RightJustify(money(in.currencySymbol, X, "###,,###.00", sym), 12);
    // Monthly and semimonthly show Normal; other frequencies show the days in the year, with two
    // decimals only for 365.25.
    if (fq.perYear == 12 || fq.perYear == 24)
        res.inDays = "Normal";
    else
        res.inDays = formatNumber(static_cast<double>(in.daysInYear), in.daysInYear == 365.25f ? "###.##" : "###", sym);

    // Loop bound: 12 T for monthly payments, 26 T + 50 or 52 T + 50 otherwise
    // (taken as a whole number of payments).
    const int bound = toInt16(fq.boundPerYear * T + (fq.monthly ? 0 : 50));
    // Weekly at T 40 gives 52 × 40 + 50 = 2130, the table's last row; any bound of 2131 or more is
    // refused before a row is written.
    if (bound >= ScheduleRows)
        throw CalcError("schedule longer than the table");

    auto& rows = res.schedule;
    // Row 0 stays all zeros: it is the state before the first payment when the loop reads the
    // previous principal and the final trim reads the previous row.
    rows.assign(static_cast<std::size_t>(ScheduleRows), ScheduleRow{});
    double B = P;
    double I = B * i;
    double Q = pay - I;
    double RI = 0, RQ = 0, CI = 0, CQ = 0;
    int n = 0;
    bool reamortize = false;
    double yearValue = 0;
    // The counter starts one step below zero so the first payment is dated on the start date
    // itself: monthly -1 + 1 = 0, weekly -7 + 7 = 0.
    int dateCounter = fq.firstOffset;
    Date lastDate{};
    for (int m = 1; m <= bound; ++m) {
        // True at the first payment of each payment-year, m = 1, 13, 25 for monthly; yearValue is
        // then m / N + 1, and rounding it picks the extra-payment row: 1/12 + 1 rounds to 1, 13/12
        // + 1 to 2.
        if ((m - 1) % fq.perYear == 0) {
            yearValue = static_cast<double>(m) / fq.perYear + 1.0;
            const int y = static_cast<int>(std::nearbyint(yearValue));
            if (y < 0 || y >= static_cast<int>(in.extraPayments.size()))
                throw CalcError("additional payment year out of range");
            const Currency E = in.extraPayments[static_cast<std::size_t>(y)][2];
            // An additional payment is taken only when it is below the balance less the previous
            // row's principal part; at m 1 that row is row 0, so the test is against the whole
            // principal.
            const double previousPrincipal = rows[static_cast<std::size_t>(m - 1)].c[3].toDouble();
            if (E.toDouble() < B - previousPrincipal) {
                // Applied: the principal part becomes a currency value and the
                // amount is added to it exactly.
                Q = (cur(Q) + E).toDouble();
                if (E > Currency()) {
                    ++res.appliedCount;
                    res.appliedExtras.push_back({y, E});
                    // Only the first applied payment records its payment number and can start a
                    // re-amortization; later ones just shorten the loan.
                    if (res.extraPaymentNumber == 0) {
                        res.extraPaymentNumber = m;
                        reamortize = in.keepTermAfterExtra;
                    }
                }
            }
        }
        // RI and RQ hold only this payment's parts; they are reset once the row is written.
        RI += I;
        RQ += Q;
        B -= Q;
        if (reamortize) {
            // The payment formula again, for the balance left over the
            // (N T - m) / N years left.
            reamortize = false;
            // Example: monthly, T 30, first extra at m 13 gives (360 - 13) / 12, about 28.92
            // years; the M formula then runs on the balance B left after this payment.
            const double yearsLeft = (fq.perYear * T - m) / fq.perYear;
            const double vLeft = checkedDivide(1.0, std::pow(base, C * yearsLeft));
            pay = checkedDivide(B * (im * fq.fraction), 1.0 - vLeft);
        }
        I = B * i;
        Q = pay - I;
        if (RI < 0)
            break; // the previous payment paid the loan off
        // CI and CQ grow only for written rows, so they are the cumulative interest and principal
        // through payment m.
        CI += RI;
        CQ += RQ;
        ScheduleRow& row = rows[static_cast<std::size_t>(m)];
        row.c[1] = Currency::fromInt(m);
        row.c[2] = cur(RI);
        row.c[3] = cur(RQ);
        row.c[4] = cur(B);
        row.c[5] = cur(CI);
        row.c[6] = cur(CQ);
        if (in.view == ScheduleView::All) {
            if (in.datesOn) {
                // Semimonthly: odd payments step a month from the start date and each even one
                // falls 14 days after the odd one before it, so m 1 is the start date, m 2
                // fourteen days later, m 3 one month on.
                if (fq.semimonthly && m % 2 == 0) {
                    lastDate = lastDate.addDays(14);
                } else {
                    dateCounter += fq.step;
                    lastDate = fq.unit == DateUnit::Month ? in.startDate.addMonths(dateCounter)
                                                          : in.startDate.addDays(dateCounter);
                }
                row.date = lastDate;
                row.hasDate = true;
            } else {
                // Without dates column 0 carries the year value, the m / N + 1 of the year's first
                // payment.
                row.c[0] = cur(yearValue);
            }
        }
        RI = RQ = 0;
        n = m;
    }

    // The final payment pays exactly what remains when less than 6 is left.
    if (B < 6 && n >= 1) {
        const ScheduleRow& prev = rows[static_cast<std::size_t>(n - 1)];
        ScheduleRow& last = rows[static_cast<std::size_t>(n)];
        // The last principal becomes the balance before it, so the balance ends at exactly zero
        // and the cumulative columns are rebuilt from the previous row; with one payment the
        // original principal is used as that balance. Example: a previous balance of 3.20 makes
        // the last principal 3.20 and the balance 0; the last interest is kept.
        last.c[3] = n >= 2 ? prev.c[4] : in.principal;
        last.c[4] = (n >= 2 ? prev.c[4] : in.principal) - last.c[3];
        last.c[5] = prev.c[5] + last.c[2];
        last.c[6] = prev.c[6] + last.c[3];
    }
    res.payments = n;
    res.paymentAfterExtra = pay;
    // For example 360 monthly payments give 30; for a loan the shown figure is in months, so 30
    // becomes 360.00.
    res.yearsToPayoff = static_cast<float>(static_cast<double>(n) / fq.perYear);
    const double yearsOrMonths = static_cast<double>(res.yearsToPayoff) * (in.kind == LoanKind::Loan ? 12.0 : 1.0);
    res.endMortYear = RightJustify(formatNumber(yearsOrMonths, "###.00", sym), 12);

    int rowCount = n;
    if (in.view != ScheduleView::All) {
        // Fold the payments into years: sums of interest and principal, the
        // year's last balance and cumulative totals; stop at a paid-off row.
        res.annual.assign(static_cast<std::size_t>(AnnualRows), ScheduleRow{});
        // Adding 0.49 before rounding counts a year that is only partly used: 29.25 gives 30,
        // while 29.005 gives 29.
        const int years = static_cast<int>(std::nearbyint(static_cast<double>(res.yearsToPayoff) + 0.49));
        if (years >= AnnualRows)
            throw CalcError("too many years");
        int k = 0;
        bool done = false;
        // Each year sums its payments' interest and principal and takes balance and cumulative
        // totals from its last payment; rows past the payoff are the zero rows from the assign, so
        // their zero balance also ends the fold.
        for (k = 1; k <= years && !done; ++k) {
            ScheduleRow& year = res.annual[static_cast<std::size_t>(k)];
            year.c[1] = Currency::fromInt(k);
            for (int p = (k - 1) * fq.perYear + 1; p <= k * fq.perYear; ++p) {
                if (p >= ScheduleRows)
                    throw CalcError("schedule index out of range");
                const ScheduleRow& pr = rows[static_cast<std::size_t>(p)];
                year.c[2] += pr.c[2];
                year.c[3] += pr.c[3];
                year.c[4] = pr.c[4];
                year.c[5] = pr.c[5];
                year.c[6] = pr.c[6];
                if (pr.c[4] <= Currency()) {
                    done = true;
                    break;
                }
            }
        }
        // After the inner break the outer loop still increments k before testing done, so k - 1 is
        // the year that reached a zero balance.
        const int folded = done ? k - 1 : years;
        for (int y = 1; y <= folded; ++y) {
            ScheduleRow copy = res.annual[static_cast<std::size_t>(y)];
            // Year rows are dated every twelve months from the start date, year 1 on the start
            // date itself.
            if (in.datesOn) {
                copy.date = in.startDate.addMonths(12L * (y - 1));
                copy.hasDate = true;
            }
            rows[static_cast<std::size_t>(y)] = copy;
        }
        // Payment rows past the folded years are cleared so no payment row shows after the last
        // year.
        for (int y = folded + 1; y <= n && y < ScheduleRows; ++y)
            rows[static_cast<std::size_t>(y)] = ScheduleRow{};
        rowCount = folded;
        res.resultsReady = static_cast<int>(std::nearbyint(static_cast<double>(res.yearsToPayoff)));
    } else {
        res.resultsReady = n > 0 ? n : 0;
    }
    res.rowCount = rowCount;
    res.graphTitle = in.kind == LoanKind::Loan ? "Personal Loan balance at start of each Year"
                                      : "Mortgage balance at start of each Year";

    // Totals: what was paid, and the interest saved against plain monthly
    // payments over the whole term.
    const ScheduleRow& lastRow = rows[static_cast<std::size_t>(rowCount)];
    // Additional payments are included, since they were added into the principal parts; S minus
    // this is the saving against the scheduled total S.
    res.totalPaid = lastRow.c[5] + lastRow.c[6];
    res.allPayments = RightJustify(money(in.currencySymbol, res.totalPaid, "###,,###.00", sym), 12);
    double saved = S - res.totalPaid.toDouble();
    if (saved < 10)
        saved = 0;
    res.interestSaved = saved;
    res.totSavd = RightJustify(money(in.currencySymbol, saved, "###,,###.00", sym), 12);

    // Only additional payments that were applied are listed, in year order.
    if (in.extraCount > 0) {
        res.reportLine1 = "Additional  Payments     Applied\r\n\r\n";
        for (const AppliedExtra& e : res.appliedExtras) {
            res.reportLine1 += " Year   " + RightJustify(formatNumber(e.year, "###", sym), 3) + std::string(10, ' ')
                               + RightJustify(formatNumber(e.amount, "###,,###.00", sym), 12) + "\r\n";
            ++res.extraLines;
        }
    }
    return res;
}

// Cells are row-major with rows counted from 1 and six columns, row r column c at (r - 1) × 6 + c;
// the grid keeps at least 23 rows. Example: 30 rows with two extras gives max(23, 30 + 4 + 6) = 40
// rows, the total at row 32, the listing heading at 34 and the extras at 35 and 36.
ScheduleGrid scheduleGrid(const AmortizationResult& result, const AmortizationInput& input,
                          const std::function<std::string(const Date&)>& formatDate)
{
    constexpr int Cols = 6;
    const NumberSymbols& sym = input.symbols;
    ScheduleGrid grid;
    const bool annual = input.view != ScheduleView::All;
    grid.column0Heading = input.datesOn ? " Payment  Date" : annual ? " Payment  Year" : "  Payment   No.  Year";
    const int extraRows = input.extraCount > 0 ? input.extraCount + 4 : 0;
    grid.rows = std::max(23, result.rowCount + 4 + extraRows);
    grid.cells.assign(static_cast<std::size_t>(grid.rows - 1) * Cols, std::string());
    auto cell = [&](int row, int col) -> std::string& {
        return grid.cells[static_cast<std::size_t>((row - 1) * Cols + col)];
    };
    for (int m = 1; m <= result.rowCount; ++m) {
        const ScheduleRow& row = result.schedule[static_cast<std::size_t>(m)];
        if (input.datesOn && row.hasDate)
            cell(m, 0) = formatDate(row.date);
        else if (annual)
            cell(m, 0) = RightJustify(formatNumber(row.c[1], "####", sym), 4);
        else
            cell(m, 0) = RightJustify(formatNumber(row.c[1], "####", sym), 4)
                         + RightJustify(formatNumber(row.c[0], "###", sym), 8);
        // Grid columns 1 to 5 show schedule columns 2 to 6: interest, principal, balance and the
        // two cumulative totals.
        for (int c = 1; c <= 5; ++c)
            cell(m, c) = formatNumber(row.c[static_cast<std::size_t>(c + 1)], "####,,###.00", sym);
    }
    const ScheduleRow& last = result.schedule[static_cast<std::size_t>(result.rowCount)];
    const int totalRow = result.rowCount + 2;
    cell(totalRow, 0) = "Total:";
    // The totals row shows the last row's balance and its cumulative interest and principal, each
    // with the currency symbol.
    for (int c = 3; c <= 5; ++c)
        cell(totalRow, c) = input.currencySymbol + formatNumber(last.c[static_cast<std::size_t>(c + 1)], "####,,###.00", sym);
    if (input.extraCount > 0) {
        int row = result.rowCount + 4;
        cell(row, 0) = "Additional ";
        cell(row, 1) = "Payments  ";
        cell(row, 2) = "Applied  ";
        for (const AppliedExtra& e : result.appliedExtras) {
            ++row;
            // Stops when the next listing row would fall outside the cells.
            if (row >= grid.rows)
                break;
            cell(row, 0) = "Year  " + RightJustify(formatNumber(e.year, "###", sym), 3);
            cell(row, 2) = formatNumber(e.amount, "###,,###.00", sym);
        }
    }
    return grid;
}

} // namespace fiscalia

namespace fiscalia {

// Compares the text with each frequency's list text in turn; text that matches none gives no
// value.
std::optional<Frequency> frequencyFromText(std::string_view text)
{
    for (const Frequency f : Frequencies)
        if (text == listText(f))
            return f;
    return std::nullopt;
}

std::optional<Compounding> compoundingFromText(std::string_view text)
{
    for (const Compounding c : Compoundings)
        if (text == listText(c))
            return c;
    return std::nullopt;
}

} // namespace fiscalia
