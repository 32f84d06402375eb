/*
 * Starts a program with `withHelp`, opens one tool by clicking its main-menu button, and keeps the
 * tool window that then became active. The lookups find a child of that tool window by object
 * name, so they work only for widgets inside it. `type`, `press` and `toggle` drive those widgets
 * the way a user would, while `state` and `dialogs` reach the held program.
 */
#include "support/opened_tool.h"

#include "widgets/Grid.h"
#include "widgets/ToolWindow.h"
#include "shell/HelpViewer.h"
#include "shell/MDIContainer.h"
#include "shell/MenuMain.h"
#include "support/ScriptedDialogs.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>

namespace fiscalia::test {

OpenedTool::OpenedTool(const char* menuButton, bool withHelp) : program(withHelp)
{
    // The window made active by this click is the one taken on the next line, so the click must
    // open its tool at once.
    program.frame->menu()->button(QString::fromLatin1(menuButton))->click();
    tool = program.frame->activeTool();
}

AppState& OpenedTool::state()
{
    return program.frame->state();
}

ScriptedDialogs& OpenedTool::dialogs()
{
    return *program.dialogs;
}

QLineEdit* OpenedTool::box(const char* name) const
{
    // An editable combo box keeps its text in its line edit; for a combo that is not editable,
    // `lineEdit()` gives null.
    QWidget* widget = tool->findChild<QWidget*>(QString::fromLatin1(name));
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(widget);
}

QComboBox* OpenedTool::combo(const char* name) const
{
    return tool->findChild<QComboBox*>(QString::fromLatin1(name));
}

QString OpenedTool::textOf(const QLineEdit* edit)
{
    // A null edit reads as empty text, so a box that was not found compares like an empty one.
    return edit ? edit->text() : QString();
}

QString OpenedTool::label(const char* name) const
{
    return tool->findChild<QLabel*>(QString::fromLatin1(name))->text();
}

QPushButton* OpenedTool::button(const char* name) const
{
    return tool->findChild<QPushButton*>(QString::fromLatin1(name));
}

Grid* OpenedTool::grid(const char* name) const
{
    return tool->findChild<Grid*>(QString::fromLatin1(name));
}

void OpenedTool::type(const char* name, const QString& keys)
{
    QWidget* widget = tool->findChild<QWidget*>(QString::fromLatin1(name));
    // Focus comes first so the key clicks land in this widget.
    widget->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(widget, keys);
}

void OpenedTool::press(const char* name)
{
    QPushButton* b = button(name);
    b->setFocus(Qt::TabFocusReason); // leaving a box stores it
    b->click();
}

void OpenedTool::toggle(const char* name)
{
    // The radio button is switched through its accessible toggle action, as an assistive tool
    // would switch it, rather than through a mouse click.
    QAccessible::queryAccessibleInterface(tool->findChild<QRadioButton*>(QString::fromLatin1(name)))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::toggleAction());
}

QString OpenedTool::helpAt(int topic)
{
    // The returned text is the plain text of the topic the help viewer shows after opening it.
    program.frame->openHelp(QStringLiteral("fscuse35.hlp"), topic);
    return program.frame->helpViewer()->browser()->toPlainText();
}

} // namespace fiscalia::test
