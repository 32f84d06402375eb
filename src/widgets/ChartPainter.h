#pragma once
#include "core/graph_data.h"
#include "widgets/Contrast.h"

#include <QPainterPath>
#include <QRectF>

#include <vector>

class QPainter;

namespace fiscalia {

struct NumberSymbols;

// A drawn point: its bar or slice, for finding the point under the mouse,
// and the data set it belongs to (0 is the series' `values`).
struct ChartItem {
    QPainterPath shape;
    int index = 0;
    int series = 0;
};

// Draws a series as 2D bars, 3D bars or a 3D pie inside `rect`, on a
// screen widget, a QImage or a printer alike: title, left axis title, value
// axis with grouped tick labels, point labels (thinned out when they would
// overlap), and the bars or slices, in colour or in black-and-white
// patterns. Several data sets are drawn as groups of bars, a bar a data set
// in its own colour or pattern, with a legend under the title; a pie draws
// the first data set only. Texts, axes and grid lines are drawn in `ink` (black on white
// unless the screen's palette says otherwise). Nothing is drawn outside
// `rect`. Returns the drawn points.
std::vector<ChartItem> paintChart(QPainter& painter, const QRectF& rect, const GraphSeries& series, bool colour,
                                  const NumberSymbols& symbols, const ChartInk& ink = {});

// The colour of point `index` (and of all year bars with index 0).
QColor chartColour(int index);

} // namespace fiscalia
