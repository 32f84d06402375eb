/*
 * Implements the program's line edit, which decides every edit on the text it would produce. Keys,
 * pastes, cuts and erasures go through change() or erase(): these build the candidate text, ask
 * acceptsText(), and then either apply it or call refuse(). Subclasses shape the box through
 * mapCharacter, cleanPaste, acceptsText, deleteKeyPressed and enterTarget. The first-key rule
 * rests on an outside edit flag: focusInEvent sets it to 0 on a new visit, and startEditing
 * empties the box and sets it to 1.
 */
#include "widgets/TextBox.h"

#include "widgets/QtText.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QToolTip>

namespace fiscalia {

// A popup or a window activation leaves the edit flag alone, so coming back from a list does not
// make the next key wipe the text.
bool sameVisit(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    setAcceptDrops(false); // dropped text would bypass the rules
}

bool TextBox::acceptsText(const QString&, bool) const
{
    return true;
}

void TextBox::setRule(const QString& rule)
{
    rule_ = rule;
    setToolTip(rule);
    setAccessibleDescription(rule);
}

void TextBox::refuse()
{
    if (beep)
        beep();
    // The tip needs a rule text and a shown box; it appears just below the box and goes away after
    // 2500 ms.
    if (!rule_.isEmpty() && isVisible())
        QToolTip::showText(mapToGlobal(QPoint(0, height())), rule_, this, rect(), 2500);
}

void showDateForm(TextBox* box)
{
    const QString form = typableDateForm();
    box->setPlaceholderText(form);
    box->setRule(QStringLiteral("Type the date as %1.").arg(form));
}

void TextBox::startEditing()
{
    clear();
    // Setting the flag to 1 makes firstKeyPending false for the rest of the visit.
    if (editFlag_)
        *editFlag_ = 1;
}

bool TextBox::change(const QString& insertText, bool pasted)
{
    QString candidate;
    // While the first key is pending the box is about to be emptied, so the candidate is the
    // inserted text alone and the old text does not count.
    if (firstKeyPending()) {
        // A typed first key empties the box whether or not it is taken; a
        // paste changes nothing unless it is taken.
        if (!pasted)
            startEditing();
        candidate = insertText;
    } else {
        // For example, with text "123" and "2" selected, start is 1 and length 1, and inserting
        // "9" gives the candidate "193".
        const int start = hasSelectedText() ? selectionStart() : cursorPosition();
        const int length = hasSelectedText() ? selectionLength() : 0;
        candidate = text();
        candidate.replace(start, length, insertText);
    }
    if (candidate.size() > maxChars || !acceptsText(candidate, pasted)) {
        refuse();
        return false;
    }
    // Only a paste reaches this still pending: a typed key already emptied the box above, while a
    // paste empties it only once it has been accepted.
    if (firstKeyPending())
        startEditing();
    // The line edit's insert replaces the selection, which matches the candidate built above.
    insert(insertText);
    return true;
}

void TextBox::erase(bool forward)
{
    // Backspace as the first key only empties the box, while Delete as the first key deletes at
    // the caret as usual.
    if (!forward && firstKeyPending()) {
        startEditing();
        return;
    }
    const QString current = text();
    int start = cursorPosition();
    int length = 0;
    if (hasSelectedText()) {
        start = selectionStart();
        length = selectionLength();
    } else if (forward) {
        // Delete at the end of the text or Backspace at its start has nothing to remove and
        // returns without a beep.
        length = start < current.size() ? 1 : 0;
    } else if (start > 0) {
        --start;
        length = 1;
    }
    if (length == 0)
        return;
    QString candidate = current;
    candidate.remove(start, length);
    if (!acceptsText(candidate, false)) {
        refuse();
        return;
    }
    // Selecting the checked range and deleting it makes the line edit remove exactly what
    // acceptsText approved.
    setSelection(start, length);
    del();
}

void TextBox::typeCharacter(QChar c)
{
    // The double quote is refused before mapCharacter sees it, so no subclass can let it in.
    if (c == QLatin1Char('"')) {
        refuse();
        return;
    }
    const QChar taken = mapCharacter(c);
    if (taken.isNull()) {
        // A refused first key still empties the box, just as a taken first key does in change().
        if (firstKeyPending())
            startEditing();
        refuse();
        return;
    }
    change(QString(taken), false);
}

void TextBox::typeText(const QString& text)
{
    for (const QChar c : text) {
        // Typing stops at the first line break and ignores the rest of the text.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            break;
        typeCharacter(c);
    }
}

void TextBox::pasteText(const QString& text)
{
    qsizetype end = 0;
    while (end < text.size() && text.at(end) != QLatin1Char('\r') && text.at(end) != QLatin1Char('\n'))
        ++end;
    QString line = text.left(end);
    line.remove(QLatin1Char('"'));
    line = cleanPaste(line);
    // The room is the limit minus the text that would remain. With maxChars 18, 10 characters and
    // 3 of them selected, 11 characters of the paste are kept. While the first key is pending the
    // whole limit is free.
    const qsizetype room = firstKeyPending()
                               ? maxChars
                               : maxChars - this->text().size() + (hasSelectedText() ? selectionLength() : 0);
    // A text already over the limit gives a negative room, which is clamped so the paste becomes
    // empty and is refused.
    line.truncate(std::max<qsizetype>(room, 0));
    if (line.isEmpty()) {
        refuse();
        return;
    }
    change(line, true);
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (QWidget* target = enterTarget())
            target->setFocus(Qt::TabFocusReason);
        else
            focusNextChild();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteText(QApplication::clipboard()->text());
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        if (hasSelectedText()) {
            const QString selected = selectedText();
            // The selection goes to the clipboard only when erase actually removed it, so a
            // refused cut copies nothing.
            const int before = text().size();
            erase(true);
            if (text().size() != before)
                QApplication::clipboard()->setText(selected);
        }
        return;
    }
    // These sequences return without reaching the line edit, so its own handlers never run.
    for (const auto sequence : {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::DeleteStartOfWord,
                                QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine,
                                QKeySequence::DeleteCompleteLine}) {
        if (event->matches(sequence))
            return; // edits that would bypass the rules
    }
    if (event->key() == Qt::Key_Backspace) {
        erase(false);
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        if (!deleteKeyPressed())
            erase(true);
        return;
    }
    const QString typed = event->text();
    // A shortcut is Ctrl or Meta with any key, or Alt producing no text; shortcuts and
    // non-printing keys go to the line edit unchanged.
    const bool shortcut = (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
                          || ((event->modifiers() & Qt::AltModifier) && typed.isEmpty());
    // Format characters (a right-to-left override, say) are typing too: the
    // line edit would insert them.
    const bool typing = !typed.isEmpty() && (typed.at(0).isPrint() || typed.at(0).category() == QChar::Other_Format);
    if (shortcut || !typing) {
        QLineEdit::keyPressEvent(event); // moving the caret, selecting, copying
        return;
    }
    // The event can carry several characters, and each one passes the same checks.
    for (const QChar c : typed)
        typeCharacter(c);
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Only a new visit resets the flag, which makes the next typed key replace the text.
    if (editFlag_ && !sameVisit(event->reason()))
        *editFlag_ = 0;
}

void TextBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton) {
        // The X11 selection paste, through the same rules.
        if (QApplication::clipboard()->supportsSelection())
            pasteText(QApplication::clipboard()->text(QClipboard::Selection));
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TextBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    // The menu offers no Cut, Undo or Delete, so its only change to the text goes through
    // pasteText.
    QAction* copyAction = menu.addAction(tr("&Copy"), this, &QLineEdit::copy);
    copyAction->setEnabled(hasSelectedText());
    QAction* pasteAction =
        menu.addAction(tr("&Paste"), this, [this] { pasteText(QApplication::clipboard()->text()); });
    pasteAction->setEnabled(!isReadOnly() && !QApplication::clipboard()->text().isEmpty());
    menu.addSeparator();
    menu.addAction(tr("Select &All"), this, &QLineEdit::selectAll);
    menu.exec(event->globalPos());
}

} // namespace fiscalia
