/*
 * Runs the mortgage and personal-loan amortization window, with one class serving both modes by
 * the LoanKind kept in the shared MortgageState. The input boxes and lists write into that state,
 * and most edits, option changes and dialogs go through clearResults, which blanks the result
 * labels and grid and drops the stored run. calculate reads the plan from the state, runs the
 * amortization, fills the labels and grid, and moves the run into MortgageState::Results, where
 * the graph and printout find it. Saving needs ResultsReady, and opening a file rewrites the
 * state, then shows the plan again. The constructor must build the controls, lay them out, then
 * load the defaults, because applyMode fills captions that layOut creates.
 */
#include "tools/mortgage/MortgageCalc.h"

#include "core/app_state.h"
#include "core/calc_error.h"
#include "core/file_requests.h"
#include "core/safe_read.h"
#include "widgets/Contrast.h"
#include "widgets/Dialogs.h"
#include "widgets/FileDirectory.h"
#include "widgets/GraphWindow.h"
#include "widgets/Grid.h"
#include "widgets/HelpContext.h"
#include "widgets/PrinterOutput.h"
#include "widgets/QtText.h"
#include "widgets/TableExport.h"
#include "widgets/WaitCursor.h"
#include "tools/mortgage/AdditionalPaymentsDialog.h"
#include "tools/mortgage/DaysInYearDialog.h"
#include "tools/mortgage/StartDateDialog.h"
#include "tools/mortgage/amortization.h"
#include "tools/mortgage/mortgage_file.h"
#include "tools/mortgage/mortgage_graph.h"
#include "tools/mortgage/mortgage_help.h"
#include "tools/mortgage/mortgage_report.h"
#include "tools/mortgage/mortgage_state.h"
#include "tools/mortgage/quick_help.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

namespace fiscalia {

namespace {

// Gives back nothing when the text does not parse as a date in the user's format, so the caller
// can tell a bad date from a good one.
std::optional<Date> readSystemDate(const std::string& text)
{
    const auto date = parseUserDate(qs(text));
    return date ? std::optional<Date>(fromQDate(*date)) : std::nullopt;
}

std::string shortDate(const Date& date)
{
    return ss(toShortDate(date));
}

// Called from the constructor's initializer list because kind_ is not yet set when the base
// ToolWindow is built, and the base needs the mode's title and help topic.
bool isLoan(const ToolContext& context)
{
    return context.state.tool<MortgageState>().Kind == LoanKind::Loan;
}

} // namespace

MortgageCalc::MortgageCalc(const ToolContext& context)
    : ToolWindow(context,
                 isLoan(context) ? QStringLiteral("Personal Loan Tables") : QStringLiteral("Mortgage Tables"),
                 isLoan(context) ? HelpTopic::Loan : HelpTopic::Mortgage),
      kind_(context.state.tool<MortgageState>().Kind)
{
    setObjectName(QStringLiteral("MortgageCalc"));
    // Every box shares this host, which carries the state, the dialogs and clearResults as its
    // callback. It is made before buildControls because each box takes it by reference.
    host_ = std::make_unique<BoxHost>(BoxHost{state_, dialogs_, [this] { clearResults(); }});
    // Order matters: layOut places the widgets made here, and loadDefaults calls applyMode, which
    // sets captions that only exist after layOut.
    buildControls();
    layOut();
    loadDefaults();
}

MortgageCalc::~MortgageCalc() = default;

void MortgageCalc::buildControls()
{
    // The green boxes and lists.
    BoxSpec money;
    money.slot = 1;
    money.currencyPrefix = true;
    money.width = 16;
    money.selectAllOnFocus = true;
    principal_ = new GreenLineEdit(*host_, money, this);
    principal_->setObjectName(QStringLiteral("InPrincipal"));

    BoxSpec rate;
    rate.slot = 2;
    rate.decimals = 3;
    rate.pattern = QStringLiteral("###.000");
    rate.width = 14;
    rate.suffix = QStringLiteral("%");
    rate_ = new GreenComboBox(*host_, rate, this);
    rate_->setObjectName(QStringLiteral("InRate"));
    rate_->setItems({"6 ", "7 ", "8 ", "9 ", "10 "});

    BoxSpec term;
    term.slot = 3;
    term.filter = KeyFilter::WholeNumber;
    term.pattern = QStringLiteral("###");
    term.width = 16;
    // The limit itself is set later by applyMode, according to the mode.
    term.limitMessage = Message::FortyYearLimit;
    // A changed term empties the additional payments; a term chosen from
    // the list also ends the P+I increase.
    term.onStored = [this] {
        emptyExtraPayments(state_.tool<MortgageState>());
        showAddPmtsIndicator();
    };
    term_ = new GreenComboBox(*host_, term, this);
    term_->setObjectName(QStringLiteral("InTerm"));
    term_->onChosen = [this](int) {
        state_.tool<MortgageState>().PIIncrease = 0.0f;
        showAddPmtsIndicator();
    };

    BoxSpec list;
    list.filter = KeyFilter::ListOnly;
    compounding_ = new GreenComboBox(*host_, list, this);
    compounding_->setObjectName(QStringLiteral("Comperiod"));
    frequency_ = new GreenComboBox(*host_, list, this);
    frequency_->setObjectName(QStringLiteral("FreqPmt"));
    QStringList compoundingItems, frequencyItems;
    for (const char* text : CompoundingTexts)
        compoundingItems << QString::fromLatin1(text);
    for (const char* text : FrequencyTexts)
        frequencyItems << QString::fromLatin1(text);
    compounding_->setItems(compoundingItems);
    frequency_->setItems(frequencyItems);
    // at() throws std::out_of_range for an index with no entry, so CompoundingTexts and
    // Compoundings, like FrequencyTexts and Frequencies, must stay the same length and in the same
    // order.
    compounding_->onChosen = [this](int i) { state_.tool<MortgageState>().CompoundingPeriod = Compoundings.at(static_cast<std::size_t>(i)); };
    frequency_->onChosen = [this](int i) { state_.tool<MortgageState>().PaymentFrequency = Frequencies.at(static_cast<std::size_t>(i)); };

    // Room for sixteen digits in the figure font plus 30 pixels. All five boxes get this fixed
    // width, and the three typed boxes also get it as their base width.
    const int boxWidth = QFontMetrics(figureFont()).horizontalAdvance(QString(16, QLatin1Char('0'))) + 30;
    for (QWidget* box : std::initializer_list<QWidget*>{principal_, rate_, term_, compounding_, frequency_}) {
        box->setFont(figureFont());
        box->setFixedWidth(boxWidth);
    }
    principal_->setBaseWidth(boxWidth);
    rate_->box()->setBaseWidth(boxWidth);
    term_->box()->setBaseWidth(boxWidth);

    // The views act when they become checked, however that happens (a
    // click, the arrow keys, a screen reader).
    allView_ = new QRadioButton(QStringLiteral("All "), this);
    allView_->setObjectName(QStringLiteral("Option1"));
    annualView_ = new QRadioButton(QStringLiteral("Annual"), this);
    annualView_->setObjectName(QStringLiteral("Option2"));
    for (auto [option, view] : {std::pair{allView_, ScheduleView::All}, std::pair{annualView_, ScheduleView::Annual}}) {
        // toggled fires for both buttons when the checked one changes. Only the newly checked one
        // acts, so the view is stored and the results are cleared once per change.
        connect(option, &QRadioButton::toggled, this, [this, view = view](bool checked) {
            if (!checked)
                return;
            state_.tool<MortgageState>().View = view;
            clearResults();
        });
    }

    calc_ = addButton("MCalc", "&Calculate");
    help_ = addButton("MHelp", "Quick &Help");
    graphs_ = addButton("MGraphs", "&Show Graph");
    printer_ = addButton("MPrinter", "To &Printer");
    saveFile_ = addButton("MSaveFile", "Sav&e File");
    loadFile_ = addButton("MLoadFile", "&Open File");
    daysButton_ = addButton("MShowIRF", "&Days in year");
    datesButton_ = addButton("MDateNumber", "&View payment date");
    prePay_ = addButton("MAddPrePay", "&Additional payments");
    exit_ = addButton("MExit", "E&xit to Menu");
    connect(calc_, &QPushButton::clicked, this, &MortgageCalc::calculate);
    connect(help_, &QPushButton::clicked, this, &MortgageCalc::toggleQuickHelp);
    connect(graphs_, &QPushButton::clicked, this, &MortgageCalc::showGraph);
    connect(printer_, &QPushButton::clicked, this, &MortgageCalc::print);
    connect(saveFile_, &QPushButton::clicked, this, &MortgageCalc::saveFile);
    connect(loadFile_, &QPushButton::clicked, this, &MortgageCalc::openFile);
    connect(daysButton_, &QPushButton::clicked, this, &MortgageCalc::chooseDaysInYear);
    connect(datesButton_, &QPushButton::clicked, this, &MortgageCalc::toggleDates);
    connect(prePay_, &QPushButton::clicked, this, &MortgageCalc::additionalPayments);
    connect(exit_, &QPushButton::clicked, this, &ToolWindow::exitToMenu);

    addPmtsOn_ = new QLabel(this);
    addPmtsOn_->setObjectName(QStringLiteral("AddPmtsOn"));
    addPmtsOn_->setFixedSize(12, 12);
    addPmtsOn_->setAutoFillBackground(true);
    addPmtsOn_->setToolTip(tr("Red while additional payments or a P+I increase are in force"));
    addPmtsOn_->setAccessibleName(tr("Additional payments in force"));

    inMonthPI_ = new ResultLabel("InMonthPI", 12, this);
    numPmtsYear_ = new ResultLabel("NumPmtsYear", 12, this);
    endMortYear_ = new ResultLabel("EndMortYear", 12, this);
    allPayments_ = new ResultLabel("AllPayments", 12, this);
    totSavd_ = new ResultLabel("TotSavd", 12, this);
    periodicR_ = new ResultLabel("PeriodicR", 12, this);
    inDays_ = new ResultLabel("InDays", 12, this);
    ppPercent_ = new ResultLabel("PPpercent", 12, this);

    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("MGrid"));
    // Row 0 holds the headings, written by loadDefaults; calculate later rewrites the heading of
    // column 0.
    grid_->setCols(6);
    grid_->setRows(23);
    grid_->setFont(figureFont());
    grid_->horizontalHeader()->setFont(QApplication::font());
    grid_->setColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    // Column widths in twips (1440 to the inch), so the first column is 1650 / 1440, about 1.15
    // inches.
    static constexpr int Widths[] = {1650, 1350, 1350, 1500, 1500, 1560};
    for (int c = 0; c < 6; ++c)
        grid_->setColWidthTwips(c, Widths[c]);
    grid_->setHeadingHeightTwips(600);
    grid_->setFillWidth(true);
    grid_->setAccessibleName(tr("Payment schedule"));
    // The export starts from the shared state's last export file, with a default file name chosen
    // by the mode.
    grid_->enableExport({dialogs_, state_.LastExportFile,
                         kind_ == LoanKind::Loan ? QStringLiteral("Personal Loan Table.csv") : QStringLiteral("Mortgage Table.csv")});
    helpText_ = new QuickHelpPanel(dialogs_, this);
    helpText_->setObjectName(QStringLiteral("MTextBox"));
    helpText_->enterTarget = principal_;
    // clearResults asks this switch whether the help panel is shown and hides it.
    quickHelp_ = std::make_unique<QuickHelpSwitch>(help_, helpText_, grid_,
                                                   QList<QWidget*>{printer_, saveFile_, graphs_});

    // Enter order.
    principal_->spec().next = rate_;
    rate_->setNext(term_);
    term_->setNext(compounding_);
    compounding_->setNext(frequency_);
    frequency_->setNext(calc_);
}

void MortgageCalc::layOut()
{
    // Inputs on the left, results on the right, the grid (or the Quick
    // Help) below, the buttons at the bottom.
    principalCaption_ = captionLabel("Label1", QString(), this);
    rateCaption_ = captionLabel("Label2", QString(), this);
    termCaption_ = captionLabel("Label3", QString(), this);
    totalPaidCaption_ = captionLabel("Label8", QString(), this);
    finalPaymentCaption_ = captionLabel("Label11", QString(), this);
    piIncludesCaption_ = captionLabel("Label16", QString(), this);
    auto* views = new QWidget(this);
    auto* viewsLayout = new QHBoxLayout(views);
    viewsLayout->setContentsMargins(0, 0, 0, 0);
    viewsLayout->addWidget(allView_);
    viewsLayout->addWidget(annualView_);
    viewsLayout->addStretch();
    auto* inputs = captionColumn(
        {
            {principalCaption_, principal_},
            {rateCaption_, rate_},
            {termCaption_, term_},
            {captionLabel("Label6", QStringLiteral(" Interest compound           periods per year."), this), compounding_},
            {captionLabel("Label10", QStringLiteral(" Frequency and type of     each payment."), this), frequency_},
            {captionLabel("Label12", QStringLiteral(" Show payments."), this), views},
        },
        142);
    auto* results = captionColumn(
        {
            {captionLabel("Label4", QStringLiteral(" Principal + Interest   payment."), this), inMonthPI_},
            {captionLabel("Label9", QStringLiteral(" No. of payments   each year."), this), numPmtsYear_},
            {finalPaymentCaption_, endMortYear_},
            {totalPaidCaption_, allPayments_},
            {captionLabel("Label5", QStringLiteral(" Total interest      savings."), this), totSavd_},
            {captionLabel("Label14", QStringLiteral(" Interest rate        factor."), this), periodicR_},
            {captionLabel("Label15", QStringLiteral(" Days          in year."), this), inDays_},
            {piIncludesCaption_, ppPercent_},
        },
        128);
    auto* top = new QHBoxLayout;
    top->addLayout(inputs);
    top->addSpacing(24);
    top->addLayout(results);
    top->addStretch(1);

    auto* prePayCell = new QWidget(this);
    auto* prePayLayout = new QHBoxLayout(prePayCell);
    prePayLayout->setContentsMargins(0, 0, 0, 0);
    prePayLayout->addWidget(prePay_, 1);
    prePayLayout->addWidget(addPmtsOn_);
    auto* buttons = buttonRows({{calc_, help_, graphs_, printer_, exit_},
                                {saveFile_, loadFile_, daysButton_, datesButton_, prePayCell}});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->setSpacing(5);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addWidget(helpText_, 1);
    layout->addLayout(buttons);

    // The Tab order follows the Enter chain through the inputs, but it also stops on the two view
    // options before Calculate.
    setTabOrder(principal_, rate_);
    setTabOrder(rate_, term_);
    setTabOrder(term_, compounding_);
    setTabOrder(compounding_, frequency_);
    setTabOrder(frequency_, allView_);
    setTabOrder(allView_, annualView_);
    setTabOrder(annualView_, calc_);
}

void MortgageCalc::applyMode(LoanKind kind)
{
    const bool loan = kind == LoanKind::Loan;
    kind_ = kind;
    state_.tool<MortgageState>().Kind = kind;
    setCaption(principalCaption_, loan ? QStringLiteral(" Principal amount of the     loan.")
                             : QStringLiteral(" Principal amount of           mortgage."));
    setCaption(rateCaption_, loan ? QStringLiteral(" Annual interest rate%.") : QStringLiteral(" Annual interest rate %"));
    setCaption(termCaption_, loan ? QStringLiteral(" Payback period of the      loan in months.")
                             : QStringLiteral(" Amortization period in       years."));
    setCaption(totalPaidCaption_, loan ? QStringLiteral(" Total paid over     life of the loan.")
                             : QStringLiteral(" Total paid over    life of mortgage"));
    setCaption(finalPaymentCaption_, loan ? QStringLiteral(" No. months to   final payment.")
                              : QStringLiteral(" No. of years to  final payment."));
    // A loan term is typed in months (limit 480, scale 12) and a mortgage term in years (limit 40,
    // scale 1), so both limits cover the same forty years.
    BoxSpec& term = term_->spec();
    term.limit = loan ? 480 : 40;
    term.scale = loan ? 12.0 : 1.0;
    term_->setItems(loan ? QStringList{"24", "36", "48", "60"} : QStringList{"25", "30", "40"});
    setHelpContext(this, loan ? HelpTopic::Loan : HelpTopic::Mortgage);
    // The frame caption follows the mode, because a loaded file can switch a mortgage window to a
    // loan or back.
    shell_.setFrameCaption(loan ? QStringLiteral("Personal Loan Tables") : QStringLiteral("Mortgage Tables"));
}

void MortgageCalc::showPlan()
{
    const MortgageState& ms = state_.tool<MortgageState>();
    principal_->showStoredValue();
    rate_->box()->showStoredValue();
    term_->box()->showStoredValue();
    compounding_->showChoice(static_cast<int>(ms.CompoundingPeriod));
    frequency_->showChoice(static_cast<int>(ms.PaymentFrequency));
    {
        // Without these blockers, setting the option from the state would run its toggled handler,
        // which clears the results and sets EditFlag to 1 as if the user had changed the view.
        const QSignalBlocker quietAll(allView_);
        const QSignalBlocker quietAnnual(annualView_);
        (state_.tool<MortgageState>().View == ScheduleView::All ? allView_ : annualView_)->setChecked(true);
    }
    // The button's label names the other choice: it offers payment numbers while DatesOn is 1.
    datesButton_->setText(ms.DatesOn == 1 ? QStringLiteral("&View payment No.") : QStringLiteral("&View payment date"));
    showAddPmtsIndicator();
}

void MortgageCalc::loadDefaults()
{
    AppState& st = state_;
    MortgageState& ms = st.tool<MortgageState>();
    // Defaults go into the state first, then the mode and the plan are shown from it. The fixed
    // texts below then overwrite what showPlan put in the three typed boxes.
    loadMortgageDefaults(st, kind_);
    applyMode(kind_);
    showPlan();
    // The window's first texts, as designed.
    const bool loan = kind_ == LoanKind::Loan;
    // The leading spaces pad the figure inside the box. The number is formatted with the state's
    // currency symbol and locale symbols.
    principal_->setText(QStringLiteral("   ") + qs(st.CurrencySymbol)
                        + qs(formatNumber(loan ? 20000.0 : 100000.0, "####,,###.00", st.Symbols)));
    rate_->lineEdit()->setText((loan ? QStringLiteral("         ") : QStringLiteral("        "))
                               + qs(formatNumber(10.125, "###.000", st.Symbols)) + QStringLiteral("%"));
    term_->lineEdit()->setText(loan ? QStringLiteral("            48") : QStringLiteral("            25"));
    // A start date that is already set is kept. Otherwise today's date is taken from the state's
    // text, or from the system clock when that text does not parse.
    if (!ms.StartDateSet) {
        const auto today = parseUserDate(qs(st.TodayText));
        ms.StartDate = fromQDate(today ? *today : QDate::currentDate());
        ms.StartDateSet = true;
    }
    static constexpr const char* Headings[] = {" Payment  Year",      "Interest Payment",    "Principal Payment",
                                               "Remaining Balance",   "Cumulative Interest", "Cumulative Principal"};
    for (int c = 0; c < 6; ++c)
        grid_->setText(0, c, QString::fromLatin1(Headings[c]));
    setCaption(piIncludesCaption_, qs(piIncludesText(0.0f, st.Symbols)));
    // A fresh window has no results and no edits.
    st.ResultsReady = 0;
    st.EditFlag = 0;
    quickHelpOpen_ = false;
    principal_->setFocus();
}

void MortgageCalc::showAddPmtsIndicator()
{
    const bool on = additionalPaymentsInForce(state_.tool<MortgageState>());
    QPalette palette = addPmtsOn_->palette();
    const QColor background = on ? QColor(248, 0, 0) : palette.color(QPalette::Button);
    palette.setColor(QPalette::Window, background);
    // The text colour is chosen to stay readable against that background, starting from the parent
    // widget's text colour.
    palette.setColor(QPalette::WindowText,
                     readableOn(background, addPmtsOn_->parentWidget()->palette().color(QPalette::WindowText)));
    addPmtsOn_->setPalette(palette);
    // A dynamic property exposes the in-force state apart from the colour, along with the
    // accessible description.
    addPmtsOn_->setProperty("inForce", on);
    addPmtsOn_->setAccessibleDescription(on ? tr("in force") : tr("none"));
}

void MortgageCalc::clearResults()
{
    AppState& st = state_;
    for (QLabel* label : {inDays_, periodicR_, numPmtsYear_, endMortYear_, inMonthPI_, ppPercent_, totSavd_,
                          allPayments_})
        label->clear();
    // EditFlag 1 marks the plan as changed since the last calculation. calculate, applyFile and
    // loadDefaults put it back to 0.
    st.EditFlag = 1;
    setCaption(piIncludesCaption_, QStringLiteral(" P+I includes  ") + QStringLiteral("    0.000%"));
    if (quickHelpOpen_)
        return; // the help text stays on screen
    // Reached only with the quick help closed. The grid is emptied, a help panel still on screen
    // is hidden, and the stored run and ResultsReady are dropped, so the graph and printout have
    // nothing until calculate runs again.
    grid_->clearData();
    if (quickHelp_->shown()) {
        quickHelp_->hide();
        // Hiding the panel is not an edit, so the flag set above is put back.
        st.EditFlag = 0;
    }
    quickHelpOpen_ = false;
    st.ResultsReady = 0;
    st.tool<MortgageState>().Results.reset();
}

void MortgageCalc::toggleQuickHelp()
{
    // The first press shows the help text, with CRLF line ends turned into LF. The results stay,
    // because clearResults returns early while the flag is set.
    if (!quickHelpOpen_) {
        quickHelpOpen_ = true;
        quickHelp_->show(qs(mortgageQuickHelp(kind_)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        return;
    }
    // The flag must be cleared before clearResults, or its early return would leave the panel on
    // screen.
    quickHelpOpen_ = false;
    clearResults();
}

void MortgageCalc::calculate()
{
    AppState& st = state_;
    // Stores a value still being typed in the focused box, so the run uses what is on screen.
    commitFocusedBox();
    // Held in an optional so the busy cursor can be removed before an error message is shown.
    std::optional<WaitCursor> wait(std::in_place);
    clearResults();
    // clearResults set EditFlag to 1, but a calculation is not an edit.
    st.EditFlag = 0;
    // Emptied first so that a failed run leaves no report line from an earlier one.
    st.ReportLines[1].clear();
    MortgageRun run{amortizationInput(st), {}};
    // runCalculation turns a failure into a Message. Message::None means run.result was filled.
    const Message message = runCalculation(run.result, [&] { return calculateAmortization(run.input); });
    // On failure the labels and grid stay cleared and nothing is stored.
    if (message != Message::None) {
        wait.reset();
        dialogs_.message(message);
        return;
    }
    const AmortizationResult& result = run.result;
    inMonthPI_->setText(qs(result.inMonthPI));
    periodicR_->setText(qs(result.periodicR));
    numPmtsYear_->setText(qs(result.numPmtsYear));
    endMortYear_->setText(qs(result.endMortYear));
    allPayments_->setText(qs(result.allPayments));
    totSavd_->setText(qs(result.totSavd));
    ppPercent_->setText(qs(result.ppPercent));
    setCaption(piIncludesCaption_, qs(result.piIncludesCaption));
    inDays_->setText(qs(result.inDays));

    // shortDate is passed along for any dates the cells show.
    const ScheduleGrid cells = scheduleGrid(result, run.input, shortDate);
    grid_->setText(0, 0, qs(cells.column0Heading));
    grid_->cells().setDataRows(cells.rows, cells.cells);
    grid_->scrollToTop();

    st.ReportLines[1] = result.reportLine1;
    st.GraphTitle = result.graphTitle;
    st.ResultsReady = result.resultsReady;
    // Moved last, because result above refers into run. Graph, printout and mode changes then read
    // the run from the state.
    st.tool<MortgageState>().Results = std::move(run);
}

void MortgageCalc::toggleDates()
{
    // Switching between dates and payment numbers changes the grid, so the old results are dropped
    // first.
    clearResults();
    MortgageState& ms = state_.tool<MortgageState>();
    // Any value other than 1 becomes 1, so the flag alternates between 0 and 1.
    ms.DatesOn = ms.DatesOn == 1 ? 0 : 1;
    datesButton_->setText(ms.DatesOn == 1 ? QStringLiteral("&View payment No.") : QStringLiteral("&View payment date"));
    // Switching to dates asks for the first payment date, which the dialog writes to
    // MortgageState::StartDate.
    if (ms.DatesOn == 1) {
        StartDateDialog input(state_, dialogs_, shell_.frameWidget());
        dialogs_.runModal(input, DialogPlace::StartDate);
    }
}

void MortgageCalc::showGraph()
{
    // The lambda builds the content when called. With no stored run it gives an empty series.
    showGraphFor(this, ToolContext{state_, dialogs_, shell_}, [this] {
        const AppState& st = state_;
        const MortgageState& ms = st.tool<MortgageState>();
        return GraphContent{GraphFamily::YearBars,
                            ms.Results ? mortgageGraph(*ms.Results, st.GraphTitle, valueAxisTitle(st.CurrencySymbol))
                                       : GraphSeries{},
                            {}};
    });
}

void MortgageCalc::print()
{
    // Nothing prints unless the printout can begin and a calculated run is stored.
    if (!beginPrintout(state_, dialogs_) || !state_.tool<MortgageState>().Results)
        return;
    MortgageReportInput report;
    report.header = state_.PrintHeader;
    report.printFontChoice = setupPrinterFont(state_);
    report.pageLines = state_.PageLines;
    // The report points into the stored run, which stays in the state while mortgageReport builds
    // the pages.
    report.input = &state_.tool<MortgageState>().Results->input;
    report.result = &state_.tool<MortgageState>().Results->result;
    report.formatDate = shortDate;
    finishPrintout(mortgageReport(report), dialogs_,
                   kind_ == LoanKind::Loan ? QStringLiteral("Personal Loan Table") : QStringLiteral("Mortgage Table"));
}

void MortgageCalc::chooseDaysInYear()
{
    DaysInYearDialog days(state_, shell_.frameWidget());
    dialogs_.runModal(days, DialogPlace::DaysInYear);
    // The results are cleared after the dialog closes, however it was closed.
    clearResults();
}

void MortgageCalc::additionalPayments()
{
    // Results are cleared and the focused box is stored before the dialog opens, so the dialog
    // works on the plan as typed.
    clearResults();
    commitFocusedBox();
    AdditionalPaymentsDialog prePay(state_, dialogs_, shell_.frameWidget());
    dialogs_.runModal(prePay, DialogPlace::AdditionalPayments);
    // The dialog can add or remove payments, so the red indicator is refreshed.
    showAddPmtsIndicator();
}

std::string& MortgageCalc::rememberedFile()
{
    // Each mode keeps its own last file path in the shared state. The reference lets callers set
    // or clear it.
    return kind_ == LoanKind::Loan ? state_.LastLoanFile : state_.LastMortgageFile;
}

std::string MortgageCalc::chooseFile(bool save)
{
    return chooseFilePath(state_, dialogs_, kind_ == LoanKind::Loan ? DataFile::Loan : DataFile::Mortgage,
                          save ? FileUse::Save : FileUse::Open);
}

void MortgageCalc::applyFile(const MortgageFile& file)
{
    applyMortgageFile(file, state_);
    // A file of the other mode switches the captions, term list, limit and help topic before the
    // plan is shown.
    if (state_.tool<MortgageState>().Kind != kind_)
        applyMode(state_.tool<MortgageState>().Kind);
    showPlan();
    // The shown results belong to the plan that was on screen.
    clearResults();
    // Loading a file is not an edit, so the EditFlag that clearResults set is put back to 0.
    state_.EditFlag = 0;
}

void MortgageCalc::saveFile()
{
    if (state_.ResultsReady == 0) {
        dialogs_.message(Message::NoRecords); // "No Records."
    } else if (const std::string path = chooseFile(true); !path.empty()) {
        if (saveDataFile(dialogs_, path, serializeMortgageFile(mortgageFileOf(state_))))
            rememberedFile() = path;
    }
    // The window is brought back whether or not anything was saved.
    shell_.showWindow(this);
}

void MortgageCalc::openFile()
{
    if (const std::string path = chooseFile(false); !path.empty())
        openDataFile(path);
    shell_.showWindow(this);
}

void MortgageCalc::openDataFile(const std::string& path)
{
    const Result<std::string> text = readFileSafely(path);
    // A read failure is carried into the same Result, so the one branch below reports read and
    // parse errors alike, each with its reason.
    const Result<MortgageFile> file =
        text ? parseMortgageFile(*text, readSystemDate) : Result<MortgageFile>(Failure{text.reason()});
    if (file) {
        applyFile(*file);
        rememberedFile() = path;
    } else {
        // "File not found or wrong format. ...", with what was wrong.
        dialogs_.messageWithCause(Message::FileNotFound, qs(file.reason()));
        // A failed open forgets the mode's remembered path.
        rememberedFile().clear();
    }
}

void MortgageCalc::releaseResults()
{
    AppState& st = state_;
    MortgageState& ms = st.tool<MortgageState>();
    ms.Results.reset();
    emptyExtraPayments(ms);
    st.ReportLines = {};
    helpText_->clear();
    ms.View = ScheduleView::Annual;
    st.EditFlag = 0;
    st.ResultsReady = 0;
    ms.PIIncrease = 0.0f;
}

} // namespace fiscalia
