/*
 * Measures how far apart two colours are in light and uses that to keep chart text readable.
 * luminance() linearises each sRGB channel and weights red, green and blue by how bright they
 * look; contrastRatio() compares two luminances; readableOn() steps a colour toward white or black
 * until the ratio is reached; chartInkFor() builds the chart's paper, ink and grid colours from a
 * palette.
 */
#include "widgets/Contrast.h"

#include <QPalette>

#include <cmath>

namespace fiscalia {

namespace {

double channel(double c)
{
    // Channels run 0..1; the darkest values lie on a straight line, the rest on the 2.4 power
    // curve.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

QColor mix(const QColor& from, const QColor& to, double share)
{
    return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * share),
                            static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * share),
                            static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * share));
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The 0.05 keeps the ratio finite: white on black gives 1.05 / 0.05 = 21, equal colours give
    // 1, and the order of the arguments does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& background, const QColor& preferred, double ratio)
{
    if (contrastRatio(background, preferred) >= ratio)
        return preferred;
    // A background darker than luminance 0.18 is moved away from toward white, any other toward
    // black.
    const QColor target = luminance(background) < 0.18 ? QColor(Qt::white) : QColor(Qt::black);
    // Twenty steps of 5%; step 20 is the target itself, so the return after the loop is reached
    // only when even pure white or black falls short.
    for (int step = 1; step <= 20; ++step) {
        const QColor tried = mix(preferred, target, step / 20.0);
        if (contrastRatio(background, tried) >= ratio)
            return tried;
    }
    return target;
}

ChartInk chartInkFor(const QPalette& palette)
{
    ChartInk ink;
    ink.paper = palette.color(QPalette::Base);
    ink.ink = readableOn(ink.paper, palette.color(QPalette::Text));
    // The grid lines lie 15% of the way from paper to ink, faint on either theme.
    ink.rule = mix(ink.paper, ink.ink, 0.15);
    return ink;
}

} // namespace fiscalia
