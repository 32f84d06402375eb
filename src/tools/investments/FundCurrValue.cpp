/*
 * A window for typing the current price per share of each fund, one grid row per fund slot, which
 * is then used to value the holdings. Keys reach typeKey through the grid's key handler. typeKey
 * builds the price in buffer_ and writes it straight into column 2 of the fund's FundValueTable
 * row, and showPrice redraws the cell. calculate works on a copy of the FundState. Only when
 * summing, the price check and the table texts all succeed does it store the value table, set
 * ValuesReady and replace this window with a FundTable. Exit returns through backToMenu_.
 */
#include "tools/investments/FundCurrValue.h"

#include "core/app_state.h"
#include "core/calc_error.h"
#include "widgets/Dialogs.h"
#include "widgets/Grid.h"
#include "widgets/HelpContext.h"
#include "widgets/QtText.h"
#include "widgets/WaitCursor.h"
#include "widgets/WindowLayout.h"
#include "tools/investments/FundTable.h"
#include "tools/investments/fund_state.h"
#include "tools/investments/fund_values.h"
#include "tools/investments/investments_help.h"

#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <optional>

namespace fiscalia {

namespace {

// Row 0 is the heading, so rows 1 to 34 can show names; typing is still refused past FundLimit.
constexpr int PriceRows = 35;
constexpr int DefaultColumnTwips = 800;
// A price keeps four decimals and stays below a million million.
constexpr std::size_t PriceDigits = 12;
// Counted on the text typed: at most twelve characters before the point and four after it. For
// example, 123456789012.3456 is taken, while a thirteenth whole digit or a fifth decimal beeps.
constexpr std::size_t PriceDecimals = 4;

// Every figure worked out from the records goes; the typed prices stay.
void clearSums(FundState& db)
{
    // Column 2, the typed price, is the only column left alone. Slot 0 is skipped.
    for (int f = 1; f < FundSlots; ++f)
        for (int c : {0, 1, 3, 4, 5, 6})
            db.FundValueTable[static_cast<std::size_t>(f)][static_cast<std::size_t>(c)] = Currency();
}

} // namespace

FundCurrValue::FundCurrValue(const ToolContext& context, std::function<void()> backToMenu)
    : state_(context.state), dialogs_(context.dialogs), shell_(context.shell), backToMenu_(std::move(backToMenu))
{
    setObjectName(QStringLiteral("FundCurrValue"));
    setHelpContext(this, HelpTopic::CurrentPrices);
    setWindowTitle(QStringLiteral("Current Prices"));
    shell_.setFrameCaption(QStringLiteral(" Current Prices"));

    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("CPGrid"));
    grid_->setFont(figureFont());
    grid_->horizontalHeader()->setFont(QApplication::font());
    grid_->setCols(2);
    grid_->setRows(PriceRows);
    grid_->setHeadingHeightTwips(300);
    // Each column gets the default 800 twips plus extra, giving 3600 twips for the names and 1600
    // for the prices.
    grid_->setColWidthTwips(0, DefaultColumnTwips + 2800);
    grid_->setColWidthTwips(1, DefaultColumnTwips + 800);
    grid_->setText(0, 0, QStringLiteral("            Name of Fund/Company"));
    grid_->setText(0, 1, QStringLiteral("  Current Price"));
    grid_->setColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    grid_->setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setAccessibleName(QStringLiteral("Current prices"));
    // The minimum width holds both columns, the vertical scroll bar and the frame on each side.
    grid_->setMinimumWidth(grid_->columnWidth(0) + grid_->columnWidth(1)
                           + grid_->verticalScrollBar()->sizeHint().width() + 2 * grid_->frameWidth());
    grid_->keyHandler = [this](QKeyEvent* event) { return typeKey(event); };
    // A newly chosen cell starts with an empty typing buffer.
    connect(grid_, &Grid::currentCellChanged, this, [this](int, int) { buffer_.clear(); });

    auto* label = new QLabel(QStringLiteral("Enter the current price per share for each Fund"), this);
    label->setObjectName(QStringLiteral("Label2"));
    label->setBuddy(grid_);
    auto* calc = new QPushButton(QStringLiteral("&Calculate"), this);
    calc->setObjectName(QStringLiteral("CurValOK"));
    help_ = new QPushButton(QStringLiteral("Quick &Help"), this);
    help_->setObjectName(QStringLiteral("Help9"));
    auto* exit = new QPushButton(QStringLiteral("E&xit to Menu"), this);
    exit->setObjectName(QStringLiteral("CancelBut"));
    for (QPushButton* b : {calc, help_, exit})
        b->setAutoDefault(true);
    connect(calc, &QPushButton::clicked, this, &FundCurrValue::calculate);
    connect(help_, &QPushButton::clicked, this, &FundCurrValue::toggleQuickHelp);
    connect(exit, &QPushButton::clicked, this, &FundCurrValue::exitToMenu);

    helpText_ = new QuickHelpPanel(dialogs_, this);
    helpText_->setObjectName(QStringLiteral("CurPriceText"));
    helpText_->enterTarget = grid_;
    quickHelp_ = std::make_unique<QuickHelpSwitch>(help_, helpText_, grid_, QList<QWidget*>{});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->addWidget(label);
    layout->addWidget(grid_, 1);
    layout->addWidget(helpText_, 1);
    layout->addLayout(buttonRows({{calc, help_, exit}}));

    // The prices typed (or imported) last time are kept while any fund has
    // one; with none at all the table starts afresh.
    FundState& db = state_.tool<FundState>();
    // When every row's price is zero, every column of every row is reset, not just the prices.
    if (std::all_of(db.FundValueTable.begin(), db.FundValueTable.end(), [](const auto& row) { return row[2].isZero(); }))
        for (auto& row : db.FundValueTable)
            row = {};
    clearSums(db);
    // Names fill rows 1 to FundCount but never go past row 34. A zero price leaves its cell empty
    // rather than showing a figure.
    for (int f = 1; f <= db.FundCount && f < PriceRows; ++f) {
        grid_->setText(f, 0, qs(db.FundList[static_cast<std::size_t>(f)].name));
        if (!db.FundValueTable[static_cast<std::size_t>(f)][2].isZero())
            grid_->setText(f, 1, qs(formatNumber(db.FundValueTable[static_cast<std::size_t>(f)][2], "####,,###.00",
                                                 state_.Symbols)));
    }
    // Typing can start at once in the first fund's price cell.
    grid_->setCurrentCell(1, 1);
    grid_->setFocus();
}

FundCurrValue::~FundCurrValue() = default;

void FundCurrValue::showPrice(int row)
{
    const Currency& price = state_.tool<FundState>().FundValueTable[static_cast<std::size_t>(row)][2];
    // The cell is blank whenever buffer_ is empty, as after Backspace, even though the stored
    // price is then zero.
    grid_->setText(row, 1, buffer_.empty() ? QString() : qs(formatNumber(price, "#,,###.00", state_.Symbols)));
}

bool FundCurrValue::typeKey(QKeyEvent* event)
{
    const int key = event->key();
    const QString text = event->text();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool erase = key == Qt::Key_Backspace || key == Qt::Key_Delete;
    const bool character = !text.isEmpty() && text.at(0).isPrint()
                           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Returning false hands the key back to the grid's own handling; true means it was dealt with
    // here.
    if (!enter && !erase && !character)
        return false; // moving about, Tab, shortcuts
    const int row = grid_->currentRow();
    const int col = grid_->currentCol();
    // The heading row takes no typing.
    if (row < 1)
        return true;
    // Rows past FundLimit hold no fund, so a key there only brings up the row-limit message.
    if (row > FundLimit) {
        dialogs_.message(Message::ThirtyRowLimit); // "30 Row limit."
        return true;
    }
    if (enter) {
        // Enter moves one row down in the same column and stops at the last row.
        grid_->setCurrentCell(std::min(row + 1, grid_->rows() - 1), col);
        return true;
    }
    if (col != 1)
        return true; // the names take no typing
    // The price is edited in place in the shared FundState, so it is kept even if Calculate is
    // never pressed.
    Currency& price = state_.tool<FundState>().FundValueTable[static_cast<std::size_t>(row)][2];
    if (erase) {
        buffer_.clear();
        price = Currency();
        showPrice(row);
        return true;
    }
    const char c = text.at(0).toLatin1();
    const std::string typed = buffer_ + c;
    const auto point = typed.find('.');
    const std::size_t whole = point == std::string::npos ? typed.size() : point;
    // The candidate text is checked as a whole before it replaces buffer_: digits and a single
    // point only, within the length limits. For example, a buffer of 12.345 plus 6 gives 12.3456,
    // which is taken; another 7 would make five decimals and beeps.
    const bool taken = (std::isdigit(static_cast<unsigned char>(c)) || c == '.')
                       && std::count(typed.begin(), typed.end(), '.') <= 1 && whole <= PriceDigits
                       && (point == std::string::npos || typed.size() - point - 1 <= PriceDecimals);
    if (!taken) {
        dialogs_.beep();
        return true;
    }
    buffer_ = typed;
    // The stored price is updated on every accepted keystroke, so it follows the text typed so
    // far.
    price = *Currency::read(buffer_);
    showPrice(row);
    return true;
}

void FundCurrValue::calculate()
{
    FundState& db = state_.tool<FundState>();
    // Everything is worked out on a copy first (the sums, the values, the
    // table with each fund's share and return): the value table and
    // ValuesReady change only once nothing can fail any more.
    FundState next = db;
    std::optional<TableTexts> table;
    try {
        sumFundRecords(next);
        // If a fund has no price, a message stops the calculation. clearSums then wipes the worked
        // figures in db, keeping the typed prices, and the copy is dropped.
        if (firstUnpricedFund(next) != 0) {
            dialogs_.message(Message::MissingEntry); // "Check, missing entry or 0."
            clearSums(db);
            return;
        }
        computeCurrentValues(next);
        const WaitCursor wait;
        table = currentValueTexts(next, fromQDate(QDate::currentDate()), state_.CurrencySymbol, state_.Symbols);
    } catch (const CalcError&) {
        dialogs_.message(Message::WrongEntry); // "Wrong or missing entry, try again."
        return;
    }
    // Only the value table is moved from the copy into db; the rest of next is discarded.
    db.FundValueTable = std::move(next.FundValueTable);
    db.ValuesReady = 1;
    // backToMenu_ is handed on, so leaving the value table returns to the same menu.
    auto* values = new FundTable(ToolContext{state_, dialogs_, shell_}, backToMenu_, *table);
    shell_.unloadWindow(this);
    shell_.showWindow(values);
}

void FundCurrValue::toggleQuickHelp()
{
    // The same button both shows and hides the panel. Focus goes back to the grid on hide and to
    // the text on show.
    if (quickHelp_->shown()) {
        quickHelp_->hide();
        grid_->setFocus();
        return;
    }
    quickHelp_->show(QStringLiteral("Select Current Price cell by clicking on it or by using arrow keys to move around. "
                                    "Selected cell will have dotted lines around it.\n"
                                    "Cell will only accept input from number and period or decimal keys. Delete "
                                    "entries with Backspace key.\n"
                                    "For DtaSampl enter 20.00 for all Current Price inputs. "));
    helpText_->setFocus();
}

void FundCurrValue::exitToMenu()
{
    // The frame caption is set back to the menu's before this window goes.
    shell_.setFrameCaption(QStringLiteral(" Investment Management Menu"));
    shell_.unloadWindow(this);
    if (backToMenu_)
        backToMenu_();
}

} // namespace fiscalia
