// Green input boxes typed into with real keys.
#include "core/app_state.h"
#include "widgets/GreenBox.h"
#include "support/ScriptedDialogs.h"
#include "support/test_env.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QAccessible>
#include <QToolTip>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace fiscalia;

// Each test builds its own Window, so beeps, messages, clears and stored values start fresh each
// time.
class GreenBoxesTest : public QObject {
    Q_OBJECT

    // A small window with the mortgage window's three boxes, a rate list and
    // a list-only box, a button to leave the boxes to.
    struct Window {
        // Members are built in declaration order. state and dialogs come before host, which takes
        // them by reference.
        AppState state;
        test::ScriptedDialogs dialogs;
        // The host calls this lambda to clear results. It counts each clear and sets EditFlag to
        // 1, so tests can check both how many clears happened and that leaving a box resets the
        // flag.
        int clears = 0;
        BoxHost host{state, dialogs, [this] {
                         ++clears;
                         state.EditFlag = 1;
                     }};
        // The boxes and the button are created as children of widget, so they are deleted with it.
        QWidget widget;
        GreenLineEdit* principal;
        GreenComboBox* rate;
        GreenComboBox* term;
        GreenComboBox* period;
        QPushButton* button;

        // Slots 1 to 3 are used, so InputValues is sized to 6 to keep those indexes in range. The
        // period box sets no slot and only takes choices from its list. The next chain runs
        // principal, rate, term, period, then button, and Enter follows it.
        Window()
        {
            state.InputValues.resize(6);
            BoxSpec money;
            money.slot = 1;
            money.currencyPrefix = true;
            money.selectAllOnFocus = true;
            principal = new GreenLineEdit(host, money, &widget);
            BoxSpec rateSpec;
            rateSpec.slot = 2;
            rateSpec.decimals = 3;
            rateSpec.pattern = QStringLiteral("###.000");
            rateSpec.width = 14;
            rateSpec.suffix = QStringLiteral("%");
            rate = new GreenComboBox(host, rateSpec, &widget);
            rate->addItems({QStringLiteral("6 "), QStringLiteral("7 "), QStringLiteral("8 ")});
            BoxSpec termSpec;
            termSpec.slot = 3;
            termSpec.filter = KeyFilter::WholeNumber;
            termSpec.pattern = QStringLiteral("###");
            termSpec.limit = 40;
            termSpec.limitMessage = Message::FortyYearLimit;
            term = new GreenComboBox(host, termSpec, &widget);
            term->addItems({QStringLiteral("25"), QStringLiteral("30"), QStringLiteral("40")});
            BoxSpec listSpec;
            listSpec.filter = KeyFilter::ListOnly;
            period = new GreenComboBox(host, listSpec, &widget);
            period->addItems({QStringLiteral("      Monthly"), QStringLiteral("   Semiannual")});
            button = new QPushButton(QStringLiteral("&Calculate"), &widget);
            // The line box's next is set through its spec, while the combo boxes use setNext.
            principal->spec().next = rate;
            rate->setNext(term);
            term->setNext(period);
            period->setNext(button);
            auto* layout = new QVBoxLayout(&widget);
            for (QWidget* w : std::initializer_list<QWidget*>{principal, rate, term, period, button})
                layout->addWidget(w);
            // The principal's text is formatted from its stored value. The combo texts are set by
            // hand next to matching stored values, so the shown and stored values agree from the
            // start.
            state.InputValues[1] = Currency::fromInt(100000);
            principal->showStoredValue();
            rate->lineEdit()->setText(QStringLiteral("        10.125%"));
            state.InputValues[2] = Currency::fromDouble(10.125);
            term->lineEdit()->setText(QStringLiteral("            25"));
            state.InputValues[3] = Currency::fromInt(25);
            // The window is shown and made active so that focus changes and key clicks reach the
            // boxes.
            widget.show();
            QApplication::setActiveWindow(&widget);
        }

        void typeInto(QWidget* box, const QString& keys)
        {
            // A Tab focus reason makes it look like the user tabbed in. For the principal, whose
            // spec selects everything on focus, this means the first key replaces the shown value.
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(box, keys);
        }
        // Moving the focus to the button makes the box just left store its text into its slot and
        // reshow it formatted.
        void leave() { button->setFocus(Qt::TabFocusReason); }
        double slot(int n) const { return state.InputValues[static_cast<std::size_t>(n)].toDouble(); }
    };

private slots:
    void initTestCase() { test::pinTestEnvironment(); }

    void aRefusedKeySaysWhatTheBoxTakes()
    {
        Window w;
        // Each kind of box carries a tooltip that says what it accepts.
        QCOMPARE(w.principal->toolTip(), QStringLiteral("Up to 2 decimals"));
        QCOMPARE(w.rate->toolTip(), QStringLiteral("Up to 3 decimals"));
        QCOMPARE(w.period->toolTip(), QStringLiteral("Choose from the list"));
        auto* years = static_cast<TextBox*>(w.term->lineEdit());
        QCOMPARE(years->toolTip(), QStringLiteral("Whole years only"));
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(years);
        // A screen reader gets the same words as the accessible Description.
        QVERIFY(heard && heard->text(QAccessible::Description) == QStringLiteral("Whole years only"));
        // "7.5" in a whole-years box: the point beeps, with the tip.
        w.typeInto(w.term, QStringLiteral("7.5"));
        QCOMPARE(years->text(), QStringLiteral("75"));
        QCOMPARE(w.dialogs.beeps, 1);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Whole years only"));
        QToolTip::hideText();
    }

    void moneyBoxKeepsTwoDecimals()
    {
        Window w;
        // The third decimal digit is refused with one beep. On leave, 12.34 is stored and shown
        // with the currency prefix and leading blanks. EditFlag drops back to 0 even though typing
        // had cleared the results.
        w.typeInto(w.principal, QStringLiteral("12.345"));
        QCOMPARE(w.principal->text(), QStringLiteral("12.34"));
        QCOMPARE(w.dialogs.beeps, 1);
        w.leave();
        QCOMPARE(w.slot(1), 12.34);
        QCOMPARE(w.principal->text(), QStringLiteral("          $12.34"));
        QCOMPARE(w.state.EditFlag, 0);
    }

    void firstKeyReplacesTheValueAndClearsResults()
    {
        Window w;
        // "5" replaces the whole shown 100,000 and clears once. The following "00" makes 500,
        // shown on leave as $500.00.
        w.typeInto(w.principal, QStringLiteral("5"));
        QCOMPARE(w.principal->text(), QStringLiteral("5"));
        QCOMPARE(w.clears, 1);
        QTest::keyClicks(w.principal, QStringLiteral("00"));
        QCOMPARE(w.clears, 1); // only the first key clears
        w.leave();
        QCOMPARE(w.principal->text(), QStringLiteral("         $500.00"));
    }

    void rateBoxTakesThreeDecimals()
    {
        Window w;
        // The fourth decimal is refused, so 7.125 is stored and shown with the "%" suffix.
        w.typeInto(w.rate, QStringLiteral("7.1255"));
        QCOMPARE(w.rate->lineEdit()->text(), QStringLiteral("7.125"));
        QCOMPARE(w.dialogs.beeps, 1);
        w.leave();
        QCOMPARE(w.slot(2), 7.125);
        QCOMPARE(w.rate->lineEdit()->text(), QStringLiteral("         7.125%"));
    }

    void aSecondPointIsTakenButStopsTheReading()
    {
        Window w;
        w.typeInto(w.principal, QStringLiteral("1.2.5"));
        // The second point passes; the digit after it would be a third decimal.
        QCOMPARE(w.principal->text(), QStringLiteral("1.2."));
        QCOMPARE(w.dialogs.beeps, 1);
        w.leave();
        QCOMPARE(w.slot(1), 1.2);
    }

    void tabbingThroughLeavesEverythingAsItWas()
    {
        Window w;
        // Tabbing from the principal through the rate and term onto the period box, then leaving,
        // must change no text and no slot, and must clear nothing. Only typing counts as an edit.
        const QString before = w.principal->text();
        w.principal->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.principal, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        w.leave();
        QCOMPARE(w.principal->text(), before);
        QCOMPARE(w.rate->lineEdit()->text(), QStringLiteral("        10.125%"));
        QCOMPARE(w.term->lineEdit()->text(), QStringLiteral("            25"));
        QCOMPARE(w.slot(1), 100000.0);
        QCOMPARE(w.slot(2), 10.125);
        QCOMPARE(w.slot(3), 25.0);
        QCOMPARE(w.clears, 0);
    }

    void aClearedResultElsewhereDoesNotChangeABoxJustVisited()
    {
        // Results cleared by a button (edit flag 1) and then a visit to a box
        // without typing must not read the shown "$100,000.00" as a number.
        Window w;
        // The boxes are not touched here. Only the flag is raised, as a results-clearing button
        // would raise it, before the principal is visited and left without typing.
        w.host.clearResults();
        w.principal->setFocus(Qt::TabFocusReason);
        w.leave();
        QCOMPARE(w.slot(1), 100000.0);
    }

    void aWideMoneyValueIsShownWholeAndTheBoxWidens()
    {
        Window w;
        // Typing 15 digits gives 1e14. Its separators and decimals make a text wider than the base
        // width. The text is shown with no leading blanks, and the box widens to fit it.
        w.principal->setBaseWidth(120);
        w.typeInto(w.principal, QStringLiteral("100000000000000"));
        w.leave();
        QCOMPARE(w.principal->text(), QStringLiteral("$100,000,000,000,000.00"));
        QCOMPARE(w.slot(1), 1e14);
        QVERIFY(w.principal->width() >= w.principal->fontMetrics().horizontalAdvance(w.principal->text()));
    }

    void aDigitThatWouldOverflowTheSlotIsRefused()
    {
        Window w;
        // Of the 17 nines typed, the 15th and later are refused with a beep. The kept value stores
        // on leave without any message.
        w.typeInto(w.principal, QStringLiteral("99999999999999999"));
        QCOMPARE(w.principal->text(), QStringLiteral("99999999999999")); // 15 nines would not fit
        QVERIFY(w.dialogs.beeps >= 1);
        w.leave();
        QVERIFY(w.dialogs.messages.empty());
    }

    void theKeyIsJudgedWhereTheCaretStands()
    {
        // 123456, Home, "1", "." would make 1.123456: the point is refused,
        // so what is stored is what is shown.
        Window w;
        // The text is 123456. Home puts the caret at 0, and "1" gives 1123456. A point at position
        // 1 would leave six decimals, more than two, so it is refused with one beep.
        w.typeInto(w.principal, QStringLiteral("123456"));
        QTest::keyClick(w.principal, Qt::Key_Home);
        QTest::keyClicks(w.principal, QStringLiteral("1."));
        QCOMPARE(w.principal->text(), QStringLiteral("1123456"));
        QCOMPARE(w.dialogs.beeps, 1);
        w.leave();
        QCOMPARE(w.slot(1), 1123456.0);
        QCOMPARE(w.principal->text(), QStringLiteral("   $1,123,456.00"));
    }

    void enterMovesToTheNextBox()
    {
        Window w;
        // Both Return and Enter follow the next chain, including on the list-only box. None of
        // them counts as an edit.
        w.principal->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.principal, Qt::Key_Return);
        QVERIFY(w.rate->hasFocus());
        QTest::keyClick(w.rate, Qt::Key_Return);
        QVERIFY(w.term->hasFocus());
        QTest::keyClick(w.term, Qt::Key_Enter);
        QVERIFY(w.period->hasFocus());
        QTest::keyClick(w.period, Qt::Key_Return);
        QVERIFY(w.button->hasFocus());
        QCOMPARE(w.clears, 0);
    }

    void theDeleteKeyClearsResults()
    {
        Window w;
        w.principal->setFocus(Qt::TabFocusReason);
        // With the caret at 0, Delete removes the first character of the shown text, which is a
        // leading blank. This counts as a clear, and the rest still reads as 100,000.00.
        w.principal->setCursorPosition(0);
        QTest::keyClick(w.principal, Qt::Key_Delete);
        QCOMPARE(w.clears, 1);
        w.leave();
        // The shown value, one blank shorter, still reads as 100,000.00.
        QCOMPARE(w.slot(1), 100000.0);
    }

    void wholeNumberBoxRefusesThePointAndKeepsItsLimit()
    {
        Window w;
        // The point is refused, giving 45. On leave, 45 exceeds the limit of 40, so message 5 is
        // recorded, 40 is stored and shown right-aligned.
        w.typeInto(w.term, QStringLiteral("4.5"));
        QCOMPARE(w.term->lineEdit()->text(), QStringLiteral("45"));
        QCOMPARE(w.dialogs.beeps, 1);
        w.leave();
        QCOMPARE(w.dialogs.messages, std::vector<int>{5});
        QCOMPARE(w.slot(3), 40.0);
        QCOMPARE(w.term->lineEdit()->text(), QStringLiteral("              40"));
    }

    // A clean paste is shown with its symbol, separators, blanks and further lines removed. Any
    // bad paste is refused whole with a beep, and the formatted old value stays.
    void aPasteIsTakenWholeOrNotAtAll_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("stored");
        QTest::newRow("symbol, separators and blanks dropped") << " $1,234.50 " << "1234.50" << 1234.5;
        QTest::newRow("only the first line") << "250\r\nignored" << "250" << 250.0;
        QTest::newRow("a minus") << "-5000" << "     $100,000.00" << 100000.0;
        QTest::newRow("an exponent") << "1e5" << "     $100,000.00" << 100000.0;
        QTest::newRow("a second point") << "1.2.3" << "     $100,000.00" << 100000.0;
        QTest::newRow("a third decimal") << "12.345" << "     $100,000.00" << 100000.0;
        QTest::newRow("ten thousand digits") << QString(10000, QLatin1Char('9')) << "     $100,000.00" << 100000.0;
    }

    void aPasteIsTakenWholeOrNotAtAll()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, shown);
        QFETCH(double, stored);
        Window w;
        QApplication::clipboard()->setText(clipboard);
        w.principal->setFocus(Qt::TabFocusReason);
        QTest::keySequence(w.principal, QKeySequence::Paste);
        QCOMPARE(w.principal->text(), shown);
        // A beep is expected exactly when the stored value stays at the fixture's 100000, which is
        // in the refused rows.
        QCOMPARE(w.dialogs.beeps, stored == 100000.0 ? 1 : 0);
        w.leave();
        QCOMPARE(w.slot(1), stored);
        // The paste must leave the clipboard's text unchanged.
        QCOMPARE(QApplication::clipboard()->text(), clipboard); // the clipboard is the user's
    }

    // The currency symbol stands in front of what the program shows; what
    // the user types is read as typed, whatever the symbol is.
    void aTypedValueKeepsEveryDigitWhateverTheSymbol_data()
    {
        // Each symbol here is a digit or a point that could be confused with typed input. For
        // example, with symbol "1", typing "150000.50" must keep its leading 1 and store 150000.5,
        // with no beep and no message.
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<bool>("rateBox");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<double>("stored");
        QTest::newRow("symbol 1, money") << "1" << false << "150000.50" << 150000.5;
        QTest::newRow("symbol 0, money") << "0" << false << "150000.50" << 150000.5;
        QTest::newRow("symbol point, rate") << "." << true << "10.125" << 10.125;
        QTest::newRow("symbol 5, rate") << "5" << true << "5.5" << 5.5;
        QTest::newRow("dollar, money") << "$" << false << "150000.50" << 150000.5;
    }

    void aTypedValueKeepsEveryDigitWhateverTheSymbol()
    {
        QFETCH(QString, symbol);
        QFETCH(bool, rateBox);
        QFETCH(QString, keys);
        QFETCH(double, stored);
        Window w;
        w.state.CurrencySymbol = symbol.toStdString();
        QWidget* box = rateBox ? static_cast<QWidget*>(w.rate) : w.principal;
        w.typeInto(box, keys);
        QCOMPARE(w.dialogs.beeps, 0);
        w.leave();
        QCOMPARE(w.slot(rateBox ? 2 : 1), stored);
        QVERIFY(w.dialogs.messages.empty());
    }

    void aShownValueEditedAfterDeleteLosesOnlyTheSymbolInFront()
    {
        // Delete keeps the rest of the shown value, which the user then
        // edits: the symbol the program put in front is no part of the
        // number, the 1 typed behind it is.
        Window w;
        // With symbol "US", the shown text is "    US100,000.00". Delete at 0 removes one blank,
        // and caret 5 then falls just after "US". Typing 1 gives "   US1100,000.00". On leave, the
        // symbol and separators are dropped, 1100000 is stored and reshown with separators.
        w.state.CurrencySymbol = "US";
        w.principal->showStoredValue();
        QCOMPARE(w.principal->text(), QStringLiteral("    US100,000.00"));
        w.principal->setFocus(Qt::TabFocusReason);
        w.principal->setCursorPosition(0);
        QTest::keyClick(w.principal, Qt::Key_Delete);
        w.principal->setCursorPosition(5);
        QTest::keyClicks(w.principal, QStringLiteral("1"));
        QCOMPARE(w.principal->text(), QStringLiteral("   US1100,000.00"));
        QCOMPARE(w.dialogs.beeps, 0);
        w.leave();
        QCOMPARE(w.slot(1), 1100000.0);
        QCOMPARE(w.principal->text(), QStringLiteral("  US1,100,000.00"));
    }

    void choosingFromAListClearsResultsAndStoresTheChoice()
    {
        Window w;
        w.rate->setFocus(Qt::TabFocusReason);
        // Down on the rate box moves to its "7 " item. That counts as one clear, stores 7 at once
        // and shows it as 7.000%.
        QTest::keyClick(w.rate, Qt::Key_Down);
        QCOMPARE(w.clears, 1);
        // Stored at once, whichever way the item was chosen.
        QCOMPARE(w.slot(2), 7.0);
        QCOMPARE(w.rate->lineEdit()->text(), QStringLiteral("         7.000%"));
        w.leave();
        QCOMPARE(w.slot(2), 7.0);
    }

    void theWheelOverAListWithoutTheFocusStoresWhatItShows()
    {
        Window w;
        w.button->setFocus();
        // The wheel event moves one notch downward, -120, over a box that does not have the focus.
        // The term box goes from 25 to the 30 item, stores it and clears once, without taking the
        // focus. The same event over the period box changes its item and clears again.
        QWheelEvent wheel(QPointF(5, 5), w.term->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.term, &wheel);
        QVERIFY(!w.term->hasFocus());
        QCOMPARE(w.term->lineEdit()->text(), QStringLiteral("              30"));
        QCOMPARE(w.slot(3), 30.0);
        QCOMPARE(w.clears, 1);
        QApplication::sendEvent(w.period, &wheel);
        QCOMPARE(w.period->currentText(), QStringLiteral("   Semiannual"));
        QCOMPARE(w.clears, 2);
    }

    void aListOnlyBoxBeepsAtTypedKeys()
    {
        Window w;
        w.period->setFocus(Qt::TabFocusReason);
        // A typed key in a list-only box beeps and leaves the item unchanged, yet still counts as
        // one clear. Down then changes the item and clears a second time.
        QTest::keyClicks(w.period, QStringLiteral("x"));
        QCOMPARE(w.dialogs.beeps, 1);
        QCOMPARE(w.clears, 1);
        QCOMPARE(w.period->currentText(), QStringLiteral("      Monthly"));
        QTest::keyClick(w.period, Qt::Key_Down);
        QCOMPARE(w.period->currentText(), QStringLiteral("   Semiannual"));
        QCOMPARE(w.clears, 2);
    }

    void undoCannotBringBackAnUnstoredText()
    {
        Window w;
        // After the first key replaced the shown value, Undo leaves "7". The replaced formatted
        // text is not brought back.
        w.typeInto(w.principal, QStringLiteral("7"));
        QTest::keySequence(w.principal, QKeySequence::Undo);
        QCOMPARE(w.principal->text(), QStringLiteral("7"));
    }

    // The style keeps what it draws of a combo box by palette: boxes that
    // share one palette are drawn once for all windows, not again (and kept
    // again) for each window opened.
    void theBoxesOfEveryWindowShareOnePalette()
    {
        // Equal cacheKey values mean the boxes share one palette. The combo boxes share one key
        // and the principal has its own. A second Window built after the first is destroyed gets
        // the same keys. The button keeps a non-green Button colour.
        const QColor green(0x9c, 0xe6, 0x9c);
        qint64 rateKey = 0;
        qint64 principalKey = 0;
        {
            Window first;
            QCOMPARE(first.rate->palette().color(QPalette::Base), green);
            QCOMPARE(first.rate->lineEdit()->palette().color(QPalette::Base), green);
            QCOMPARE(first.period->palette().color(QPalette::Base), green);
            QCOMPARE(first.principal->palette().color(QPalette::Base), green);
            QCOMPARE(first.principal->palette().color(QPalette::Text), QColor(Qt::black));
            QCOMPARE(first.period->palette().cacheKey(), first.rate->palette().cacheKey());
            rateKey = first.rate->palette().cacheKey();
            principalKey = first.principal->palette().cacheKey();
        }
        Window second;
        QCOMPARE(second.rate->palette().cacheKey(), rateKey);
        QCOMPARE(second.term->palette().cacheKey(), rateKey);
        QCOMPARE(second.principal->palette().cacheKey(), principalKey);
        QVERIFY(second.button->palette().color(QPalette::Button) != green);
    }

    void theBoxesStayGreenWhenTheDesktopPaletteChanges()
    {
        const QColor green(0x9c, 0xe6, 0x9c);
        const QPalette before = QApplication::palette();
        Window w;
        QPalette dark = before;
        dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
        dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
        // After the desktop palette changes, the boxes keep their green Base, while the
        // principal's Window colour follows the new desktop. A window opened under the new palette
        // is green as well. The old palette is set back before the last check.
        QApplication::setPalette(dark);
        QCOMPARE(w.rate->palette().color(QPalette::Base), green);
        QCOMPARE(w.principal->palette().color(QPalette::Base), green);
        QCOMPARE(w.principal->palette().color(QPalette::Window), QColor(0x30, 0x30, 0x30));
        Window later;
        QCOMPARE(later.period->palette().color(QPalette::Base), green);
        QApplication::setPalette(before);
        QCOMPARE(w.rate->palette().color(QPalette::Base), green);
    }
};

FISCALIA_TEST_MAIN(GreenBoxesTest)
#include "tst_green_boxes.moc"
