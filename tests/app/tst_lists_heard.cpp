// What a screen reader hears of the captioned lists: the caption, the
// current choice, and the items it can read one by one.
#include "widgets/ToolWindow.h"
#include "shell/MDIContainer.h"
#include "support/ScriptedDialogs.h"
#include "support/opened_tool.h"
#include "support/test_env.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace fiscalia;

namespace {

// The items the list offers to a reader, through its accessible children.
QStringList itemsHeard(QAccessibleInterface* list)
{
    // Only the first accessible child with the List role is read, and the names of its own
    // children are collected in order. Children under other roles, such as the combo's edit part
    // or its button, are passed over.
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* child = list->child(i);
        if (!child || child->role() != QAccessible::List)
            continue;
        QStringList items;
        for (int k = 0; k < child->childCount(); ++k)
            items << child->child(k)->text(QAccessible::Name);
        return items;
    }
    // No List child gives an empty list. That can only equal itemsOf for a combo with no items, so
    // a combo whose popup is not exposed fails the comparison.
    return {};
}

// The items in index order, as the combo itself holds them, to set against what a reader is
// offered.
QStringList itemsOf(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

class ListsHeardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::pinTestEnvironment(); }

    void aListIsHeardWithItsChoiceAndItsItems_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("caption");
        // Each row names a tool, the object name of its combo and a caption expected inside the
        // accessible name. The savings row has an empty caption, so for it only a non-empty name
        // is checked.
        QTest::newRow("mortgage compounding") << "Canadian" << "Comperiod" << "Interest compound periods per year.";
        QTest::newRow("mortgage frequency") << "Canadian" << "FreqPmt" << "Frequency and type of each payment.";
        QTest::newRow("savings frequency") << "Savings" << "InMonthsYrs" << "";
        QTest::newRow("record entry type") << "Manager" << "ETransType" << "Select Transaction Type from list.";
        QTest::newRow("record entry fund") << "Manager" << "Funds" << "Name of active Fund.";
    }
    void aListIsHeardWithItsChoiceAndItsItems()
    {
        QFETCH(QString, tool);
        QFETCH(QString, list);
        QFETCH(QString, caption);
        test::OpenedTool opened(tool.toLatin1().constData());
        QWidget* window = opened.tool;
        // The record entry lists live in a window the Manager tool opens, not in the tool itself.
        // The fund name is queued before the clicks so that the scripted line prompt has an
        // answer, and the Funds list then has an item to choose.
        if (tool == QLatin1String("Manager")) {
            // A fund to choose, in the record entry window.
            opened.dialogs().lineAnswers.push_back(QStringLiteral("Growth Fund"));
            opened.button("Editrec")->click();
            // The record entry window is looked up below the program frame by its object name,
            // since it is not a child of the tool.
            window = opened.program.frame->findChild<QWidget*>(QStringLiteral("FundRecordEntry"));
            window->findChild<QPushButton*>(QStringLiteral("createfund"))->click();
        }
        auto* combo = window->findChild<QComboBox*>(list);
        QVERIFY(combo);
        combo->setFocus();
        // Chosen with the keyboard, as a reader's user does.
        QTest::keyClick(combo, Qt::Key_Down);
        // If Down leaves nothing chosen, the first item is taken, so there is always a current
        // text to compare with what is heard.
        if (combo->currentIndex() < 0)
            combo->setCurrentIndex(0);
        const QString choice = combo->currentText().trimmed();
        QVERIFY(!choice.isEmpty());

        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(combo);
        QVERIFY(heard);
        QCOMPARE(heard->role(), QAccessible::ComboBox);
        // The caption only has to be contained in the name. The name may carry more, and on
        // failure the whole name is printed.
        if (!caption.isEmpty())
            QVERIFY2(heard->text(QAccessible::Name).contains(caption), qPrintable(heard->text(QAccessible::Name)));
        QVERIFY(!heard->text(QAccessible::Name).isEmpty());
        // Value and Description must both equal the trimmed current text. If the combo's text has
        // blanks around it, they must not reach the reader.
        QCOMPARE(heard->text(QAccessible::Value), choice);
        QCOMPARE(heard->text(QAccessible::Description), choice);
        // What the reader can step through must match the combo's own items, one for one and in
        // the same order.
        QCOMPARE(itemsHeard(heard), itemsOf(combo));
    }
};

FISCALIA_TEST_MAIN(ListsHeardTest)
#include "tst_lists_heard.moc"
