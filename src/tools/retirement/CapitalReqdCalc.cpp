#include "tools/retirement/CapitalReqdCalc.h"

#include "core/app_state.h"
#include "core/calc_error.h"
#include "widgets/Dialogs.h"
#include "widgets/HelpContext.h"
#include "widgets/PrinterOutput.h"
#include "widgets/QtText.h"
#include "tools/retirement/retirement.h"
#include "tools/retirement/retirement_help.h"
#include "tools/retirement/retirement_reports.h"
#include "tools/retirement/retirement_state.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace fiscalia {

namespace {

// The table's four column headings and widths, its accessible name and the file name used for
// export.
const GridDesign CapitalGrid{"CGrid",
                             4,
                             25,
                             500,
                             900,
                             {365, 1400, 1400, 1450},
                             {"Year Number", "        Annual       Investment", "Interest/Growth Compounded",
                              "             Current              Value"},
                             QStringLiteral("Capital required table"),
                             QStringLiteral("Capital Required.csv")};

} // namespace

// Runs a CalculatorWindow with three inputs and a two-way goal. Each box is tied by its slot
// number to a value in the shared state_, and the box shows that value. Checking an option runs
// setUpGoal: it clears old results, resets the goal's slots through setUpCapitalGoal, and swaps
// the amount list and caption. calculate reads the slots, runs calculateCapitalRequired, fills the
// grid and keeps the result in state. print and releaseResults then use that kept result.
CapitalReqdCalc::CapitalReqdCalc(const ToolContext& context)
    : CalculatorWindow(context, QStringLiteral(" Capital Required"), HelpTopic::CapitalRequired, 'C', CapitalGrid)
{
    setObjectName(QStringLiteral("CapitalReqdCalc"));
    // The slot number links each box to its value in state_: the amount is slot 1, the rate 2 and
    // the term 3.
    BoxSpec money;
    money.slot = 1;
    money.currencyPrefix = true;
    money.pattern = QStringLiteral("####,,###.00");
    money.width = 0;
    amount_ = new GreenComboBox(host(), money, this);
    amount_->setObjectName(QStringLiteral("InLumpInv"));
    BoxSpec rate;
    rate.slot = 2;
    rate.pattern = QStringLiteral("###.00");
    rate.suffix = QStringLiteral("%");
    rate.width = 0;
    rate_ = new GreenComboBox(host(), rate, this);
    rate_->setObjectName(QStringLiteral("InRate"));
    BoxSpec term;
    term.slot = 3;
    term.filter = KeyFilter::WholeNumber;
    term.pattern = QStringLiteral("###");
    term.width = 0;
    // The term takes whole numbers only. Above RetirementYearLimit it is refused with the
    // fifty-year message.
    term.limit = RetirementYearLimit;
    term.limitMessage = Message::FiftyYearLimit; // "Wrong entry, 50 Years limit."
    term_ = new GreenComboBox(host(), term, this);
    term_->setObjectName(QStringLiteral("InTerm"));
    // Each box is as wide as fourteen digits in the figure font plus 30, and its inner box uses
    // the same base width.
    const int boxWidth = QFontMetrics(figureFont()).horizontalAdvance(QString(14, QLatin1Char('0'))) + 30;
    for (GreenComboBox* box : {amount_, rate_, term_}) {
        box->setFont(figureFont());
        box->setFixedWidth(boxWidth);
        box->box()->setBaseWidth(boxWidth);
    }
    // Each box hands on to the next in turn, and the term box hands on to the Calculate button.
    amount_->setNext(rate_);
    rate_->setNext(term_);
    term_->setNext(calcButton());
    setHelpEnterTarget(amount_);

    // "Select Option": the options act when they become checked.
    auto* frame = new QGroupBox(QStringLiteral("Select Option"), this);
    auto* group = new QButtonGroup(this);
    capital_ = new QRadioButton(QStringLiteral("Amount of capital required at retirement"), frame);
    capital_->setObjectName(QStringLiteral("CRCapitalChoices0"));
    income_ = new QRadioButton(QStringLiteral("Annual income required at retirement"), frame);
    income_->setObjectName(QStringLiteral("CRCapitalChoices1"));
    group->addButton(capital_, 0);
    group->addButton(income_, 1);
    // idToggled fires both for the button turned off and for the one turned on. Only the "on" call
    // acts, so one switch sets the goal up once.
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            setUpGoal(id == 1 ? CapitalGoal::Income : CapitalGoal::Capital);
    });
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(capital_);
    frameLayout->addWidget(income_);

    goalCaption_ = captionLabel("Label1", QString(), this);
    auto* top = new QHBoxLayout;
    top->addLayout(captionColumn(
        {
            {goalCaption_, amount_},
            {captionLabel("Label2", QStringLiteral(" Annual interest/growth               rate (%)."), this), rate_},
            {captionLabel("Label3", QStringLiteral(" At the end of how many            years."), this), term_},
        },
        150));
    top->addSpacing(12);
    top->addWidget(frame, 0, Qt::AlignTop);
    top->addStretch(1);
    layOut(top);
    setTabChain({amount_, rate_, term_, capital_, income_});

    // The amount box gets no list here. Checking capital_ below fires idToggled, and setUpGoal
    // fills the amount list and caption.
    loadCapitalDefaults(state_);
    rate_->setItems({"10", "12.5", "15", "17.5", "20"});
    term_->setItems({"5", "10", "15", "20", "25", "30"});
    capital_->setChecked(true);
    amount_->setFocus();
}

CapitalGoal CapitalReqdCalc::goal() const
{
    // The goal is read from the buttons, so the quick help and the print title follow whichever
    // option is checked.
    return income_->isChecked() ? CapitalGoal::Income : CapitalGoal::Capital;
}

void CapitalReqdCalc::setUpGoal(CapitalGoal goal)
{
    // Results are cleared first, since they belong to the goal being left.
    clearResults();
    setUpCapitalGoal(state_, goal);
    refreshQuickHelp();
    const bool income = goal == CapitalGoal::Income;
    amount_->setItems(income ? QStringList{"25000", "30000", "35000", "40000", "45000", "50000"}
                             : QStringList{"100000", "200000", "300000", "400000", "500000", "600000"});
    setCaption(goalCaption_, income ? QStringLiteral(" Annual income required at         retirement")
                               : QStringLiteral(" Amount of capital required at     retirement"));
    // Stored values are shown again after setUpCapitalGoal may have changed the slots.
    for (GreenComboBox* box : {amount_, rate_, term_})
        box->box()->showStoredValue();
    // The set-up's own changes leave EditFlag at 0.
    state_.EditFlag = 0;
}

void CapitalReqdCalc::calculate()
{
    AppState& st = state_;
    startCalculation();
    const CapitalInput in = capitalInput(st);
    CapitalResult result;
    // runCalculation gives Message::None on success. Any other message is shown, and the grid is
    // not filled from this result.
    const Message message = runCalculation(result, [&] { return calculateCapitalRequired(in); });
    if (message != Message::None) {
        dialogs_.message(message);
        return;
    }
    // The grid is built before the result is moved into state, since the move leaves result
    // unusable.
    const YearGrid rows = capitalGrid(result, st.CurrencySymbol, st.Symbols);
    showRows(rows.rows, rows.cells);
    keepCapitalResults(st, in, std::move(result));
}

std::string CapitalReqdCalc::quickHelpText() const
{
    return capitalQuickHelp(goal(), state_.CurrencySymbol);
}

void CapitalReqdCalc::print()
{
    AppState& st = state_;
    // Printing needs both a started printout and kept results from a calculation.
    if (!beginPrintout(st, dialogs_) || !st.tool<CapitalState>().Results)
        return;
    RetirementReportSettings settings{st.PrintHeader, setupPrinterFont(st), st.PageLines, st.CurrencySymbol,
                                      st.Symbols};
    finishPrintout(capitalReport(settings, *st.tool<CapitalState>().Results), dialogs_,
                   goal() == CapitalGoal::Income ? QStringLiteral("Amount of Annual Income Required")
                                                 : QStringLiteral("Amount of Annual Investment Required"));
}

void CapitalReqdCalc::releaseResults()
{
    releaseCapitalResults(state_);
    state_.EditFlag = 0;
}

GraphContent CapitalReqdCalc::graphContent()
{
    return yearBars(4); // the value at the end of each year
}

} // namespace fiscalia
