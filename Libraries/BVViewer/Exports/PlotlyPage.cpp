/*
 * Wraps the JSON of a plot in HTML and script for a browser. The constructor builds the title and
 * the finished block, so toHtml and appendTo no longer need the plot and can be called at any
 * later time. toHtml puts the block into a new page that carries a marker, and appendTo looks for
 * that marker in a page read from disk. Since blocks from several exports meet in one page, each
 * has its own element ids and keeps its script variables inside a function.
 */
#include "BVViewer/Exports/PlotlyPage.h"

#include "BVCore/Text/String.h"
#include "BVViewer/Exports/PlotlyFigure.h"

#include <chrono>

namespace bv::viewer {

namespace {

// Must match the comment in pageTemplate exactly. Pages that were exported earlier keep the text
// they were written with, so after a change here appendTo would no longer find their marker.
constexpr char nextPlotMarker[] = "<!-- NEXT_PLOT_HERE -->";

// The hash is that of plotly.min.js in the package plotly.js-dist-min 2.24.1. A browser refuses any other script.
constexpr char pageTemplate[] = R"html(<!DOCTYPE html>
<html lang="en">
<head>
    <meta charset="UTF-8">
    <meta name="viewport" content="width=device-width, initial-scale=1.0">
    <title>__TITLE__</title>
    <link rel="stylesheet" href="https://fonts.googleapis.com/css2?family=Outfit:wght@300;400;600;800&amp;display=swap">
    <script src="https://cdn.jsdelivr.net/npm/plotly.js-dist-min@2.24.1/plotly.min.js" crossorigin="anonymous"
            integrity="sha384-Gway8pKU850/63uFzMGXY8ZVriVvVFlXCKwutL2ZaRHhhjzabMwZsP9O7W57v3pE"></script>
    <style>
        :root {
            --bg-color: #ffffff; --card-bg: #ffffff; --text-color: #111827; --text-muted: #6b7280;
            --accent-color: #2563eb; --border-color: #e5e7eb;
        }
        body {
            margin: 0; padding: 20px; font-family: 'Outfit', sans-serif;
            background-color: var(--bg-color); color: var(--text-color);
            display: flex; flex-direction: column; align-items: center; min-height: 100vh; box-sizing: border-box;
        }
        #plots-wrapper { width: 100%; display: flex; flex-direction: column; align-items: center; }
        .container {
            width: 100%; max-width: 1200px; box-sizing: border-box; padding: 20px; margin-bottom: 20px;
            background-color: var(--card-bg); border: 1px solid var(--border-color); border-radius: 16px;
            box-shadow: 0 4px 12px rgba(0, 0, 0, 0.05);
        }
        .plot-div { width: 100%; height: 600px; }
        .plot-info-bar {
            margin-top: 10px; padding: 8px 14px; min-height: 20px; white-space: pre-wrap;
            font-size: 0.85rem; font-family: 'Consolas', 'Courier New', monospace; color: var(--text-color);
            background-color: #f9fafb; border: 1px solid var(--border-color); border-radius: 8px;
            transition: background-color 0.15s ease;
        }
        footer {
            margin-top: auto; padding: 16px; width: 100%; font-size: 0.85rem; text-align: center;
            color: var(--text-muted); background-color: #ffffff; border-top: 1px solid var(--border-color);
        }
    </style>
</head>
<body>
    <div id="plots-wrapper">
__PLOT_CONTENT__
        <!-- NEXT_PLOT_HERE -->
    </div>
    <footer>Generated with Bravine Plot Exporter &bull; <span id="timestamp"></span></footer>
    <script>document.getElementById('timestamp').textContent = new Date().toLocaleString();</script>
</body>
</html>
)html";

// The script runs as soon as the browser reads it, so it has to follow the two elements it looks
// up. Without the surrounding function, the constants of a second block would clash with those of
// the first. Where an object is spread last, as for the axes, its own values win over the default
// colour before it. The backgrounds and the font come after the spread and so replace those of the
// layout.
constexpr char blockTemplate[] = R"html(    <div class="container">
        <div id="plot-div-__ID__" class="plot-div"></div>
        <div id="plot-info-__ID__" class="plot-info-bar">Hover over points or curves to view details</div>
    </div>
    <script>
        (function () {
            const divId = 'plot-div-__ID__';
            const infoId = 'plot-info-__ID__';
            const data = __DATA__;
            const layoutTemplate = __LAYOUT__;
            function renderPlot() {
                const font = {family: 'Outfit, sans-serif', color: '#111827'};
                const layout = {...layoutTemplate, paper_bgcolor: '#ffffff', plot_bgcolor: '#ffffff', font};
                if (layout.xaxis && layout.yaxis) {
                    layout.xaxis = {zerolinecolor: '#d1d5db', ...layout.xaxis};
                    layout.yaxis = {zerolinecolor: '#d1d5db', ...layout.yaxis};
                }
                if (layout.polar) {
                    layout.polar.bgcolor = '#ffffff';
                    layout.polar.angularaxis = {linecolor: '#d1d5db', ...layout.polar.angularaxis};
                    layout.polar.radialaxis = {linecolor: '#d1d5db', ...layout.polar.radialaxis};
                }
                const config = {responsive: true, displaylogo: false, modeBarButtonsToRemove: ['select2d', 'lasso2d']};
                Plotly.newPlot(divId, data, layout, config).then(function () {
                    const plot = document.getElementById(divId);
                    const info = document.getElementById(infoId);
                    if (!plot || !info)
                        return;
                    plot.on('plotly_hover', function (event) {
                        if (event.points && event.points[0] && event.points[0].customdata)
                            info.textContent = event.points[0].customdata;
                    });
                    plot.on('plotly_unhover', function () {
                        info.textContent = 'Hover over points or curves to view details';
                    });
                });
            }
            renderPlot();
        })();
    </script>)html";

/// Fills two placeholders, in this order in the template. What is put in is not searched again.
std::string fillTemplate(std::string text, std::string_view first, const std::string& firstValue,
                         std::string_view second, const std::string& secondValue)
{
    // The later placeholder is filled first, so the position of the earlier one stays valid. In "A
    // __DATA__ B __LAYOUT__" they start at 2 and 13, and a replacement at 13 does not move 2.
    // Filling from the front would need a new search, which could hit the same word inside a
    // plot's text. Both placeholders must be present, as replace throws for a position of npos.
    const size_t firstPosition = text.find(first);
    text.replace(text.find(second), second.size(), secondValue);
    return text.replace(firstPosition, first.size(), firstValue);
}

/// Without "<", no text can end the script element or open a comment in it.
std::string toScript(const std::string& json)
{
    return String::replace(json, "<", "\\u003c");
}

/// Milliseconds since 1970, and never the same twice.
int64_t createPlotID()
{
    using namespace std::chrono;
    static int64_t last = 0;
    // If the clock has not moved on, or was set back, the number still grows by one: with last at
    // 1000 and the clock at 1000, the result is 1001. The static has no lock, so pages are to be
    // built on one thread.
    last = std::max<int64_t>(last + 1, duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
    return last;
}

} // namespace

// The id is filled in before the data and the layout, so the word "__ID__" in a plot's own text is
// left alone.
PlotlyPage::PlotlyPage(const PlotBase& plot)
    : m_title(plotly::escapeHtml(plotly::getTitle(plot))),
      m_block(fillTemplate(String::replace(blockTemplate, "__ID__", std::to_string(createPlotID())), "__DATA__",
                           toScript(plotly::createData(plot)), "__LAYOUT__", toScript(plotly::createLayout(plot))))
{}

std::string PlotlyPage::toHtml() const
{
    return fillTemplate(pageTemplate, "__TITLE__", m_title, "__PLOT_CONTENT__", m_block);
}

std::string PlotlyPage::appendTo(std::string page) const
{
    // The block goes in ahead of the marker, which stays behind it for the next append and so
    // keeps the plots in the order of their export. The first match is the real marker, because
    // the title and the data of a plot contain no "<" once they are escaped.
    if (const size_t marker = page.find(nextPlotMarker); marker != std::string::npos)
        return page.insert(marker, m_block + "\n    ");
    // Serves pages that have a body but no marker.
    if (const size_t end = page.find("</body>"); end != std::string::npos)
        return page.insert(end, m_block + "\n");
    return page + "\n" + m_block;
}

} // namespace bv::viewer
