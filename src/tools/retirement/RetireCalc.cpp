/*
 * Runs a CalculatorWindow that draws a retirement capital down under one of two withdrawal
 * options. Four boxes hold the capital, the rate, the withdrawal and the term, each tied by slot
 * to state_. Checking an option runs setUpOption. It clears results, resets state through
 * setUpWithdrawal, and rebuilds the rules, lists and captions of the withdrawal and term boxes,
 * whose meaning changes with the option. calculate runs calculateRetirement and keeps the result
 * for print. The graph is drawn from the year table in state.
 */
#include "tools/retirement/RetireCalc.h"

#include "core/app_state.h"
#include "core/calc_error.h"
#include "widgets/Dialogs.h"
#include "widgets/HelpContext.h"
#include "widgets/PrinterOutput.h"
#include "widgets/QtText.h"
#include "tools/retirement/retirement_help.h"
#include "tools/retirement/retirement_reports.h"
#include "tools/retirement/retirement_state.h"

#include <QGridLayout>
#include <QPushButton>
#include <QHBoxLayout>
#include <QRadioButton>

namespace fiscalia {

namespace {

// The table's four column headings and widths, its accessible name and its export file name.
const GridDesign RetirementGrid{"RGrid",
                                4,
                                25,
                                500,
                                900,
                                {450, 1400, 1410, 1450},
                                {"  Year Number", "   Interest/Growth    Compounded", "   Annual Income     Withdrawn",
                                 "            Current              Value"},
                                QStringLiteral("Retirement table"),
                                QStringLiteral("Retirement Income.csv")};

// A money box shows the currency symbol and a thousands-grouped amount with two decimals.
BoxSpec moneyBox(int slot)
{
    BoxSpec spec;
    spec.slot = slot;
    spec.currencyPrefix = true;
    spec.pattern = QStringLiteral("####,,###.00");
    spec.width = 0;
    return spec;
}

// A rate box shows two decimals and a percent suffix.
BoxSpec rateBox(int slot)
{
    BoxSpec spec;
    spec.slot = slot;
    spec.pattern = QStringLiteral("###.00");
    spec.suffix = QStringLiteral("%");
    spec.width = 0;
    return spec;
}

} // namespace

RetireCalc::RetireCalc(const ToolContext& context)
    : CalculatorWindow(context, QStringLiteral(" Retirement Calculations"), HelpTopic::Retirement, 'R', RetirementGrid)
{
    setObjectName(QStringLiteral("RetireCalc"));
    invest_ = new GreenComboBox(host(), moneyBox(1), this);
    invest_->setObjectName(QStringLiteral("InInvest"));
    rate_ = new GreenComboBox(host(), rateBox(2), this);
    rate_->setObjectName(QStringLiteral("InRate"));
    drawn_ = new GreenComboBox(host(), rateBox(3), this);
    drawn_->setObjectName(QStringLiteral("InRateDrawn"));
    // The term box starts as a rate box; setUpOption gives it its real rules once an option is
    // checked.
    term_ = new GreenComboBox(host(), rateBox(4), this);
    term_->setObjectName(QStringLiteral("InTerm"));
    const int boxWidth = QFontMetrics(figureFont()).horizontalAdvance(QString(14, QLatin1Char('0'))) + 30;
    for (GreenComboBox* box : {invest_, rate_, drawn_, term_}) {
        box->setFont(figureFont());
        box->setFixedWidth(boxWidth);
        box->box()->setBaseWidth(boxWidth);
    }
    invest_->setNext(rate_);
    rate_->setNext(drawn_);
    drawn_->setNext(term_);
    term_->setNext(calcButton());
    setHelpEnterTarget(invest_);

    // The options act when they become checked, however that happens.
    percentage_ = new QRadioButton(QStringLiteral("Percentage"), this);
    percentage_->setObjectName(QStringLiteral("Option1"));
    fixedAmount_ = new QRadioButton(QStringLiteral("Fixed Amount"), this);
    fixedAmount_->setObjectName(QStringLiteral("Option2"));
    // Each button's toggled signal fires both off and on. Only the "on" call acts, so a switch
    // between options sets up once.
    connect(percentage_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setUpOption(Withdrawal::Percentage);
    });
    connect(fixedAmount_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setUpOption(Withdrawal::FixedAmount);
    });
    auto* options = new QWidget(this);
    auto* optionsLayout = new QHBoxLayout(options);
    optionsLayout->setContentsMargins(0, 0, 0, 0);
    optionsLayout->addWidget(percentage_);
    optionsLayout->addWidget(fixedAmount_);
    optionsLayout->addStretch();
    auto* label5 = captionLabel("Label5", QStringLiteral(" Withdrawal choices:"), this);
    label5->setBuddy(percentage_);

    withdrawalCaption_ = captionLabel("Label4", QStringLiteral(" Annual income withdrawn      as a (%) of current value."), this);
    termCaption_ = captionLabel("Label3", QStringLiteral(" Time in years."), this);
    auto* top = new QHBoxLayout;
    top->addLayout(captionColumn(
        {
            {captionLabel("Label1", QStringLiteral(" Current value of your             investment on retirement"), this),
             invest_},
            {captionLabel("Label2", QStringLiteral(" Annual interest/growth          rate (%)."), this), rate_},
        },
        150));
    top->addSpacing(12);
    top->addLayout(captionColumn({{withdrawalCaption_, drawn_}, {termCaption_, term_}}, 150));
    top->addStretch(1);
    auto* inputs = new QVBoxLayout;
    inputs->addLayout(top);
    auto* choices = new QHBoxLayout;
    choices->addWidget(label5);
    choices->addWidget(options, 1);
    inputs->addLayout(choices);
    layOut(inputs);
    setTabChain({invest_, rate_, drawn_, term_, percentage_, fixedAmount_});

    // Load: the capital and the rate with their lists, then the percentage
    // option set up.
    loadRetirementDefaults(state_);
    invest_->setItems({"500000", "600000", "700000", "800000", "900000", "1000000"});
    rate_->setItems({"10", "12.5 ", "15", "17.5 ", "20"});
    // setUpOption shows invest, withdrawal and term again but not the rate, so the rate's stored
    // value is shown here.
    invest_->box()->showStoredValue();
    rate_->box()->showStoredValue();
    // Checking Percentage runs setUpOption through toggled, which gives the withdrawal and term
    // boxes their lists and rules.
    percentage_->setChecked(true);
    invest_->setFocus();
}

GraphContent RetireCalc::graphContent()
{
    const AppState& st = state_;
    // The graph takes the option and slot 1, the capital. When the slots are not loaded yet, a
    // default Currency is used in its place.
    return {GraphFamily::YearBars, retirementGraph(st.GraphTitle, valueAxisTitle(st.CurrencySymbol), st.YearTable,
                                                   st.ResultsReady, option(),
                                                   st.InputValues.size() > 1 ? st.InputValues[1] : Currency()),
            {}};
}

Withdrawal RetireCalc::option() const
{
    return fixedAmount_->isChecked() ? Withdrawal::FixedAmount : Withdrawal::Percentage;
}

void RetireCalc::setUpOption(Withdrawal option)
{
    clearResults();
    setUpWithdrawal(state_, option);
    refreshQuickHelp();
    const bool fixed = option == Withdrawal::FixedAmount;
    setCaption(withdrawalCaption_, fixed ? QStringLiteral(" Monthly Amount of Cash        Withdrawn.")
                              : QStringLiteral(" Annual Income Withdrawn    as a (%) of Current Value."));
    setCaption(termCaption_, fixed ? QStringLiteral(" Increase Annual Amount       Withdrawn by %.") : QStringLiteral(" Time in years"));
    // The withdrawal box: an amount or a percentage.
    BoxSpec& drawn = drawn_->spec();
    // Assigning a whole spec drops the old next link, so next is set again just after.
    drawn = fixed ? moneyBox(3) : rateBox(3);
    drawn.next = term_;
    drawn_->setItems(fixed ? QStringList{"1000", "2000", "3000", "4000"}
                           : QStringList{"10", "12.5", "15", "17.5", "20"});
    // The term box: whole years up to 50, or the yearly raise in per cent.
    BoxSpec& term = term_->spec();
    // The term always starts again from a rate box. This keeps the whole-year rules of Percentage
    // from staying on under Fixed Amount, where the box holds a percentage raise.
    term = rateBox(4);
    term.next = calcButton();
    // Under Percentage the term box counts years: whole numbers only, no suffix, capped at
    // RetirementYearLimit.
    if (!fixed) {
        term.filter = KeyFilter::WholeNumber;
        term.pattern = QStringLiteral("###");
        term.suffix.clear();
        term.limit = RetirementYearLimit;
        term.limitMessage = Message::FiftyYearLimit; // "Wrong entry, 50 Years limit."
    }
    term_->setItems(fixed ? QStringList{"2", "2.5", "3", "3.5"} : QStringList{"10", "15", "20", "25", "30"});
    // The rate's spec never changes here, so its box is not shown again.
    for (GreenComboBox* box : {invest_, drawn_, term_})
        box->box()->showStoredValue();
    state_.EditFlag = 0;
}

void RetireCalc::calculate()
{
    AppState& st = state_;
    startCalculation();
    const RetirementInput in = retirementInput(st);
    RetirementResult result;
    // Any message but Message::None is shown, and the grid is left unfilled.
    const Message message = runCalculation(result, [&] { return calculateRetirement(in); });
    if (message != Message::None) {
        dialogs_.message(message);
        return;
    }
    const YearGrid rows = retirementGrid(result, st.CurrencySymbol, st.Symbols);
    showRows(rows.rows, rows.cells);
    // The result is moved into state only after the grid has been built from it.
    keepRetirementResults(st, in, std::move(result));
}

std::string RetireCalc::quickHelpText() const
{
    return retirementQuickHelp(option(), state_.CurrencySymbol);
}

void RetireCalc::print()
{
    AppState& st = state_;
    if (!beginPrintout(st, dialogs_) || !st.tool<RetirementState>().Results)
        return;
    RetirementReportSettings settings{st.PrintHeader, setupPrinterFont(st), st.PageLines, st.CurrencySymbol,
                                      st.Symbols};
    // The report also takes the kept YearsText along with the results.
    finishPrintout(retirementReport(settings, *st.tool<RetirementState>().Results, st.tool<RetirementState>().YearsText), dialogs_,
                   QStringLiteral("Retirement Income Calculation"));
}

void RetireCalc::releaseResults()
{
    releaseRetirementResults(state_);
    state_.EditFlag = 0;
}

} // namespace fiscalia
