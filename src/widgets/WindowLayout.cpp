/*
 * Builds the shared pieces of the program's windows: the fixed-pitch figure font, caption labels
 * and the grids that pair them with controls, right-aligned result labels, and the Quick Help
 * panel with the switch that swaps it for a window's grid. Captions feed accessible names:
 * captionColumn makes each caption its control's buddy, and setCaption copies the spoken caption
 * onto that buddy. The factory that installAccessibleNames registers then reports that name for
 * GreenComboBox and ResultLabel. QuickHelpSwitch drives a QuickHelpPanel whose keys either scroll,
 * pass focus on or beep through Dialogs.
 */
#include "widgets/WindowLayout.h"

#include "widgets/Dialogs.h"
#include "widgets/GreenBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>

namespace fiscalia {

// Asks for Liberation Mono but also sets the typewriter hint and fixed pitch, so that where the
// family is absent Qt's font matching can still pick a monospace font and the figures line up.
QFont figureFont()
{
    QFont font(QStringLiteral("Liberation Mono"));
    font.setPointSize(9);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

QLabel* captionLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    QFont font = label->font();
    // Scales whatever point size the label inherited from its parent to 90%; a 10-point font, for
    // example, becomes 9 points.
    font.setPointSizeF(font.pointSizeF() * 0.9);
    label->setFont(font);
    return label;
}

QString spokenCaption(const QString& caption)
{
    QString text = caption;
    // Removes every '&' mnemonic marker, then simplified() trims the ends and collapses runs of
    // blanks or line breaks to one space: "&Monthly   payment" gives "Monthly payment".
    text.remove(QLatin1Char('&'));
    return text.simplified();
}

ResultLabel::ResultLabel(const char* name, int chars, QWidget* parent) : QLabel(parent), chars_(chars)
{
    setObjectName(QString::fromLatin1(name));
    setFont(figureFont());
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    // Lets the mouse select a figure so it can be copied; no keyboard interaction flag is set.
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    // With a Minimum horizontal policy the label may grow wider than its hint but never narrower
    // than minimumSizeHint.
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
}

QSize ResultLabel::minimumSizeHint() const
{
    // The width is `chars_` zero digits plus 10 pixels of room. In the fixed-pitch figure font a
    // count of 12 fits any 12-digit figure. Taking the larger of this and QLabel's own hint means
    // longer text still gets its full width.
    const int least = fontMetrics().horizontalAdvance(QString(chars_, QLatin1Char('0'))) + 10;
    const QSize hint = QLabel::minimumSizeHint();
    return {std::max(least, hint.width()), hint.height()};
}

QSize ResultLabel::sizeHint() const
{
    // Uses the same width as the minimum, so a layout gives the label exactly what its figure
    // needs unless it stretches it.
    return minimumSizeHint();
}

void setCaption(QLabel* caption, const QString& text)
{
    caption->setText(text);
    // Only a caption that has a buddy passes its name on, and that name is stripped of '&' so a
    // reader doesn't speak it.
    if (QWidget* control = caption->buddy()) {
        control->setAccessibleName(spokenCaption(text));
        // An editable list's text field is the same control to a reader.
        if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
            combo->lineEdit()->setAccessibleName(spokenCaption(text));
    }
}

QGridLayout* captionColumn(std::initializer_list<CaptionRow> rows, int captionWidth)
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(1);
    int row = 0;
    for (const CaptionRow& r : rows) {
        // setBuddy must come before the setCaption call below, because setCaption finds the
        // control through the buddy; in the other order no accessible name would be set.
        r.caption->setBuddy(r.control);
        r.caption->setFixedWidth(captionWidth);
        setCaption(r.caption, r.caption->text());
        grid->addWidget(r.caption, row, 0);
        grid->addWidget(r.control, row, 1);
        ++row;
    }
    // Spare width goes to the caption column rather than to the controls' column.
    grid->setColumnStretch(0, 1);
    return grid;
}

QGridLayout* buttonRows(std::initializer_list<std::initializer_list<QWidget*>> rows)
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    int r = 0;
    int columns = 0;
    for (const auto& row : rows) {
        int c = 0;
        for (QWidget* widget : row)
            grid->addWidget(widget, r, c++);
        // Rows may differ in length, so `columns` ends as the widest row's count. The stretch goes
        // in the empty column after it: rows of 3 and 2 buttons put it in column 3.
        columns = std::max(columns, c);
        ++r;
    }
    grid->setColumnStretch(columns, 1);
    return grid;
}

QuickHelpPanel::QuickHelpPanel(Dialogs& dialogs, QWidget* parent) : QTextEdit(parent), dialogs_(dialogs)
{
    setReadOnly(true);
    setAcceptRichText(false);
    setFont(figureFont());
    setAccessibleName(tr("Quick Help"));
    // Starts hidden; QuickHelpSwitch::show fills the panel and shows it.
    hide();
}

void QuickHelpPanel::setHelpText(const QString& text)
{
    setPlainText(text);
    // A line counts as columned when a non-blank is followed by three or more spaces and then
    // another non-blank, as in "Rate   7.125"; the single and double spaces of prose don't match.
    // The static regex is built once.
    static const QRegularExpression columns(QStringLiteral("\\S {3,}\\S"));
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (!block.text().contains(columns))
            continue;
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        // Non-breakable lines keep a columned block from wrapping; the other blocks still wrap at
        // the panel's width.
        format.setNonBreakableLines(true);
        cursor.setBlockFormat(format);
    }
}

void QuickHelpPanel::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter returns with the event still accepted, even when no enterTarget is set, so it
        // doesn't travel on to the window. Focus is given with the Tab reason.
        if (enterTarget)
            enterTarget->setFocus(Qt::TabFocusReason);
        return;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || (event->modifiers() & Qt::AltModifier)) {
        // An ignored event goes on to the parent widgets instead of being swallowed by the
        // read-only text.
        event->ignore();
        return;
    }
    // Only these keys reach QTextEdit's own handling, which copies, selects and scrolls.
    // Everything else, typing included, falls through to the beep.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll) || key == Qt::Key_Up
        || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        QTextEdit::keyPressEvent(event); // reading and copying the help
        return;
    }
    dialogs_.beep();
}

QuickHelpSwitch::QuickHelpSwitch(QPushButton* button, QuickHelpPanel* panel, QWidget* grid,
                                 QList<QWidget*> needResults)
    : button_(button), panel_(panel), grid_(grid), needResults_(std::move(needResults))
{
}

void QuickHelpSwitch::show(const QString& text)
{
    // shown_ is the only record of the panel's state, read through shown(). Both button captions
    // put the mnemonic on H, so Alt+H reaches the same button in either state.
    shown_ = true;
    button_->setText(QStringLiteral("Close &Help"));
    for (QWidget* w : needResults_)
        w->setEnabled(false);
    grid_->hide();
    panel_->setHelpText(text);
    panel_->show();
}

void QuickHelpSwitch::hide()
{
    shown_ = false;
    button_->setText(QStringLiteral("Quick &Help"));
    for (QWidget* w : needResults_)
        w->setEnabled(true);
    // Clearing the panel drops the help text while it is hidden; the next show sets it afresh.
    panel_->clear();
    panel_->hide();
    grid_->show();
}

namespace {

// A control announced by its caption (its accessible name), with what it
// shows as its value.
class CaptionedAccessible : public QAccessibleWidget {
public:
    CaptionedAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        // The name is the accessible name that setCaption copied from the caption, and the value
        // is the shown text.
        case QAccessible::Name: return widget()->accessibleName();
        case QAccessible::Value: return shown();
        case QAccessible::Description:
            // A figure's value, or a list's choice, is also said as its
            // description, which every reader reads; an empty list says its tip.
            return role() == QAccessible::StaticText || !shown().isEmpty() ? shown()
                                                                            : QAccessibleWidget::text(t);
        default: return QAccessibleWidget::text(t);
        }
    }

    // A list offers its items as Qt's own list boxes do: through the view of
    // its drop-down list (and its line edit when it takes typing).
    int childCount() const override { return static_cast<int>(children().size()); }
    // The child list is rebuilt on each call: for a combo box the view is index 0 and the line
    // edit, if the box is editable, index 1. Any other widget has no children.
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> kids = children();
        return index >= 0 && index < kids.size() ? QAccessible::queryAccessibleInterface(kids.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // A null child, or one that isn't in the list, gives -1.
        return child ? static_cast<int>(children().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // For a combo box the show-menu action is listed before the base class's actions.
        if (qobject_cast<QComboBox*>(widget()))
            names.prepend(showMenuAction());
        return names;
    }

    void doAction(const QString& action) override
    {
        // The show-menu action opens the drop-down; any other action goes to the base class.
        if (auto* combo = qobject_cast<QComboBox*>(widget()); combo && action == showMenuAction()) {
            combo->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    QList<QWidget*> children() const
    {
        QList<QWidget*> kids;
        if (auto* combo = qobject_cast<QComboBox*>(widget())) {
            kids << combo->view();
            if (combo->lineEdit())
                kids << combo->lineEdit();
        }
        return kids;
    }

    QString shown() const
    {
        // Leading and trailing blanks are trimmed before the text is spoken; widgets other than
        // combo boxes and labels show nothing.
        if (auto* combo = qobject_cast<QComboBox*>(widget()))
            return combo->currentText().trimmed();
        if (auto* label = qobject_cast<QLabel*>(widget()))
            return label->text().trimmed();
        return {};
    }
};

// Qt calls this factory with the object's class name. Only the two class names below get a
// CaptionedAccessible; returning nullptr leaves the object to Qt's other factories.
QAccessibleInterface* captionedAccessible(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("fiscalia::GreenComboBox"))
        return new CaptionedAccessible(widget, QAccessible::ComboBox);
    if (className == QLatin1String("fiscalia::ResultLabel"))
        return new CaptionedAccessible(widget, QAccessible::StaticText);
    return nullptr;
}

} // namespace

void installAccessibleNames()
{
    // The static flag stops the factory from being added to Qt's list more than once when this is
    // called again.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(captionedAccessible);
}

} // namespace fiscalia
