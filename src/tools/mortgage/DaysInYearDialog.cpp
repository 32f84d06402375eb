/*
 * Lets the user pick one of four year lengths for the rate factor. choice_ starts from DaysChoice,
 * follows whichever radio button becomes checked, and is written back through setDaysChoice only
 * in done, so Exit, Escape and closing the window all apply it.
 */
#include "tools/mortgage/DaysInYearDialog.h"

#include "core/app_state.h"
#include "widgets/HelpContext.h"
#include "tools/mortgage/mortgage_file.h"
#include "tools/mortgage/mortgage_help.h"
#include "tools/mortgage/mortgage_state.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace fiscalia {

DaysInYearDialog::DaysInYearDialog(AppState& state, QWidget* parent)
    : QDialog(parent), state_(state), choice_(state.tool<MortgageState>().DaysChoice)
{
    setObjectName(QStringLiteral("MortIRFTable"));
    setWindowTitle(QStringLiteral("Accelerated payments"));
    setHelpContext(this, HelpTopic::DaysAndDates);

    auto* frame = new QGroupBox(QStringLiteral(" Change interest rate factor - days "), this);
    auto* options = new QVBoxLayout(frame);
    auto* group = new QButtonGroup(this);
    // A caption's index is its button id and the choice value, so the order must match what
    // setDaysChoice expects.
    static constexpr const char* Captions[] = {"365.25", "365", "364", "363"};
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(Captions[i]), frame);
        option->setObjectName(QStringLiteral("IRFactor%1").arg(i));
        // A DaysChoice outside 0 to 3 checks no button, and choice_ keeps that value until an
        // option is picked.
        option->setChecked(i == choice_);
        group->addButton(option, i);
        options->addWidget(option);
    }
    // The option that becomes checked is the choice, however it was checked.
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            choice_ = id;
    });

    auto* label = new QLabel(QStringLiteral("Most Financial Institutions use 365 days."), this);
    label->setObjectName(QStringLiteral("Label1"));
    auto* exit = new QPushButton(QStringLiteral("E&xit"), this);
    exit->setObjectName(QStringLiteral("ExitMort"));
    exit->setAutoDefault(true);
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(label);
    layout->addLayout(buttons);
    // The dialog keeps the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // With no checked button, nothing takes the focus here.
    if (auto* current = group->button(choice_))
        current->setFocus();
}

void DaysInYearDialog::done(int result)
{
    // The chosen row's three values take effect as the dialog closes.
    setDaysChoice(state_.tool<MortgageState>(), choice_);
    QDialog::done(result);
}

} // namespace fiscalia
