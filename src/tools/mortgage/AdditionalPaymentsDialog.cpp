/*
 * Edits the mortgage's table of extra payments (column 1 holds a row's year number, column 2 its
 * amount) through a two-column grid whose keys gridKey handles first, plus a percentage box that
 * writes PIIncrease. The constructor rounds the term to whole years in years_, and only rows 1 to
 * years_ can be edited. Digits typed for a row build up in typed_, and the amount is read again
 * from that text after each key. Moving to another row starts the text afresh. Every way the
 * dialog closes goes through done, which stores the box being typed in and counts the years that
 * have an amount.
 */
#include "tools/mortgage/AdditionalPaymentsDialog.h"

#include "core/app_state.h"
#include "core/input_filters.h"
#include "core/number_format.h"
#include "widgets/Dialogs.h"
#include "widgets/Grid.h"
#include "widgets/HelpContext.h"
#include "widgets/QtText.h"
#include "tools/mortgage/mortgage_file.h"
#include "tools/mortgage/mortgage_help.h"
#include "tools/mortgage/mortgage_state.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace fiscalia {

AdditionalPaymentsDialog::AdditionalPaymentsDialog(AppState& state, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), state_(state), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("MortPrePay"));
    setWindowTitle(QStringLiteral("Additional Payments"));
    setHelpContext(this, HelpTopic::AdditionalPayments);
    MortgageState& ms = state_.tool<MortgageState>();
    // The host hands each green box the state and dialogs, with a callback that sets EditFlag to 1
    // whenever a box changes a value.
    host_ = std::make_unique<BoxHost>(BoxHost{state_, dialogs_, [this] { state_.EditFlag = 1; }});

    // Slot 3 of InputValues holds the term; with no such slot the term is 0 years and no row can
    // be edited.
    const double term = state_.InputValues.size() > 3 ? state_.InputValues[3].toDouble() : 0.0;
    // Example: a term of 29.6 rounds to 30. The clamp keeps row years_ a valid index into
    // ExtraPayments.
    years_ = std::clamp(static_cast<int>(std::nearbyint(term)), 0, ExtraPaymentRows - 1);
    ms.ExtraRows = years_;

    auto* label = new QLabel(QStringLiteral("Use either one or both as methods of pre-payment"), this);
    label->setObjectName(QStringLiteral("Label2"));

    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("PGrid"));
    grid_->setCols(2);
    // Row 0 is the heading, so years 1 to years_ need years_ + 1 rows; the grid never has fewer
    // than 20.
    grid_->setRows(std::max(20, years_ + 1));
    grid_->setText(0, 0, QStringLiteral("Year Number"));
    grid_->setText(0, 1, QStringLiteral("Amount of Payment"));
    grid_->setColAlignment(0, Qt::AlignCenter);
    grid_->setColWidthTwips(0, 1400);
    grid_->setColWidthTwips(1, 2000);
    grid_->setHeadingHeightTwips(450);
    grid_->setAccessibleName(tr("Additional payment of each year"));
    // gridKey returning false lets the grid handle the key itself, as it does for arrows and
    // shortcuts.
    grid_->keyHandler = [this](QKeyEvent* event) { return gridKey(event); };
    // typed_ belongs to one row: a move to a different row clears it, so the next digit starts a
    // new amount. A move to the other column of the same row keeps it.
    connect(grid_, &Grid::currentCellChanged, this, [this](int row, int) {
        if (row != typedRow_)
            typed_.clear();
        typedRow_ = row;
    });
    auto* payments = new QGroupBox(QStringLiteral("Apply a payment to year/s"), this);
    auto* paymentsLayout = new QVBoxLayout(payments);
    paymentsLayout->addWidget(grid_);
    // Both column widths, the frame on each side and 22 pixels more.
    grid_->setFixedWidth(grid_->columnWidth(0) + grid_->columnWidth(1) + grid_->frameWidth() * 2 + 22);

    BoxSpec percentSpec;
    percentSpec.decimals = 3;
    percentSpec.pattern = QStringLiteral("##0.000");
    percentSpec.width = 9;
    percentSpec.suffix = QStringLiteral("%");
    percentSpec.limit = 100;
    percentSpec.limitMessage = Message::HundredPercentLimit;
    percentSpec.onValue = [this](const Currency& value) {
        // The box shows a percentage, but the state keeps a fraction: 2.5 % is stored as 0.025.
        state_.tool<MortgageState>().PIIncrease = static_cast<float>(value.toDouble() / 100.0);
    };
    percent_ = new GreenLineEdit(*host_, percentSpec, this);
    percent_->setObjectName(QStringLiteral("InPercent"));
    // The reverse of onValue: a stored 0.025 shows as 2.500.
    percent_->setText(percent_->formatValue(static_cast<double>(ms.PIIncrease) * 100.0));
    percent_->setFixedWidth(percent_->fontMetrics().horizontalAdvance(QString(12, QLatin1Char('0'))));
    auto* increase = new QGroupBox(QStringLiteral("Increase P+I by percentage"), this);
    auto* increaseLayout = new QHBoxLayout(increase);
    increaseLayout->addWidget(percent_);
    increaseLayout->addStretch();

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("UsePrePay"));
    auto* erase = new QPushButton(QStringLiteral("&Erase all"), this);
    erase->setObjectName(QStringLiteral("DoNotUse"));
    ok->setAutoDefault(true);
    erase->setAutoDefault(true);
    // Enter in the percentage box moves on to OK.
    percent_->spec().next = ok;
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(erase, &QPushButton::clicked, this, &AdditionalPaymentsDialog::eraseAll);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(erase);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(payments, 1);
    layout->addWidget(increase);
    layout->addLayout(buttons);
    resize(sizeHint().width(), 470);

    // Years without any amount get their numbers.
    bool anyAmount = false;
    // Only a positive amount counts. Once any row has one, the stored year numbers are left alone,
    // and typing an amount sets its row's number.
    for (const auto& row : ms.ExtraPayments)
        anyAmount = anyAmount || row[2] > Currency();
    if (!anyAmount)
        for (int y = 1; y <= years_; ++y)
            ms.ExtraPayments[static_cast<std::size_t>(y)][1] = Currency::fromInt(y);
    for (int y = 1; y <= years_; ++y) {
        grid_->setText(y, 0, QString::number(y));
        showAmount(y);
    }
    // Filling the grid and the box is not an edit, so EditFlag is cleared after them.
    state_.EditFlag = 0;
    grid_->setCurrentCell(1, 1);
    grid_->setFocus();
}

AdditionalPaymentsDialog::~AdditionalPaymentsDialog() = default;

void AdditionalPaymentsDialog::showAmount(int year)
{
    const Currency amount = state_.tool<MortgageState>().ExtraPayments[static_cast<std::size_t>(year)][2];
    grid_->setText(year, 1, qs(formatNumber(amount, "###,,###.00", state_.Symbols)));
}

bool AdditionalPaymentsDialog::gridKey(QKeyEvent* event)
{
    const int row = grid_->currentRow();
    const int col = grid_->currentCol();
    // Only the amount column of years 1 to years_ can change.
    const bool editable = col == 1 && row >= 1 && row <= years_;
    // The clamp gives a valid reference even on the heading row. Every write through it is guarded
    // by editable.
    auto& amount = [&]() -> Currency& {
        return state_.tool<MortgageState>().ExtraPayments[static_cast<std::size_t>(std::clamp(row, 0, ExtraPaymentRows - 1))][2];
    }();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter goes down one row in the same column and stays on the last row. It is always
        // consumed.
        if (row + 1 < grid_->rows())
            grid_->setCurrentCell(row + 1, col);
        return true;
    case Qt::Key_Backspace:
        if (editable) {
            // Clearing typed_ too makes the next digit start a new amount rather than add to the
            // old text.
            typed_.clear();
            amount = Currency();
            showAmount(row);
        }
        return true;
    case Qt::Key_Delete:
        if (editable) {
            amount = Currency();
            showAmount(row);
        }
        return true;
    default:
        break;
    }
    if (event->matches(QKeySequence::Paste)) {
        return true; // amounts are typed
    }
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false; // moving about the grid, shortcuts
    for (const QChar c : text) {
        // A double quote is dropped without a beep.
        if (c == QLatin1Char('"'))
            continue;
        if (!editable)
            continue; // typing in the year column changes nothing
        // Any other character that is not a digit or a point beeps.
        if (!c.isDigit() && c != QLatin1Char('.')) {
            dialogs_.beep();
            continue;
        }
        // Digits of other scripts also pass isDigit; they are skipped without a beep.
        if (c.unicode() > 127)
            continue;
        const QString candidate = typed_ + c;
        // A third decimal is ignored; a digit that would make the amount
        // more than the table can hold is refused with a beep.
        if (!acceptsNumberText(ss(candidate), NumberRule{2, false, 1.0}, false)) {
            const auto point = candidate.indexOf(QLatin1Char('.'));
            // A beep only when the refusal is not about decimals. Example: with "12.34" typed,
            // "12.345" has three digits after the point and is dropped silently, while "1.5." has
            // two after the first point and beeps.
            if (point < 0 || candidate.size() - point - 1 <= 2)
                dialogs_.beep();
            continue;
        }
        typed_ = candidate;
        // An unreadable text gives a zero amount. Setting column 1 makes each row that was given
        // an amount carry its own year number.
        amount = Currency::read(ss(typed_)).value_or(Currency());
        state_.tool<MortgageState>().ExtraPayments[static_cast<std::size_t>(row)][1] = Currency::fromInt(row);
        showAmount(row);
    }
    // Every printable key is consumed, even when it changed nothing.
    return true;
}

void AdditionalPaymentsDialog::eraseAll()
{
    MortgageState& ms = state_.tool<MortgageState>();
    // Only the years shown are cleared, and their year numbers in column 1 stay.
    for (int y = 1; y <= years_; ++y) {
        ms.ExtraPayments[static_cast<std::size_t>(y)][2] = Currency();
        showAmount(y);
    }
    ms.ExtraCount = 0;
    ms.PIIncrease = 0.0f;
    percent_->setText(percent_->formatValue(0.0));
    typed_.clear();
}

void AdditionalPaymentsDialog::done(int result)
{
    // Every way out keeps what was entered: the increase typed into its box
    // is stored and the years with an amount are counted.
    commitFocusedBox();
    // commitFocusedBox comes first, so a percentage still being typed is stored before the years
    // are counted.
    state_.tool<MortgageState>().ExtraCount = countExtraPayments(state_.tool<MortgageState>());
    QDialog::done(result);
}

} // namespace fiscalia
