/*
 * Estimates, by random trials, how likely a retirement capital is to last. Seven line edits and a
 * trials list feed readInput. calculate checks the input with checkOdds, then runs runOdds on a
 * worker thread that hands back its result through a promise. A run done within QuickRun is shown
 * at once. Otherwise a progress bar appears, and poller_ reads trialsDone every 30 ms until the
 * future is ready. finishRun joins the worker and shows the result. stopRun raises the stop flag
 * and joins, and must run before control_ or the window goes away. run_ keeps each shown run's
 * input and result for print and graph.
 */
#include "tools/retirement/RetireOdds.h"

#include "core/app_state.h"
#include "widgets/Dialogs.h"
#include "widgets/PrinterOutput.h"
#include "widgets/QtText.h"
#include "tools/retirement/retirement_help.h"
#include "tools/retirement/retirement_odds_report.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

namespace fiscalia {

namespace {

const GridDesign OddsGrid{"OGrid",
                          6,
                          25,
                          500,
                          1300,
                          {-700, 0, 0, 0, 0, 0},
                          {OddsHeadings[0], OddsHeadings[1], OddsHeadings[2], OddsHeadings[3], OddsHeadings[4],
                           OddsHeadings[5]},
                          QStringLiteral("Retirement odds by year"),
                          QStringLiteral("Retirement Odds.csv")};

// Slots 1 to 7 in box order; Seed is 7, so InputValues needs at least 8 entries.
enum Slot { Capital = 1, Withdrawal, Rise, Return, Volatility, Years, Seed };

// Index 1, "10000", is both the choice shown at start and the fallback for a bad index.
const QStringList TrialCounts{QStringLiteral("1000"), QStringLiteral("10000"), QStringLiteral("100000")};

// How long a Calculate waits for its run before it shows the progress
// instead: a short run is shown at once, with no bar flashing up.
constexpr auto QuickRun = std::chrono::milliseconds(40);

} // namespace

RetireOdds::RetireOdds(const ToolContext& context)
    : CalculatorWindow(context, QStringLiteral(" Retirement Odds"), HelpTopic::RetirementOdds, 'O', OddsGrid)
{
    setObjectName(QStringLiteral("RetireOdds"));
    const int boxWidth = QFontMetrics(figureFont()).horizontalAdvance(QString(14, QLatin1Char('0'))) + 24;
    auto box = [&](Slot slot, const char* name, BoxSpec spec) {
        spec.slot = slot;
        spec.width = 0;
        auto* edit = new GreenLineEdit(host(), std::move(spec), this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setFont(figureFont());
        edit->setBaseWidth(boxWidth);
        return edit;
    };
    BoxSpec money;
    money.currencyPrefix = true;
    money.selectAllOnFocus = true;
    BoxSpec percent;
    percent.pattern = QStringLiteral("##0.00");
    percent.suffix = QStringLiteral("%");
    // Only the expected return can be negative: it copies the percent rules and adds the minus
    // sign.
    BoxSpec signedPercent = percent;
    signedPercent.allowMinus = true;
    BoxSpec whole;
    whole.filter = KeyFilter::WholeNumber;
    whole.pattern = QStringLiteral("#########0");
    GreenLineEdit* capital = box(Capital, "InCapital", money);
    GreenLineEdit* withdrawal = box(Withdrawal, "InWithdrawal", money);
    GreenLineEdit* rise = box(Rise, "InRise", percent);
    GreenLineEdit* mean = box(Return, "InReturn", signedPercent);
    GreenLineEdit* volatility = box(Volatility, "InVolatility", percent);
    GreenLineEdit* years = box(Years, "InYears", whole);
    GreenLineEdit* seed = box(Seed, "InSeed", whole);

    BoxSpec list;
    list.filter = KeyFilter::ListOnly;
    trials_ = new GreenComboBox(host(), list, this);
    trials_->setObjectName(QStringLiteral("Trials"));
    trials_->setFont(figureFont());
    trials_->setItems(TrialCounts);
    trials_->setFixedWidth(boxWidth);

    const QList<GreenLineEdit*> boxes{capital, withdrawal, rise, mean, volatility, years, seed};
    // Each box hands on to the next one. The last box, the seed, is linked separately to the
    // trials list, which hands on to Calculate.
    for (qsizetype i = 0; i + 1 < boxes.size(); ++i)
        boxes[i]->spec().next = boxes[i + 1];
    seed->spec().next = trials_;
    trials_->setNext(calcButton());
    setHelpEnterTarget(capital);

    chance_ = new ResultLabel("Chance", 12, this);
    medianEnd_ = new ResultLabel("MedianEnd", 12, this);
    ranOut_ = new ResultLabel("RanOut", 12, this);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("OProgress"));
    // A range of 0 to 100 matches poll, which sets the bar to the percentage of trials done.
    progress_->setRange(0, 100);
    progress_->setAccessibleName(tr("Trials done"));
    progress_->setFormat(tr("Trials done: %p%"));
    progress_->setVisible(false);
    poller_ = new QTimer(this);
    poller_->setInterval(30);
    connect(poller_, &QTimer::timeout, this, &RetireOdds::poll);

    auto* inputs = captionColumn(
        {
            {captionLabel("Label1", QStringLiteral(" Capital at retirement."), this), capital},
            {captionLabel("Label2", QStringLiteral(" Withdrawal in the first year."), this), withdrawal},
            {captionLabel("Label3", QStringLiteral(" Withdrawals rise each year by (%)."), this), rise},
            {captionLabel("Label4", QStringLiteral(" Expected annual return (%)."), this), mean},
            {captionLabel("Label5", QStringLiteral(" Volatility of the annual return (%)."), this), volatility},
            {captionLabel("Label6", QStringLiteral(" Number of years."), this), years},
        },
        170);
    auto* more = captionColumn(
        {
            {captionLabel("Label7", QStringLiteral(" Seed."), this), seed},
            {captionLabel("Label8", QStringLiteral(" Number of trials."), this), trials_},
            {captionLabel("Result1", QStringLiteral(" Chance the money lasts."), this), chance_},
            {captionLabel("Result2", QStringLiteral(" Median value at the end."), this), medianEnd_},
            {captionLabel("Result3", QStringLiteral(" Trials that ran out."), this), ranOut_},
        },
        150);
    auto* right = new QVBoxLayout;
    right->addLayout(more);
    right->addWidget(progress_);
    right->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(inputs);
    top->addSpacing(24);
    top->addLayout(right);
    top->addStretch(1);
    layOut(top);
    setTabChain({capital, withdrawal, rise, mean, volatility, years, seed, trials_});

    // A retirement to try: 1,000,000.00, drawing 40,000.00 a year rising with
    // prices, in markets that return 6 % on average.
    AppState& st = state_;
    // Defaults are indexed by slot, and index 0 is unused. For example, defaults[Years] is 30 and
    // defaults[Seed] is 1.
    const double defaults[] = {0, 1000000, 40000, 2.5, 6, 12, 30, 1};
    // The shared vector grows to hold slot 7 but never shrinks, so other slots keep their values.
    st.InputValues.resize(std::max<std::size_t>(st.InputValues.size(), Seed + 1));
    for (int slot = Capital; slot <= Seed; ++slot)
        st.InputValues[static_cast<std::size_t>(slot)] = Currency::fromDouble(defaults[slot]);
    for (GreenLineEdit* b : boxes)
        b->showStoredValue();
    // Choice 1 is 10000 trials.
    trials_->showChoice(1);
    st.ResultsReady = 0;
    st.EditFlag = 0;
    capital->setFocus();
}

RetireOdds::~RetireOdds()
{
    // The worker holds raw pointers to control_ and workspace_, so it is stopped and joined before
    // they are destroyed. A std::thread still joinable at destruction would end the program.
    stopRun();
}

OddsInput RetireOdds::readInput() const
{
    const AppState& st = state_;
    auto slot = [&](Slot s) {
        // A slot the vector does not reach reads as a zero Currency.
        return s < static_cast<int>(st.InputValues.size()) ? st.InputValues[static_cast<std::size_t>(s)] : Currency();
    };
    // Integer division by Scale keeps only the whole part, truncating toward zero: 30.75 gives 30.
    auto whole = [&](Slot s) { return slot(s).raw() / Currency::Scale; };
    OddsInput in;
    in.capital = slot(Capital).toDouble();
    in.firstWithdrawal = slot(Withdrawal).toDouble();
    in.risePercent = slot(Rise).toDouble();
    in.meanPercent = slot(Return).toDouble();
    in.volatilityPercent = slot(Volatility).toDouble();
    // Far out of range stays out of range, without overflowing.
    in.years = static_cast<int>(std::clamp<std::int64_t>(whole(Years), -1, 1000));
    // The seed is kept within 0 to 2 to the 40th.
    in.seed = static_cast<std::uint64_t>(std::clamp<std::int64_t>(whole(Seed), 0, std::int64_t{1} << 40));
    // With no choice currentIndex is -1, which the max turns into 0. An index outside the list
    // falls back to "10000".
    in.trials = TrialCounts.value(std::max(0, trials_->currentIndex()), TrialCounts[1]).toInt();
    return in;
}

void RetireOdds::calculate()
{
    startCalculation(); // also stops a run under way
    const OddsInput in = readInput();
    const OddsRefusal refusal = checkOdds(in);
    if (refusal.message != Message::None) {
        dialogs_.messageWithCause(refusal.message, qs(refusal.cause));
        return;
    }
    // Each run gets a fresh control. The previous worker has already been joined by
    // startCalculation, so nothing still points at the old one.
    control_ = std::make_unique<OddsControl>();
    std::promise<OddsResult> promise;
    pending_ = promise.get_future();
    pendingInput_ = in;
    // The input is copied into the thread and the promise is moved in, so the worker shares only
    // control and workspace with the window.
    worker_ = std::thread([in, control = control_.get(), workspace = workspace_.get(),
                           promise = std::move(promise)]() mutable {
        // An exception from runOdds crosses to this thread through the promise and is rethrown by
        // get in finishRun.
        try {
            promise.set_value(runOdds(in, 0, control, workspace));
        } catch (...) {
            promise.set_exception(std::current_exception());
        }
    });
    // A run finished within 40 ms is shown straight away, with no bar or timer.
    if (pending_.wait_for(QuickRun) == std::future_status::ready) {
        finishRun();
        return;
    }
    progress_->setValue(0);
    progress_->setVisible(true);
    poller_->start();
}

void RetireOdds::poll()
{
    if (!running())
        return;
    if (pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        finishRun();
        return;
    }
    const long long done = control_->trialsDone.load(std::memory_order_relaxed);
    // Percent of trials done: 2500 of 10000 gives 25. The max guards against a zero trial count.
    progress_->setValue(static_cast<int>(done * 100 / std::max(1, pendingInput_.trials)));
}

void RetireOdds::finishRun()
{
    if (!running())
        return;
    poller_->stop();
    progress_->setVisible(false);
    // A ready future only means the value was set, so the thread is joined before its result is
    // used.
    worker_.join();
    OddsResult result;
    try {
        result = pending_.get();
    } catch (const std::exception&) {
        // Memory for the trials could not be had: say so as any failed
        // calculation does.
        dialogs_.messageWithCause(Message::WrongEntry, tr("The trials could not be run."));
        return;
    }
    // A cancelled run shows nothing and leaves run_ as it was.
    if (result.cancelled)
        return;
    showRun(pendingInput_, std::move(result));
}

void RetireOdds::showRun(OddsInput input, OddsResult result)
{
    const AppState& st = state_;
    const OddsFormat format{st.CurrencySymbol, st.Symbols};
    const OddsLabels labels = oddsLabels(result, format);
    chance_->setText(qs(labels.chance));
    medianEnd_->setText(qs(labels.medianEnd));
    ranOut_->setText(qs(labels.ranOut));
    const std::vector<std::string> cells = oddsGridCells(result, format);
    // The grid has at least 25 rows, otherwise one more than the years: 30 years give 31 rows.
    showRows(std::max(25, static_cast<int>(result.years.size()) + 1), cells);
    // run_ keeps the input together with the result, so print shows this run's figures even after
    // the boxes change.
    run_ = std::make_unique<Run>(Run{input, std::move(result)});
    state_.ResultsReady = 1;
}

void RetireOdds::stopRun()
{
    if (!running())
        return;
    // The stop flag asks runOdds to end early, and the join then waits for it.
    control_->stop = true;
    poller_->stop();
    progress_->setVisible(false);
    worker_.join();
    // An empty future means a later finishRun has nothing left to collect.
    pending_ = {};
}

void RetireOdds::clearResultFigures()
{
    // The run is stopped first so that no later result can refill the labels being cleared.
    stopRun();
    run_.reset();
    for (ResultLabel* label : {chance_, medianEnd_, ranOut_})
        label->clear();
}

void RetireOdds::releaseResults()
{
    stopRun();
    run_.reset();
    state_.ResultsReady = 0;
    state_.EditFlag = 0;
}

std::string RetireOdds::quickHelpText() const
{
    return "Click any green box and type in numbers, deletes previous ones.  For results click Calculate.\r\n"
           "                             Press F1 key for more detailed information.\r\n"
           "\r\n"
           "Each trial draws a return for every year: on average the expected return, spread by the\r\n"
           "volatility (about two years in three within one volatility of it). The withdrawal is taken at the\r\n"
           "start of each year; a trial runs out when the money left is less than the withdrawal.\r\n"
           "\r\n"
           "Chance the money lasts: the share of the trials that never ran out.\r\n"
           "10th percentile, Median, 90th percentile: the value at the end of each year in poor, middling\r\n"
           "and good markets (one trial in ten ends the year below the 10th percentile).\r\n"
           "\r\n"
           "The same seed gives the same figures again; another seed gives another set of markets.";
}

void RetireOdds::print()
{
    AppState& st = state_;
    if (!beginPrintout(st, dialogs_) || !run_)
        return;
    const OddsReportInput report{st.PrintHeader,       setupPrinterFont(st), st.PageLines, &run_->input,
                                 &run_->result,        {st.CurrencySymbol, st.Symbols}};
    finishPrintout(oddsReport(report), dialogs_, QStringLiteral("Retirement Odds"));
}

GraphContent RetireOdds::graphContent()
{
    // With no run the three bands stay empty and the graph has no bars.
    std::vector<std::vector<double>> bands(3);
    if (run_) {
        for (const OddsYear& row : run_->result.years) {
            bands[0].push_back(row.p10);
            bands[1].push_back(row.median);
            bands[2].push_back(row.p90);
        }
    }
    return yearSeriesBars("Value at the end of each Year", valueAxisTitle(state_.CurrencySymbol),
                          {"10th percentile", "Median", "90th percentile"}, std::move(bands));
}

} // namespace fiscalia
