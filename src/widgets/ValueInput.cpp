/*
 * Builds a small modal dialog that asks for one number, either a price with up to two decimals or
 * a whole line number, and returns the typed text. ValueBox limits typing to ASCII digits and, for
 * a price, a point, and hands each candidate text to acceptsNumberText. OK copies the box's text
 * into reply_ and accepts. Every rejection clears reply_, so askValue returns an empty string when
 * the user backs out.
 */
#include "widgets/ValueInput.h"

#include "core/input_filters.h"
#include "widgets/Dialogs.h"
#include "widgets/HelpContext.h"
#include "widgets/QtText.h"
#include "widgets/TextBox.h"
#include "widgets/WindowLayout.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace fiscalia {

namespace {

// The number box of the value input: digits, and for a price a point with
// at most two decimals; its text selected whenever it gets the focus.
class ValueBox : public TextBox {
public:
    // The box takes at most 18 characters, a paste included.
    ValueBox(int decimals, QWidget* parent) : TextBox(parent), decimals_(decimals) { maxChars = 18; }

protected:
    bool acceptsText(const QString& candidate, bool pasted) const override
    {
        return acceptsNumberText(ss(candidate), NumberRule{decimals_, false, 1.0}, pasted);
    }
    QChar mapCharacter(QChar c) const override
    {
        // isDigit alone would admit the digits of other scripts; the check below 128 keeps only 0
        // to 9.
        if (c.isDigit() && c.unicode() < 128)
            return c;
        return decimals_ > 0 && c == QLatin1Char('.') ? c : QChar();
    }
    void focusInEvent(QFocusEvent* event) override
    {
        TextBox::focusInEvent(event);
        // Selecting all on each focus lets the next typed key replace the whole value through the
        // selection.
        selectAll();
    }

private:
    int decimals_;
};

} // namespace

ValueInput::ValueInput(ValueRequest request, const QString& initial, int helpTopic, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FundCurValInput"));
    setHelpContext(this, helpTopic);
    setWindowTitle(QStringLiteral("Input "));
    const bool price = request == ValueRequest::Price;
    auto* label = new QLabel(price ? QStringLiteral("Current Price per Share")
                                   : QStringLiteral("Insert a blank line at line number "),
                             this);
    label->setObjectName(QStringLiteral("Label1"));
    // Two decimals for a price, none for a line number.
    box_ = new ValueBox(price ? 2 : 0, this);
    box_->setObjectName(QStringLiteral("CurVal"));
    box_->setFont(figureFont());
    box_->setText(initial);
    // Wide enough for the sample figure in the figure font, plus a 12-pixel margin.
    box_->setMinimumWidth(box_->fontMetrics().horizontalAdvance(QStringLiteral("000,000.0000")) + 12);
    // The lambda keeps a reference to dialogs, which must outlive this dialog.
    box_->beep = [&dialogs] { dialogs.beep(); };
    label->setBuddy(box_);
    box_->setAccessibleName(spokenCaption(label->text()));

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("Accept"));
    ok->setAutoDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("NoAccept"));
    cancel->setAutoDefault(true);
    // Enter in the box moves the focus to OK, and because OK is auto-default, a second Enter
    // presses it.
    box_->next = ok;
    connect(ok, &QPushButton::clicked, this, [this] {
        reply_ = box_->text();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // rejected is also emitted on Escape and on closing the window, so reply_ ends up empty in
    // those cases too.
    connect(this, &QDialog::rejected, this, [this] { reply_.clear(); });

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(box_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    box_->setFocus();
    box_->selectAll();
}

QString askValue(Dialogs& dialogs, QWidget* parent, ValueRequest request, const QString& initial, int helpTopic)
{
    ValueInput input(request, initial, helpTopic, dialogs, parent);
    // runModal's return value is not used; the answer is read from reply() instead.
    dialogs.runModal(input, DialogPlace::PriceInput);
    return input.reply();
}

} // namespace fiscalia
