// Timings of what must feel instant: the largest mortgage table (40 years of
// weekly payments with dates, in the "All " view) through the engine alone
// and through Calculate with the grid, and the program's start.
#include "core/app_state.h"
#include "widgets/Grid.h"
#include "widgets/QtText.h"
#include "tools/growth/FindCompoundCalc.h"
#include "tools/mortgage/LoanCompare.h"
#include "tools/retirement/RetireOdds.h"
#include "tools/retirement/retirement_odds.h"
#include "tools/growth/Plan401KCalc.h"
#include "tools/growth/SavingsCalc.h"
#include "tools/growth/investment_growth.h"
#include "tools/investments/FundImport.h"
#include "tools/investments/FundRecordEntry.h"
#include "tools/investments/FundTable.h"
#include "tools/investments/fund_database.h"
#include "tools/investments/fund_file.h"
#include "tools/investments/fund_import.h"
#include "tools/investments/fund_state.h"
#include "tools/investments/fund_values.h"
#include "tools/mortgage/MortgageCalc.h"
#include "tools/mortgage/amortization.h"
#include "tools/mortgage/mortgage_state.h"
#include "tools/networth/NetWorthCalc.h"
#include "tools/networth/networth_state.h"
#include "tools/retirement/RetireCalc.h"
#include "shell/MDIContainer.h"
#include "shell/MenuMain.h"
#include "silent_dialogs.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

using namespace fiscalia;

namespace {

AmortizationInput largest(Frequency frequency)
{
    AmortizationInput in;
    in.principal = Currency::fromInt(250000);
    in.rate = Currency::fromDouble(6.5);
    in.term = Currency::fromInt(40);
    in.frequency = frequency;
    in.view = ScheduleView::All;
    in.datesOn = true;
    // `fromYmd` is dereferenced without a check, so the date given here must be a real calendar
    // date.
    in.startDate = *Date::fromYmd(2027, 1, 31);
    return in;
}

// The input is built once outside the loop, so only `calculateAmortization` is timed.
// `DoNotOptimize` on the schedule's data keeps the compiler from dropping the unused result.
void engine(benchmark::State& state, Frequency frequency)
{
    const AmortizationInput in = largest(frequency);
    for (auto _ : state) {
        auto result = calculateAmortization(in);
        benchmark::DoNotOptimize(result.schedule.data());
    }
}
// The capture names label which entry of `Frequencies` each run passes. These are reported in
// microseconds because no widget work is included.
BENCHMARK_CAPTURE(engine, weekly_accelerated, Frequencies[5])->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(engine, weekly, Frequencies[3])->Unit(benchmark::kMicrosecond);

// A frame started in a scratch folder with dialogs that never show.
StartOptions quietStart(const QTemporaryDir& dir, SilentDialogs& dialogs)
{
    // `programDir` points at the scratch folder, so whatever the frame reads or writes there
    // starts empty. `changeDirectory` false leaves the process's working directory as it was.
    StartOptions options;
    options.programDir = dir.path();
    // Only a pointer to the dialogs is stored, so the `SilentDialogs` object must outlive the
    // frame built from these options.
    options.dialogs = &dialogs;
    options.changeDirectory = false;
    return options;
}

// Such a frame, shown, with the tool of a Menu button open (none when null).
struct QuietFrame {
    // The declaration order matters. `dir` and `dialogs` come before `frame`, so they are built
    // before `quietStart` reads them and destroyed after the frame is gone.
    QTemporaryDir dir;
    SilentDialogs dialogs;
    MDIContainer frame{quietStart(dir, dialogs)};

    // `menuButton` names a Menu button looked up by name. The button returned is clicked without a
    // check, so the name must exist.
    explicit QuietFrame(const char* menuButton = nullptr)
    {
        frame.show();
        if (menuButton)
            frame.menu()->button(QString::fromLatin1(menuButton))->click();
    }
};

void calculateWithGrid(benchmark::State& state, Frequency frequency)
{
    // "Canadian" opens the window holding the `MortgageCalc` that `findChild` then finds in the
    // frame.
    QuietFrame quiet("Canadian");
    MDIContainer& frame = quiet.frame;
    auto* calc = frame.findChild<MortgageCalc*>();
    AppState& st = frame.state();
    // These are the same principal, rate and term as `largest()`, written straight into the shared
    // `AppState` rather than typed, so the grid run and the engine run work on equal numbers.
    st.InputValues[1] = Currency::fromInt(250000);
    st.InputValues[2] = Currency::fromDouble(6.5);
    st.InputValues[3] = Currency::fromInt(40);
    calc->findChild<QRadioButton*>(QStringLiteral("Option1"))->click();
    // The cast assumes the combo's rows follow the `Frequency` values in order.
    calc->findChild<QComboBox*>(QStringLiteral("FreqPmt"))->setCurrentIndex(static_cast<int>(frequency));
    // Dates are switched on and the start date set in the tool's state, matching `datesOn` and
    // `startDate` in `largest()`.
    st.tool<MortgageState>().DatesOn = 1;
    st.tool<MortgageState>().StartDate = *Date::fromYmd(2027, 1, 31);
    auto* grid = calc->findChild<Grid*>(QStringLiteral("MGrid"));
    // Pending show and layout events run here, before timing, so the first timed iteration does
    // not pay for them.
    QCoreApplication::processEvents();
    for (auto _ : state) {
        calc->calculate();
        grid->viewport()->repaint(); // the visible rows drawn
    }
    // The row count comes from the grid after the last iteration, as a check that the full table
    // was built.
    state.counters["rows"] = grid->rows();
}
// These are reported in milliseconds because widget work and drawing are timed too.
BENCHMARK_CAPTURE(calculateWithGrid, weekly_accelerated, Frequencies[5])->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(calculateWithGrid, weekly, Frequencies[3])->Unit(benchmark::kMillisecond);

// Two 40-year weekly plans with a lump sum each (one keeps the payment, one
// the term): both schedules, the comparison, the labels and the grid.
void compareTwoMortgages(benchmark::State& state)
{
    QuietFrame quiet("CompareLoans");
    MDIContainer& frame = quiet.frame;
    auto* compare = frame.findChild<LoanCompare*>();
    AppState& st = frame.state();
    // Each row of six values goes to `InputValues` 1–6 for the first plan and 7–12 for the second.
    // For example, p=1, b=5 gives index 1 + 6 + 5 = 12.
    const double plans[2][6] = {{250000, 6.5, 40, 0, 20000, 5}, {240000, 5.25, 40, 4000, 20000, 10}};
    for (int p = 0; p < 2; ++p)
        for (int b = 0; b < 6; ++b)
            st.InputValues[static_cast<std::size_t>(1 + 6 * p + b)] = Currency::fromDouble(plans[p][b]);
    // `setChecked` changes the state without emitting `clicked`, unlike the `click()` used for the
    // mortgage view.
    compare->findChild<QRadioButton*>(QStringLiteral("KeepTermB"))->setChecked(true);
    compare->findChild<QComboBox*>(QStringLiteral("FreqPmt"))->setCurrentIndex(static_cast<int>(Frequency::OneWeek));
    auto* grid = compare->findChild<Grid*>(QStringLiteral("LGrid"));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        compare->calculate();
        grid->viewport()->repaint();
    }
    state.counters["rows"] = grid->rows();
}
BENCHMARK(compareTwoMortgages)->Unit(benchmark::kMillisecond);

// The retirement odds engine alone: 10,000 and 100,000 trials of 60 years on
// every core.
void oddsEngine(benchmark::State& state)
{
    // The input is a fixed million of capital, a first withdrawal of 40,000 rising 2.5% and
    // returns of mean 6% and volatility 12% over 60 years. Only the trial count varies.
    OddsInput in;
    in.capital = 1000000;
    in.firstWithdrawal = 40000;
    in.risePercent = 2.5;
    in.meanPercent = 6;
    in.volatilityPercent = 12;
    in.years = 60;
    // The trial count comes from the `Arg` values registered below: 10,000 or 100,000.
    in.trials = static_cast<int>(state.range(0));
    // One workspace is created before the loop and handed to every iteration's run.
    OddsWorkspace workspace;
    for (auto _ : state)
        benchmark::DoNotOptimize(runOdds(in, 0, nullptr, &workspace));
}
BENCHMARK(oddsEngine)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// This scans `/proc/self/status` for the line starting with `field`; `rfind(field, 0) == 0` is a
// prefix test. `atoll` skips the spaces after the label and stops at " kB", so "VmRSS:   123456
// kB" gives 123456.
long long residentKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atoll(line.c_str() + std::strlen(field));
    // It returns 0 when the file or the field is absent.
    return 0;
}

// Calculate in the window, 100,000 trials of 60 years, until the grid is
// drawn; and how far the run lifts the memory's peak above what the window
// held before it.
void oddsWithGrid(benchmark::State& state)
{
    QuietFrame quiet("RetireOdds");
    MDIContainer& frame = quiet.frame;
    auto* odds = frame.findChild<RetireOdds*>();
    AppState& st = frame.state();
    st.InputValues[6] = Currency::fromInt(60);
    // Trials combo row 2 is chosen before the runs start.
    odds->findChild<QComboBox*>(QStringLiteral("Trials"))->setCurrentIndex(2);
    auto* grid = odds->findChild<Grid*>(QStringLiteral("OGrid"));
    QCoreApplication::processEvents();
    // The baseline is taken after the window is shown and settled, so the window's own memory is
    // not counted as growth.
    const long long before = residentKiB("VmRSS:");
    for (auto _ : state) {
        odds->calculate();
        // `finishRun` follows `calculate` in every iteration, so the timing covers the run through
        // to its end before the grid is drawn.
        odds->finishRun();
        grid->viewport()->repaint();
    }
    // VmHWM is the peak resident size. For example, a baseline of 200,000 KiB and a peak of
    // 350,000 KiB give (150,000 / 1024) ≈ 146.5 MB.
    state.counters["extraMB"] = static_cast<double>(residentKiB("VmHWM:") - before) / 1024.0;
    state.counters["rows"] = grid->rows();
}
BENCHMARK(oddsWithGrid)->Unit(benchmark::kMillisecond);

// The largest savings plan: 40 years of monthly contributions, 480 periods.
SavingsInput largestSavings()
{
    SavingsInput in;
    in.lumpSum = Currency::fromInt(10000);
    in.contribution = Currency::fromInt(300);
    in.rate = Currency::fromInt(7);
    in.increase = Currency::fromInt(3);
    in.inflation = Currency::fromDouble(2.5);
    in.term = Currency::fromInt(40);
    in.frequency = Contribution::Monthly;
    return in;
}

// This follows the same pattern as `engine`: input built once, only `calculateSavings` timed, with
// the table's data kept alive.
void savingsEngine(benchmark::State& state)
{
    const SavingsInput in = largestSavings();
    for (auto _ : state) {
        auto result = calculateSavings(in);
        benchmark::DoNotOptimize(result.table.data());
    }
}
BENCHMARK(savingsEngine)->Unit(benchmark::kMicrosecond);

void savingsWithGrid(benchmark::State& state)
{
    QuietFrame quiet("Savings");
    MDIContainer& frame = quiet.frame;
    auto* calc = frame.findChild<SavingsCalc*>();
    AppState& st = frame.state();
    const SavingsInput in = largestSavings();
    // The boxes are filled from the very `SavingsInput` the engine benchmark uses. Index 3 is left
    // as the tool opened it.
    st.InputValues[1] = in.lumpSum;
    st.InputValues[2] = in.contribution;
    st.InputValues[4] = in.rate;
    st.InputValues[5] = in.increase;
    st.InputValues[6] = in.inflation;
    st.InputValues[7] = in.term;
    calc->findChild<QComboBox*>(QStringLiteral("InMonthsYrs"))->setCurrentIndex(2);
    auto* grid = calc->findChild<Grid*>(QStringLiteral("SGrid"));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        calc->calculate();
        grid->viewport()->repaint(); // the visible rows drawn
    }
    state.counters["rows"] = grid->rows();
}
BENCHMARK(savingsWithGrid)->Unit(benchmark::kMillisecond);

// A 50-year 401(k) plan and its grid.
void plan401KWithGrid(benchmark::State& state)
{
    QuietFrame quiet("Plan401K");
    MDIContainer& frame = quiet.frame;
    auto* calc = frame.findChild<Plan401KCalc*>();
    // Only input 8 is set; every other input keeps the value the tool opened with.
    frame.state().InputValues[8] = Currency::fromInt(50);
    auto* grid = calc->findChild<Grid*>(QStringLiteral("KGrid"));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        calc->calculate();
        grid->viewport()->repaint();
    }
    state.counters["rows"] = grid->rows();
}
BENCHMARK(plan401KWithGrid)->Unit(benchmark::kMillisecond);

// Twenty-two compound growth comparisons, each added to the grid.
void compoundRows(benchmark::State& state)
{
    // With no button given, the frame starts on the Menu; the tool is opened afresh in each
    // iteration.
    QuietFrame quiet;
    MDIContainer& frame = quiet.frame;
    auto* grid = static_cast<Grid*>(nullptr);
    for (auto _ : state) {
        // Opening the tool and settling its events are left out of the timing. Only the 22
        // calculations and one repaint are measured.
        state.PauseTiming();
        frame.menu()->button(QStringLiteral("Compound"))->click();
        auto* calc = frame.findChild<FindCompoundCalc*>();
        grid = calc->findChild<Grid*>(QStringLiteral("FGrid"));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        for (int i = 0; i < 22; ++i)
            calc->calculate();
        grid->viewport()->repaint();
        state.PauseTiming();
        calc->exitToMenu();
        // Deferred deletions are delivered here, so the next iteration's `findChild` meets only
        // the newly opened `FindCompoundCalc`.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(compoundRows)->Unit(benchmark::kMillisecond);

// The longest retirement table: $500,000.00 at 10% drawn by $1,000.00 a
// month never runs out, so all 50 years are worked month by month.
void retirementWithGrid(benchmark::State& state)
{
    QuietFrame quiet("Retirement");
    MDIContainer& frame = quiet.frame;
    auto* calc = frame.findChild<RetireCalc*>();
    // The withdrawal option is set before the inputs are written.
    calc->setUpOption(Withdrawal::FixedAmount);
    AppState& st = frame.state();
    st.InputValues[1] = Currency::fromInt(500000);
    st.InputValues[2] = Currency::fromInt(10);
    st.InputValues[3] = Currency::fromInt(1000);
    // Index 4 is set to a default-constructed `Currency`.
    st.InputValues[4] = Currency();
    auto* grid = calc->findChild<Grid*>(QStringLiteral("RGrid"));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        calc->calculate();
        grid->viewport()->repaint();
    }
    state.counters["rows"] = grid->rows();
}
BENCHMARK(retirementWithGrid)->Unit(benchmark::kMillisecond);

// A full statement, 30 asset and 30 liability lines with subtotals,
// calculated and shown in both grids.
void netWorthFull(benchmark::State& state)
{
    QuietFrame quiet("NetWorth");
    MDIContainer& frame = quiet.frame;
    auto* calc = frame.findChild<NetWorthCalc*>();
    // This is a reference into the tool's state, so the lines written below are the ones
    // `calculate` reads.
    NetStatement& st = frame.state().tool<NetWorthState>().Statement;
    for (std::size_t r = 1; r <= 30; ++r) {
        // Every fifth line (5, 10, …, 30) is a "Sub Total", which gives 6 per side. For r = 3 the
        // asset is 3000.25 and the liability 751.5.
        const bool sub = r % 5 == 0;
        st.AssetList[r] = NetLine{sub ? std::string("Sub Total") : "Asset " + std::to_string(r), 1000.0 * r + 0.25};
        st.LiabilityList[r] = NetLine{sub ? std::string("Sub Total") : "Debt " + std::to_string(r), 250.5 * r};
    }
    QCoreApplication::processEvents();
    for (auto _ : state) {
        calc->calculate();
        for (auto* grid : calc->findChildren<Grid*>())
            grid->viewport()->repaint();
    }
    state.counters["lines"] = frame.state().tool<NetWorthState>().Statement.AssetCount + frame.state().tool<NetWorthState>().Statement.LiabilityCount;
}
BENCHMARK(netWorthFull)->Unit(benchmark::kMillisecond);

// A full database: `funds` funds sharing 1000 records, stored newest first
// so that the sort has everything to do.
FundState fullDatabase(int funds)
{
    // Funds are added in reverse name order. With 30, "Fund 30" comes first and "Fund 1" last, so
    // sorting by name has to move them.
    FundState db = emptyFundDatabase();
    for (int f = 1; f <= funds; ++f)
        addFund(db, "Fund " + std::to_string(funds + 1 - f));
    const Date start = *Date::fromYmd(1990, 1, 1);
    // Record r is dated `RecordLimit` − r days after 1990-01-01, so record 1 is the newest. Every
    // third record is sold. The fund is 1 + r % funds: with 30 funds, r = 29 goes to fund 30 and r
    // = 30 to fund 1.
    for (int r = 1; r <= RecordLimit; ++r) {
        const EntryValues values{Currency::fromInt(10 + r % 7), Currency::fromInt(1 + r % 50), Currency::fromInt(5), {}};
        db.RecordTable[static_cast<std::size_t>(r)] =
            storeRecord(r % 3 == 0 ? TransactionType::Sold : TransactionType::Bought, values, 1 + r % funds,
                        start.addDays(RecordLimit - r), r);
    }
    // The count is set once the table is filled, so both agree on `RecordLimit` entries.
    db.RecordCount = RecordLimit;
    return db;
}

// Opening a 1000-record file: read, funds sorted by name, records by date.
void fundFileLoadAndSort(benchmark::State& state)
{
    // The file text is made once outside the loop; only parsing and the two sorts are timed. The
    // result is dereferenced without a check.
    const std::string text = serializeFundFile(fullDatabase(30));
    for (auto _ : state) {
        Result<FundState> db = parseFundFile(text);
        sortFundsByName(*db);
        sortRecordsByDate(*db);
        benchmark::DoNotOptimize(db->RecordTable.data());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(fundFileLoadAndSort)->Unit(benchmark::kMillisecond);

// One fund holding all 1000 records chosen in record entry: its grid of
// 1004 rows filled and drawn.
void fundRecordsGrid(benchmark::State& state)
{
    QuietFrame quiet("Manager");
    MDIContainer& frame = quiet.frame;
    // With one fund, every record belongs to fund 1. The records are sorted before being copied
    // into the tool's state.
    FundState db = fullDatabase(1);
    sortRecordsByDate(db);
    frame.state().tool<FundState>() = db;
    // `Editrec` on the Manager window opens the record entry window found below.
    frame.activeTool()->findChild<QPushButton*>(QStringLiteral("Editrec"))->click();
    auto* entry = frame.findChild<FundRecordEntry*>();
    auto* funds = entry->findChild<QComboBox*>(QStringLiteral("Funds"));
    auto* grid = entry->findChild<Grid*>(QStringLiteral("EGrid"));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        // `QComboBox` signals only when its index changes. Moving to -1 untimed makes the timed
        // move to 0 a real change that refills the grid.
        funds->setCurrentIndex(-1);
        state.ResumeTiming();
        funds->setCurrentIndex(0);
        grid->viewport()->repaint();
    }
    state.counters["rows"] = grid->rows();
}
BENCHMARK(fundRecordsGrid)->Unit(benchmark::kMillisecond);

// The current value table of 30 funds over 1000 records: the sums, the
// values, every fund's annual return and the grid, filled and drawn.
void currentValueTable(benchmark::State& state)
{
    QuietFrame quiet("Manager");
    MDIContainer& frame = quiet.frame;
    FundState& db = frame.state().tool<FundState>();
    db = fullDatabase(30);
    sortRecordsByDate(db);
    // Column 2 of each fund's row in `FundValueTable` is set to 12 before the loop.
    for (int f = 1; f <= db.FundCount; ++f)
        db.FundValueTable[static_cast<std::size_t>(f)][2] = Currency::fromInt(12);
    // The context refers to the frame's state, dialogs and frame itself, and is built once for
    // every table made below.
    ToolContext context{frame.state(), frame.dialogs(), frame};
    for (auto _ : state) {
        sumFundRecords(db);
        computeCurrentValues(db);
        // A fixed date keeps the texts the same in every iteration.
        const TableTexts values = currentValueTexts(db, Date::fromYmd(2026, 12, 13).value(), "$", frame.state().Symbols);
        // `ValuesReady` is set before the table is built from the texts.
        db.ValuesReady = 1;
        // The table is built, shown and drawn each iteration, and destroyed at the end of the loop
        // body, inside the timing.
        FundTable table(context, {}, values);
        table.show();
        table.findChild<Grid*>()->viewport()->repaint();
        state.PauseTiming();
        // The frame's caption is set to the Menu's text outside the timing.
        frame.setFrameCaption(QStringLiteral(" Investment Management Menu"));
        state.ResumeTiming();
    }
}
BENCHMARK(currentValueTable)->Unit(benchmark::kMillisecond);

// One fund's records table of 1000 records, built and drawn.
void oneFundRecordsTable(benchmark::State& state)
{
    QuietFrame quiet("Manager");
    MDIContainer& frame = quiet.frame;
    FundState& db = frame.state().tool<FundState>();
    db = fullDatabase(1);
    sortRecordsByDate(db);
    // The records table is built for the fund chosen by `ActiveFund`, set here to the only fund.
    db.ActiveFund = 1;
    ToolContext context{frame.state(), frame.dialogs(), frame};
    for (auto _ : state) {
        FundTable table(context, {}, FundTable::Mode::Records);
        table.show();
        table.findChild<Grid*>()->viewport()->repaint();
    }
}
BENCHMARK(oneFundRecordsTable)->Unit(benchmark::kMillisecond);

// A broker's file of 1000 transactions over 30 funds, dates in the system's
// short form: its preview built and the preview window's grid filled (the
// window made, not shown).
void importThousandLines(benchmark::State& state)
{
    const FundState db = fullDatabase(30);
    // Each line gives a date, a quoted fund name, "Sell" for type "S" or "Buy" otherwise, shares,
    // price, an empty amount and commission. Lines end in CRLF.
    std::string text = "Date,Fund,Type,Shares,Price,Amount,Commission\r\n";
    for (int r = 1; r <= RecordLimit; ++r) {
        const FundRecord& record = db.RecordTable[static_cast<std::size_t>(r)];
        const int fund = static_cast<int>(record.fund.toDouble());
        text += ss(toShortDate(record.date)) + ",\"" + db.FundList[static_cast<std::size_t>(fund)].name + "\","
                + (record.type == "S" ? "Sell," : "Buy,") + record.shares.toPlainString() + ","
                + record.price.toPlainString() + ",," + record.commission.toPlainString() + "\r\n";
    }
    ImportOptions options;
    // Dates are written with `toShortDate` and read back with `parseUserDate`. `readDate` yields
    // `nullopt` whenever that parse fails.
    options.decimal = localeNumberSymbols().decimal;
    options.readDate = [](const std::string& written) -> std::optional<Date> {
        const auto date = parseUserDate(qs(written));
        return date ? std::optional<Date>(fromQDate(*date)) : std::nullopt;
    };
    // Each preview is made against an empty database.
    const FundState empty = emptyFundDatabase();
    int accepted = 0;
    for (auto _ : state) {
        Result<ImportPreview> preview = previewImport(empty, text, options);
        // The dialog is constructed but never shown. The preview is dereferenced without a check.
        FundImport dialog(*preview, QStringLiteral("broker.csv"), localeNumberSymbols());
        // The accepted count kept is the last iteration's.
        accepted = preview->accepted;
        benchmark::DoNotOptimize(&dialog);
    }
    state.counters["accepted"] = accepted;
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(importThousandLines)->Unit(benchmark::kMillisecond);

// Start-up: the frame with its Menu, settings read, shown and laid out.
void startUp(benchmark::State& state)
{
    // The scratch folder and dialogs are shared by every iteration. Each frame is destroyed at the
    // end of the loop body, so its teardown is timed too.
    QTemporaryDir dir;
    SilentDialogs dialogs;
    for (auto _ : state) {
        MDIContainer frame(quietStart(dir, dialogs));
        frame.show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(startUp)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The platform must be chosen before `QApplication` exists, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // `QApplication` takes `argc` by reference and may remove its own options from `argv` before
    // `benchmark::Initialize` parses the rest.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
