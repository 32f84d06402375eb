#pragma once
#include <QColor>

class QPalette;

namespace fiscalia {

// The contrast ratio of two colours as readers of screens count it: from 1
// (the same light) to 21 (black on white). Text wants at least 4.5.
double contrastRatio(const QColor& a, const QColor& b);

// `preferred`, made lighter or darker (toward white on a dark background,
// toward black on a light one) until text in it reads on `background` with
// at least `ratio`. A colour that already reads is kept as it is.
QColor readableOn(const QColor& background, const QColor& preferred, double ratio = 4.5);

// The colours a chart is drawn in: the paper, the ink of its texts and
// axes, and the grid lines. The default is black on white, as printed.
struct ChartInk {
    QColor paper = Qt::white;
    QColor ink = Qt::black;
    QColor rule = QColor(220, 220, 220);
};

// The chart's colours on screen, taken from the palette (its base and text),
// the text made readable on the base.
ChartInk chartInkFor(const QPalette& palette);

} // namespace fiscalia
