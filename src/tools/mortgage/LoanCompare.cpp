/*
 * Compares two mortgage plans side by side. Each plan's six boxes are bound to its own run of
 * InputValues slots through slotOf. The shared frequency and compounding lists, and each plan's
 * two lump-sum options, are read straight from the widgets. calculate gathers all of it with
 * readInput and passes it to compareLoans, then fills the result labels and the grid. It keeps
 * that input and result together in run_, which print and graphContent read and releaseResults
 * drops. The constructor builds the controls and the Enter order, lays them out, then loadDefaults
 * stores the starting figures in the slots and shows them.
 */
#include "tools/mortgage/LoanCompare.h"

#include "core/app_state.h"
#include "widgets/Dialogs.h"
#include "widgets/Grid.h"
#include "widgets/PrinterOutput.h"
#include "widgets/QtText.h"
#include "widgets/WaitCursor.h"
#include "tools/mortgage/loan_compare_report.h"
#include "tools/mortgage/mortgage_help.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <optional>

namespace fiscalia {

namespace {

// Six columns, one for each heading; the last heading comes from ComparisonHeadings so it matches
// the cells comparisonGridCells makes.
const GridDesign CompareGrid{"LGrid",
                             6,
                             25,
                             500,
                             1300,
                             {-700, 0, 0, 0, 0, 300},
                             {"Year", "Balance A", "Balance B", "Interest A", "Interest B", ComparisonHeadings[5]},
                             QStringLiteral("Comparison by year"),
                             QStringLiteral("Compare Two Mortgages.csv")};

const char* const PlanLetters[] = {"A", "B"};
const QString PlanNames[] = {QStringLiteral("Plan A"), QStringLiteral("Plan B")};

// The input slots of a plan: principal, rate, years, closing costs, extra
// payment and its year.
constexpr int PlanSlots = 6;
// Slot 0 is used by neither plan: Plan A takes slots 1 to 6 and Plan B slots 7 to 12. Example:
// slotOf(1, 2) = 1 + 6 + 2 = 9, Plan B's years.
int slotOf(int plan, int box)
{
    return 1 + plan * PlanSlots + box;
}

QString named(const char* role, int plan)
{
    // Example: named("InRate", 1) gives "InRateB".
    return QString::fromLatin1(role) + QLatin1String(PlanLetters[plan]);
}

// A control that shares its caption with its twin of the other plan: the
// caption is its name, the plan its description.
void nameFor(QWidget* control, const QString& caption, int plan)
{
    // Both plans' twins share one spoken caption, and the plan name as the description tells them
    // apart. The edit inside an editable combo box is named as well.
    control->setAccessibleName(spokenCaption(caption));
    control->setAccessibleDescription(PlanNames[plan]);
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit()) {
        combo->lineEdit()->setAccessibleName(spokenCaption(caption));
        combo->lineEdit()->setAccessibleDescription(PlanNames[plan]);
    }
}

// ResultCaptions and ResultNames run in the same order as each plan's five results, and buildPlan
// and layOutWindow index all three by the same r.
const char* const ResultCaptions[] = {" Payment.", " Payment after the extra payment.", " Number of payments.",
                                     " Total interest.", " Total cost."};
const char* const ResultNames[] = {"Payment", "PaymentAfter", "NumPayments", "TotalInterest", "TotalCost"};

} // namespace

LoanCompare::LoanCompare(const ToolContext& context)
    : CalculatorWindow(context, QStringLiteral(" Compare Two Mortgages"), HelpTopic::CompareMortgages, 'L',
                       CompareGrid)
{
    setObjectName(QStringLiteral("LoanCompare"));
    for (int p = 0; p < 2; ++p)
        buildPlan(p);

    BoxSpec list;
    // Both lists only allow choosing one of their items.
    list.filter = KeyFilter::ListOnly;
    frequency_ = new GreenComboBox(host(), list, this);
    frequency_->setObjectName(QStringLiteral("FreqPmt"));
    compounding_ = new GreenComboBox(host(), list, this);
    compounding_->setObjectName(QStringLiteral("Comperiod"));
    QStringList frequencyItems, compoundingItems;
    for (const char* text : FrequencyTexts)
        frequencyItems << QString::fromLatin1(text);
    for (const char* text : CompoundingTexts)
        compoundingItems << QString::fromLatin1(text);
    frequency_->setItems(frequencyItems);
    compounding_->setItems(compoundingItems);
    for (GreenComboBox* box : {frequency_, compounding_})
        box->setFont(figureFont());

    // These two figures compare the plans, so there is one of each and not one per plan.
    aCostsMore_ = new ResultLabel("ACostsMore", 14, this);
    breakEven_ = new ResultLabel("BreakEven", 14, this);

    // Enter goes down a plan's boxes, from Plan A on to Plan B, then to the
    // lists and Calculate.
    for (int p = 0; p < 2; ++p) {
        PlanControls& c = plans_[static_cast<std::size_t>(p)];
        c.principal->spec().next = c.rate;
        c.rate->setNext(c.years);
        c.years->setNext(c.closingCosts);
        c.closingCosts->spec().next = c.extraPayment;
        c.extraPayment->spec().next = c.inYear;
        // Plan A's last box leads on to Plan B's principal, and Plan B's to the frequency list.
        c.inYear->spec().next = p == 0 ? static_cast<QWidget*>(plans_[1].principal) : frequency_;
    }
    frequency_->setNext(compounding_);
    compounding_->setNext(calcButton());
    setHelpEnterTarget(plans_[0].principal);

    layOutWindow();
    loadDefaults();
}

LoanCompare::~LoanCompare() = default;

void LoanCompare::buildPlan(int plan)
{
    PlanControls& c = plans_[static_cast<std::size_t>(plan)];
    // Every box of a plan gets this width, the width of twelve zeros plus 24 pixels, so the two
    // plan columns line up.
    const int boxWidth = QFontMetrics(figureFont()).horizontalAdvance(QString(12, QLatin1Char('0'))) + 24;

    BoxSpec money;
    money.currencyPrefix = true;
    money.width = 0;
    money.selectAllOnFocus = true;
    // Each money box copies the shared spec and binds itself to its slot. Box numbers 0, 3 and 4
    // follow the slot order that loadDefaults and readInput use.
    auto moneyBox = [&](int box, const char* role) {
        BoxSpec spec = money;
        spec.slot = slotOf(plan, box);
        auto* edit = new GreenLineEdit(host(), spec, this);
        edit->setObjectName(named(role, plan));
        edit->setFont(figureFont());
        edit->setBaseWidth(boxWidth);
        return edit;
    };
    c.principal = moneyBox(0, "InPrincipal");
    c.closingCosts = moneyBox(3, "InClosing");
    c.extraPayment = moneyBox(4, "InExtra");

    BoxSpec rate;
    rate.slot = slotOf(plan, 1);
    rate.decimals = 3;
    rate.pattern = QStringLiteral("###.000");
    rate.width = 0;
    rate.suffix = QStringLiteral("%");
    c.rate = new GreenComboBox(host(), rate, this);
    c.rate->setObjectName(named("InRate", plan));
    c.rate->setItems({"6 ", "7 ", "8 ", "9 ", "10 "});

    BoxSpec years;
    years.slot = slotOf(plan, 2);
    years.filter = KeyFilter::WholeNumber;
    years.pattern = QStringLiteral("###");
    years.width = 0;
    years.limit = 40;
    years.limitMessage = Message::FortyYearLimit; // "Wrong entry, 40 Years limit."
    c.years = new GreenComboBox(host(), years, this);
    c.years->setObjectName(named("InTerm", plan));
    c.years->setItems({"25", "30", "40"});

    BoxSpec inYear;
    // The year box has no limit here; readInput clamps whatever it holds.
    inYear.slot = slotOf(plan, 5);
    inYear.filter = KeyFilter::WholeNumber;
    inYear.pattern = QStringLiteral("###");
    inYear.width = 0;
    c.inYear = new GreenLineEdit(host(), inYear, this);
    c.inYear->setObjectName(named("InYear", plan));
    c.inYear->setFont(figureFont());
    c.inYear->setBaseWidth(boxWidth);
    for (GreenComboBox* box : {c.rate, c.years}) {
        box->setFont(figureFont());
        box->setMinimumWidth(boxWidth);
        box->box()->setBaseWidth(boxWidth);
    }

    // What the lump sum does: the options act when they become checked.
    c.keepPayment = new QRadioButton(QStringLiteral("Keep the payment (shorter term)"), this);
    c.keepPayment->setObjectName(named("KeepPayment", plan));
    c.keepTerm = new QRadioButton(QStringLiteral("Keep the term (lower payment)"), this);
    c.keepTerm->setObjectName(named("KeepTerm", plan));
    auto* group = new QButtonGroup(this);
    group->addButton(c.keepPayment);
    group->addButton(c.keepTerm);
    for (QRadioButton* option : {c.keepPayment, c.keepTerm}) {
        option->setAccessibleDescription(PlanNames[plan]);
        // Unchecking the other option also fires toggled, with false, so clearResults runs once
        // for each switch.
        connect(option, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                clearResults();
        });
    }

    for (std::size_t r = 0; r < c.results.size(); ++r) {
        // Example: the first result of Plan B is named "PaymentB" and spoken as " Payment." with
        // the description "Plan B".
        c.results[r] = new ResultLabel(named(ResultNames[r], plan).toLatin1().constData(), 12, this);
        nameFor(c.results[r], QString::fromLatin1(ResultCaptions[r]), plan);
    }
}

void LoanCompare::layOutWindow()
{
    // Captions down the left; Plan A's and Plan B's boxes side by side.
    auto* inputs = new QGridLayout;
    inputs->setHorizontalSpacing(8);
    inputs->setVerticalSpacing(2);
    auto heading = [this](const QString& text) {
        auto* label = new QLabel(text, this);
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    // Captions are 124 pixels wide unless a width is given.
    auto caption = [this](const char* name, const char* text, int width = 124) {
        QLabel* label = captionLabel(name, QString::fromLatin1(text), this);
        label->setFixedWidth(width);
        return label;
    };
    inputs->addWidget(heading(PlanNames[0]), 0, 1);
    inputs->addWidget(heading(PlanNames[1]), 0, 2);
    // These captions must follow the order of the boxes array below, since row - 1 picks the box
    // for each caption.
    const std::pair<const char*, const char*> captions[] = {
        {"Label1", " Amount of principal."}, {"Label2", " Annual interest rate (%)."},
        {"Label3", " Amortization in years."}, {"Label4", " Closing costs."},
        {"Label5", " Extra payment."},        {"Label6", " In year."},
    };
    int row = 1;
    for (const auto& [name, text] : captions) {
        QLabel* label = caption(name, text);
        inputs->addWidget(label, row, 0);
        for (int p = 0; p < 2; ++p) {
            const PlanControls& c = plans_[static_cast<std::size_t>(p)];
            QWidget* const boxes[] = {c.principal, c.rate, c.years, c.closingCosts, c.extraPayment, c.inYear};
            QWidget* box = boxes[row - 1];
            // Only Plan A's box is the caption's buddy; both boxes take their spoken name from it.
            if (p == 0)
                label->setBuddy(box);
            nameFor(box, label->text(), p);
            inputs->addWidget(box, row, 1 + p);
        }
        ++row;
    }
    // This caption spans the two rows that hold each plan's two options.
    inputs->addWidget(caption("Label7", " The extra payment."), row, 0, 2, 1, Qt::AlignTop);
    for (int p = 0; p < 2; ++p) {
        inputs->addWidget(plans_[static_cast<std::size_t>(p)].keepPayment, row, 1 + p);
        inputs->addWidget(plans_[static_cast<std::size_t>(p)].keepTerm, row + 1, 1 + p);
    }
    // The lists both plans share, each plan's results, then the comparison.
    auto* results = new QGridLayout;
    results->setHorizontalSpacing(8);
    results->setVerticalSpacing(2);
    QLabel* frequencyCaption = caption("Label8", " Payment frequency.", 150);
    QLabel* compoundingCaption = caption("Label9", " Interest compounded.", 150);
    frequencyCaption->setBuddy(frequency_);
    compoundingCaption->setBuddy(compounding_);
    setCaption(frequencyCaption, frequencyCaption->text());
    setCaption(compoundingCaption, compoundingCaption->text());
    results->addWidget(frequencyCaption, 0, 0);
    results->addWidget(frequency_, 0, 1, 1, 2);
    results->addWidget(compoundingCaption, 1, 0);
    results->addWidget(compounding_, 1, 1, 1, 2);
    results->addWidget(heading(PlanNames[0]), 2, 1);
    results->addWidget(heading(PlanNames[1]), 2, 2);
    // The five results fill rows 3 to 7, under the plan headings on row 2.
    for (std::size_t r = 0; r < 5; ++r) {
        results->addWidget(caption(qPrintable(QStringLiteral("Result%1").arg(r + 1)), ResultCaptions[r], 150),
                           static_cast<int>(r) + 3, 0);
        for (int p = 0; p < 2; ++p)
            results->addWidget(plans_[static_cast<std::size_t>(p)].results[r], static_cast<int>(r) + 3, 1 + p);
    }
    QLabel* moreCaption = caption("Result6", " Plan A costs more by.", 150);
    QLabel* breakEvenCaption = caption("Result7", " Break-even after payment.", 150);
    moreCaption->setBuddy(aCostsMore_);
    breakEvenCaption->setBuddy(breakEven_);
    setCaption(moreCaption, moreCaption->text());
    setCaption(breakEvenCaption, breakEvenCaption->text());
    results->addWidget(moreCaption, 8, 0);
    results->addWidget(aCostsMore_, 8, 1, 1, 2, Qt::AlignLeft);
    results->addWidget(breakEvenCaption, 9, 0);
    results->addWidget(breakEven_, 9, 1, 1, 2, Qt::AlignLeft);
    // The stretch rows below the figures keep both grids at the top of the window.
    results->setRowStretch(10, 1);

    auto* top = new QHBoxLayout;
    inputs->setRowStretch(row + 2, 1);
    top->addLayout(inputs);
    top->addSpacing(24);
    top->addLayout(results);
    top->addStretch(1);
    layOut(top);

    // Tab goes through all of Plan A, options included, then all of Plan B, then the two lists.
    QList<QWidget*> chain;
    for (const PlanControls& c : plans_)
        chain << c.principal << c.rate << c.years << c.closingCosts << c.extraPayment << c.inYear << c.keepPayment
              << c.keepTerm;
    chain << frequency_ << compounding_;
    setTabChain(chain);
}

void LoanCompare::loadDefaults()
{
    AppState& st = state_;
    // A refinance to try: the mortgage you have at 10.125 %, and a new one
    // at 8 % that costs 2,500.00 to take out.
    const double values[2][PlanSlots] = {{100000, 10.125, 25, 0, 0, 1}, {100000, 8, 25, 2500, 0, 1}};
    // The last slot is slotOf(1, 5) = 12, so InputValues must hold at least 13 values.
    if (static_cast<int>(st.InputValues.size()) <= slotOf(1, PlanSlots - 1))
        st.InputValues.resize(static_cast<std::size_t>(slotOf(1, PlanSlots - 1)) + 1);
    for (int p = 0; p < 2; ++p) {
        for (int b = 0; b < PlanSlots; ++b)
            st.InputValues[static_cast<std::size_t>(slotOf(p, b))] = Currency::fromDouble(values[p][b]);
        PlanControls& c = plans_[static_cast<std::size_t>(p)];
        // Each box shows what its slot now holds; a combo box shows it through its inner box.
        for (GreenLineEdit* box : {c.principal, c.rate->box(), c.years->box(), c.closingCosts, c.extraPayment, c.inYear})
            box->showStoredValue();
        // Blocking signals keeps the toggled handler from calling clearResults while the defaults
        // are set.
        const QSignalBlocker quiet(c.keepPayment);
        c.keepPayment->setChecked(true);
    }
    frequency_->showChoice(0);
    compounding_->showChoice(0);
    // Defaults are neither results nor an edit, so both flags are cleared.
    st.ResultsReady = 0;
    st.EditFlag = 0;
    plans_[0].principal->setFocus();
}

LoanComparisonInput LoanCompare::readInput() const
{
    const AppState& st = state_;
    // A slot that does not exist reads as zero.
    auto slot = [&](int index) {
        return index < static_cast<int>(st.InputValues.size()) ? st.InputValues[static_cast<std::size_t>(index)]
                                                               : Currency();
    };
    LoanComparisonInput in;
    for (int p = 0; p < 2; ++p) {
        ComparedPlan& plan = in.plans[static_cast<std::size_t>(p)];
        plan.principal = slot(slotOf(p, 0));
        plan.rate = slot(slotOf(p, 1));
        plan.years = slot(slotOf(p, 2));
        plan.closingCosts = slot(slotOf(p, 3));
        plan.extraPayment = slot(slotOf(p, 4));
        // A year far outside any plan stays outside it.
        plan.extraYear = static_cast<int>(std::clamp<std::int64_t>(slot(slotOf(p, 5)).raw() / Currency::Scale, -1, 1000));
        // When neither option is checked, the plan keeps its payment.
        plan.effect = plans_[static_cast<std::size_t>(p)].keepTerm->isChecked() ? ExtraEffect::KeepTerm
                                                                                 : ExtraEffect::KeepPayment;
    }
    // A list with nothing chosen reports index -1, which reads as the first item.
    in.frequency = Frequencies.at(static_cast<std::size_t>(std::max(0, frequency_->currentIndex())));
    in.compounding = Compoundings.at(static_cast<std::size_t>(std::max(0, compounding_->currentIndex())));
    in.currencySymbol = st.CurrencySymbol;
    in.symbols = st.Symbols;
    return in;
}

void LoanCompare::calculate()
{
    startCalculation();
    // The cursor sits in an optional so it can be put back before a refusal message is shown.
    std::optional<WaitCursor> wait(std::in_place);
    auto run = std::make_unique<Run>();
    run->input = readInput();
    run->result = compareLoans(run->input);
    // On a refusal the message is shown with its cause, and run_ is left as it was.
    if (run->result.refusal.message != Message::None) {
        wait.reset();
        dialogs_.messageWithCause(run->result.refusal.message, qs(run->result.refusal.cause));
        return;
    }
    const ComparisonLabels labels = comparisonLabels(run->result, run->input);
    for (std::size_t p = 0; p < 2; ++p)
        for (std::size_t r = 0; r < 5; ++r)
            plans_[p].results[r]->setText(qs(labels.plan[p][r]));
    aCostsMore_->setText(qs(labels.aCostsMoreBy));
    breakEven_->setText(qs(labels.breakEven));
    const std::vector<std::string> cells = comparisonGridCells(run->result, run->input);
    // One row per year plus the heading row, but never fewer than 25. Example: 180 cells at six
    // columns make 30 years, so 31 rows.
    showRows(std::max(25, static_cast<int>(cells.size() / ComparisonHeadings.size()) + 1), cells);
    // run_ is replaced only after a full success, so print and graphContent always see the input
    // and result of the same run.
    run_ = std::move(run);
    state_.ResultsReady = 1;
}

void LoanCompare::clearResultFigures()
{
    // Only the figures shown are cleared; run_ and ResultsReady are left for releaseResults.
    for (const PlanControls& c : plans_)
        for (ResultLabel* label : c.results)
            label->clear();
    aCostsMore_->clear();
    breakEven_->clear();
}

void LoanCompare::releaseResults()
{
    run_.reset();
    state_.ResultsReady = 0;
    state_.EditFlag = 0;
}

std::string LoanCompare::quickHelpText() const
{
    return "Click any green box and type in numbers, deletes previous ones.  For results click Calculate.\r\n"
           "                             Press F1 key for more detailed information.\r\n"
           "\r\n"
           "Plan A is the mortgage you have (or one offer), Plan B the new one (or another offer).\r\n"
           "\r\n"
           "Closing costs are paid in cash when a plan starts and count in its total cost.\r\n"
           "\r\n"
           "Extra payment: one lump sum added to the principal of the first payment of the year in 'In year.'.\r\n"
           "'Keep the payment' pays the loan off sooner; 'Keep the term' lowers the payments after it.\r\n"
           "\r\n"
           "Break-even after payment: the payment by which Plan A has paid more than Plan B by Plan B's extra "
           "closing costs.\r\n"
           "Cost A \u2212 B so far: what Plan A has cost more than Plan B by the end of each year, closing costs "
           "included.";
}

void LoanCompare::print()
{
    AppState& st = state_;
    // Nothing is printed when there is no run.
    if (!beginPrintout(st, dialogs_) || !run_)
        return;
    // The report points into run_, so run_ must not change before finishPrintout returns.
    const LoanCompareReportInput report{st.PrintHeader, setupPrinterFont(st), st.PageLines, &run_->input,
                                        &run_->result};
    finishPrintout(loanCompareReport(report), dialogs_, QStringLiteral("Compare Two Mortgages"));
}

GraphContent LoanCompare::graphContent()
{
    // One series for each plan, with one balance for each year. With no run, both series are
    // empty.
    std::vector<std::vector<double>> balances(2);
    if (run_)
        for (const ComparisonYear& row : run_->result.years)
            for (std::size_t p = 0; p < 2; ++p)
                balances[p].push_back(row.balance[p].toDouble());
    return yearSeriesBars("Plan A and Plan B balance at the end of each Year", valueAxisTitle(state_.CurrencySymbol),
                          {"Plan A", "Plan B"}, std::move(balances));
}

} // namespace fiscalia
