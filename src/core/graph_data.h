#pragma once
#include "core/currency.h"

#include <array>
#include <string>
#include <vector>

namespace fiscalia {

struct NumberSymbols;

// What the graph window can show.
enum class GraphView {
    FundGainLoss = 1, // gain/loss bars of the funds
    FundPie = 2,      // value pie of the funds
    YearBars = 3,     // year bars, 2D
    Fund3D = 4,       // the fund graph on show, in 3D
    YearBars3D = 5,
    Comparison = 6,   // comparison bars, 2D
    Comparison3D = 7,
};

enum class ChartType { Pie3D = 2, Bar2D = 3, Bar3D = 4 };

// One drawing: a title, a left axis title and one or more data sets of
// points sharing the labels.
struct GraphSeries {
    std::string title;
    std::string axisTitle;
    std::vector<std::string> labels;
    std::vector<double> values;
    // Further data sets, drawn as bars beside those of `values` (a group of
    // bars a label), each as long as `values`; empty for one data set.
    std::vector<std::vector<double>> more;
    // The names of the data sets: that of `values`, then one for each of
    // `more`. A legend shows them when there are two or more data sets.
    std::vector<std::string> legend;
    ChartType type = ChartType::Bar2D;
};

// How many data sets a graph draws: `values` and each of `more`.
int seriesCount(const GraphSeries& series);

// Point `index` of data set `set` (0 is `values`); NaN where the set has no
// such point.
double seriesValue(const GraphSeries& series, int set, int index);

// The name of data set `set`: its legend entry, else "Value" (then "Value 2",
// "Value 3"…), as a table heading reads.
std::string seriesName(const GraphSeries& series, int set);

// What a tool's graph shows: bars of its years, bars comparing its plans, or
// the funds (gain/loss bars and a value pie). It decides where the view
// buttons lead.
enum class GraphFamily { YearBars, Comparison, Funds };

// What a tool hands the graph window: its family and the series it draws.
// `bars` are the year or comparison bars, or the funds' gain/loss bars;
// `pie` is the funds' value pie.
struct GraphContent {
    GraphFamily family = GraphFamily::YearBars;
    GraphSeries bars;
    GraphSeries pie;
};

// The view the window opens with, and the views the 2D and 3D buttons lead
// to.
GraphView firstView(GraphFamily family);
GraphView view2D(GraphFamily family);
GraphView view3D(GraphFamily family);

// The series of a view, drawn as the view draws it (2D or 3D bars, a pie).
// In the Fund3D view the series is that of `previous` (the fund view on
// show), redrawn as 3D bars.
GraphSeries graphSeries(const GraphContent& content, GraphView view, GraphView previous = GraphView::FundGainLoss);

// How many points a graph of `resultsReady` results draws: that many, but
// two for a single result, and never more than the `available` rows.
int graphPoints(int resultsReady, int available);

// The title of a value axis: "$Value " with the user's currency symbol.
std::string valueAxisTitle(const std::string& currencySymbol);

// Bars of a year table of `results` rows: rows 1 to graphPoints(results),
// labelled by column 1 (the number as plain text) and of the height of
// column `valueColumn`.
GraphSeries yearTableBars(const std::string& title, const std::string& axisTitle,
                          const std::vector<std::array<Currency, 6>>& table, int results, int valueColumn);

// Comparison bars of `results` rows: rows 1 to graphPoints(results) of the
// comparison tables, labelled by column 0 of `labels` and of the height of
// column 5 of `values`.
GraphSeries comparisonBars(const std::string& title, const std::string& axisTitle,
                           const std::vector<std::array<Currency, 6>>& values,
                           const std::vector<std::array<std::string, 2>>& labels, int results);

// Bars of several series by year, side by side with a legend: the labels
// are the years 1, 2, ...; `sets` are the series in the legend's order, each
// of one value per year.
GraphContent yearSeriesBars(std::string title, std::string axisTitle, std::vector<std::string> legend,
                            std::vector<std::vector<double>> sets);

// The decimals a value axis with this step between its ticks shows: none
// from a step of 1, one from 0.1, two from 0.01, and below that as many as
// the step needs to be written out in full (0.002 takes three, 0.0025 four),
// so that neighbouring ticks never read alike.
int tickDecimals(double step);

// The text of the tick at `value` on an axis of that step: grouped digits
// with tickDecimals(step) decimals; a value that is only the leftover of
// adding steps reads 0; from a thousand million million on, the value in
// powers of ten ("1e+15").
std::string tickLabel(double value, double step, const NumberSymbols& symbols);

} // namespace fiscalia
