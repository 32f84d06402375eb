/*
 * Builds the Investment Growth window in either Planning or Comparisons mode. The mode is read
 * once from the shared savings state at construction and held in mode_. The constructor chooses
 * the title, help topic and grid by mode, then builds seven combo boxes, lays them out and fills
 * them from defaults. In Planning mode, each Calculate replaces the grid with one plan's period
 * table. In Comparisons mode, each Calculate adds one row under the earlier ones until the
 * comparison limit is reached. Results, graph data and report lines are kept in the shared state,
 * where print and graphContent read them.
 */
#include "tools/growth/SavingsCalc.h"

#include "core/app_state.h"
#include "core/calc_error.h"
#include "widgets/Dialogs.h"
#include "widgets/Grid.h"
#include "widgets/HelpContext.h"
#include "widgets/PrinterOutput.h"
#include "widgets/QtText.h"
#include "widgets/WaitCursor.h"
#include "tools/growth/growth_help.h"
#include "tools/growth/growth_state.h"
#include "tools/growth/investment_growth.h"
#include "tools/growth/savings_report.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include <optional>

namespace fiscalia {

namespace {

// The constructor calls this three times in its initializer list because the base class needs the
// title, help topic and grid before mode_ is initialized.
SavingsMode modeOf(const ToolContext& context)
{
    return context.state.tool<SavingsState>().Mode;
}

// Comparisons mode gets eight columns, one row per compared plan; Planning mode gets four columns,
// one row per period. Both designs share the grid name SGrid and differ in column count, widths,
// headings and CSV name.
GridDesign savingsGrid(SavingsMode mode)
{
    if (mode == ComparisonsMode)
        return {"SGrid",
                8,
                23,
                510,
                800,
                {-50, 430, 420, 225, 225, 225, 550, 670},
                {"Total Period", "Lump Sum Investment", "Period Investment", "Interest/ Growth", "Increase Rate",
                 "Inflation Rate", "   Total       Invested", "     Current       Value"},
                SavingsCalc::tr("Savings comparisons"),
                QStringLiteral("Savings Comparisons.csv")};
    return {"SGrid",
            4,
            25,
            500,
            800,
            {300, 1450, 1450, 1510},
            {" Year  Number", "          Invested          Annually", "      Interest/Growth      Compounded",
             "              Current                Value"},
            SavingsCalc::tr("Investment growth table"),
            QStringLiteral("Investment Growth.csv")};
}

} // namespace

SavingsCalc::SavingsCalc(const ToolContext& context)
    : CalculatorWindow(context,
                       modeOf(context) == ComparisonsMode ? QStringLiteral(" Investment Growth Comparisons")
                                                          : QStringLiteral(" Investment Growth Calculations"),
                       modeOf(context) == ComparisonsMode ? HelpTopic::SavingsComparisons : HelpTopic::Savings, 'S',
                       savingsGrid(modeOf(context))),
      mode_(modeOf(context))
{
    setObjectName(QStringLiteral("SavingsCalc"));
    // The order matters: layOutInputs and loadDefaults both use the boxes that buildControls
    // creates.
    buildControls();
    layOutInputs();
    loadDefaults();
}

// The spec is taken by value, so callers can reuse and alter their own copy for the next box, as
// buildControls does.
GreenComboBox* SavingsCalc::numberBox(const char* name, BoxSpec spec, const QStringList& items)
{
    auto* box = new GreenComboBox(host(), std::move(spec), this);
    box->setObjectName(QString::fromLatin1(name));
    box->setItems(items);
    return box;
}

void SavingsCalc::buildControls()
{
    BoxSpec lump;
    lump.slot = 1;
    lump.currencyPrefix = true;
    lump.pattern = QStringLiteral("###,,###.00");
    lump.width = 13;
    lumpSum_ = numberBox("InLumpInv", lump, {"10000", "15000", "20000", "25000", "30000", "35000"});

    // The invest box copies lump's currency prefix and width and changes only the slot and the
    // pattern.
    BoxSpec invest = lump;
    invest.slot = 2;
    invest.pattern = QStringLiteral("####,,###.00");
    invest_ = numberBox("InInvest", invest, {"100", "300", "1200"});

    // The frequency box has no slot and is list-only. Picking an item writes straight to the
    // savings state, not to InputValues.
    BoxSpec list;
    list.filter = KeyFilter::ListOnly;
    frequency_ = new GreenComboBox(host(), list, this);
    frequency_->setObjectName(QStringLiteral("InMonthsYrs"));
    QStringList frequencies;
    for (const char* text : ContributionTexts)
        frequencies << QString::fromLatin1(text);
    frequency_->setItems(frequencies);
    // Item i maps to Contributions.at(i), so ContributionTexts and Contributions must stay in the
    // same order and length; at() throws on an index past the end.
    frequency_->onChosen = [this](int i) { state_.tool<SavingsState>().Frequency = Contributions.at(static_cast<std::size_t>(i)); };

    BoxSpec rate;
    rate.slot = 4;
    rate.pattern = QStringLiteral("###.00");
    rate.width = 14;
    rate.suffix = QStringLiteral("%");
    rate_ = numberBox("InRate", rate, {"10", "12.5", "15", "17.5", "20"});
    // The increase and inflation rates may be negative.
    BoxSpec signedRate = rate;
    signedRate.allowMinus = true;
    signedRate.slot = 5;
    increase_ = numberBox("InIncrRate", signedRate, {"3", "4", "5", "6", "7"});
    signedRate.slot = 6;
    inflation_ = numberBox("inInflatRate", signedRate, {"3", "4", "5", "6", "7"});

    BoxSpec term;
    term.slot = 7;
    term.filter = KeyFilter::WholeNumber;
    term.pattern = QStringLiteral("###");
    term.width = 17;
    // term.limit caps the entry at 40 whole years.
    term.limit = 40;
    term.limitMessage = Message::FortyYearLimit; // "Wrong entry, 40 Years limit."
    term_ = numberBox("InTerm", term, {"5", "10", "15", "20", "25", "30"});

    // One fixed width for all seven boxes, the list-only frequency box included: fourteen zeros of
    // the figure font plus 30 pixels. The base width is set only on boxes whose box() returns an
    // edit line.
    const int boxWidth = QFontMetrics(figureFont()).horizontalAdvance(QString(14, QLatin1Char('0'))) + 30;
    for (GreenComboBox* box : {lumpSum_, invest_, frequency_, rate_, increase_, inflation_, term_}) {
        box->setFont(figureFont());
        box->setFixedWidth(boxWidth);
        if (box->box())
            box->box()->setBaseWidth(boxWidth);
    }

    // Enter order.
    lumpSum_->setNext(invest_);
    invest_->setNext(frequency_);
    frequency_->setNext(rate_);
    rate_->setNext(increase_);
    increase_->setNext(inflation_);
    inflation_->setNext(term_);
    // The last box's Enter goes to Calculate.
    term_->setNext(calcButton());
    setHelpEnterTarget(lumpSum_);
}

void SavingsCalc::layOutInputs()
{
    // Builds a named caption label parented to this window.
    auto caption = [this](const char* name, const char* text) {
        return captionLabel(name, QString::fromLatin1(text), this);
    };
    auto* inputs = captionColumn(
        {
            {caption("Label1", " Amount of  lump sum             invested at start."), lumpSum_},
            {caption("Label2", " Amount invested at each       contribution period."), invest_},
            {caption("Label3", " Frequency of each                contribution period."), frequency_},
            {caption("Label4", " Annual interest/growth          rate (%)."), rate_},
        },
        132);
    auto* moreInputs = captionColumn(
        {
            {caption("Label5", " Increase the annual               investment rate(%) by"), increase_},
            {caption("Label6", " Adjust current value for          annual inflation rate(%).     "), inflation_},
            {caption("Label7", " Number of years invested."), term_},
        },
        132);
    auto* top = new QHBoxLayout;
    top->addLayout(inputs);
    top->addSpacing(12);
    top->addLayout(moreInputs, 0);
    top->addStretch(1);
    // Row 3 of the second column, below its three boxes, takes the spare height, so those boxes
    // stay at the top instead of spreading out.
    moreInputs->setRowStretch(3, 1);

    layOut(top);
    // Tab follows the same order as Enter.
    setTabChain({lumpSum_, invest_, frequency_, rate_, increase_, inflation_, term_});
}

void SavingsCalc::loadDefaults()
{
    AppState& st = state_;
    loadSavingsDefaults(st);
    // The boxes' first texts.
    auto show = [&](GreenComboBox* box, int width) {
        const BoxSpec& spec = box->spec();
        // InputValues is indexed by slot, so loadSavingsDefaults must size it past slot 7, the
        // highest slot used here.
        const Currency value = st.InputValues[static_cast<std::size_t>(spec.slot)];
        std::string number = formatNumber(value, ss(spec.pattern), st.Symbols);
        if (spec.currencyPrefix)
            number = st.CurrencySymbol + number;
        box->lineEdit()->setText(qs(RightJustify(number, width)) + spec.suffix);
    };
    show(lumpSum_, 15); // 15 wide as the window opens, 13 once edited
    for (GreenComboBox* box : {invest_, rate_, increase_, inflation_, term_})
        show(box, box->spec().width);
    // The frequency box has no slot to format, so it shows its first list item instead.
    frequency_->showChoice(0);
    // EditFlag is cleared only after every box is filled, so the freshly opened window has no
    // pending edit.
    st.EditFlag = 0;
    lumpSum_->setFocus();
}

bool SavingsCalc::gridKeepsRows() const
{
    // This depends only on the count, not on mode_. As soon as one comparison is counted, later
    // calls to startCalculation leave the earlier rows in place.
    return state_.tool<SavingsState>().ComparisonCount != 0;
}

std::string SavingsCalc::quickHelpText() const
{
    return savingsQuickHelp(mode_, state_.CurrencySymbol);
}

void SavingsCalc::calculate()
{
    AppState& st = state_;
    SavingsState& sv = st.tool<SavingsState>();
    // Quick Help closes; the grid is emptied unless it holds comparisons.
    startCalculation();
    // The limit check follows startCalculation, so Quick Help still closes. At the limit the count
    // is nonzero, so gridKeepsRows keeps the rows and the grid is not emptied.
    if (mode_ == ComparisonsMode && sv.ComparisonCount >= ComparisonLimit) {
        dialogs_.message(Message::TwentyTwoEntries); // "Limit is 22 entries."
        st.ResultsReady = sv.ComparisonCount; // the comparisons stay available
        return;
    }
    // The wait cursor is held in an optional so it can be dropped before the error message
    // appears, instead of staying up while the message waits.
    std::optional<WaitCursor> wait(std::in_place);
    const SavingsInput in = savingsInput(st);
    SavingsResult result;
    try {
        result = calculateSavings(in);
    } catch (const CalcError&) {
        wait.reset();
        dialogs_.message(Message::WrongEntry); // "Wrong or missing entry, try again."
        return;
    }
    if (mode_ == ComparisonsMode) {
        // Comparison rows start below the heading row: with 3 comparisons already kept, the new
        // one goes to row 4.
        const int row = sv.ComparisonCount + 1;
        const auto cells = comparisonCells(in, result, st.Symbols);
        for (std::size_t c = 0; c < cells.size(); ++c)
            grid()->setText(row, static_cast<int>(c), qs(cells[c]));
    } else {
        // The headings of columns 0 and 1 are rewritten on every Calculate from planningGrid,
        // which is given the contribution frequency.
        const SavingsGridRows rows = planningGrid(result, in.frequency, st.CurrencySymbol, st.Symbols);
        grid()->setText(0, 0, qs(rows.column0Heading));
        grid()->setText(0, 1, qs(rows.column1Heading));
        showRows(rows.rows, rows.cells);
    }
    // The result is kept last, after the rows are on screen. It is moved into the state and not
    // used again here.
    keepSavingsResults(st, in, std::move(result));
}

void SavingsCalc::print()
{
    AppState& st = state_;
    if (!beginPrintout(st, dialogs_))
        return;
    SavingsReportInput report;
    report.header = st.PrintHeader;
    report.printFontChoice = setupPrinterFont(st);
    report.pageLines = st.PageLines;
    report.mode = mode_;
    // This is null before any successful Calculate.
    report.run = st.tool<SavingsState>().Results ? &*st.tool<SavingsState>().Results : nullptr;
    // Comparisons mode prints the ReportLines collected across calculations, passed by pointer so
    // they are read where they are stored.
    report.reportLines = &st.ReportLines;
    report.currencySymbol = st.CurrencySymbol;
    report.symbols = st.Symbols;
    // finishPrintout reports whether the report went out. Only then are the comparison lines
    // cleared, so a cancelled printout keeps them.
    const bool printed = finishPrintout(savingsReport(report), dialogs_,
                                        mode_ == ComparisonsMode ? QStringLiteral("Investment Growth Comparisons")
                                                                 : QStringLiteral("Investment Growth Calculation"));
    // The next comparisons report holds only what is calculated after this one.
    if (printed && mode_ == ComparisonsMode)
        st.ReportLines = {};
}

void SavingsCalc::releaseResults()
{
    releaseSavingsResults(state_);
    clearQuickHelpText();
    state_.EditFlag = 0;
}

GraphContent SavingsCalc::graphContent()
{
    // Planning mode draws year bars. Comparisons mode draws one bar per kept comparison from
    // GraphData and GraphLabels, with ResultsReady as the number of bars.
    if (!comparisons())
        return yearBars(5);
    const AppState& st = state_;
    return {GraphFamily::Comparison,
            comparisonBars(st.GraphTitle, valueAxisTitle(st.CurrencySymbol), st.GraphData, st.GraphLabels, st.ResultsReady),
            {}};
}

} // namespace fiscalia
