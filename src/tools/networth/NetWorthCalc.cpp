/*
 * Runs the Net Worth window: one grid for assets and one for liabilities, each paired with a Side
 * that remembers its list, its current cell and the characters typed into that cell. A key pressed
 * in a grid goes through keyHandler to typeKey, which turns it into a cell edit with the net_worth
 * functions and writes it straight into the statement held in NetWorthState; every edit sets
 * NetChanged and shows NetInfo. Calculate, Insert blank line, Open and Print run the statement
 * through calculateNetWorth. Only a result that worked replaces the stored statement and totals,
 * and showStatement then redraws it. NetChanged decides whether leaving or opening asks first, and
 * a successful save or open clears it.
 */
#include "tools/networth/NetWorthCalc.h"

#include "core/app_state.h"
#include "core/calc_error.h"
#include "core/file_requests.h"
#include "core/safe_read.h"
#include "widgets/Dialogs.h"
#include "widgets/FileDirectory.h"
#include "widgets/Grid.h"
#include "widgets/HelpContext.h"
#include "widgets/PrinterOutput.h"
#include "widgets/QtText.h"
#include "widgets/ValueInput.h"
#include "widgets/WaitCursor.h"
#include "widgets/WindowLayout.h"
#include "tools/networth/net_worth_file.h"
#include "tools/networth/net_worth_report.h"
#include "tools/networth/networth_help.h"
#include "tools/networth/networth_state.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <optional>

namespace fiscalia {

namespace {

// Base width in twips that statementGrid adds to for each of the two columns.
constexpr int DefaultColumnTwips = 900;

// Builds one two-column spreadsheet with the heading in cell (0, 0), names left-aligned in column
// 0 and values right-aligned in column 1. It starts with two rows, which showStatement later
// refills.
Grid* statementGrid(const char* name, const char* heading, const QString& spoken, QWidget* parent)
{
    auto* grid = new Grid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setFont(figureFont());
    // Only the body cells use the figure font; the header keeps the application font.
    grid->horizontalHeader()->setFont(QApplication::font());
    grid->setCols(2);
    grid->setRows(2);
    grid->setHeadingHeightTwips(300);
    grid->setColWidthTwips(0, DefaultColumnTwips + 2350);
    grid->setColWidthTwips(1, DefaultColumnTwips + 920);
    grid->setText(0, 0, QString::fromLatin1(heading));
    grid->setColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    grid->cells().setFixedFirstColumn(false);
    grid->setFillWidth(true);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAccessibleName(spoken);
    // Both columns in view: no sideways scrolling to reach a value.
    grid->setMinimumWidth(grid->columnWidth(0) + grid->columnWidth(1) + grid->verticalScrollBar()->sizeHint().width()
                          + 2 * grid->frameWidth());
    return grid;
}

} // namespace

// Widgets are built and laid out before the state is reset and recalculated, so the grids exist by
// the time showStatement fills them.
NetWorthCalc::NetWorthCalc(const ToolContext& context)
    : ToolWindow(context, QStringLiteral(" Net Worth"), HelpTopic::NetWorth)
{
    setObjectName(QStringLiteral("NetWorthCalc"));
    sides_[0].grid = statementGrid("NGrid1", " Assets", tr("Assets"), this);
    sides_[1].grid = statementGrid("NGrid2", " Liabilities", tr("Liabilities"), this);
    sides_[1].assets = false;
    for (Side& side : sides_) {
        // The lambdas hold a reference to an element of the member array sides_, so the reference
        // stays valid for as long as the window and its grids.
        side.grid->keyHandler = [this, &side](QKeyEvent* event) { return typeKey(side, event); };
        // A newly chosen cell starts with an empty edit buffer: the first
        // key replaces what it shows.
        connect(side.grid, &Grid::currentCellChanged, this, [&side](int row, int col) {
            side.row = row;
            side.col = col;
            side.buffer.clear();
        });
    }

    auto* calc = addButton("NCalc", "&Calculate");
    auto* insertAssets = addButton("InsertAss", "&Insert blank line");
    insertAssets->setAccessibleName(tr("Insert blank line in the assets"));
    auto* insertLiabilities = addButton("InsertLiab", "Insert &blank line");
    insertLiabilities->setAccessibleName(tr("Insert blank line in the liabilities"));
    auto* open = addButton("Loadnet", "&Open File");
    auto* save = addButton("SaveNet", "&Save File");
    help_ = addButton("NHelp", "Quick &Help");
    auto* printer = addButton("NPrinter", "To &Printer");
    auto* exit = addButton("NExit", "E&xit to Menu");
    connect(calc, &QPushButton::clicked, this, &NetWorthCalc::calculate);
    connect(insertAssets, &QPushButton::clicked, this, [this] { insertLine(0); });
    connect(insertLiabilities, &QPushButton::clicked, this, [this] { insertLine(1); });
    connect(open, &QPushButton::clicked, this, &NetWorthCalc::openFile);
    connect(save, &QPushButton::clicked, this, &NetWorthCalc::saveFile);
    connect(help_, &QPushButton::clicked, this, &NetWorthCalc::toggleQuickHelp);
    connect(printer, &QPushButton::clicked, this, &NetWorthCalc::print);
    connect(exit, &QPushButton::clicked, this, &NetWorthCalc::leave);

    netInfo_ = new QLabel(QStringLiteral("Changes made, Calculate"), this);
    netInfo_->setObjectName(QStringLiteral("NetInfo"));
    // A hidden NetInfo keeps its space, so the Net Worth caption and value do not shift when it
    // appears.
    QSizePolicy keepPlace = netInfo_->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    netInfo_->setSizePolicy(keepPlace);
    netInfo_->hide();
    auto* netCaption = captionLabel("Label3", QStringLiteral(" Net Worth  ="), this);
    netCaption->setWordWrap(false);
    net_ = new ResultLabel("Net", 16, this);
    net_->setAccessibleName(tr("Net Worth"));
    netCaption->setBuddy(net_);

    helpText_ = new QuickHelpPanel(dialogs_, this);
    helpText_->setObjectName(QStringLiteral("NTextBox"));
    helpText_->enterTarget = sides_[0].grid;
    // The filter lets eventFilter see helpText_ losing focus.
    helpText_->installEventFilter(this);

    // Each grid with its own insert button beneath it; Quick Help takes the
    // place of both.
    grids_ = new QWidget(this);
    auto* gridRow = new QHBoxLayout(grids_);
    gridRow->setContentsMargins(0, 0, 0, 0);
    QPushButton* inserts[] = {insertAssets, insertLiabilities};
    for (int i = 0; i < 2; ++i) {
        auto* column = new QVBoxLayout;
        column->addWidget(sides_[i].grid, 1);
        column->addWidget(inserts[i], 0, Qt::AlignLeft);
        gridRow->addLayout(column, 1);
    }
    quickHelp_ = std::make_unique<QuickHelpSwitch>(help_, helpText_, grids_, QList<QWidget*>{});

    auto* netRow = new QHBoxLayout;
    netRow->addWidget(netInfo_);
    netRow->addStretch(1);
    netRow->addWidget(netCaption);
    netRow->addWidget(net_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->setSpacing(5);
    layout->addWidget(grids_, 1);
    layout->addWidget(helpText_, 1);
    layout->addLayout(netRow);
    layout->addLayout(buttonRows({{calc, open, save, help_, printer, exit}}));
    setMinimumHeight(twipsToPixels(5400));

    // The statement of an earlier visit is gone; an empty one is shown.
    state_.tool<NetWorthState>() = NetWorthState{};
    // Calculating the empty statement puts each grid's total line in place and shows a zero net
    // worth.
    recalculate();
    // Row 0 holds the heading, so typing starts at row 1.
    sides_[0].grid->setCurrentCell(1, 0);
    sides_[0].grid->setFocus();
}

NetWorthCalc::~NetWorthCalc() = default;

// Returns a reference into the tool state, chosen by side.assets, so writes through it change the
// stored statement directly.
NetList& NetWorthCalc::list(const Side& side)
{
    NetStatement& s = state_.tool<NetWorthState>().Statement;
    return side.assets ? s.AssetList : s.LiabilityList;
}

int& NetWorthCalc::count(const Side& side)
{
    NetStatement& s = state_.tool<NetWorthState>().Statement;
    return side.assets ? s.AssetCount : s.LiabilityCount;
}

// Handles a key pressed in either grid; true stops the grid from handling it. Only Enter,
// Backspace, Delete and printable characters without Ctrl, Alt or Meta are taken. Shift still
// counts as typing, so capitals reach the name column.
bool NetWorthCalc::typeKey(Side& side, QKeyEvent* event)
{
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool erase = key == Qt::Key_Backspace || key == Qt::Key_Delete;
    const QString text = event->text();
    const bool character = !text.isEmpty() && text.at(0).isPrint()
                           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!enter && !erase && !character)
        return false; // moving about, Tab, shortcuts: the grid's own
    const int row = side.grid->currentRow();
    const int col = side.grid->currentCol();
    // Row 0 is the heading, so keys pressed there are swallowed without effect.
    if (row < 1)
        return true;
    // Rows past NetLineLimit take no typing; the message says why.
    if (row > NetLineLimit) {
        dialogs_.message(Message::ThirtyRowLimit); // "30 Row limit."
        return true;
    }
    if (enter) {
        // Enter only moves the cursor down one row, stopping at the last grid row. The value was
        // already stored key by key.
        side.grid->setCurrentCell(std::min(row + 1, side.grid->rows() - 1), col);
        return true;
    }
    // cell is read only by Backspace, which trims the stored cell text rather than side.buffer.
    NetLine& line = list(side)[static_cast<std::size_t>(row)];
    NetCell& cell = col == 0 ? line.name : line.value;
    if (key == Qt::Key_Delete) {
        // Delete empties the whole cell and the edit buffer, so the next key starts a new entry.
        storeCell(side, NetCellEdit{{}, std::string(), {}});
        return true;
    }
    if (key == Qt::Key_Backspace) {
        storeCell(side, backspaceCell(col, cell, state_.Symbols));
        return true;
    }
    // A typed key extends side.buffer, not the shown text: in the value column the buffer keeps
    // the digits as typed while the grid shows the formatted number. A rejected key leaves both
    // the cell and the buffer unchanged.
    const auto edit = typeIntoCell(col, side.buffer, ss(text), state_.Symbols);
    if (!edit) {
        dialogs_.beep();
        return true;
    }
    storeCell(side, *edit);
    return true;
}

// Writes an edit into the stored list and the grid at the cursor's row and column. Nothing is
// totalled here; the totals wait for Calculate.
void NetWorthCalc::storeCell(Side& side, const NetCellEdit& edit)
{
    const int row = side.grid->currentRow();
    const int col = side.grid->currentCol();
    NetLine& line = list(side)[static_cast<std::size_t>(row)];
    (col == 0 ? line.name : line.value) = edit.cell;
    side.buffer = edit.buffer;
    side.grid->setText(row, col, qs(edit.shown));
    markChanged();
}

void NetWorthCalc::markChanged()
{
    // NetInfo showing means there are edits since the last calculation, and print reads it to
    // decide whether to calculate first. NetChanged means there is work not yet saved.
    netInfo_->show();
    state_.tool<NetWorthState>().NetChanged = 1;
}

// calculateNetWorth works on its own copy, so a thrown CalcError leaves the stored statement
// exactly as it was typed.
std::optional<NetCalculation> NetWorthCalc::calculated(const NetStatement& statement)
{
    try {
        return calculateNetWorth(statement);
    } catch (const CalcError&) {
        dialogs_.message(Message::WrongEntry); // "Wrong or missing entry, try again."
        return std::nullopt;
    }
}

void NetWorthCalc::keep(const NetCalculation& result)
{
    // The stored statement is replaced by the compacted one, so rows move up and Sub Total values
    // change in the state, not only on screen.
    NetWorthState& nw = state_.tool<NetWorthState>();
    nw.Statement = result.statement;
    nw.Totals = result.totals;
    showStatement();
}

bool NetWorthCalc::recalculate()
{
    const auto result = calculated(state_.tool<NetWorthState>().Statement);
    if (result)
        keep(*result);
    return result.has_value();
}

void NetWorthCalc::showStatement()
{
    const NetWorthState& nw = state_.tool<NetWorthState>();
    for (Side& side : sides_) {
        // Row and column are read before the refill, so the cell put back is the remembered one,
        // whatever the refill does to the current cell.
        const int row = side.row;
        const int col = side.col;
        const auto texts = netGridTexts(list(side), count(side), side.assets ? "Total Assets" : "Total Liabilities",
                                        side.assets ? nw.Totals.assets : nw.Totals.liabilities,
                                        state_.CurrencySymbol, state_.Symbols);
        // texts holds an entry for every row below the heading, with empty strings for unused
        // rows, so rows dropped by the calculation show empty.
        side.grid->cells().setDataRows(NetGridRows, texts);
        side.grid->setCurrentCell(row, col); // back to the remembered cell
    }
    net_->setText(qs(netWorthText(nw.Totals.netWorth, state_.CurrencySymbol, state_.Symbols)));
}

void NetWorthCalc::calculate()
{
    hideQuickHelp();
    if (!recalculate())
        return;
    // NetChanged stays 1 after a calculation because the result is still unsaved, so leaving or
    // opening still asks. If the calculation fails, NetInfo stays visible.
    state_.tool<NetWorthState>().NetChanged = 1;
    netInfo_->hide();
}

void NetWorthCalc::insertLine(int sideIndex)
{
    hideQuickHelp();
    Side& side = sides_[sideIndex];
    // The current row is offered as the default line number.
    const QString reply = askValue(dialogs_, shell_.frameWidget(),
                                   side.assets ? ValueRequest::AssetLine : ValueRequest::LiabilityLine,
                                   QString::number(side.grid->currentRow()), HelpTopic::NetWorth);
    const double line = Val(ss(reply));
    if (reply.isEmpty() || line < 1 || line > NetLineLimit - 2)
        return;
    // The line goes into a copy, which is calculated; the statement changes
    // only when both have worked.
    NetStatement changed = state_.tool<NetWorthState>().Statement;
    if (!insertBlankLine(side.assets ? changed.AssetList : changed.LiabilityList, static_cast<int>(line)))
        return;
    const auto result = calculated(changed);
    if (!result)
        return;
    // The remembered cell is set before keep, so showStatement puts the cursor on the new blank
    // line, in column 0.
    side.row = static_cast<int>(line);
    side.col = 0;
    keep(*result);
    // markChanged runs after keep because the insertion is calculated but not saved. NetInfo
    // therefore shows again.
    markChanged();
    side.grid->setFocus();
}

namespace {

// The statement of a file, calculated as the window shows it.
Result<NetCalculation> readStatement(const std::string& path)
{
    // The wait cursor lasts until return, so it covers reading, parsing and calculating.
    const WaitCursor wait;
    const Result<std::string> text = readFileSafely(path);
    if (!text)
        return Failure{text.reason()};
    const Result<NetStatement> file = parseNetWorthFile(*text);
    if (!file)
        return Failure{file.reason()};
    try {
        return calculateNetWorth(*file);
    } catch (const CalcError&) {
        // An overflow is reported as text, so openDataFile shows it like any read or format
        // failure.
        return Failure{"a value is too large to be totalled"};
    }
}

} // namespace

void NetWorthCalc::openFile()
{
    hideQuickHelp();
    // Question 3, answered Yes, goes back without opening anything. It is asked only when there
    // are unsaved changes and at least one line in either list.
    NetWorthState& nw = state_.tool<NetWorthState>();
    const NetStatement& s = nw.Statement;
    // A changed statement is not replaced without a word.
    if (nw.NetChanged == 1 && (hasLines(s.AssetList) || hasLines(s.LiabilityList)) && dialogs_.question(3))
        return;
    // An empty path means no file was chosen, and the statement stays as it is.
    if (const std::string path = chooseFilePath(state_, dialogs_, DataFile::NetWorth, FileUse::Open); !path.empty())
        openDataFile(path);
    // The window is brought back after the file dialogs, whether or not a file was opened.
    shell_.showWindow(this);
}

// Sets everything a finished open needs: the statement, the totals, NetChanged 0 and the file name
// and path. The remembered cells of both sides are kept, so the cursor returns to the same row and
// column in the loaded lists.
void NetWorthCalc::openDataFile(const std::string& path)
{
    NetWorthState& nw = state_.tool<NetWorthState>();
    const Result<NetCalculation> loaded = readStatement(path);
    if (loaded) {
        nw.Statement = loaded->statement;
        nw.Totals = loaded->totals;
        nw.NetChanged = 0;
        state_.CurrentFileName = fileNamePart(path);
        state_.CurrentFilePath = path;
        netInfo_->hide();
        showStatement();
    } else {
        // "File not found or wrong format. ...", with what was wrong; the
        // statement in memory stays as it was.
        dialogs_.messageWithCause(Message::FileNotFound, qs(loaded.reason()));
    }
}

void NetWorthCalc::saveFile()
{
    hideQuickHelp();
    NetWorthState& nw = state_.tool<NetWorthState>();
    // Nothing is written when neither list has a line with a name or a value.
    if (!hasLines(nw.Statement.AssetList) && !hasLines(nw.Statement.LiabilityList)) {
        dialogs_.message(Message::NoRecords); // "No Records."
        shell_.showWindow(this);
        return;
    }
    // On a failure the statement is still unsaved, so leaving still asks.
    const std::string path = chooseFilePath(state_, dialogs_, DataFile::NetWorth, FileUse::Save);
    // The statement is saved as it stands, calculated or not. Only a file that was written clears
    // NetChanged and records the path.
    if (!path.empty() && saveDataFile(dialogs_, path, serializeNetWorthFile(nw.Statement))) {
        state_.CurrentFileName = fileNamePart(path);
        state_.CurrentFilePath = path;
        nw.NetChanged = 0;
    }
    shell_.showWindow(this);
}

void NetWorthCalc::print()
{
    hideQuickHelp();
    // The printout shows the statement as calculated, so lines and totals
    // agree on paper: changes still pending are calculated first, and the
    // screen takes that calculation once the statement has been printed. A
    // cancelled or failed printout leaves the statement as it was typed.
    const NetWorthState& nw = state_.tool<NetWorthState>();
    std::optional<NetCalculation> pending;
    if (netInfo_->isVisible()) {
        pending = calculated(nw.Statement);
        if (!pending)
            return;
    }
    if (!askPrintHeader(state_, dialogs_))
        return;
    // Without pending, the stored statement is used; with NetInfo hidden, it is the one the last
    // calculation kept.
    const NetStatement& statement = pending ? pending->statement : nw.Statement;
    const NetTotals& totals = pending ? pending->totals : nw.Totals;
    const NetWorthReportSettings settings{state_.PrintHeader, setupPrinterFont(state_), state_.PageLines,
                                          state_.CurrencySymbol, state_.Symbols};
    const bool printed =
        finishPrintout(netWorthReport(settings, statement, totals), dialogs_, QStringLiteral("Net Worth Statement"));
    if (printed && pending) {
        keep(*pending);
        netInfo_->hide();
    }
}

void NetWorthCalc::toggleQuickHelp()
{
    if (quickHelp_->shown()) {
        hideQuickHelp();
        // Closing the help hands focus back to the assets grid.
        sides_[0].grid->setFocus();
        return;
    }
    // The stored help text uses CR LF; the panel gets plain line feeds instead.
    quickHelp_->show(qs(netWorthQuickHelp()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    helpText_->setFocus();
}

void NetWorthCalc::hideQuickHelp()
{
    if (quickHelp_->shown())
        quickHelp_->hide();
}

bool NetWorthCalc::eventFilter(QObject* watched, QEvent* event)
{
    // Quick Help closes when it loses the focus (unless to its own button,
    // whose press closes it).
    if (watched == helpText_ && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to a popup or another window keeps Quick Help open. Focus moving to help_ is
        // left to that button's click, which would otherwise hide the panel on focus-out and show
        // it again on the click.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason
            && QApplication::focusWidget() != help_)
            hideQuickHelp();
    }
    return ToolWindow::eventFilter(watched, event);
}

bool NetWorthCalc::mayClose()
{
    // Closing is refused only when the statement has unsaved changes, holds at least one line, and
    // the answer is Yes.
    const NetWorthState& nw = state_.tool<NetWorthState>();
    const NetStatement& s = nw.Statement;
    // Question 3: "... file in memory will be erased. Do you wish to go back
    // and save it to Disk?." Yes goes back.
    return !(nw.NetChanged == 1 && (hasLines(s.AssetList) || hasLines(s.LiabilityList)) && dialogs_.question(3));
}

void NetWorthCalc::leave()
{
    if (mayClose())
        exitToMenu();
}

void NetWorthCalc::releaseResults()
{
    // Drops the statement and totals and forgets the current file, so nothing from this visit
    // remains in the shared state.
    state_.tool<NetWorthState>() = NetWorthState{};
    state_.CurrentFileName.clear();
    state_.CurrentFilePath.clear();
}

} // namespace fiscalia
