/*
 * Turns a plot into the two JSON texts that Plotly.js draws from. createLayout writes the title,
 * legend and axes, while createData writes the traces, whose points and style are filled in by
 * separate helpers. Each of the two builds its own Figure from the plot, so they agree on the plot
 * type and angle unit only if the plot does not change between the calls. Colours travel as CSS
 * text, where an empty string means none and makes orElse take the next choice.
 */
#include "BVViewer/Exports/PlotlyFigure.h"

#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Math/Math.h"
#include "BVSystem/Text/NumberText.h"
#include "BVWidgets/Conversion/QtFactory.h"
#include "BVWidgets/Plots/Cartesian/CartesianPlotCurve.h"
#include "BVWidgets/Plots/PlotBase.h"
#include "BVWidgets/Plots/PlotDataset.h"
#include "BVWidgets/Plots/Polar/PolarPlotCurve.h"

#include <algorithm>

namespace bv::viewer::plotly {

namespace {

// Used for the legend, for the hover labels, and for the grid when the plot has no grid colour.
constexpr char borderColor[] = "#e5e7eb";

// In the order of Plot1DCurveCfg::Symbol and of LineStyle.
constexpr std::string_view symbolNames[] = {
    "",      "circle", "square",  "diamond", "triangle-up",      "triangle-down", "triangle-left", "triangle-right",
    "cross", "x",      "line-ew", "line-ns", "star-triangle-up", "star",          "hexagon"};
constexpr std::string_view dashNames[] = {"solid", "solid", "dash", "dot", "dashdot", "longdashdot"};

// A value outside the table gets entry 1, which is "circle" for symbols and "solid" for dashes.
// With 15 symbol names, a value of 20 gives "circle". A negative value turns into a huge index and
// ends there too. Every table therefore needs at least two entries.
template <size_t Count, typename Enum>
std::string_view nameOf(const std::string_view (&names)[Count], Enum value)
{
    const auto index = static_cast<size_t>(value);
    return names[index < Count ? index : 1];
}

std::string orElse(const std::string& text, const std::string& fallback)
{
    return text.empty() ? fallback : text;
}

std::string getShortName(const std::string& entityName)
{
    // Without a slash, rfind returns npos, and npos + 1 wraps to 0, so the whole name is kept.
    // "Results/Plot" gives "Plot", while "Results/" leaves nothing after the slash and falls back
    // to the full name.
    return orElse(entityName.substr(entityName.rfind('/') + 1), entityName);
}

/// Each is empty where there is no colour.
std::string toCss(const QColor& color)
{
    if (!color.isValid())
        return {};
    // CSS takes red, green and blue from 0 to 255 but alpha from 0 to 1, hence alphaF.
    return "rgba(" + std::to_string(color.red()) + ", " + std::to_string(color.green()) + ", " +
           std::to_string(color.blue()) + ", " + NumberText::toFixed(color.alphaF()) + ")";
}

std::string toCss(const Painter2D* painter)
{
    if (!painter)
        return {};
    const QBrush brush = QtFactory::toQBrush(painter);
    // CSS needs a single colour here, so a gradient or other brush that is not solid is
    // represented by the painter's default colour.
    return toCss(brush.style() == Qt::SolidPattern ? brush.color() : QtFactory::toQColor(painter->getDefaultColor()));
}

/// What the traces and the layout of one plot share.
struct Figure {
    // One complex dataset is enough to have all axis titles and values written for complex data.
    explicit Figure(const PlotBase& plot)
        : config(plot.getConfig()), isPolar(config.getPlotType() == Plot1DCfg::Polar),
          isComplex(std::ranges::any_of(plot.getAllDatasets(), &PlotDataset::dataIsComplex))
    {}

    std::string_view getAngleUnit() const { return config.getPhaseInDeg() ? "degrees" : "radians"; }

    // Must stay the first member: members are initialised in the order of their declaration, and
    // isPolar is read from this one. It is a reference, so the plot has to outlive the figure.
    const Plot1DCfg& config;
    bool isPolar;
    bool isComplex;
};

void addTextFont(json::Writer& owner)
{
    owner.addObject("font", [](json::Writer& font) {
        font.add("family", "Outfit, sans-serif").add("size", 12).add("color", "#111827");
    });
}

void addAxis(json::Writer& owner, const char* key, const Figure& figure, const Plot1DAxisCfg& source)
{
    const Plot1DCfg& config = figure.config;
    owner.addObject(key, [&](json::Writer& axis) {
        // The axis is recognised by its address, so callers must pass the config's own axis and
        // not a copy. In a polar plot the X axis holds the angle, and only that one has an angle
        // unit.
        if (figure.isPolar && &source == &config.getXAxis())
            axis.add("thetaunit", figure.getAngleUnit());
        axis.add("showgrid", config.getGridVisible())
            .add("gridcolor", orElse(toCss(config.getGridColor()), borderColor))
            .add("gridwidth", config.getGridLineWidth())
            .addObject("title", [&](json::Writer& title) {
                title.add("text", escapeHtml(source.getDisplayLabel(config, figure.isComplex)));
            });
        // Plotly has spike lines for cartesian axes only.
        if (!figure.isPolar) {
            axis.add("showspikes", true)
                .add("spikemode", "across")
                .add("spikesnap", "cursor")
                .add("spikethickness", 1)
                .add("spikedash", "dash")
                .add("spikecolor", "#ef4444");
        }
    });
}

// Returns separate lines, because addPoints joins them differently for the label and for the bar.
std::vector<std::string> describePosition(const Figure& figure, double x, double y)
{
    const auto text = [&](const Plot1DAxisCfg& axis, double value, const char* unit = "") {
        return axis.getValueDisplayString(value, figure.config, unit, figure.isComplex);
    };
    const Plot1DAxisCfg& xAxis = figure.config.getXAxis();
    const Plot1DAxisCfg& yAxis = figure.config.getYAxis();
    if (!figure.isPolar)
        return {"X = " + text(xAxis, x), "Y = " + text(yAxis, y)};

    const bool inDegrees = figure.config.getPhaseInDeg();
    // Here x is the angle and y the radius. The angle is shown in both units, and only the one the
    // data are not in is converted: x = 180 in degrees is shown as 180 and as about 3.14 radians.
    return {"r = " + text(xAxis, y), "φ = " + text(yAxis, inDegrees ? x : Math::radToDeg(x), "deg "),
            "φ = " + text(yAxis, inDegrees ? Math::degToRad(x) : x, "rad ")};
}

// Appends to the lines, so that the values of the dataset and those of a single point can be
// collected by two calls. A unit follows after a space, as in "a = 5 mm", and without one nothing
// trails the value.
void describeDependencies(const DatasetDependencyInfos& infos, std::vector<std::string>& lines)
{
    for (const DatasetDependencyInfo& info : infos.getDependencies())
        lines.push_back(info.getLabel() + " = " + info.getValue() +
                        (info.getUnit().empty() ? "" : " " + info.getUnit()));
}

/// The points, each with a label in HTML and a line of plain text for the bar below the plot.
void addPoints(json::Writer& trace, const Figure& figure, const PlotDataset& dataset, const std::string& name)
{
    const PlotDatasetData& data = dataset.getPlotData();
    // If the lengths differ, the surplus is dropped: 100 X values and 98 Y values give 98 points.
    // Plotly matches the arrays of a trace by index, so all four written below have this length.
    const size_t count = std::min(data.getXValues().size(), data.getYValues().size());
    // The name arrives escaped from createTrace. Escaping it again would show "&lt;" to the reader
    // instead of "<".
    std::vector<std::string> labels(count, "<b>" + name + "</b>");
    std::vector<std::string> infos(count);

    for (size_t point = 0; point < count; ++point) {
        for (const std::string& line : describePosition(figure, data.getXValues()[point], data.getYValues()[point])) {
            // Only the label is read as HTML. The page sets the bar's text through textContent,
            // where an escaped character would appear as its entity.
            labels[point] += "<br>" + escapeHtml(line);
            infos[point] += (infos[point].empty() ? "" : "     ") + line;
        }

        std::vector<std::string> dependencies;
        describeDependencies(dataset.getDependencyInfos(), dependencies);
        // The dataset's own values are repeated for every point, while the secondary ones belong
        // to the point with the same index. That list may be shorter than the points, and later
        // points then show the shared values alone.
        if (point < dataset.getSecondaryDependencyInfos().size())
            describeDependencies(dataset.getSecondaryDependencyInfos()[point], dependencies);
        for (const std::string& line : dependencies) {
            labels[point] += "<br>&#8226; " + escapeHtml(line);
            // The first dependency is recognised by its address and set off by a bar, the others
            // by commas: "X = 1     Y = 2   |   a = 5 mm, b = 3". The loop must keep using
            // references, since a copy would never match.
            infos[point] += (&line == &dependencies.front() ? "   |   " : ", ") + line;
        }
    }

    // The label already starts with the curve's name, so the empty extra part of the hover
    // template removes the second box in which Plotly would repeat it.
    trace.add(figure.isPolar ? "theta" : "x", std::span(data.getXValues()).first(count))
        .add(figure.isPolar ? "r" : "y", std::span(data.getYValues()).first(count))
        .add("hovertext", labels)
        .add("customdata", infos)
        .add("hovertemplate", "%{hovertext}<extra></extra>")
        .addObject("hoverlabel", [](json::Writer& label) {
            addTextFont(label.add("bgcolor", "rgba(255, 255, 255, 0.95)").add("bordercolor", borderColor));
        });
}

void addCurveStyle(json::Writer& trace, const Figure& figure, const PlotDataset& dataset)
{
    const Plot1DCurveCfg& curve = dataset.getConfig();
    // The curve that matches the plot type must exist by now, because its pen is the first source
    // of the colour. The configured line pen comes next, then a fixed blue.
    const QPen& drawn = figure.isPolar ? dataset.getPolarCurve()->pen() : dataset.getCartesianCurve()->pen();
    const std::string color =
        orElse(toCss(drawn.color()), orElse(toCss(curve.getLinePen().getPainter()), "rgba(59, 130, 246, 1.0)"));
    const bool hasOwnColors = !curve.getPointColorFromCurve();

    trace.addObject("marker", [&](json::Writer& marker) {
        marker.add("color", hasOwnColors ? orElse(toCss(curve.getPointFillPainter()), color) : color);
        if (curve.getPointSymbol() != Plot1DCurveCfg::Symbol::None)
            marker.add("symbol", nameOf(symbolNames, curve.getPointSymbol()));
        // Sizes below 1 are replaced, so 0 becomes 6 while 4 stays 4.
        marker.add("size", curve.getPointSize() < 1 ? 6 : curve.getPointSize());

        // An outline is written only where the points have their own colours and the pen has a
        // painter, so its colour is not looked up from a missing one.
        if (const PenFCfg& pen = curve.getPointOutlinePen(); hasOwnColors && pen.getPainter()) {
            marker.addObject("line", [&](json::Writer& outline) {
                outline.add("color", toCss(pen.getPainter())).add("width", pen.getWidth());
            });
        }
    });
    trace.addObject("line", [&](json::Writer& line) {
        const PenFCfg& pen = curve.getLinePen();
        line.add("color", color).add("width", pen.getWidth()).add("dash", nameOf(dashNames, pen.getStyle()));
    });
}

JsonDocument createTrace(const Figure& figure, const PlotDataset& dataset)
{
    const Plot1DCurveCfg& curve = dataset.getConfig();
    const std::string name = escapeHtml(orElse(curve.getTitle(), getShortName(dataset.getEntityName())));
    // The symbol is tested first, so a curve with neither symbol nor line style comes out as
    // "lines".
    const std::string_view mode = curve.getPointSymbol() == Plot1DCurveCfg::Symbol::None ? "lines"
                                  : curve.getLinePen().getStyle() == LineStyle::None     ? "markers"
                                                                                         : "lines+markers";
    JsonDocument document;
    json::Writer trace = document.getWriter();
    if (figure.isPolar)
        trace.add("type", "scatterpolar").add("thetaunit", figure.getAngleUnit());
    else
        trace.add("type", "scatter");
    trace.add("mode", mode).add("name", name).add("showlegend", true);
    // A hidden curve stays in the legend, where a click shows it. The two values differ in type, a
    // boolean and a text, so one conditional expression could not supply both.
    if (curve.getVisible())
        trace.add("visible", true);
    else
        trace.add("visible", "legendonly");
    addPoints(trace, figure, dataset, name);
    addCurveStyle(trace, figure, dataset);
    return document;
}

} // namespace

std::string escapeHtml(std::string_view text)
{
    // The innermost call runs first and must be the one for "&". In another order, "<" would
    // become "&lt;" and then "&amp;lt;". Quotes are not replaced, so the result does not suit an
    // attribute value.
    return String::replace(String::replace(String::replace(text, "&", "&amp;"), "<", "&lt;"), ">", "&gt;");
}

std::string getTitle(const PlotBase& plot)
{
    const Plot1DCfg& config = plot.getConfig();
    // The fixed text is reached only if the title and the whole entity name are empty.
    return orElse(config.getTitle(), orElse(getShortName(config.getEntityName()), "Plotly Export"));
}

std::string createLayout(const PlotBase& plot)
{
    const Figure figure(plot);
    JsonDocument document;
    json::Writer layout = document.getWriter();
    layout.addObject("title", [&](json::Writer& title) {
        title.add("text", escapeHtml(getTitle(plot))).addObject("font", [](json::Writer& font) {
            font.add("size", 20).add("weight", "bold");
        });
    });
    // Both distances are in pixels: a point reacts once the cursor is within 5 of it.
    layout.add("hovermode", "closest")
        .add("hoverdistance", 5)
        .add("spikedistance", 5)
        .add("showlegend", figure.config.getLegendVisible());
    layout.addObject("legend", [](json::Writer& legend) {
        // The position is a fraction of the plot area, so 1.02 puts the legend's left edge just
        // outside on the right, where the wider right margin lies.
        legend.add("x", 1.02).add("y", 1).add("xanchor", "left").add("yanchor", "top");
        legend.add("bgcolor", "rgba(255, 255, 255, 0.9)").add("bordercolor", borderColor).add("borderwidth", 1);
        addTextFont(legend);
    });

    if (figure.isPolar) {
        layout.addObject("polar", [&](json::Writer& polar) {
            addAxis(polar, "angularaxis", figure, figure.config.getXAxis());
            addAxis(polar, "radialaxis", figure, figure.config.getYAxis());
        });
    } else {
        addAxis(layout, "xaxis", figure, figure.config.getXAxis());
        addAxis(layout, "yaxis", figure, figure.config.getYAxis());
    }
    layout.addObject("margin",
                     [](json::Writer& margin) { margin.add("t", 80).add("b", 80).add("l", 80).add("r", 100); });
    return document.toJson();
}

std::string createData(const PlotBase& plot)
{
    const Figure figure(plot);
    std::string traces;
    // The comma goes before every trace but the first. A plot without datasets gives "[]", which
    // is still valid.
    for (const PlotDataset* dataset : plot.getAllDatasets())
        traces += (traces.empty() ? "" : ",") + createTrace(figure, *dataset).toJson();
    return "[" + traces + "]";
}

} // namespace bv::viewer::plotly
