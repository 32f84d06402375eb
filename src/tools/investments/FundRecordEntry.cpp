/*
 * Runs the window where the records of one fund at a time are added, corrected and deleted, and
 * where funds are added and removed. Every change goes to the shared FundState from
 * state_.tool<FundState>(); the four figure boxes write into state_.InputValues at indexes 1 to 4
 * (price, shares, commission, cash dividend), which addRecord reads. The usual path is: pick a
 * fund, then a type, which shows only the boxes that type uses; type the values; then Add Record.
 * Add Record checks everything and stores the record in a copy of the database, and that copy
 * replaces the database only when the check passes. Correct Record first loads the selected grid
 * row into the input row and sets FundState.Correcting, so the next Add Record writes over that
 * record. Exit unloads the window and calls the menu's callback.
 */
#include "tools/investments/FundRecordEntry.h"

#include "core/app_state.h"
#include "core/calc_error.h"
#include "widgets/Dialogs.h"
#include "widgets/GreenBox.h"
#include "widgets/Grid.h"
#include "widgets/HelpContext.h"
#include "widgets/QtText.h"
#include "widgets/TableExport.h"
#include "widgets/TextBox.h"
#include "widgets/WindowLayout.h"
#include "tools/investments/fund_database.h"
#include "tools/investments/fund_state.h"
#include "tools/investments/investments_help.h"

#include <QApplication>
#include <QDate>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace fiscalia {

// The transaction date: digits, "/", ".", "-" and blanks; leaving it checks
// the date.
class EntryDateBox : public TextBox {
public:
    explicit EntryDateBox(QWidget* parent) : TextBox(parent)
    {
        makeGreen(this);
        maxChars = 20;
    }
    std::function<void()> onLeave;

protected:
    // Only ASCII digits pass, because QChar::isDigit also accepts the decimal digits of other
    // scripts. The four separators pass as well, and every other character maps to a null QChar.
    QChar mapCharacter(QChar c) const override
    {
        const bool taken = (c.isDigit() && c.unicode() < 128) || c == QLatin1Char('/') || c == QLatin1Char('.')
                           || c == QLatin1Char('-') || c == QLatin1Char(' ');
        return taken ? c : QChar();
    }
    // The base handler runs first. onLeave fires only when a handler is set and sameVisit does not
    // accept the focus reason.
    void focusOutEvent(QFocusEvent* event) override
    {
        TextBox::focusOutEvent(event);
        if (!sameVisit(event->reason()) && onLeave)
            onLeave();
    }
};

namespace {

// Every column starts at this width, and added[] in the constructor widens each one. Column 0 gets
// 800 + 80 = 880 twips, column 1 gets 1200, and the rest get 1300.
constexpr int DefaultColumnTwips = 800;
constexpr int GridColumns = 9;

// One heading per grid column, written into row 0 of the grid.
const char* const Headings[GridColumns] = {
    "Record Number",     "Type of Transaction",  "Date of Transaction", "Price of Each Share", "Number of Shares",
    "Commission   or Fees", "Div. Shares Value", "Cash   Dividend",     "      Book       Value"};

// The slot numbers 1 to 4 match the InputValues indexes that addRecord reads and correctRecord
// fills. Every figure box keeps four decimals, and only the money boxes get the currency prefix.
BoxSpec valueSpec(int slot, bool money)
{
    BoxSpec spec;
    spec.slot = slot;
    spec.decimals = 4;
    spec.pattern = QStringLiteral("####,,##0.0000");
    spec.currencyPrefix = money;
    spec.width = 0;
    return spec;
}

BoxSpec listSpec()
{
    BoxSpec spec;
    spec.filter = KeyFilter::ListOnly;
    return spec;
}

// Making the label the box's buddy lets the label's mnemonic move focus to the box. The box's
// accessible name is the spoken form of the caption.
QLabel* boxCaption(const char* name, const char* text, QWidget* box, QWidget* parent)
{
    QLabel* label = captionLabel(name, QString::fromLatin1(text), parent);
    label->setBuddy(box);
    box->setAccessibleName(spokenCaption(label->text()));
    return label;
}

// setUpBoxesFor hides the boxes a type does not use. Keeping their size stops the remaining boxes
// and captions from sliding into other columns of the input row.
void keepPlaceWhenHidden(QWidget* widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

} // namespace

// Builds every widget first and then fills them from the database. The boxes stay disabled until a
// type is chosen. InputValues gets six entries, and this window uses indexes 1 to 4.
FundRecordEntry::FundRecordEntry(const ToolContext& context, std::function<void()> backToMenu)
    : state_(context.state), dialogs_(context.dialogs), shell_(context.shell), backToMenu_(std::move(backToMenu))
{
    setObjectName(QStringLiteral("FundRecordEntry"));
    setHelpContext(this, HelpTopic::RecordEntry);
    setWindowTitle(QStringLiteral("Add and Edit Records"));
    shell_.setFrameCaption(QStringLiteral(" Add and Edit Records"));
    // Every green box is built with *host_, so host_ has to exist before any of them.
    host_ = std::make_unique<BoxHost>(BoxHost{state_, dialogs_, {}});
    state_.InputValues.assign(6, Currency());
    // A date the box itself takes, whatever the locale's short form holds.
    today_ = typableDate(QDate::currentDate());
    FundState& db = state_.tool<FundState>();
    // With FundShown at 0, chooseType refuses a type and activeFundShown fails, whatever
    // ActiveFund holds, until a fund is picked.
    db.FundShown = 0;
    db.SelectedRecord = 0;
    state_.SelectedRecordText.clear();

    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        // With autoDefault on, Enter presses the button that has focus.
        b->setAutoDefault(true);
        return b;
    };

    // The fund and the type.
    funds_ = new GreenComboBox(*host_, listSpec(), this);
    funds_->setObjectName(QStringLiteral("Funds"));
    funds_->setToolTip(QStringLiteral("Click Dn/Arrow for Funds List"));
    // A fund's name of 30 characters and more shows whole.
    funds_->setMinimumContentsLength(32);
    funds_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The list index is 0-based. chooseFund turns it into the 1-based fund number.
    funds_->onChosen = [this](int index) { chooseFund(index); };
    auto* createFund = button("createfund", "Add &Fund");
    types_ = new GreenComboBox(*host_, listSpec(), this);
    types_->setObjectName(QStringLiteral("ETransType"));
    types_->setMinimumContentsLength(16);
    types_->onChosen = [this](int index) { chooseType(index); };
    QStringList typeItems;
    // The list follows the order of TransactionType, because chooseType and addRecord cast the
    // list index straight back to a TransactionType.
    for (int t = 0; t < TransactionTypeCount; ++t)
        typeItems << QString::fromLatin1(typeInfo(static_cast<TransactionType>(t)).listItem);
    types_->setItems(typeItems);
    types_->showChoice(-1);
    // The Enter chain starts at the fund list, moves to the type list, and from there goes to the
    // date box.
    funds_->setNext(types_);
    // Both lists go through eventFilter so that the Delete key can be handled there.
    for (QWidget* list : {static_cast<QWidget*>(funds_), static_cast<QWidget*>(types_)})
        list->installEventFilter(this);

    numFunds_ = new ResultLabel("NumFunds", 3, this);
    numRecords_ = new ResultLabel("NumRec", 5, this);
    done_ = new QLabel(this);
    done_->setObjectName(QStringLiteral("Done"));
    done_->setAccessibleName(QStringLiteral("File in memory"));

    auto* top = new QGridLayout;
    top->addWidget(boxCaption("Label1", " Name of active Fund.", funds_, this), 0, 0);
    top->addWidget(funds_, 0, 1);
    top->addWidget(createFund, 0, 2);
    top->addWidget(captionLabel("Label2", QStringLiteral(" Add a new fund to database."), this), 0, 3);
    top->addWidget(boxCaption("Label3", " Select Transaction Type from list.", types_, this), 1, 0);
    top->addWidget(types_, 1, 1);
    auto* counts = new QHBoxLayout;
    auto* fundsCaption = captionLabel("Label9", QStringLiteral("Funds ="), this);
    fundsCaption->setWordWrap(false);
    fundsCaption->setBuddy(numFunds_);
    numFunds_->setAccessibleName(QStringLiteral("Funds"));
    auto* recordsCaption = captionLabel("Label10", QStringLiteral("Records ="), this);
    recordsCaption->setWordWrap(false);
    recordsCaption->setBuddy(numRecords_);
    numRecords_->setAccessibleName(QStringLiteral("Records"));
    counts->addWidget(fundsCaption);
    counts->addWidget(numFunds_);
    counts->addSpacing(12);
    counts->addWidget(recordsCaption);
    counts->addWidget(numRecords_);
    counts->addSpacing(12);
    counts->addWidget(done_, 1);
    top->addLayout(counts, 1, 2, 1, 2);
    top->setColumnStretch(3, 1);
    // Column 0 is as wide as the first words of the longest caption, plus 8 pixels.
    top->setColumnMinimumWidth(0, QFontMetrics(font()).horizontalAdvance(QStringLiteral(" Select Transaction Type")) + 8);

    // The record input row.
    date_ = new EntryDateBox(this);
    date_->setObjectName(QStringLiteral("InDate"));
    showDateForm(date_);
    date_->beep = [this] { dialogs_.beep(); };
    // checkingDate_ is true while checkDate runs, so a focus loss it causes with its message or
    // setFocus does not start a second check. A disabled date box is never checked.
    date_->onLeave = [this] {
        if (!checkingDate_ && date_->isEnabled())
            checkDate();
    };
    types_->setNext(date_);
    price_ = new GreenLineEdit(*host_, valueSpec(1, true), this);
    price_->setObjectName(QStringLiteral("InPrice"));
    shares_ = new GreenLineEdit(*host_, valueSpec(2, false), this);
    shares_->setObjectName(QStringLiteral("InNumber"));
    commission_ = new GreenLineEdit(*host_, valueSpec(3, true), this);
    commission_->setObjectName(QStringLiteral("InComm"));
    cashDividend_ = new GreenLineEdit(*host_, valueSpec(4, true), this);
    cashDividend_->setObjectName(QStringLiteral("InCashDiv"));
    // Each figure box fits the widest value expected, a currency sign followed by eight digits and
    // four decimals, plus a 12-pixel margin.
    const int boxWidth = QFontMetrics(figureFont()).horizontalAdvance(QStringLiteral("$00,000,000.0000")) + 12;
    QWidget* boxes[] = {date_, price_, shares_, commission_, cashDividend_};
    for (QWidget* box : boxes) {
        box->setFont(figureFont());
        box->setMinimumWidth(boxWidth);
        keepPlaceWhenHidden(box);
    }
    for (GreenLineEdit* box : {price_, shares_, commission_, cashDividend_})
        box->setBaseWidth(boxWidth);
    // The date box is as wide as a date: the form it shows, or a date with
    // two-digit day and month and four-digit year.
    const QFontMetrics dateMetrics(figureFont());
    // The extra 24 pixels leave room around the text inside the box.
    const int dateWidth = std::max(dateMetrics.horizontalAdvance(typableDateForm()),
                                   dateMetrics.horizontalAdvance(QStringLiteral("00/00/0000")))
                          + 24;
    date_->setMinimumWidth(dateWidth);
    date_->setMaximumWidth(dateWidth);
    add_ = button("AddaRec", "&Add Record");
    auto* correct = button("Correctrec", "&Correct Record");
    auto* remove = button("DelRec", "&Delete Record");
    auto* inputFrame = new QGroupBox(QStringLiteral(" Record input"), this);
    auto* row = new QGridLayout(inputFrame);
    const char* const captions[] = {" Transaction  Date.", " Price of each Share.", " Number of Shares.",
                                    " Total Fees or Commission.", " Total of Cash Dividends."};
    for (int i = 0; i < 5; ++i) {
        // The five captions get the object names Label4 to Label8.
        QLabel* caption = boxCaption(QByteArray("Label").append(QByteArray::number(4 + i)).constData(), captions[i],
                                     boxes[i], inputFrame);
        keepPlaceWhenHidden(caption);
        captions_[i] = caption;
        row->addWidget(caption, 0, i, Qt::AlignBottom);
        row->addWidget(boxes[i], 1, i);
        // The figures share the width; the date keeps its own.
        row->setColumnStretch(i, i == 0 ? 0 : 1);
    }
    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(add_);
    rowButtons->addWidget(correct);
    rowButtons->addWidget(remove);
    rowButtons->addStretch(1);
    row->addLayout(rowButtons, 2, 0, 1, 5);

    // The records grid, or Quick Help in its place.
    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("EGrid"));
    grid_->setFont(figureFont());
    grid_->horizontalHeader()->setFont(QApplication::font());
    grid_->setCols(GridColumns);
    grid_->setRows(13);
    grid_->setHeadingHeightTwips(520);
    const int added[GridColumns] = {80, 400, 500, 500, 500, 500, 500, 500, 500};
    for (int c = 0; c < GridColumns; ++c) {
        grid_->setColWidthTwips(c, DefaultColumnTwips + added[c]);
        grid_->setText(0, c, QString::fromLatin1(Headings[c]));
        // The record number is centred, the type is left-aligned, and every figure is
        // right-aligned.
        grid_->setColAlignment(c, c == 0   ? Qt::AlignCenter
                                  : c == 1 ? Qt::AlignLeft | Qt::AlignVCenter
                                           : Qt::AlignRight | Qt::AlignVCenter);
    }
    // Sums the actual column widths after the twip widths are set, so the minimum width below
    // allows for the scroll bar and the frame.
    int columnsWidth = 0;
    for (int c = 0; c < GridColumns; ++c)
        columnsWidth += grid_->columnWidth(c);
    // Every column in view, the book value included.
    grid_->setMinimumWidth(columnsWidth + grid_->verticalScrollBar()->sizeHint().width() + 2 * grid_->frameWidth());
    grid_->setFillWidth(true);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setAccessibleName(QStringLiteral("Records of the active fund"));
    grid_->enableExport({dialogs_, state_.LastExportFile, QStringLiteral("Fund records.csv")});
    // A change of the current row only selects a record. correctRecord and deleteRecord act on
    // that selection later.
    connect(grid_, &Grid::currentCellChanged, this, [this](int gridRow, int) { selectRow(gridRow); });

    help_ = button("EHelp", "Quick &Help");
    auto* exit = button("EExit", "E&xit to Menu");
    helpText_ = new QuickHelpPanel(dialogs_, this);
    helpText_->setObjectName(QStringLiteral("TxtBox"));
    helpText_->enterTarget = funds_;
    // The switch moves between the records grid and the help panel, using the help_ button.
    quickHelp_ = std::make_unique<QuickHelpSwitch>(help_, helpText_, grid_, QList<QWidget*>{});

    connect(createFund, &QPushButton::clicked, this, &FundRecordEntry::addFund);
    connect(add_, &QPushButton::clicked, this, &FundRecordEntry::addRecord);
    connect(correct, &QPushButton::clicked, this, &FundRecordEntry::correctRecord);
    connect(remove, &QPushButton::clicked, this, &FundRecordEntry::deleteRecord);
    connect(help_, &QPushButton::clicked, this, &FundRecordEntry::toggleQuickHelp);
    connect(exit, &QPushButton::clicked, this, &FundRecordEntry::exitToMenu);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->setSpacing(5);
    layout->addLayout(top);
    layout->addWidget(inputFrame);
    layout->addWidget(grid_, 1);
    layout->addWidget(helpText_, 1);
    layout->addLayout(buttonRows({{help_, exit}}));

    // Tab goes from the fund list to Add Fund and then to the type list. The other widgets keep
    // the order in which they were created.
    setTabOrder(funds_, createFund);
    setTabOrder(createFund, types_);
    // The fund list has to be filled before showRecords, which draws the grid from FundShown.
    refillFunds();
    showCounts();
    setBoxesEnabled(false);
    showRecords();
    funds_->setFocus();
}

FundRecordEntry::~FundRecordEntry() = default;

// The correction flag lives in FundState and not in this window, so it outlasts the window.
bool FundRecordEntry::correcting() const
{
    return state_.tool<FundState>().Correcting;
}

// Turns the type list back on, since correctRecord turns it off while a correction is open.
void FundRecordEntry::leaveCorrection()
{
    state_.tool<FundState>().Correcting = false;
    types_->setEnabled(true);
}

// FundList is 1-based, while the combo list is 0-based. With FundShown 3 the list shows item 2;
// with FundShown 0 it shows no choice.
void FundRecordEntry::refillFunds()
{
    const FundState& db = state_.tool<FundState>();
    QStringList names;
    for (int f = 1; f <= db.FundCount; ++f)
        names << qs(db.FundList[static_cast<std::size_t>(f)].name);
    funds_->setItems(names);
    funds_->showChoice(db.FundShown > 0 ? db.FundShown - 1 : -1);
}

void FundRecordEntry::showCounts()
{
    const FundState& db = state_.tool<FundState>();
    numFunds_->setText(QString::number(db.FundCount));
    numRecords_->setText(QString::number(db.RecordCount));
    // The file name is padded with a blank on each side.
    done_->setText(QLatin1Char(' ') + qs(state_.CurrentFileName) + QLatin1Char(' '));
    // A screen reader hears the file's name, not the caption alone.
    done_->setAccessibleDescription(state_.CurrentFileName.empty() ? QStringLiteral("None")
                                                                  : qs(state_.CurrentFileName));
}

// Changes only whether the boxes are enabled. Whether they are visible is left to setUpBoxesFor
// and showAllValueBoxes.
void FundRecordEntry::setBoxesEnabled(bool enabled)
{
    for (QWidget* box : {static_cast<QWidget*>(date_), static_cast<QWidget*>(price_),
                         static_cast<QWidget*>(shares_), static_cast<QWidget*>(commission_),
                         static_cast<QWidget*>(cashDividend_)})
        box->setEnabled(enabled);
}

// Undoes any hiding left by setUpBoxesFor. It does not enable the boxes, so every caller follows
// it with setBoxesEnabled(false).
void FundRecordEntry::showAllValueBoxes()
{
    QWidget* boxes[] = {date_, price_, shares_, commission_, cashDividend_};
    for (int i = 0; i < 5; ++i) {
        boxes[i]->show();
        captions_[i]->show();
    }
}

// Besides clearing the text, this re-enables the type list and sets it to no choice. All the
// InputValues go back to zero.
void FundRecordEntry::clearInputRow()
{
    types_->setEnabled(true);
    types_->showChoice(-1);
    for (QLineEdit* box : {static_cast<QLineEdit*>(date_), static_cast<QLineEdit*>(price_),
                           static_cast<QLineEdit*>(shares_), static_cast<QLineEdit*>(commission_),
                           static_cast<QLineEdit*>(cashDividend_)})
        box->clear();
    state_.InputValues.assign(6, Currency());
}

// The uses[] array lines up with boxes[], and the date box is always used. A box the type does not
// use is hidden and also disabled.
void FundRecordEntry::setUpBoxesFor(TransactionType type)
{
    const TransactionTypeInfo& info = typeInfo(type);
    const bool uses[] = {true, info.usesPrice, info.usesShares, info.usesCommission, info.usesCashDividend};
    QWidget* boxes[] = {date_, price_, shares_, commission_, cashDividend_};
    for (int i = 0; i < 5; ++i) {
        boxes[i]->setVisible(uses[i]);
        captions_[i]->setVisible(uses[i]);
        boxes[i]->setEnabled(uses[i]);
    }
    // Enter follows the boxes the type uses, then goes to "&Add Record".
    date_->next = info.usesPrice ? static_cast<QWidget*>(price_)
                  : info.usesCashDividend ? static_cast<QWidget*>(cashDividend_)
                                          : static_cast<QWidget*>(commission_);
    price_->spec().next = shares_;
    shares_->spec().next = info.usesCommission ? static_cast<QWidget*>(commission_) : static_cast<QWidget*>(add_);
    commission_->spec().next = info.usesCashDividend ? static_cast<QWidget*>(cashDividend_) : static_cast<QWidget*>(add_);
    cashDividend_->spec().next = add_;
}

// An index outside the fund list is ignored. Choosing a fund ends any open correction and drops
// the selection, so a correction started in one fund can never store into another.
void FundRecordEntry::chooseFund(int index)
{
    FundState& db = state_.tool<FundState>();
    if (index < 0 || index >= db.FundCount)
        return;
    leaveCorrection();
    db.ActiveFund = db.FundShown = index + 1;
    db.SelectedRecord = 0;
    state_.SelectedRecordText.clear();
    showAllValueBoxes();
    setBoxesEnabled(false);
    clearInputRow();
    showRecords();
}

// A negative index, meaning no choice, is ignored. Choosing a type clears the typed values and the
// selection, and it stores the type's code in CurrentTypeCode before the boxes are set up.
void FundRecordEntry::chooseType(int index)
{
    FundState& db = state_.tool<FundState>();
    if (index < 0)
        return;
    if (db.FundShown == 0) {
        // The type list is reset and focus returns to the fund list, so no boxes appear for a type
        // with no fund.
        dialogs_.message(Message::FundNotChosen); // "Name of Fund must be selected and shown in green box. See Quick Help."
        types_->showChoice(-1);
        funds_->setFocus();
        return;
    }
    for (QLineEdit* box : {static_cast<QLineEdit*>(date_), static_cast<QLineEdit*>(price_),
                           static_cast<QLineEdit*>(shares_), static_cast<QLineEdit*>(commission_),
                           static_cast<QLineEdit*>(cashDividend_)})
        box->clear();
    db.SelectedRecord = 0;
    state_.SelectedRecordText.clear();
    state_.InputValues.assign(6, Currency());
    const auto type = static_cast<TransactionType>(index);
    db.CurrentTypeCode = typeInfo(type).code;
    setUpBoxesFor(type);
}

// The fund number and the list both have to agree. For example, with ActiveFund 2 this needs
// FundShown 2 and the list showing item 1.
bool FundRecordEntry::activeFundShown()
{
    const FundState& db = state_.tool<FundState>();
    return db.FundShown > 0 && db.ActiveFund == db.FundShown && funds_->currentIndex() == db.ActiveFund - 1;
}

// Returns whether the text parses as a date. On failure it shows the expected form, puts today_ in
// the box and keeps focus there.
bool FundRecordEntry::checkDate()
{
    checkingDate_ = true;
    const bool valid = parseUserDate(date_->text()).has_value();
    if (!valid) {
        dialogs_.message(Message::DateForm); // "Correct date format is " and today's date
        date_->setText(today_);
        date_->setFocus();
    }
    checkingDate_ = false;
    return valid;
}

// A cancelled dialog or an empty name changes nothing. The new fund always becomes the last one,
// so its number is FundCount.
void FundRecordEntry::addFund()
{
    FundState& db = state_.tool<FundState>();
    leaveCorrection();
    const auto name = dialogs_.lineInput(QStringLiteral(" Type in the name of the fund or               company."),
                                         QStringLiteral("&Add Fund Name"));
    if (!name || name->isEmpty())
        return;
    // The call is qualified so that it reaches the free function and not this member, which has
    // the same name. A false result is the fund limit.
    if (!fiscalia::addFund(db, ss(*name))) {
        dialogs_.message(Message::ThirtyFunds); // "Funds are limited to 30. You will have to start a new File."
        return;
    }
    db.ActiveFund = db.FundShown = db.FundCount;
    db.SelectedRecord = 0;
    state_.SelectedRecordText.clear();
    db.DatabaseChanged = 1; // a fund added is a change to save, like a record
    refillFunds();
    showCounts();
    showAllValueBoxes();
    setBoxesEnabled(false);
    clearInputRow();
    showRecords();
    // The new fund starts with no records, so focus goes straight to choosing a type.
    types_->setFocus();
}

// Checks run in a fixed order: fund shown, type chosen, date present, date parses, values fit the
// type, record limit (new records only), then slot in range. Only after all of that comes the
// check that the sums stay representable.
void FundRecordEntry::addRecord()
{
    FundState& db = state_.tool<FundState>();
    // The box that has focus may not have written its value into InputValues yet, so it is
    // committed before the values are read.
    commitFocusedBox();
    const bool correction = correcting();
    // On most failures finish runs only during a correction, so a failed new entry keeps what was
    // typed. The record limit and a bad slot always clear the row.
    auto finish = [this, &db] {
        showAllValueBoxes();
        clearInputRow();
        setBoxesEnabled(false);
        db.SelectedRecord = 0;
        state_.SelectedRecordText.clear();
        leaveCorrection();
    };
    if (!activeFundShown()) {
        dialogs_.message(correction ? Message::NoRecordSelected : Message::FundNotChosen);
        leaveCorrection();
        return;
    }
    // Validation: a type, a date, values that fit the type.
    const int typeIndex = types_->currentIndex();
    if (typeIndex < 0) {
        dialogs_.message(Message::TypeNotChosen); // "A transaction type must be selected, click Dn/Arrow and select one."
        if (correction)
            finish();
        return;
    }
    if (date_->text().trimmed().isEmpty()) {
        dialogs_.message(Message::RecordNeedsDate); // "Record not saved. Must have a date."
        if (correction)
            finish();
        return;
    }
    const auto typed = parseUserDate(date_->text());
    if (!typed) {
        // checkDate shows the message and puts today's date in the box. A correction stays open,
        // so the user can fix the date and press Add Record again.
        checkDate();
        return;
    }
    const auto type = static_cast<TransactionType>(typeIndex);
    const auto& in = state_.InputValues;
    const EntryValues values{in[1], in[2], in[3], in[4]};
    if (!entryFitsType(type, values)) {
        dialogs_.message(correction ? Message::RecordNotCorrected : Message::RecordNotSaved);
        if (correction)
            finish();
        return;
    }
    if (!correction && db.RecordCount >= RecordLimit) {
        dialogs_.message(Message::ThousandRecords); // "Files are limited to 1000 records. You will have to start a new File."
        finish();
        return;
    }
    // For example, with RecordCount 7 a new record goes into slot 8. A correction must name a slot
    // from 1 to 7.
    const int slot = correction ? db.SelectedRecord : db.RecordCount + 1;
    if (slot < 1 || slot > db.RecordCount + (correction ? 0 : 1)) {
        dialogs_.message(Message::NoRecordSelected); // "No Record selected. Click on record number first."
        finish();
        return;
    }
    // The database with the record stored is worked out first; the one in
    // memory changes only once nothing can fail any more.
    FundState next;
    std::string fault;
    try {
        const FundRecord record = storeRecord(type, values, db.ActiveFund, fromQDate(*typed), slot);
        // As in deleteRecord, the second argument names the record left out of the sums. Here that
        // is the old version of a corrected record, or 0 for a new one. A returned figure is the
        // sum that would not fit.
        if (const auto figure = FundFigures(db, correction ? slot : 0).add(record)) {
            fault = describeFigure(db, *figure);
        } else {
            next = db;
            next.RecordTable[static_cast<std::size_t>(slot)] = record;
            // A new slot raises the count by one, while a correction leaves it unchanged. The sort
            // can then move the record away from that slot.
            next.RecordCount = std::max(next.RecordCount, slot);
            sortRecordsByDate(next);
        }
    } catch (const CalcError&) {
        fault = "its book value (price × shares + commission)";
    }
    if (!fault.empty()) {
        dialogs_.notice((correction ? QStringLiteral("Record not Corrected: ") : QStringLiteral("Record not saved: "))
                        + qs(fault) + QStringLiteral(" would be more than the program can hold."));
        if (correction)
            finish();
        return;
    }
    // The flag is set on the copy before the move, because the move replaces every field of db.
    next.DatabaseChanged = 1;
    db = std::move(next);
    finish();
    showCounts();
    showRecords();
    types_->setFocus();
}

// The record must be in range and have a type code that typeFromCode recognises; a code it does
// not recognise leaves without any message. The type list stays disabled until the correction
// ends, so the type cannot change.
void FundRecordEntry::correctRecord()
{
    FundState& db = state_.tool<FundState>();
    if (!activeFundShown()) {
        dialogs_.message(correcting() ? Message::NoRecordSelected : Message::FundNotChosen);
        leaveCorrection();
        return;
    }
    if (db.SelectedRecord < 1 || db.SelectedRecord > db.RecordCount) {
        dialogs_.message(Message::NoRecordSelected); // "No Record selected. Click on record number first."
        return;
    }
    const FundRecord& record = db.RecordTable[static_cast<std::size_t>(db.SelectedRecord)];
    const auto type = typeFromCode(record.type);
    if (!type)
        return;
    db.Correcting = true;
    db.TypeDisplayName = describeRecordType(record);
    db.CurrentTypeCode = record.type;
    types_->showChoice(static_cast<int>(*type));
    types_->setEnabled(false);
    setUpBoxesFor(*type);
    // The record copied into the input row; shares stored negative are
    // shown (and taken) as the positive number typed.
    date_->setText(toShortDate(record.date));
    // For example, shares stored as -25 appear as 25.
    const Currency shares = record.shares < Currency() ? -record.shares : record.shares;
    state_.InputValues.assign(6, Currency());
    state_.InputValues[1] = record.price;
    state_.InputValues[2] = shares;
    state_.InputValues[3] = record.commission;
    state_.InputValues[4] = record.cashDividend;
    GreenLineEdit* boxes[] = {price_, shares_, commission_, cashDividend_};
    for (int i = 0; i < 4; ++i) {
        const Currency& value = state_.InputValues[static_cast<std::size_t>(i + 1)];
        // A value of zero leaves its box empty rather than showing 0.0000.
        boxes[i]->setText(value.isZero() ? QString() : boxes[i]->formatValue(value));
    }
    date_->setFocus();
}

// A fund that has records loses only the selected record. A fund with no records loses the fund
// itself, after its own question.
void FundRecordEntry::deleteRecord()
{
    FundState& db = state_.tool<FundState>();
    if (!activeFundShown()) {
        dialogs_.message(Message::FundNotChosen); // "Name of Fund must be selected and shown in green box. See Quick Help."
        leaveCorrection();
        return;
    }
    const int count = recordCountOfFund(db, db.ActiveFund);
    if (count > 0) {
        if (db.SelectedRecord < 1 || db.SelectedRecord > db.RecordCount) {
            dialogs_.message(Message::NoRecordSelected); // "No Record selected. Click on record number first."
            return;
        }
        // Answering no drops the selection, so a further Delete needs a new row click.
        if (!dialogs_.question(4)) { // "Are you sure you wish to delete record number: " ...
            db.SelectedRecord = 0;
            state_.SelectedRecordText.clear();
            return;
        }
        // Without the record every sum must still be one the database can
        // hold (a sale may be all that keeps a fund's shares in range).
        if (const auto figure = FundFigures(db, db.SelectedRecord).fault()) {
            dialogs_.notice(QStringLiteral("Record not deleted: without it ") + qs(describeFigure(db, *figure))
                            + QStringLiteral(" would be more than the program can hold."));
            return;
        }
        // The selection is cleared because removeRecord changes the record numbers that follow it.
        removeRecord(db, db.SelectedRecord);
        db.SelectedRecord = 0;
        state_.SelectedRecordText.clear();
        db.DatabaseChanged = 1;
        leaveCorrection();
        clearInputRow();
        setBoxesEnabled(false);
        showCounts();
        showRecords();
        return;
    }
    if (!dialogs_.question(5)) { // "Are you sure you wish to delete the current Fund name."
        db.SelectedRecord = 0;
        state_.SelectedRecordText.clear();
        return;
    }
    // If removeFund fails, nothing else changes.
    if (!removeFund(db, db.ActiveFund))
        return;
    if (db.RecordCount > 0)
        db.DatabaseChanged = 1; // the funds are renumbered
    // After the fund is removed no fund is shown, so the user must pick one again.
    db.FundShown = 0;
    db.SelectedRecord = 0;
    db.ActiveFund = 0;
    leaveCorrection();
    refillFunds();
    showCounts();
    showAllValueBoxes();
    clearInputRow();
    setBoxesEnabled(false);
    showRecords();
    funds_->setFocus();
}

// Row 0 holds the headings. Column 0 shows the record's position within the fund, and that
// position indexes the fund's list of record indexes. For example, "3" with the list {2, 5, 9}
// selects the number of table entry 9. Text that does not give a position from 1 to the fund's
// count selects nothing.
void FundRecordEntry::selectRow(int row)
{
    FundState& db = state_.tool<FundState>();
    db.SelectedRecord = 0;
    state_.SelectedRecordText.clear();
    if (row < 1 || db.FundShown == 0)
        return;
    const double k = Val(ss(grid_->text(row, 0)));
    const std::vector<int> records = recordsOfFund(db, db.FundShown);
    if (k < 1 || k > static_cast<double>(records.size()))
        return;
    // SelectedRecordText keeps the grid row, and SelectedRecord keeps the record's own number.
    state_.SelectedRecordText = ss(QString::number(row));
    db.SelectedRecord = db.RecordTable[static_cast<std::size_t>(records[static_cast<std::size_t>(k) - 1])].number;
}

// Redrawing always drops the selection, because after a change the rows may stand for other
// records. The average cost worked out for the grid is stored in FundState as it goes.
void FundRecordEntry::showRecords()
{
    FundState& db = state_.tool<FundState>();
    db.SelectedRecord = 0;
    state_.SelectedRecordText.clear();
    if (db.FundShown == 0) {
        grid_->setRows(13); // no fund chosen: an empty table
        grid_->clearData();
        return;
    }
    const RecordsGrid rows = recordsGrid(db, db.FundShown, state_.CurrencySymbol, state_.Symbols,
                                         [](const Date& date) { return ss(toShortDate(date)); });
    grid_->cells().setDataRows(rows.rows, rows.cells);
    db.AverageCost = rows.averageCost;
}

void FundRecordEntry::toggleQuickHelp()
{
    if (quickHelp_->shown()) {
        quickHelp_->hide();
        grid_->setFocus();
        return;
    }
    // Line endings in the help text are changed from CR-LF to LF before it is shown.
    quickHelp_->show(qs(recordEntryQuickHelp()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    helpText_->setFocus();
}

// The shared state is cleared before the window is unloaded, so the menu sees no open correction
// and no selection. The callback runs only if one was given.
void FundRecordEntry::exitToMenu()
{
    leaveCorrection();
    FundState& db = state_.tool<FundState>();
    state_.InputValues.assign(6, Currency());
    db.SelectedRecord = 0;
    state_.SelectedRecordText.clear();
    shell_.setFrameCaption(QStringLiteral(" Investment Management Menu"));
    shell_.unloadWindow(this);
    if (backToMenu_)
        backToMenu_();
}

// Delete is consumed in both lists, so the combo never receives it. In the type list, outside a
// correction, it also resets the input row. Every other event goes to the base filter.
bool FundRecordEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // Delete in the type list clears the input row; in the fund list it
        // does nothing.
        if (watched == types_ && !correcting()) {
            showAllValueBoxes();
            clearInputRow();
            setBoxesEnabled(false);
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace fiscalia
