/*
 * Builds the 401(k) window from a table of eight input box designs, a five-column year-by-year
 * grid, and the calculate, print, graph and release hooks that the calculator base class calls.
 * The constructor creates and lays out the boxes and chains Enter from each box to the next and
 * from the last to Calculate. It then fills them from defaults loaded into the shared state.
 * Calculate reads the inputs from the state, runs the engine, shows the rows and keeps the run in
 * Plan401KState, where print and the graph find it later.
 */
#include "tools/growth/Plan401KCalc.h"

#include "core/app_state.h"
#include "core/calc_error.h"
#include "widgets/Dialogs.h"
#include "widgets/HelpContext.h"
#include "widgets/PrinterOutput.h"
#include "tools/growth/growth_help.h"
#include "tools/growth/growth_reports.h"
#include "tools/growth/growth_state.h"
#include "tools/growth/plan401k.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace fiscalia {

namespace {

// The grid is named KGrid, with one width and one heading per column; runs of spaces in the
// headings make them wrap inside their cells. The last two entries are the accessible name and a
// CSV file name.
GridDesign accountGrid()
{
    return {"KGrid",
            5,
            25,
            520,
            950,
            {300, 850, 900, 1050, 1050},
            {"Year Number", "       Annual       Salary", " Combined Contributions", " Interest/Growth Compounded",
             "        Current         Value"},
            Plan401KCalc::tr("401(k) growth table"),
            QStringLiteral("401k Plan.csv")};
}

// One input box: its object name, caption, whether it holds money (currency prefix and amount
// pattern) and its BoxSpec width.
struct BoxDesign {
    const char* name;
    const char* caption;
    bool money;
    int width;
};

// In Enter order; slot i + 1.
constexpr BoxDesign Boxes[] = {
    {"InCurrBal", " Current balance in the           401(k)  account.", true, 13},
    {"InCurrSal", " Your current annual salary.", true, 13},
    {"InCntrbRate", " Your annual 401(k) rate(%)    of contribution.", false, 14},
    {"InCompRate", " The Company contribution      rate(%).", false, 14},
    {"InAnnSalRaise", " Estimated rate(%) of annual   salary raise.", false, 14},
    {"InRetnRate", " Annual rate(%)  of return on   your 401(k).", false, 14},
    {"InInflRate", " Estimated rate(%) of annual   inflation.", false, 14},
    {"InNumYears", " No. of years to retirement.", false, 15},
};

} // namespace

Plan401KCalc::Plan401KCalc(const ToolContext& context)
    : CalculatorWindow(context, QStringLiteral(" 401(k) Investment Growth Calculations"), HelpTopic::Plan401K, 'K',
                       accountGrid())
{
    setObjectName(QStringLiteral("Plan401KCalc"));

    // Every box gets the same base width: fifteen zeros in the figure font plus 14 pixels.
    const int boxWidth = QFontMetrics(figureFont()).horizontalAdvance(QString(15, QLatin1Char('0'))) + 14;
    std::vector<CaptionRow> rows;
    for (std::size_t i = 0; i < std::size(Boxes); ++i) {
        const BoxDesign& design = Boxes[i];
        BoxSpec spec;
        // Slots start at 1, so Boxes[i] owns slot i + 1 and slot 8 is the years to retirement, the
        // only box that is neither money nor a rate.
        spec.slot = static_cast<int>(i) + 1;
        spec.width = design.width;
        spec.deleteEmpties = true; // the Delete key empties a box here
        if (design.money) {
            spec.currencyPrefix = true;
            spec.pattern = QStringLiteral("####,,###.00");
        } else if (spec.slot == 8) {
            spec.filter = KeyFilter::WholeNumber;
            spec.pattern = QStringLiteral("###");
            spec.limit = Plan401KYearLimit;
            spec.limitMessage = Message::FiftyYearLimit; // "Wrong entry, 50 Years limit."
        } else {
            spec.pattern = QStringLiteral("###.00");
            spec.suffix = QStringLiteral("%");
        }
        auto* box = new GreenLineEdit(host(), spec, this);
        box->setObjectName(QString::fromLatin1(design.name));
        box->setFont(figureFont());
        box->setBaseWidth(boxWidth);
        boxes_.push_back(box);
        rows.push_back({captionLabel("Label", QString::fromLatin1(design.caption), this), box});
    }
    // Captions are all created under the name Label and renamed Label1 to Label8 afterwards, in
    // the same order as the boxes.
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].caption->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    // Enter in each box moves to the next one; the last box's Enter goes to the Calculate button.
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        boxes_[i]->spec().next = i + 1 < boxes_.size() ? static_cast<QWidget*>(boxes_[i + 1]) : calcButton();
    setHelpEnterTarget(boxes_.front());

    auto* top = new QHBoxLayout;
    // Two columns of four caption rows: the first four boxes on the left and the rest on the
    // right.
    top->addLayout(captionColumn({rows[0], rows[1], rows[2], rows[3]}, 150));
    top->addSpacing(12);
    top->addLayout(captionColumn({rows[4], rows[5], rows[6], rows[7]}, 150));
    top->addStretch(1);
    layOut(top);
    setTabChain({boxes_.begin(), boxes_.end()});

    // Defaults go into the state first. showStoredValue then displays each box's slot, and
    // EditFlag is cleared afterwards so the window opens with no pending edit.
    load401KDefaults(state_);
    for (GreenLineEdit* box : boxes_)
        box->showStoredValue();
    state_.EditFlag = 0;
    boxes_.front()->setFocus();
}

void Plan401KCalc::calculate()
{
    AppState& st = state_;
    startCalculation();
    // The inputs come from the state's slots, not from the boxes' text.
    const Plan401KInput in = plan401KInput(st);
    Plan401KResult result;
    // runCalculation turns a failure into a message instead of letting it escape. Any value other
    // than None means there is nothing to show or keep.
    const Message message = runCalculation(result, [&] { return calculate401K(in); });
    if (message != Message::None) {
        dialogs_.message(message); // the grid stays cleared
        return;
    }
    const Plan401KGrid rows = plan401KGrid(result, st.CurrencySymbol, st.Symbols);
    showRows(rows.rows, rows.cells);
    // The result is kept only after the rows are shown, and only on success, so print and
    // graphContent always see the last successful run.
    keep401KResults(st, in, std::move(result));
}

std::string Plan401KCalc::quickHelpText() const
{
    return plan401KQuickHelp();
}

void Plan401KCalc::print()
{
    AppState& st = state_;
    if (!beginPrintout(st, dialogs_))
        return;
    Plan401KReportInput report;
    report.header = st.PrintHeader;
    report.printFontChoice = setupPrinterFont(st);
    report.pageLines = st.PageLines;
    // The report gets a pointer to the kept run, or null before any successful Calculate; for
    // null, plan401KReport prints no title or table.
    report.run = st.tool<Plan401KState>().Results ? &*st.tool<Plan401KState>().Results : nullptr;
    report.currencySymbol = st.CurrencySymbol;
    report.symbols = st.Symbols;
    finishPrintout(plan401KReport(report), dialogs_, QStringLiteral("Investment Growth - 401K Plan"));
}

void Plan401KCalc::releaseResults()
{
    release401KResults(state_);
    clearQuickHelpText();
    state_.EditFlag = 0;
}

GraphContent Plan401KCalc::graphContent()
{
    return yearBars(4); // the value at the end of each year
}

} // namespace fiscalia
