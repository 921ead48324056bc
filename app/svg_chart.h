#pragma once
// A compact SVG chart writer for the balance report: grouped bar charts and overlaid histograms,
// with axes, ticks, a title and a legend. Output is plain SVG 1.1 text, the same bytes for the
// same data.
#include <string>
#include <vector>

namespace app {

struct ChartSeries {
    std::string name;
    std::vector<double> values;  // bar chart: one per category; histogram: the samples
};

struct ChartLabels {
    std::string title;
    std::string xAxis;
    std::string yAxis;
};

// One group of bars per category, one bar per series in each group. `percent` shows the values
// (shares from 0 to 1) as percentages on the axis.
std::string BarChartSvg(const ChartLabels& labels, const std::vector<std::string>& categories,
                        const std::vector<ChartSeries>& series, bool percent);

// The samples of every series binned into `bins` common bins from the smallest to the largest
// sample, each series drawn as a translucent stepped outline so overlaps stay readable.
std::string HistogramSvg(const ChartLabels& labels, const std::vector<ChartSeries>& series,
                         int bins);

}  // namespace app
