#pragma once

#include "BVViewer/Export.h"

#include <string>

namespace bv {
class PlotBase;
}

namespace bv::viewer {

/// A plot as it is now, for a web page that draws it with Plotly.js. The page loads that library from the network.
class BV_VIEWER_EXPORT PlotlyPage {
public:
    explicit PlotlyPage(const PlotBase& plot);

    /// A page with this plot alone, to which more can be appended.
    std::string toHtml() const;

    /// Puts the plot after those of an exported page, or else at the end of the body or of the text.
    std::string appendTo(std::string page) const;

private:
    std::string m_title;
    std::string m_block;
};

} // namespace bv::viewer
