/*
 * Drives the Retirement Odds window through Qt: it types into named boxes, runs a fixed-seed
 * simulation and compares the labels, grid cells and graph bands with what runOdds, oddsLabels and
 * oddsGridCells return for the same input. Results and captions are read through QAccessible, so a
 * label passes only if its accessible name and value are right. A second test checks that too many
 * years are refused with the box named, and that leaving the window during a run ends it.
 */
#include "core/app_state.h"
#include "widgets/GraphWindow.h"
#include "widgets/Grid.h"
#include "widgets/ToolWindow.h"
#include "tools/retirement/RetireOdds.h"
#include "tools/retirement/retirement_odds_report.h"
#include "shell/MDIContainer.h"
#include "support/ScriptedDialogs.h"
#include "support/opened_tool.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace fiscalia;

namespace {

QString spoken(QWidget* widget, QAccessible::Text text)
{
    // A widget with no accessible interface reads as an empty string, which fails the caption
    // checks below.
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widget);
    return access ? access->text(text) : QString();
}

RetireOdds* oddsWindow(test::OpenedTool& w)
{
    // Gives null if the opened tool is not a RetireOdds window.
    return qobject_cast<RetireOdds*>(w.tool);
}

} // namespace

class RetireOddsTest : public QObject {
    Q_OBJECT
private slots:
    // 600,000.00 drawing 30,000.00 rising 3 % at 5 % with 15 % volatility,
    // 35 years, seed 2027, 1000 trials: every figure as the engine gives it,
    // read as a screen reader reads it.
    void aRunIsReadThroughTheAccessibilityInterface()
    {
        test::OpenedTool w("RetireOdds");
        QCOMPARE(w.program.frame->windowTitle(), QStringLiteral(" Retirement Odds"));
        const std::pair<const char*, const char*> keys[] = {
            {"InCapital", "600000"}, {"InWithdrawal", "30000"}, {"InRise", "3"}, {"InReturn", "5"},
            {"InVolatility", "15"},  {"InYears", "35"},         {"InSeed", "2027"},
        };
        for (const auto& [name, typed] : keys)
            w.type(name, QString::fromLatin1(typed));
        // Index 0 of the Trials list is the 1000 trials that the accessible value check further
        // down expects.
        w.combo("Trials")->setCurrentIndex(0);
        w.press("OCalc");
        // The run is finished before any result is read, and no message may have been raised by
        // it.
        oddsWindow(w)->finishRun();
        QVERIFY(w.dialogs().messages.empty());

        OddsInput in;
        in.capital = 600000;
        in.firstWithdrawal = 30000;
        in.risePercent = 3;
        in.meanPercent = 5;
        in.volatilityPercent = 15;
        in.years = 35;
        in.seed = 2027;
        in.trials = 1000;
        // The expected figures come from the engine on the same input, so the window is checked
        // against the engine rather than against fixed numbers.
        const OddsResult expected = runOdds(in, 1);
        const OddsLabels labels = oddsLabels(expected, {});
        const std::tuple<const char*, const char*, std::string> results[] = {
            {"Chance", "Chance the money lasts.", labels.chance},
            {"MedianEnd", "Median value at the end.", labels.medianEnd},
            {"RanOut", "Trials that ran out.", labels.ranOut},
        };
        for (const auto& [name, caption, value] : results) {
            auto* label = w.tool->findChild<QLabel*>(QString::fromLatin1(name));
            QCOMPARE(spoken(label, QAccessible::Name), QString::fromLatin1(caption));
            QCOMPARE(spoken(label, QAccessible::Value), QString::fromStdString(value));
        }
        QVERIFY(labels.chance.ends_with('%'));

        Grid* grid = w.grid("OGrid");
        const std::vector<std::string> cells = oddsGridCells(expected, {});
        // One grid row per year, 1 to 35; the cell vector is row-major with 6 cells per row.
        for (int row = 1; row <= 35; ++row)
            for (int col = 0; col < 6; ++col)
                QCOMPARE(grid->text(row, col), QString::fromStdString(cells[static_cast<std::size_t>((row - 1) * 6 + col)]));

        // Every box and the list are named by their captions.
        for (const char* name : {"InCapital", "InWithdrawal", "InRise", "InReturn", "InVolatility", "InYears",
                                 "InSeed"})
            QVERIFY2(!spoken(w.box(name), QAccessible::Name).isEmpty(), name);
        QCOMPARE(spoken(w.combo("Trials"), QAccessible::Name), QStringLiteral("Number of trials."));
        QCOMPARE(spoken(w.combo("Trials"), QAccessible::Value), QStringLiteral("1000"));

        // The graph: three bands with a legend.
        w.press("OGraphs");
        auto* graph = w.program.frame->findChild<GraphWindow*>();
        QVERIFY(graph);
        const GraphSeries& bars = graph->graph()->series();
        QCOMPARE(bars.legend, (std::vector<std::string>{"10th percentile", "Median", "90th percentile"}));
        // There are 35 bar values, one per year, and the other two legend bands are in more.
        // more[0] is the median band, whose last value must equal the engine's medianEnd.
        QCOMPARE(bars.values.size(), 35u);
        QCOMPARE(bars.more.size(), 2u);
        QCOMPARE(bars.more[0].back(), expected.medianEnd);
    }

    // A refusal names the box; a run under way ends cleanly when the window
    // is left.
    void refusalsAndExitDuringARun()
    {
        test::OpenedTool w("RetireOdds");
        w.type("InYears", QStringLiteral("61"));
        w.press("OCalc");
        // 61 years is refused with message 3, and its cause starts with the years box's caption;
        // no results are kept.
        QCOMPARE(w.dialogs().messages, (std::vector<int>{3}));
        QVERIFY(w.dialogs().causes.last().startsWith(QStringLiteral("Number of years.")));
        QCOMPARE(w.state().ResultsReady, 0);
        w.press("OGraphs");
        // Graphs with no results kept gives message 2.
        QCOMPARE(w.dialogs().messages.back(), 2);

        w.type("InYears", QStringLiteral("60"));
        w.combo("Trials")->setCurrentIndex(2);
        w.press("OCalc");
        w.press("OExit");
        // Exit follows Calculate at once, so the window must either be gone or no longer running,
        // and no results may have been kept.
        QVERIFY(!w.program.frame->findChild<RetireOdds*>() || !w.program.frame->findChild<RetireOdds*>()->running());
        QCOMPARE(w.state().ResultsReady, 0);
    }
};

QTEST_MAIN(RetireOddsTest)
#include "tst_retire_odds.moc"
