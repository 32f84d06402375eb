// The chart painter on images, and the graph window with its buttons.
#include "core/app_state.h"
#include "widgets/ChartPainter.h"
#include "widgets/Contrast.h"
#include "widgets/GraphWindow.h"
#include "tools/investments/fund_state.h"
#include "tools/investments/fund_values.h"
#include "tools/mortgage/MortgageCalc.h"
#include "shell/MDIContainer.h"
#include "shell/MenuMain.h"
#include "support/ScriptedDialogs.h"
#include "support/test_env.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

using namespace fiscalia;

namespace {

// Labels run "1" to "n", one per value, so a test only has to pass the numbers.
GraphSeries bars(std::vector<double> values, ChartType type = ChartType::Bar2D)
{
    GraphSeries s;
    s.title = "Test";
    s.axisTitle = "$Value ";
    s.type = type;
    for (std::size_t i = 0; i < values.size(); ++i)
        s.labels.push_back(std::to_string(i + 1));
    s.values = std::move(values);
    return s;
}

// paintChart returns one item per drawn point, carrying its index, its data set and its painted
// shape. Tests use these to find bars and slices.
struct Drawn {
    QImage image;
    std::vector<ChartItem> items;
};

// Draws into the middle of a larger transparent image, so that anything
// drawn outside the chart's rectangle would show.
Drawn draw(const GraphSeries& series, bool colour = true, QRect rect = QRect(40, 30, 640, 400))
{
    Drawn d;
    // The image is 80 pixels wider and 60 taller than the chart rectangle. With the default
    // rectangle at (40, 30), that leaves a margin of 40 on the left and right and 30 above and
    // below.
    d.image = QImage(rect.width() + 80, rect.height() + 60, QImage::Format_ARGB32);
    // Starting from transparent means any pixel with alpha above zero was painted by the chart.
    d.image.fill(Qt::transparent);
    QPainter painter(&d.image);
    d.items = paintChart(painter, QRectF(rect), series, colour, NumberSymbols{});
    return d;
}

bool untouchedOutside(const QImage& image, const QRect& rect)
{
    // Checks every pixel. A single painted pixel outside the rectangle fails the test.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!rect.contains(x, y) && qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

QRectF barRect(const Drawn& d, int index)
{
    // Returns the first item with that index. With several data sets, that is whichever set
    // paintChart listed first. If no item matches, an empty rectangle is returned.
    for (const auto& item : d.items)
        if (item.index == index)
            return item.shape.boundingRect();
    return {};
}

// Bars of several data sets, the first `values`, named in the legend.
GraphSeries groupedBars(std::vector<std::vector<double>> sets, std::vector<std::string> names,
                        ChartType type = ChartType::Bar2D)
{
    // sets must not be empty: the first set becomes the values and the rest go into more.
    GraphSeries s = bars(sets.front(), type);
    s.more.assign(sets.begin() + 1, sets.end());
    s.legend = std::move(names);
    return s;
}

const ChartItem* itemOf(const std::vector<ChartItem>& items, int index, int set)
{
    // Matches on both point index and data set, and returns null if no such item was drawn.
    for (const auto& item : items)
        if (item.index == index && item.series == set)
            return &item;
    return nullptr;
}

int pixelsOf(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

// The default mortgage calculated and its graph on show.
GraphWindow* defaultMortgageGraph(test::TestProgram& program)
{
    // Opens the mortgage tool from the main menu, calculates its default input, and shows the
    // graph window, which is then found as a child of the frame.
    program.frame->menu()->button(QStringLiteral("Canadian"))->click();
    auto* calc = qobject_cast<MortgageCalc*>(program.frame->activeTool());
    calc->calculate();
    calc->showGraph();
    return program.frame->findChild<GraphWindow*>();
}

} // namespace

class GraphsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::pinTestEnvironment(); }
    // Clears the print redirect so that a PDF path set by one test does not reach the next.
    void cleanup() { qunsetenv("FISCALIA_PRINT_TO"); }

    void barHeightsFollowTheValues()
    {
        const QRect rect(40, 30, 640, 400);
        for (ChartType type : {ChartType::Bar2D, ChartType::Bar3D}) {
            // Values 300, 100, 200 and 50 should give bar heights in the order 0, 2, 1, 3.
            const Drawn d = draw(bars({300, 100, 200, 50}, type), true, rect);
            QCOMPARE(d.items.size(), std::size_t(4));
            QVERIFY(barRect(d, 0).height() > barRect(d, 2).height());
            QVERIFY(barRect(d, 2).height() > barRect(d, 1).height());
            QVERIFY(barRect(d, 1).height() > barRect(d, 3).height());
            QVERIFY(barRect(d, 0).left() < barRect(d, 1).left()); // left to right in order
            // The bar is painted: its middle is not the white background.
            const QPointF middle = barRect(d, 0).center();
            // The bar's centre is checked against white, the background colour.
            QVERIFY(d.image.pixelColor(middle.toPoint()) != QColor(Qt::white));
            QVERIFY(untouchedOutside(d.image, rect));
        }
    }

    void negativeValuesHangBelowTheAxis()
    {
        // 40, -20 and 10: the negative bar's height of 20 is compared with the last bar's height
        // of 10.
        const Drawn d = draw(bars({40, -20, 10}));
        const QRectF up = barRect(d, 0);
        const QRectF down = barRect(d, 1);
        // Edges are rounded to pixels because bar edges can fall on fractional coordinates.
        QCOMPARE(qRound(down.top()), qRound(up.bottom())); // both meet the zero line
        QVERIFY(down.bottom() > up.bottom());
        QVERIFY(down.height() > barRect(d, 2).height());
    }

    void anEmptyDataSetDrawsNoBar()
    {
        const QRect rect(40, 30, 640, 400);
        // An empty series produces no items and paints nothing outside its rectangle, in bar or
        // pie form.
        const Drawn d = draw(bars({}), true, rect);
        QVERIFY(d.items.empty());
        QVERIFY(untouchedOutside(d.image, rect));
        QVERIFY(draw(bars({}, ChartType::Pie3D)).items.empty());
    }

    void fiftyPointsAllFit()
    {
        std::vector<double> values;
        // Fifty descending values from 50000 down to 1000, to check the bars shrink enough to fit
        // the width.
        for (int i = 0; i < 50; ++i)
            values.push_back(1000.0 * (50 - i));
        const QRect rect(40, 30, 640, 400);
        for (ChartType type : {ChartType::Bar2D, ChartType::Bar3D}) {
            const Drawn d = draw(bars(values, type), true, rect);
            QCOMPARE(d.items.size(), std::size_t(50));
            // The last bar's right edge must still lie inside the chart rectangle.
            QVERIFY(barRect(d, 49).right() <= rect.right());
            QVERIFY(untouchedOutside(d.image, rect));
        }
    }

    void threeDBarsStayBelowTheTitle_data()
    {
        QTest::addColumn<std::vector<double>>("values");
        QTest::newRow("all negative") << std::vector<double>{-300, -100, -200, -50};
        QTest::newRow("two negative") << std::vector<double>{-30, -10};
        QTest::newRow("mixed") << std::vector<double>{-300, 100, -200, 50};
        QTest::newRow("all positive") << std::vector<double>{300, 100, 200, 50};
    }

    void threeDBarsStayBelowTheTitle()
    {
        // The title's lowest row: where the drawing with a title differs from
        // the same drawing without one.
        QFETCH(std::vector<double>, values);
        const QRect rect(40, 30, 640, 400);
        GraphSeries titled = bars(values, ChartType::Bar3D);
        titled.title = "Typical yearly graph, my quality of figures";
        GraphSeries untitled = titled;
        untitled.title.clear();
        const Drawn with = draw(titled, true, rect);
        const Drawn without = draw(untitled, true, rect);
        // Keeps the last row where the titled and untitled drawings differ, which is the title's
        // lowest row. If nothing differs it stays at -1, and the check below fails.
        int titleBottom = -1;
        for (int y = 0; y < with.image.height(); ++y)
            for (int x = 0; x < with.image.width(); ++x)
                if (with.image.pixel(x, y) != without.image.pixel(x, y))
                    titleBottom = y;
        // Also proves the title was drawn at all, inside the rectangle.
        QVERIFY(titleBottom > rect.top());
        QCOMPARE(with.items.size(), values.size());
        for (const ChartItem& item : with.items) {
            const QRectF bar = item.shape.boundingRect();
            // Every bar, including those hanging below zero, must start below the title.
            QVERIFY2(bar.top() > titleBottom, qPrintable(QStringLiteral("bar %1 reaches %2, the title %3")
                                                             .arg(item.index)
                                                             .arg(bar.top())
                                                             .arg(titleBottom)));
            QVERIFY(bar.right() <= rect.right());
        }
        QVERIFY(untouchedOutside(with.image, rect));
    }

    void valuesAtTheEdgeOfWhatDoublesHoldStillDraw_data()
    {
        QTest::addColumn<std::vector<double>>("values");
        // A tick step below the spacing of doubles at these values once
        // never moved the axis loop on.
        QTest::newRow("nearly equal large values") << std::vector<double>{1e15, 1e15 + 0.125, -1e15};
        // The test only checks that each value still gets an item, that is, that painting finishes
        // for these inputs.
        QTest::newRow("the largest doubles") << std::vector<double>{1.7e308, -1.7e308};
        QTest::newRow("infinity") << std::vector<double>{std::numeric_limits<double>::infinity(), 1};
        QTest::newRow("not a number") << std::vector<double>{std::nan(""), 2};
    }

    void valuesAtTheEdgeOfWhatDoublesHoldStillDraw()
    {
        QFETCH(std::vector<double>, values);
        const Drawn d = draw(bars(values));
        // Infinity and NaN points are counted too.
        QCOMPARE(d.items.size(), values.size());
    }

    void aPieHasASliceForEveryPositiveValue()
    {
        // The zero value gets no slice, so four values yield three items.
        GraphSeries pie = bars({600, 300, 100, 0}, ChartType::Pie3D);
        pie.labels = {"Growth Fund", "Bond Fund", "Cash", "Empty"};
        const QRect rect(40, 30, 640, 400);
        const Drawn d = draw(pie, true, rect);
        QCOMPARE(d.items.size(), std::size_t(3));
        // Estimates each slice's area by sampling a 60 × 60 grid over its bounding box and scaling
        // the box area by the hit count. The scale is off by a constant factor, which does not
        // affect the comparisons.
        auto area = [](const QPainterPath& path) {
            const QRectF b = path.boundingRect();
            int inside = 0;
            for (int i = 0; i < 60; ++i)
                for (int j = 0; j < 60; ++j)
                    if (path.contains(QPointF(b.left() + b.width() * i / 59, b.top() + b.height() * j / 59)))
                        ++inside;
            return b.width() * b.height() * inside;
        };
        QVERIFY(area(d.items[0].shape) > area(d.items[1].shape));
        QVERIFY(area(d.items[1].shape) > area(d.items[2].shape));
        QVERIFY(untouchedOutside(d.image, rect));
    }

    void blackAndWhiteUsesNoColour()
    {
        // Drawn with colour off, then every second pixel is checked.
        const Drawn d = draw(bars({5, 3, 4}, ChartType::Bar3D), false);
        for (int y = 0; y < d.image.height(); y += 2)
            for (int x = 0; x < d.image.width(); x += 2) {
                const QColor c = d.image.pixelColor(x, y);
                // A pixel counts as grey when its channels differ by less than 8, which leaves
                // room for antialiasing.
                QVERIFY2(std::abs(c.red() - c.green()) < 8 && std::abs(c.green() - c.blue()) < 8,
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
    }

    void hoveringAPointNamesItsValue()
    {
        NumberSymbols symbols;
        // The widget and paintChart are given the same size and series, so a shape found by draw()
        // marks where the widget hit-tests that point.
        GraphWidget widget(symbols);
        widget.resize(640, 400);
        GraphSeries s = bars({1234.5, 10});
        widget.setSeries(s);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        // Repainting lays out the points that pointAt searches.
        widget.repaint();
        const Drawn d = draw(s, true, QRect(0, 0, 640, 400));
        QCOMPARE(widget.pointAt(barRect(d, 0).center()), 0);
        // The point's label, then its value with grouping and two decimals.
        QCOMPARE(widget.pointText(0), QStringLiteral("1: 1,234.50"));
        // A corner outside every bar hits no point and returns -1.
        QCOMPARE(widget.pointAt(QPointF(2, 2)), -1);
        QVERIFY(widget.accessibleDescription().contains(QStringLiteral("2: 10.00")));
    }

    void twoPlansShowAsGroupedBarsInTheGraphWindow()
    {
        test::TestProgram program;
        AppState& s = program.frame->state();
        GraphContent content;
        content.bars = groupedBars({{1000, 2000, 3000, 4000}, {500, 1500, 2500, 3500}}, {"Plan A", "Plan B"});
        // A graph window built directly from grouped bar content, without going through a
        // calculator.
        auto* graph = new GraphWindow(ToolContext{s, *program.dialogs, *program.frame}, nullptr, content);
        program.frame->showWindow(graph);
        GraphWidget* widget = graph->graph();

        const TextTable table = widget->table();
        // Row 0 is the header, with one column per plan named from the legend. Row 2 is the second
        // point.
        QCOMPARE(table.at(0), (std::vector<std::string>{"Point", "Plan A", "Plan B"}));
        QCOMPARE(table.at(2), (std::vector<std::string>{"2", "2,000.00", "1,500.00"}));
        // Arguments are point then data set: point index 1 of set 1 is Plan B's 1500.
        QCOMPARE(widget->pointText(1, 1), QStringLiteral("2  Plan B: 1,500.00"));
        QVERIFY(widget->accessibleDescription().contains(QStringLiteral("2: Plan A 2,000.00, Plan B 1,500.00")));

        // Each plan in its own colour, in 2D and 3D; the bar of a group's
        // second plan is found as that plan's.
        for (const char* button : {"Sav2D", "ThreeDee"}) {
            graph->findChild<QPushButton*>(QString::fromLatin1(button))->click();
            // The second argument asks for colour, so each plan's colour should be present in the
            // image.
            const QImage image = graph->render(QSize(640, 400), true);
            // More than 200 pixels in each plan's colour, so each plan shows as bars rather than a
            // stray pixel.
            QVERIFY2(pixelsOf(image, chartColour(0)) > 200 && pixelsOf(image, chartColour(1)) > 200, button);

            widget->resize(640, 400);
            widget->grab(); // paints, and so lays out the points under the mouse
            const Drawn d = draw(widget->series(), true, widget->rect());
            // Four points times two plans.
            QCOMPARE(d.items.size(), std::size_t(8));
            const ChartItem* first = itemOf(d.items, 2, 0);
            const ChartItem* second = itemOf(d.items, 2, 1);
            QVERIFY(first && second);
            // Within a group, the first plan's bar sits to the left of the second's.
            QVERIFY(first->shape.boundingRect().left() < second->shape.boundingRect().left());
            int set = -1;
            // pointAt also reports through its second argument which data set was hit.
            QCOMPARE(widget->pointAt(second->shape.boundingRect().center(), &set), 2);
            QVERIFY2(set == 1, button);
            QCOMPARE(widget->pointAt(first->shape.boundingRect().center(), &set), 2);
            QVERIFY2(set == 0, button);
        }
    }

    void threePercentilesDrawInsideTheirRectBelowTheLegend_data()
    {
        // The chart type is stored as an int so it fits a plain QTest column.
        QTest::addColumn<int>("type");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<bool>("colour");
        const QRect wide(40, 30, 640, 400), narrow(40, 30, 220, 150);
        QTest::newRow("2D black and white") << int(ChartType::Bar2D) << wide << false;
        QTest::newRow("3D black and white") << int(ChartType::Bar3D) << wide << false;
        QTest::newRow("3D colour") << int(ChartType::Bar3D) << wide << true;
        QTest::newRow("narrow 2D black and white") << int(ChartType::Bar2D) << narrow << false;
        QTest::newRow("narrow 3D colour") << int(ChartType::Bar3D) << narrow << true;
    }

    void threePercentilesDrawInsideTheirRectBelowTheLegend()
    {
        QFETCH(int, type);
        QFETCH(QRect, rect);
        QFETCH(bool, colour);
        std::vector<std::vector<double>> sets(3);
        // Thirty years of three sets. The lowest set starts at -5000, so the chart has bars on
        // both sides of zero.
        for (int year = 0; year < 30; ++year) {
            sets[0].push_back(-5000.0 + 900 * year);
            sets[1].push_back(20000.0 + 3000 * year);
            sets[2].push_back(40000.0 + 9000 * year);
        }
        const GraphSeries series =
            groupedBars(sets, {"10th percentile", "Median", "90th percentile"}, static_cast<ChartType>(type));
        GraphSeries renamed = series;
        renamed.legend = {"Low", "Mid", "High"};
        const Drawn d = draw(series, colour, rect);
        const Drawn other = draw(renamed, colour, rect);
        // 30 points times 3 sets.
        QCOMPARE(d.items.size(), std::size_t(90));
        QVERIFY(untouchedOutside(d.image, rect));
        // The legend's lowest row: where the two drawings differ.
        int legendBottom = -1;
        // Only the legend names differ between the two drawings, so the last row that differs
        // marks the legend's bottom.
        for (int y = 0; y < d.image.height(); ++y)
            for (int x = 0; x < d.image.width(); ++x)
                if (d.image.pixel(x, y) != other.image.pixel(x, y))
                    legendBottom = y;
        QVERIFY(legendBottom > rect.top());
        for (const ChartItem& item : d.items)
            QVERIFY(item.shape.boundingRect().top() > legendBottom);
        // Without colour, the percentile bars must also be grey throughout.
        if (!colour)
            for (int y = 0; y < d.image.height(); y += 2)
                for (int x = 0; x < d.image.width(); x += 2) {
                    const QColor c = d.image.pixelColor(x, y);
                    QVERIFY(std::abs(c.red() - c.green()) < 8 && std::abs(c.green() - c.blue()) < 8);
                }
    }

    void theMortgageGraphOpensAndReturns()
    {
        test::TestProgram program;
        MDIContainer& frame = *program.frame;
        frame.menu()->button(QStringLiteral("Canadian"))->click();
        auto* calc = qobject_cast<MortgageCalc*>(frame.activeTool());
        calc->showGraph();
        // Showing the graph before calculating gives message 2 and opens no graph window.
        QCOMPARE(program.dialogs->messages, std::vector<int>{2}); // nothing calculated
        calc->calculate();
        calc->showGraph();
        auto* graph = frame.findChild<GraphWindow*>();
        QVERIFY(graph);
        // The calculator is hidden while its graph is on show.
        QVERIFY(!calc->isVisible());
        QCOMPARE(frame.area()->activeSubWindow()->widget(), graph);
        QCOMPARE(frame.area()->activeSubWindow()->pos(), QPoint(-3, -2));
        QCOMPARE(graph->graph()->series().title, std::string("Mortgage balance at start of each Year"));
        QCOMPARE(graph->currentView(), GraphView::YearBars);
        QCOMPARE(graph->graph()->series().values.size(), std::size_t(25));

        auto* sav2D = graph->findChild<QPushButton*>(QStringLiteral("Sav2D"));
        auto* threeDee = graph->findChild<QPushButton*>(QStringLiteral("ThreeDee"));
        auto* oned = graph->findChild<QPushButton*>(QStringLiteral("Oned"));
        auto* pie2d = graph->findChild<QPushButton*>(QStringLiteral("Pie2d"));
        // For year bars, Sav2D is shown but disabled in the 2D view, and the fund buttons Oned and
        // Pie2d are hidden.
        QVERIFY(!sav2D->isHidden() && !sav2D->isEnabled());
        QVERIFY(threeDee->isEnabled());
        QVERIFY(oned->isHidden() && pie2d->isHidden());
        threeDee->click();
        QCOMPARE(graph->currentView(), GraphView::YearBars3D);
        // Switching to 3D disables ThreeDee and moves focus to the button that returns to 2D.
        QVERIFY(sav2D->isEnabled() && sav2D->hasFocus());
        QVERIFY(!threeDee->isEnabled());
        QCOMPARE(graph->graph()->series().type, ChartType::Bar3D);
        sav2D->click();
        QCOMPARE(graph->currentView(), GraphView::YearBars);
        QVERIFY(threeDee->hasFocus());

        graph->findChild<QPushButton*>(QStringLiteral("ExitBut"))->click();
        // The graph window is deleted later, so posted deletions are flushed before looking for
        // it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frame.findChild<GraphWindow*>());
        QVERIFY(calc->isVisible());
        QCOMPARE(frame.activeTool(), calc);
        // Closing the graph keeps the calculator's 25 result rows.
        QCOMPARE(frame.state().ResultsReady, 25); // the tool's results stay
        QCOMPARE(frame.windowTitle(), QStringLiteral("Mortgage Tables"));
    }

    void theChartFollowsTheThemeAndPrintsBlackOnWhite()
    {
        // The helper: 21 for black on white, and a text made to read.
        QCOMPARE(qRound(contrastRatio(Qt::black, Qt::white)), 21);
        const QColor darkBase(0x2a, 0x2a, 0x2a);
        // readableOn gives a text colour that reaches a contrast of at least 4.5 against the base
        // colour.
        QVERIFY(contrastRatio(darkBase, readableOn(darkBase, QColor(0x1f, 0x4e, 0x79))) >= 4.5);
        QVERIFY(contrastRatio(Qt::white, readableOn(Qt::white, QColor(160, 0, 0))) >= 4.5);
        QCOMPARE(readableOn(Qt::white, Qt::black), QColor(Qt::black)); // what reads stays

        QPalette dark;
        dark.setColor(QPalette::Base, darkBase);
        // A dark text on a dark base, so chartInkFor has to pick another ink.
        dark.setColor(QPalette::Text, QColor(0x30, 0x30, 0x30)); // a text that would not read
        const ChartInk ink = chartInkFor(dark);
        // The paper takes the palette's base, and the ink is chosen to read on it.
        QCOMPARE(ink.paper, darkBase);
        QVERIFY(contrastRatio(ink.paper, ink.ink) >= 4.5);

        test::TestProgram program;
        MDIContainer& frame = *program.frame;
        frame.menu()->button(QStringLiteral("Canadian"))->click();
        auto* calc = qobject_cast<MortgageCalc*>(frame.activeTool());
        calc->calculate();
        calc->showGraph();
        auto* graph = frame.findChild<GraphWindow*>();
        QVERIFY(graph);
        graph->graph()->setPalette(dark);
        const QImage screen = graph->graph()->grab().toImage();
        QCOMPARE(screen.pixelColor(2, 2), darkBase); // the screen's paper
        // The render for paper stays white even under the dark palette.
        const QImage printed = graph->render(QSize(400, 300), true);
        QCOMPARE(printed.pixelColor(2, 2), QColor(Qt::white)); // the printed page stays white
    }

    void escapeLeavesTheGraphAsItsExitButtonDoes()
    {
        test::TestProgram program;
        MDIContainer& frame = *program.frame;
        frame.menu()->button(QStringLiteral("Canadian"))->click();
        auto* calc = qobject_cast<MortgageCalc*>(frame.activeTool());
        calc->calculate();
        // Escape is sent once with the chart focused and once with a button focused. The graph is
        // reopened each time because the first pass closes it.
        for (const char* focus : {"chart", "ThreeDee"}) {
            calc->showGraph();
            auto* graph = frame.findChild<GraphWindow*>();
            QVERIFY(graph);
            // The chart widget for "chart", otherwise the button with that name.
            QWidget* target = qstrcmp(focus, "chart") == 0
                                  ? static_cast<QWidget*>(graph->graph())
                                  : graph->findChild<QPushButton*>(QString::fromLatin1(focus));
            QTest::keyClick(target, Qt::Key_Escape);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY2(!frame.findChild<GraphWindow*>(), focus);
            QVERIFY(calc->isVisible());
            QCOMPARE(frame.activeTool(), calc);
        }
    }

    void theFundViewsKeepTheirButtons()
    {
        test::TestProgram program;
        AppState& s = program.frame->state();
        // Three funds worth 1000, 2000 and 3000, with gains of -1, 1 and 3 percent.
        s.tool<FundState>().FundCount = 3;
        for (int f = 1; f <= 3; ++f) {
            s.tool<FundState>().FundList[static_cast<std::size_t>(f)].name = "Fund " + std::to_string(f);
            s.tool<FundState>().FundValueTable[static_cast<std::size_t>(f)][3] = Currency::fromInt(1000 * f);
            s.tool<FundState>().FundValueTable[static_cast<std::size_t>(f)][5] = Currency::fromInt(f * 2 - 3);
        }
        auto* graph = new GraphWindow(ToolContext{s, *program.dialogs, *program.frame}, nullptr,
                                    fundGraph(s.tool<FundState>(), s.CurrencySymbol));
        program.frame->showWindow(graph);
        auto* sav2D = graph->findChild<QPushButton*>(QStringLiteral("Sav2D"));
        auto* threeDee = graph->findChild<QPushButton*>(QStringLiteral("ThreeDee"));
        auto* pie2d = graph->findChild<QPushButton*>(QStringLiteral("Pie2d"));
        QCOMPARE(graph->currentView(), GraphView::FundGainLoss);
        // Fund graphs hide Sav2D and offer Pie2d instead.
        QVERIFY(sav2D->isHidden());
        QVERIFY(!pie2d->isHidden());
        pie2d->click();
        QCOMPARE(graph->currentView(), GraphView::FundPie);
        QCOMPARE(graph->graph()->series().title, std::string("Distribution"));
        threeDee->click();
        QCOMPARE(graph->currentView(), GraphView::Fund3D);
        QVERIFY(!threeDee->isEnabled());
        // After switching to 3D from the pie, focus goes to Pie2d.
        QVERIFY(pie2d->hasFocus());
        QCOMPARE(graph->graph()->series().type, ChartType::Bar3D);
        // Oned returns to the gain and loss bars and enables ThreeDee again.
        graph->findChild<QPushButton*>(QStringLiteral("Oned"))->click();
        QCOMPARE(graph->currentView(), GraphView::FundGainLoss);
        QVERIFY(threeDee->isEnabled());
        QVERIFY(sav2D->isHidden());
    }

    void printingAsksTwiceAndGoesToThePrinter()
    {
        test::TestProgram program;
        GraphWindow* graph = defaultMortgageGraph(program);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("graph.pdf"));
        // Sends the printout to this PDF path. cleanup() removes the setting afterwards.
        qputenv("FISCALIA_PRINT_TO", pdf.toLocal8Bit());

        // A "no" to the first question stops the print before any file is written.
        program.dialogs->replies = {false}; // not continued
        graph->print();
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(program.dialogs->questions, std::vector<int>{1});

        // Two "yes" answers: question 1 again, then question 2, after which the PDF is written.
        program.dialogs->replies = {true, true};
        graph->print();
        QCOMPARE(program.dialogs->questions, (std::vector<int>{1, 1, 2}));
        QVERIFY(QFile::exists(pdf));
        // A size above 1000 bytes shows the file has content, not only a header.
        QVERIFY(QFile(pdf).size() > 1000);
        // Printing ends with colour mode off.
        QCOMPARE(graph->colourFlag(), 0); // later drawings are not in colour mode
        QVERIFY(program.dialogs->notices.isEmpty());
    }

    void theGraphCopiesExportsAndPreviewsItsPoints()
    {
        test::TestProgram program;
        GraphWindow* graph = defaultMortgageGraph(program);
        GraphWidget* widget = graph->graph();
        widget->setFocus();
        // Copy puts the table on the clipboard as tab-separated lines, headed "Point" and "Value".
        QTest::keySequence(widget, QKeySequence::Copy);
        const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.at(0), QStringLiteral("Point\tValue"));
        QCOMPARE(lines.at(1), QStringLiteral("1\t100,000.00"));
        QCOMPARE(lines.at(2), QStringLiteral("2\t99,072.41"));

        QTemporaryDir dir;
        // The file answer has no extension. The export adds ".csv" and writes each field quoted,
        // with CRLF line ends.
        program.dialogs->fileAnswers.push_back(dir.filePath(QStringLiteral("balances")));
        QVERIFY(widget->exportAll());
        QFile csv(dir.filePath(QStringLiteral("balances.csv")));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QCOMPARE(csv.readLine(), QByteArray("\"Point\",\"Value\"\r\n"));
        QCOMPARE(csv.readLine(), QByteArray("\"1\",\"100,000.00\"\r\n"));

        // The print dialog's preview shows the one page that prints.
        program.dialogs->replies = {true, false};
        program.dialogs->preview = true;
        graph->print();
        QCOMPARE(program.dialogs->previewPages, 1);
    }

    void theImageForPaperKeepsItsColourSetting()
    {
        test::TestProgram program;
        GraphWindow* graph = defaultMortgageGraph(program);
        // Rendered for paper without colour, red and blue are sampled every third pixel and must
        // stay within 8 of each other.
        const QImage mono = graph->render(QSize(600, 380), false);
        bool grey = true;
        for (int y = 0; y < mono.height(); y += 3)
            for (int x = 0; x < mono.width(); x += 3) {
                const QColor c = mono.pixelColor(x, y);
                grey = grey && std::abs(c.red() - c.blue()) < 8;
            }
        QVERIFY(grey);
        const QImage colour = graph->render(QSize(600, 380), true);
        // The same size rendered in colour must give a different image.
        QVERIFY(colour != mono);
    }
};

FISCALIA_TEST_MAIN(GraphsTest)
#include "tst_graphs.moc"
