/*
 * Builds the two modal windows the dialogs layer shows for messages and yes/no questions, both
 * tagged with the Messages help topic. MessageWindow shows read-only text with a single Exit
 * button that accepts the dialog. AllYesNo shows a wrapped question; each button records its reply
 * code in reply_ before accepting or rejecting, so reply() is read after exec() returns.
 */
#include "widgets/MessageWindow.h"

#include "core/messages.h"
#include "widgets/HelpContext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fiscalia {

MessageWindow::MessageWindow(const QString& text, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AMsgbox"));
    setHelpContext(this, HelpTopic::Messages);
    setWindowTitle(QStringLiteral("Help"));
    textMsg_ = new QPlainTextEdit(text, this);
    textMsg_->setObjectName(QStringLiteral("TextMsg"));
    textMsg_->setReadOnly(true);
    // The text box never takes the keyboard, so the focus stays on Exit and Enter closes the
    // window.
    textMsg_->setFocusPolicy(Qt::NoFocus);
    textMsg_->setFrameShape(QFrame::NoFrame);
    textMsg_->setAccessibleName(QStringLiteral("Message"));
    // The text box is painted with the window's own background so the message reads like a label.
    QPalette palette = textMsg_->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    textMsg_->setPalette(palette);
    const QFontMetrics metrics(textMsg_->font());
    // Forty average characters by five lines plus 8 pixels; with a 7-pixel character width and
    // 16-pixel line spacing that is 280 by 88 pixels, whatever the length of the text.
    textMsg_->setFixedSize(metrics.averageCharWidth() * 40, metrics.lineSpacing() * 5 + 8);

    exit_ = new QPushButton(QStringLiteral("E&xit"), this);
    exit_->setObjectName(QStringLiteral("AMsgExit"));
    exit_->setDefault(true);
    connect(exit_, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exit_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(textMsg_);
    layout->addLayout(buttons);
    // The window takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    exit_->setFocus();
}

QString MessageWindow::text() const
{
    return textMsg_->toPlainText();
}

AllYesNo::AllYesNo(const QString& question, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AllYesNo"));
    setHelpContext(this, HelpTopic::Messages);
    setWindowTitle(QStringLiteral("Help"));
    auto* label = new QLabel(question, this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setWordWrap(true);
    label->setMinimumWidth(label->fontMetrics().averageCharWidth() * 40);
    auto* yes = new QPushButton(QStringLiteral("&Yes"), this);
    yes->setObjectName(QStringLiteral("AllYes"));
    auto* no = new QPushButton(QStringLiteral("&No"), this);
    no->setObjectName(QStringLiteral("AllNo"));
    yes->setDefault(true);
    // A window closed without either button, by Escape for example, keeps reply_ at its initial
    // value.
    connect(yes, &QPushButton::clicked, this, [this] {
        reply_ = YesReply;
        accept();
    });
    connect(no, &QPushButton::clicked, this, [this] {
        reply_ = NoReply;
        reject();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes);
    buttons->addWidget(no);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace fiscalia
