/*
 * Base of the tool windows. The constructor takes the state, dialogs and shell from the context,
 * sets the help topic and shows the caption in the frame. exitToMenu tears the window down in a
 * fixed order.
 */
#include "widgets/ToolWindow.h"

#include "core/app_state.h"
#include "widgets/HelpContext.h"

#include <QPushButton>

namespace fiscalia {

ToolWindow::ToolWindow(const ToolContext& context, QString caption, int helpContext, QWidget* parent)
    : QWidget(parent), state_(context.state), dialogs_(context.dialogs), shell_(context.shell),
      caption_(std::move(caption))
{
    setHelpContext(this, helpContext);
    // The window title is trimmed, while the frame gets the caption untouched, leading blank
    // included.
    setWindowTitle(caption_.trimmed());
    shell_.setFrameCaption(caption_);
}

QPushButton* ToolWindow::addButton(const char* objectName, const char* caption)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), this);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAutoDefault(true);
    return button;
}

void ToolWindow::exitToMenu()
{
    // The subclass frees its tables here while the window still exists, before it is unloaded.
    releaseResults();
    state_.ResultsReady = 0;
    shell_.setFrameCaption(QStringLiteral(" Fiscalia Menu"));
    shell_.unloadWindow(this);
    shell_.showMenu();
}

} // namespace fiscalia
