/*
 * Builds the Personalize window and its two entry boxes, which write straight into the shared
 * AppState. The name box writes on every focus-out; the currency box writes only after an edit has
 * set EditFlag to 1. Every way out of the window goes through done(), which calls exitToMenu() to
 * store both boxes, check the symbol and write the settings through the SettingsStore. A refused
 * symbol keeps the window open, while the printer font radio buttons update PrintFontChoice as
 * soon as one is checked.
 */
#include "shell/SettingsDialog.h"

#include "core/app_state.h"
#include "core/personal_settings.h"
#include "widgets/Dialogs.h"
#include "widgets/GreenBox.h"
#include "widgets/QtText.h"
#include "shell/HelpViewer.h"
#include "shell/SettingsStore.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace fiscalia {

CurrencySymbolBox::CurrencySymbolBox(AppState& state, Dialogs& dialogs, QWidget* parent)
    : TextBox(parent), state_(state)
{
    makeGreen(this);
    // EditFlag is shared with the box's first-key handling. mousePressEvent sets it to 1, and both
    // focus-out and exitToMenu fit the text only while it is 1, then reset it to 0.
    setFirstKeyReplaces(&state_.EditFlag);
    maxChars = CurrencySymbolMaxChars;
    beep = [&dialogs] { dialogs.beep(); };
}

bool CurrencySymbolBox::acceptsText(const QString& candidate, bool) const
{
    const auto codePoints = candidate.toUcs4();
    // Characters are counted as code points, not UTF-16 units, so a symbol outside the basic plane
    // counts as one of the CurrencySymbolMaxChars. The pasted flag plays no part.
    if (codePoints.size() > CurrencySymbolMaxChars)
        return false;
    return std::all_of(codePoints.begin(), codePoints.end(),
                       [](char32_t c) { return isAcceptableSymbolCharacter(c); });
}

void CurrencySymbolBox::mousePressEvent(QMouseEvent* event)
{
    // Clicking into the box starts a new symbol.
    clear();
    state_.EditFlag = 1;
    TextBox::mousePressEvent(event);
}

void CurrencySymbolBox::focusOutEvent(QFocusEvent* event)
{
    TextBox::focusOutEvent(event);
    // A focus change that sameVisit treats as the same visit leaves both the text and EditFlag as
    // they are.
    if (sameVisit(event->reason()))
        return;
    if (state_.EditFlag == 1) {
        setText(qs(fitCurrencySymbol(ss(text()))));
        state_.EditFlag = 0;
    }
}

NameBox::NameBox(AppState& state, QWidget* parent) : TextBox(parent), state_(state)
{
    makeGreen(this);
}

void NameBox::focusOutEvent(QFocusEvent* event)
{
    TextBox::focusOutEvent(event);
    // The name is stored as typed, with no check, each time the box loses focus.
    state_.UserName = ss(text());
}

SettingsDialog::SettingsDialog(AppState& state, Dialogs& dialogs, const SettingsStore& store, QWidget* parent)
    : QDialog(parent), state_(state), dialogs_(dialogs), store_(store)
{
    setObjectName(QStringLiteral("ChangeFnt"));
    setWindowTitle(QStringLiteral("Personalize"));
    setHelpContext(this, HelpTopic::Settings);

    name_ = new NameBox(state, this);
    name_->setObjectName(QStringLiteral("InMyName"));
    name_->setText(qs(state.UserName));
    name_->setMinimumWidth(name_->fontMetrics().averageCharWidth() * 32);
    auto* nameLabel = new QLabel(QStringLiteral("Type in your name"), this);
    nameLabel->setObjectName(QStringLiteral("Label3"));
    nameLabel->setBuddy(name_);

    currency_ = new CurrencySymbolBox(state, dialogs, this);
    currency_->setObjectName(QStringLiteral("InCurrency"));
    currency_->setText(qs(state.CurrencySymbol));
    currency_->setFixedWidth(currency_->fontMetrics().averageCharWidth() * 6 + 12);
    currency_->setAlignment(Qt::AlignRight);
    auto* currencyLabel = new QLabel(QStringLiteral("  Change Currency Symbol."), this);
    currencyLabel->setObjectName(QStringLiteral("Label2"));
    currencyLabel->setBuddy(currency_);

    auto* fonts = new QGroupBox(QStringLiteral("Change Printer Font"), this);
    auto* fontLayout = new QVBoxLayout(fonts);
    auto* group = new QButtonGroup(this);
    static constexpr const char* FontCaptions[] = {"Standard Printer Font", "Courier New 10 point font",
                                                   "Courier New 11 point font", "Courier New 12 point font"};
    // Button ids 0 to 3 are the PrintFontChoice values, so a stored choice outside that range
    // leaves no option checked.
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(FontCaptions[i]), fonts);
        option->setObjectName(QStringLiteral("PtrFt%1").arg(i));
        option->setChecked(i == state.PrintFontChoice);
        group->addButton(option, i);
        fontLayout->addWidget(option);
    }
    // The option that becomes checked is the choice, however it was checked
    // (mouse, arrow keys, a screen reader).
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // Unchecking the old option also emits idToggled, with checked false; only the newly
        // checked id is stored.
        if (checked)
            state_.PrintFontChoice = id;
    });

    auto* exit = new QPushButton(QStringLiteral("E&xit to Menu"), this);
    exit->setObjectName(QStringLiteral("ExitFonts"));
    exit->setAutoDefault(false);
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);

    // Enter moves from the currency box to the name box and then to the Exit button.
    currency_->next = name_;
    name_->next = exit;

    auto* form = new QFormLayout;
    form->addRow(nameLabel, name_);
    form->addRow(currencyLabel, currency_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(fonts);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Cleared so that the symbol as loaded is not refitted unless the user clicks or types in the
    // box.
    state_.EditFlag = 0;
    name_->setFocus();
}

bool SettingsDialog::exitToMenu()
{
    // Once the settings have been kept, later exits return true at once without writing the file
    // again.
    if (exited_)
        return true;
    // The boxes store what they hold, as leaving them would.
    state_.UserName = ss(name_->text());
    // Escape or the close box can end the dialog while the currency box still has focus, so the
    // fitting that focus-out would do is done here.
    if (state_.EditFlag == 1)
        currency_->setText(qs(fitCurrencySymbol(ss(currency_->text()))));
    state_.EditFlag = 0;
    // Surrounding spaces are dropped, and an empty box becomes "$".
    std::string symbol = ss(currency_->text().trimmed());
    if (symbol.empty())
        symbol = std::string(1, '$'); // as the next start would read it
    // On refusal the box shows the symbol in force again and gets focus back. The false return
    // stops done() from closing the window.
    if (!isAcceptableCurrencySymbol(symbol, state_.Symbols)) {
        // Every amount is read and shown with the symbol in front: one that
        // looks like part of a number would garble them all.
        dialogs_.notice(tr("The currency symbol cannot hold digits, signs, separators or the decimal point."));
        currency_->setText(qs(state_.CurrencySymbol));
        currency_->setFocus(Qt::OtherFocusReason);
        state_.EditFlag = 0;
        return false;
    }
    // Set before saving, so a failed write is reported through saved() and saveFailure() rather
    // than tried again on the next exit.
    exited_ = true;
    state_.CurrencySymbol = symbol;
    const Result<void> saved = store_.save({state_.CurrencySymbol, state_.PrintFontChoice, state_.UserName});
    saved_ = saved.ok();
    if (!saved)
        saveFailure_ = qs(saved.reason());
    return true;
}

// Whatever the result code, the window closes only when exitToMenu accepts the currency symbol.
void SettingsDialog::done(int result)
{
    // Every way out (the button, Escape, the window's close box) keeps the
    // settings, as the only way out of the original window did.
    if (exitToMenu())
        QDialog::done(result);
}

} // namespace fiscalia
