/*
 * Stores a window's help topic in a widget property and finds the topic for a widget by walking up
 * its parents, falling back to Menu.
 */
#include "widgets/HelpContext.h"

#include <QVariant>
#include <QWidget>

namespace fiscalia {

void setHelpContext(QWidget* window, int context)
{
    window->setProperty(HelpContextProperty, context);
}

int helpContextOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant context = w->property(HelpContextProperty);
        if (context.isValid())
            return context.toInt();
    }
    return HelpTopic::Menu;
}

} // namespace fiscalia
