/*
 * Shows one grid of fund figures in one of two modes: the current value of all funds, handed in as
 * finished texts, or the records of the active fund worked out from the fund database. Both
 * constructors run build and then fill the grid through showTable, which also records the table's
 * last row. In Records mode the middle button values the fund at a typed price and keeps the
 * trailer text that print adds to the records printout; in the other mode it opens the graph
 * window. Leaving resets the fund state and calls the menu callback.
 */
#include "tools/investments/FundTable.h"

#include "core/app_state.h"
#include "widgets/Dialogs.h"
#include "widgets/GraphWindow.h"
#include "widgets/Grid.h"
#include "widgets/HelpContext.h"
#include "widgets/PrinterOutput.h"
#include "widgets/QtText.h"
#include "widgets/TableExport.h"
#include "widgets/ValueInput.h"
#include "widgets/WaitCursor.h"
#include "widgets/WindowLayout.h"
#include "tools/investments/fund_reports.h"
#include "tools/investments/fund_state.h"
#include "tools/investments/fund_values.h"
#include "tools/investments/investments_help.h"

#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace fiscalia {

namespace {

// Adapts toShortDate to the std::string form that recordsTable and recordsReport take as their
// date formatter.
std::string shortDate(const Date& date)
{
    return ss(toShortDate(date));
}

} // namespace

FundTable::FundTable(const ToolContext& context, std::function<void()> backToMenu, Mode mode)
    : state_(context.state), dialogs_(context.dialogs), shell_(context.shell), backToMenu_(std::move(backToMenu)),
      mode_(mode)
{
    // build must come first: showRecords and showTable write to grid_ and graph_, which it
    // creates.
    build();
    showRecords();
    grid_->setFocus();
}

FundTable::FundTable(const ToolContext& context, std::function<void()> backToMenu, const TableTexts& currentValues)
    : state_(context.state), dialogs_(context.dialogs), shell_(context.shell), backToMenu_(std::move(backToMenu)),
      mode_(Mode::CurrentValues)
{
    build();
    showCurrentValues(currentValues);
    grid_->setFocus();
}

void FundTable::build()
{
    setObjectName(QStringLiteral("FundTable"));
    setHelpContext(this, mode_ == Mode::CurrentValues ? HelpTopic::CurrentPrices : HelpTopic::FundTable);
    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("TGrid"));
    grid_->setFont(figureFont());
    grid_->horizontalHeader()->setFont(QApplication::font());
    grid_->setHeadingHeightTwips(520);
    grid_->setFillWidth(true);
    grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);

    auto* printer = new QPushButton(QStringLiteral("To &Printer"), this);
    printer->setObjectName(QStringLiteral("Printr"));
    // One button serves both modes; graphOrValue reads mode_ to choose between valuing the fund
    // and opening the graph.
    graph_ = new QPushButton(mode_ == Mode::Records ? QStringLiteral("&Current Value") : QStringLiteral("&Show Graph"),
                             this);
    graph_->setObjectName(QStringLiteral("DrwGraph"));
    auto* exit = new QPushButton(QStringLiteral("E&xit to Menu"), this);
    exit->setObjectName(QStringLiteral("TExit"));
    for (QPushButton* b : {printer, graph_, exit})
        b->setAutoDefault(true);
    connect(printer, &QPushButton::clicked, this, &FundTable::print);
    connect(graph_, &QPushButton::clicked, this, &FundTable::graphOrValue);
    connect(exit, &QPushButton::clicked, this, &FundTable::exitToMenu);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttonRows({{printer, graph_, exit}}));
}

void FundTable::showTable(const TableTexts& table, int figureColumnTwips)
{
    grid_->setCols(table.cols);
    // Column 0 holds the names at 2000 twips, left-aligned; every other column is a right-aligned
    // figure column of the width passed in (1150 for current values, 1250 for records).
    for (int c = 0; c < table.cols; ++c) {
        grid_->setText(0, c, qs(table.headings[static_cast<std::size_t>(c)]));
        grid_->setColWidthTwips(c, c == 0 ? 2000 : figureColumnTwips);
        grid_->setColAlignment(c, c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
    }
    grid_->cells().setDataRows(table.rows, table.cells);
    // Taken before any valuation block is written, so valueFund places its block relative to the
    // table alone, and repeated valuations overwrite the same rows.
    lastTableRow_ = grid_->cells().lastFilledRow();
    // Every column in view: the frame grows rather than hide one.
    int width = grid_->verticalScrollBar()->sizeHint().width() + 2 * grid_->frameWidth();
    for (int c = 0; c < table.cols; ++c)
        width += grid_->columnWidth(c);
    grid_->setMinimumWidth(width);
}

void FundTable::showCurrentValues(const TableTexts& values)
{
    shell_.setFrameCaption(QStringLiteral(" Current Value of all Funds"));
    setWindowTitle(QStringLiteral("Current Value of all Funds"));
    showTable(values, 1150);
    grid_->setAccessibleName(QStringLiteral("Current value of all funds"));
    grid_->enableExport({dialogs_, state_.LastExportFile, QStringLiteral("Current Value of all Funds.csv")});
}

void FundTable::showRecords()
{
    FundState& db = state_.tool<FundState>();
    const WaitCursor wait;
    const RecordsTable records =
        recordsTable(db, db.ActiveFund, state_.CurrencySymbol, state_.Symbols, &shortDate);
    shell_.setFrameCaption(qs(records.caption));
    setWindowTitle(qs(records.caption));
    db.AverageCost = records.averageCost;
    showTable(records.table, 1250);
    grid_->setAccessibleName(QStringLiteral("Records of ") + qs(records.caption));
    grid_->enableExport({dialogs_, state_.LastExportFile, qs(records.caption) + QStringLiteral(".csv")});
    // The valuation is offered for one fund only.
    graph_->setVisible(db.ActiveFund != AllRecordsSlot);
}

void FundTable::graphOrValue()
{
    if (mode_ == Mode::Records) {
        valueFund();
        return;
    }
    // The funds' gains and values to the graph window, which returns here.
    auto* graph = new GraphWindow(ToolContext{state_, dialogs_, shell_}, this,
                                fundGraph(state_.tool<FundState>(), state_.CurrencySymbol));
    // The table is hidden, not unloaded, since the graph window was given this window to come back
    // to.
    shell_.hideWindow(this);
    shell_.showWindow(graph);
}

void FundTable::valueFund()
{
    FundState& db = state_.tool<FundState>();
    const QString reply = askValue(dialogs_, shell_.frameWidget(), ValueRequest::Price, QString(), HelpTopic::FundTable);
    // An empty reply ends the valuation with the grid and trailer untouched.
    if (reply.isEmpty())
        return;
    // The old trailer is dropped first, so a failed valuation leaves none to print.
    trailer_.clear();
    const auto price = Currency::read(ss(reply));
    // A price that Currency cannot read becomes a failure, so both failures end in the same
    // message.
    const Result<Valuation> valuation = price ? fiscalia::valueFund(*price, fundSums(db, db.ActiveFund), gainPercent_)
                                              : Result<Valuation>(Failure{"the price cannot be held"});
    if (!valuation) {
        dialogs_.message(Message::CannotCalculate); // "Cannot calculate."
        return;
    }
    // Kept and passed to the next valuation made in this window.
    gainPercent_ = valuation->gainPercent;
    const auto block = valuationBlock(*valuation, state_.CurrencySymbol, state_.Symbols);
    // The block starts two rows below the table, leaving one blank row: a table ending at row 10
    // puts it in rows 12 to 15, growing the grid to 16 rows if shorter.
    const int first = lastTableRow_ + 2;
    if (grid_->rows() < first + 4)
        grid_->setRows(first + 4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            grid_->setText(first + r, 2 + c, qs(block[static_cast<std::size_t>(r * 4 + c)]));
    // Set only after the block is shown, so print adds valuation lines only for a valuation that
    // worked.
    trailer_ = valuationTrailer(*valuation, state_.CurrencySymbol, state_.Symbols);
}

void FundTable::print()
{
    const FundState& db = state_.tool<FundState>();
    // Printing stops when askPrintHeader returns false.
    if (!askPrintHeader(state_, dialogs_))
        return;
    const FundReportSettings settings{state_.PrintHeader, setupPrinterFont(state_), state_.PageLines,
                                      state_.CurrencySymbol, state_.Symbols};
    // The report is chosen by db.ValuesReady, not by mode_; only the records report takes the
    // trailer of the last valuation.
    const bool values = db.ValuesReady == 1;
    const Report report = values ? currentValueReport(settings, db)
                                 : recordsReport(settings, db, db.ActiveFund, trailer_, &shortDate);
    finishPrintout(report, dialogs_,
                   values ? QStringLiteral("Current Value of all Funds") : windowTitle());
}

void FundTable::exitToMenu()
{
    FundState& db = state_.tool<FundState>();
    // ValuesReady and ActiveFund are reset so that a later table or printout does not reuse this
    // window's choice of report or fund.
    db.ValuesReady = 0;
    db.ActiveFund = 0;
    trailer_.clear();
    shell_.setFrameCaption(QStringLiteral(" Investment Management Menu"));
    // The window is unloaded before the callback shows the menu again; the callback is optional.
    shell_.unloadWindow(this);
    if (backToMenu_)
        backToMenu_();
}

} // namespace fiscalia
