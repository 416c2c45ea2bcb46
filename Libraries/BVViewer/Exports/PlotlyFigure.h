#pragma once

#include <string>
#include <string_view>

namespace bv {
class PlotBase;
}

// A plot in the terms of Plotly.js. That reads its texts as HTML, so those from the project are escaped.

namespace bv::viewer::plotly {

/// For the content of an element.
std::string escapeHtml(std::string_view text);

/// The plot's title, or else its name. Not escaped.
std::string getTitle(const PlotBase& plot);

/// Both are compact JSON. The data are an array with one trace for each curve.
std::string createLayout(const PlotBase& plot);
std::string createData(const PlotBase& plot);

} // namespace bv::viewer::plotly
