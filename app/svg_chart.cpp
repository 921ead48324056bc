/*
 * Builds each chart by appending SVG text to one string: header, y axis, x labels and data shapes,
 * then the legend and the closing tag. The order matters twice. YAxis returns the rounded top of
 * its scale, which the shapes need for their heights, and SVG paints later elements over earlier
 * ones, so the grid has to come before the data. A series is tied to its legend entry only by its
 * index, which picks the colour in both places. SVG's y grows downwards, so heights are subtracted
 * from the bottom of the plot.
 */
#include "app/svg_chart.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace app {
namespace {

constexpr double kWidth = 720;
constexpr double kHeight = 400;
// Holds the y tick labels, which end at x = 64, and the turned axis title at x = 16.
constexpr double kLeft = 70;
constexpr double kRight = 160;  // room for the legend
constexpr double kTop = 40;
// Holds the tick labels or slanted category names, with the x axis title below them at y = 388.
constexpr double kBottom = 70;
// What the margins leave: 720 - 70 - 160 = 490 wide and 400 - 40 - 70 = 290 high, so the plot
// spans x 70 to 560 and y 40 to 330.
constexpr double kPlotWidth = kWidth - kLeft - kRight;
constexpr double kPlotHeight = kHeight - kTop - kBottom;
// A target, not a fixed count: NiceStep rounds the step up, so a range of 60 gives steps of 20 and
// only three parts.
constexpr int kTicks = 5;

constexpr const char* kColours[] = {"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd",
                                    "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22", "#17becf"};

// Wraps round after the tenth colour, so series 10 looks like series 0 again.
const char* Colour(size_t index) {
    return kColours[index % (sizeof(kColours) / sizeof(kColours[0]))];
}

// Works on one input character at a time, so the '&' of an entity just written is not escaped
// again. Bytes other than these four pass through unchanged, which keeps UTF-8 names whole.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A round step (1, 2 or 5 times a power of ten) that splits `range` into about kTicks parts.
double NiceStep(double range) {
    // Written as a negation so that NaN is caught along with zero and negatives, for which the
    // logarithm below has no usable result.
    if (!(range > 0)) return 1;
    const double raw = range / kTicks;
    // The largest power of ten not above `raw`. For a range of 23, raw is 4.6 and power is 1; the
    // factors 1 and 2 fall short, so the step is 5.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0})
        if (raw <= factor * power) return factor * power;
    // Reached when raw lies between 5 and 10 times the power: a range of 37 gives raw 7.4 and a
    // step of 10.
    return 10 * power;
}

// Ticks are summed in floating point and pick up small errors. The tolerance prints a near-whole
// sum as a whole number, and three significant digits turn 0.30000000000000004 into "0.3".
std::string Number(double value) {
    if (std::fabs(value - std::round(value)) < 1e-9) return fmt::format("{:.0f}", value);
    return fmt::format("{:.3g}", value);
}

// Leaves the svg element open; the chart functions close it after their last shape.
std::string Header(const ChartLabels& labels) {
    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" "
        "viewBox=\"0 0 {0} {1}\" font-family=\"sans-serif\" font-size=\"12\">\n"
        "<rect width=\"{0}\" height=\"{1}\" fill=\"white\"/>\n"
        "<text x=\"{2}\" y=\"24\" font-size=\"15\" text-anchor=\"middle\">{3}</text>\n",
        kWidth, kHeight, kLeft + kPlotWidth / 2, Escaped(labels.title));
    svg += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"middle\">{}</text>\n",
                       kLeft + kPlotWidth / 2, kHeight - 12, Escaped(labels.xAxis));
    // Turned about its own anchor point (16, 185), so the title stays centred on the plot's height
    // and reads upwards.
    svg += fmt::format(
        "<text x=\"16\" y=\"{0}\" text-anchor=\"middle\" transform=\"rotate(-90 16 {0})\">{1}"
        "</text>\n",
        kTop + kPlotHeight / 2, Escaped(labels.yAxis));
    return svg;
}

// The y axis from 0 to `yMax` with grid lines; returns the top of the axis actually drawn.
double YAxis(std::string& svg, double yMax, bool percent) {
    const double step = NiceStep(yMax);
    // Rounds up to a whole step, so 37 with steps of 10 gives 40. At least one step is kept
    // because callers divide by the result: a maximum of 0 gives an axis from 0 to 1.
    const double top = std::max(step, std::ceil(yMax / step) * step);
    // The half step of slack keeps the top grid line when the summed ticks end slightly above
    // `top`.
    for (double tick = 0; tick <= top + step / 2; tick += step) {
        const double y = kTop + kPlotHeight * (1 - tick / top);
        svg += fmt::format(
            "<line x1=\"{0}\" y1=\"{1:.1f}\" x2=\"{2}\" y2=\"{1:.1f}\" stroke=\"#ddd\"/>\n"
            "<text x=\"{3}\" y=\"{4:.1f}\" text-anchor=\"end\">{5}</text>\n",
            kLeft, y, kLeft + kPlotWidth, kLeft - 6, y + 4,
            percent ? Number(tick * 100) + "%" : Number(tick));
    }
    svg += fmt::format(
        "<line x1=\"{0}\" y1=\"{1}\" x2=\"{0}\" y2=\"{2}\" stroke=\"black\"/>\n"
        "<line x1=\"{0}\" y1=\"{2}\" x2=\"{3}\" y2=\"{2}\" stroke=\"black\"/>\n",
        kLeft, kTop, kTop + kPlotHeight, kLeft + kPlotWidth);
    return top;
}

// Rows are 20 units apart in the right margin. `series` must be in the order used for drawing, or
// the colours name the wrong series.
void Legend(std::string& svg, const std::vector<ChartSeries>& series) {
    for (size_t i = 0; i < series.size(); ++i) {
        const double y = kTop + 8 + 20.0 * static_cast<double>(i);
        svg += fmt::format(
            "<rect x=\"{0}\" y=\"{1:.1f}\" width=\"12\" height=\"12\" fill=\"{2}\"/>\n"
            "<text x=\"{3}\" y=\"{4:.1f}\">{5}</text>\n",
            kLeft + kPlotWidth + 14, y, Colour(i), kLeft + kPlotWidth + 32, y + 10,
            Escaped(series[i].name));
    }
}

}  // namespace

std::string BarChartSvg(const ChartLabels& labels, const std::vector<std::string>& categories,
                        const std::vector<ChartSeries>& series, bool percent) {
    std::string svg = Header(labels);
    // Starting from 0 suits an axis that begins there, and covers empty or all-negative data.
    double yMax = 0;
    for (const ChartSeries& s : series)
        for (const double v : s.values) yMax = std::max(yMax, v);
    // Percentages never stretch the axis past 100%. A share of 1.3 is drawn at full height by the
    // clamp below, while its tooltip still says 130.0%.
    const double top = YAxis(svg, percent ? std::min(1.0, yMax) : yMax, percent);
    const double groupWidth =
        kPlotWidth / static_cast<double>(std::max<size_t>(1, categories.size()));
    // Bars fill 80% of a group, leaving 10% free on each side. With 5 categories and 2 series a
    // group is 98 wide, a bar 39.2, and the first bar starts at 79.8.
    const double barWidth =
        groupWidth * 0.8 / static_cast<double>(std::max<size_t>(1, series.size()));
    for (size_t c = 0; c < categories.size(); ++c) {
        const double groupLeft = kLeft + groupWidth * static_cast<double>(c) + groupWidth * 0.1;
        for (size_t s = 0; s < series.size(); ++s) {
            // A series shorter than the category list gets zero-height bars for the rest, which
            // keeps the other series in their places.
            const double value = c < series[s].values.size() ? series[s].values[c] : 0;
            // A rect may not have a negative height, so values below zero are drawn as zero.
            const double height = kPlotHeight * std::clamp(value / top, 0.0, 1.0);
            svg += fmt::format(
                "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"{}\">"
                "<title>{}: {}</title></rect>\n",
                groupLeft + barWidth * static_cast<double>(s), kTop + kPlotHeight - height,
                barWidth, height, Colour(s), Escaped(series[s].name),
                percent ? fmt::format("{:.1f}%", value * 100) : Number(value));
        }
        const double x = kLeft + groupWidth * (static_cast<double>(c) + 0.5);
        const double y = kTop + kPlotHeight + 16;
        svg += fmt::format(
            "<text x=\"{0:.1f}\" y=\"{1:.1f}\" text-anchor=\"end\" "
            "transform=\"rotate(-25 {0:.1f} {1:.1f})\">{2}</text>\n",
            x, y, Escaped(categories[c]));
    }
    Legend(svg, series);
    return svg + "</svg>\n";
}

std::string HistogramSvg(const ChartLabels& labels, const std::vector<ChartSeries>& series,
                         int bins) {
    std::string svg = Header(labels);
    // Used as a divisor and, less one, as the upper bound of a clamp, so it must be at least 1.
    bins = std::max(1, bins);
    double low = 0, high = 0;
    // Lets the first sample set both ends. Without it the initial zeros would count as data, and
    // samples from 5 to 9 would be binned from 0.
    bool any = false;
    for (const ChartSeries& s : series)
        for (const double v : s.values) {
            low = any ? std::min(low, v) : v;
            high = any ? std::max(high, v) : v;
            any = true;
        }
    // With no samples, or all of them equal, the range would be empty and the bin width zero;
    // samples that are all 3 get the range 3 to 4.
    if (!(high > low)) high = low + 1;
    const double binWidth = (high - low) / bins;
    std::vector<std::vector<int>> counts(series.size(), std::vector<int>(bins, 0));
    int maxCount = 0;
    for (size_t s = 0; s < series.size(); ++s)
        for (const double v : series[s].values) {
            // The largest sample falls just past the last bin: from 0 to 10 in 5 bins, 10 / 2
            // gives 5, which the clamp puts in bin 4.
            const int bin = std::clamp(static_cast<int>((v - low) / binWidth), 0, bins - 1);
            maxCount = std::max(maxCount, ++counts[s][bin]);
        }
    const double top = YAxis(svg, maxCount, false);
    const double step = NiceStep(high - low);
    // Starts at the first multiple of the step inside the range, so labels are round even if the
    // smallest sample is not: 3.2 to 9 gives 4, 6 and 8.
    for (double tick = std::ceil(low / step) * step; tick <= high + 1e-9; tick += step) {
        const double x = kLeft + kPlotWidth * (tick - low) / (high - low);
        svg += fmt::format(
            "<line x1=\"{0:.1f}\" y1=\"{1}\" x2=\"{0:.1f}\" y2=\"{2}\" stroke=\"black\"/>\n"
            "<text x=\"{0:.1f}\" y=\"{3}\" text-anchor=\"middle\">{4}</text>\n",
            x, kTop + kPlotHeight, kTop + kPlotHeight + 5, kTop + kPlotHeight + 18, Number(tick));
    }
    for (size_t s = 0; s < series.size(); ++s) {
        // The outline starts and ends on the base line, so the closed polygon fills down to the
        // axis.
        std::string points = fmt::format("{:.1f},{:.1f}", kLeft, kTop + kPlotHeight);
        for (int b = 0; b < bins; ++b) {
            const double y = kTop + kPlotHeight * (1 - counts[s][b] / top);
            // Two points at the same height per bin make the flat step. Neighbouring bins compute
            // their shared edge from the same formula, so no gap opens between them.
            const double x0 = kLeft + kPlotWidth * b / bins;
            const double x1 = kLeft + kPlotWidth * (b + 1) / bins;
            points += fmt::format(" {:.1f},{:.1f} {:.1f},{:.1f}", x0, y, x1, y);
        }
        points += fmt::format(" {:.1f},{:.1f}", kLeft + kPlotWidth, kTop + kPlotHeight);
        svg += fmt::format(
            "<polygon points=\"{}\" fill=\"{}\" fill-opacity=\"0.25\" stroke=\"{}\" "
            "stroke-width=\"1.5\"/>\n",
            points, Colour(s), Colour(s));
    }
    Legend(svg, series);
    return svg + "</svg>\n";
}

}  // namespace app
