/*
 * Runs the Find Annual Compound Growth calculator: the user enters a cost, a value, a term and an
 * optional name, and each Calculate adds one comparison row to the grid. compoundInput reads the
 * inputs from the state, findCompoundGrowth computes the result, and keepCompoundResult stores it
 * and gives the row to fill. The graph, the printed report and the quick help are all drawn from
 * the same shared state. releaseResults empties that state so the next calculation starts a fresh
 * list.
 */
#include "tools/growth/FindCompoundCalc.h"

#include "core/app_state.h"
#include "core/calc_error.h"
#include "widgets/Dialogs.h"
#include "widgets/Grid.h"
#include "widgets/HelpContext.h"
#include "widgets/PrinterOutput.h"
#include "widgets/QtText.h"
#include "widgets/TextBox.h"
#include "tools/growth/compound_growth.h"
#include "tools/growth/growth_help.h"
#include "tools/growth/growth_reports.h"
#include "tools/growth/growth_state.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace fiscalia {

namespace {

// The grid is reset to this many rows whenever a new comparison list starts. When results stop
// being accepted is decided separately, by compoundRowsFull.
constexpr int GridRows = 24;

GridDesign comparisonsGrid()
{
    // The six column captions match the six cells that compoundCells fills for each result row.
    return {"FGrid",
            6,
            GridRows,
            500,
            800,
            {1570, 200, 750, 750, 400, 400},
            {"         Name of         Investment", "Term in Years", "   Cost of     Investment",
             "  Current or    Future Value", "Annual Compound", "Total Gain/Loss"},
            FindCompoundCalc::tr("Compound growth comparisons"),
            QStringLiteral("Annual Compound Growth.csv"),
            2};
}

} // namespace

FindCompoundCalc::FindCompoundCalc(const ToolContext& context)
    : CalculatorWindow(context, QStringLiteral(" Find Annual Compound Growth"), HelpTopic::CompoundGrowth, 'F',
                       comparisonsGrid())
{
    setObjectName(QStringLiteral("FindCompoundCalc"));
    printerButton()->setText(QStringLiteral("To &Printer "));

    // One spec serves both money boxes, with only the slot changed between them, so cost and value
    // share the pattern, width and currency prefix.
    BoxSpec money;
    money.currencyPrefix = true;
    money.pattern = QStringLiteral("####,,###.00");
    money.width = 16;
    money.slot = 1;
    cost_ = new GreenLineEdit(host(), money, this);
    cost_->setObjectName(QStringLiteral("InCost"));
    money.slot = 2;
    value_ = new GreenLineEdit(host(), money, this);
    value_->setObjectName(QStringLiteral("InValNow"));
    BoxSpec term;
    term.slot = 3;
    term.filter = KeyFilter::WholeNumber;
    term.pattern = QStringLiteral("#,,###");
    term.width = 19;
    term.limit = CompoundYearLimit;
    term.limitMessage = Message::FiftyYearLimit; // "Wrong entry, 50 Years limit."
    term_ = new GreenLineEdit(host(), term, this);
    term_->setObjectName(QStringLiteral("InTerm"));
    // The name takes any text; every change clears the results.
    name_ = new TextBox(this);
    name_->setObjectName(QStringLiteral("NamInv"));
    makeGreen(name_);
    name_->beep = [this] { dialogs_.beep(); };
    // textEdited fires only on user edits, not on setText, so filling in the default name when the
    // window opens clears nothing.
    connect(name_, &QLineEdit::textEdited, this, [this] { clearResults(); });
    // The figure boxes are as wide as 17 zeros in the figure font plus 14 pixels; the name box is
    // 60 pixels wider than that.
    const int boxWidth = QFontMetrics(figureFont()).horizontalAdvance(QString(17, QLatin1Char('0'))) + 14;
    for (GreenLineEdit* box : {cost_, value_, term_}) {
        box->setFont(figureFont());
        box->setBaseWidth(boxWidth);
    }
    name_->setMinimumWidth(boxWidth + 60);
    // Enter moves from cost to value to term to name, and from the name to the Calculate button.
    cost_->spec().next = value_;
    value_->spec().next = term_;
    term_->spec().next = name_;
    name_->next = calcButton();
    setHelpEnterTarget(cost_);

    auto* inputs = captionColumn(
        {
            {captionLabel("Label1", QStringLiteral(" Purchase cost of your       investment."), this), cost_},
            {captionLabel("Label2", QStringLiteral(" Present or future                value.    "), this), value_},
        },
        150);
    auto* more = captionColumn(
        {
            {captionLabel("Label3", QStringLiteral(" Term in years."), this), term_},
            {captionLabel("Label4", QStringLiteral(" Optional: Name of             your investment."), this), name_},
        },
        130);
    auto* top = new QHBoxLayout;
    top->addLayout(inputs);
    top->addSpacing(12);
    top->addLayout(more);
    top->addStretch(1);
    layOut(top);
    setTabChain({cost_, value_, term_, name_});

    // The window as it opens; the default amounts carry a literal "$".
    loadCompoundDefaults(state_);
    cost_->setText(QStringLiteral("      $10,000.00"));
    value_->setText(QStringLiteral("      $20,000.00"));
    term_->setText(QStringLiteral("               5"));
    name_->setText(QStringLiteral("XYZ mutual fund."));
    cost_->setFocus();
}

bool FindCompoundCalc::gridKeepsRows() const
{
    // Rows stay in the grid while the current comparison list holds at least one result.
    return state_.tool<CompoundState>().RowCounter != 0;
}

void FindCompoundCalc::calculate()
{
    AppState& st = state_;
    startCalculation();
    const CompoundInput in = compoundInput(st, ss(name_->text()));
    CompoundResult result;
    // Any failure comes back as a message, and then nothing is stored or shown.
    const Message message = runCalculation(result, [&] { return findCompoundGrowth(in); });
    if (message != Message::None) {
        dialogs_.message(message);
        return;
    }
    // The full-list check comes after a successful calculation, so a bad entry shows its own
    // message rather than the entry limit.
    if (compoundRowsFull(st)) {
        dialogs_.message(Message::TwentyTwoEntries); // "Limit is 22 entries."
        return;
    }
    // The first result of a new list resets the grid's rows and removes the previous list's cells
    // before its row is written.
    if (st.tool<CompoundState>().RowCounter == 0) {
        grid()->setRows(GridRows);
        grid()->clearData();
    }
    const int row = keepCompoundResult(st, in, result);
    const auto cells = compoundCells(in, result, st.CurrencySymbol, st.Symbols);
    for (std::size_t c = 0; c < cells.size(); ++c)
        grid()->setText(row, static_cast<int>(c), qs(cells[c]));
    grid()->setCurrentCell(1, 0);
}

std::string FindCompoundCalc::quickHelpText() const
{
    return compoundQuickHelp(state_.CurrencySymbol);
}

GraphContent FindCompoundCalc::graphContent()
{
    AppState& st = state_;
    // The title is kept in the state as well, and the bars come from the GraphData and GraphLabels
    // that the stored results filled.
    st.GraphTitle = "Annual compound growth comparisons";
    return {GraphFamily::Comparison, comparisonBars(st.GraphTitle, "Gain %", st.GraphData, st.GraphLabels, st.ResultsReady),
            {}};
}

void FindCompoundCalc::print()
{
    AppState& st = state_;
    // When beginPrintout fails, nothing is set up or printed.
    if (!beginPrintout(st, dialogs_))
        return;
    const int fontChoice = setupPrinterFont(st);
    // The lines stay: printing again gives the same report.
    finishPrintout(compoundReport(st.PrintHeader, fontChoice, st.PageLines, st.ReportLines), dialogs_,
                   QStringLiteral("Annual Compounding Comparisons"));
}

void FindCompoundCalc::releaseResults()
{
    // Clears the stored comparison results, the quick help text and EditFlag together, so the next
    // Calculate starts a fresh list.
    releaseCompoundResults(state_);
    clearQuickHelpText();
    state_.EditFlag = 0;
}

} // namespace fiscalia
