#pragma once

#include "BVViewer/Export.h"

#include <string>
#include <vector>

namespace bv::viewer {

/// The legend of a result: the values at its marks, and their colours from 0 to 1.
struct BV_VIEWER_EXPORT ColorScale {
    /// Leaves `active` alone. What the text lacks is logged and left empty.
    void setFromJson(const std::string& text);

    /// Within a millionth of this scale's range, and whether or not they are active.
    bool operator==(const ColorScale& other) const;

    bool active = true;
    std::string label;
    std::vector<double> values;
    std::vector<double> red;
    std::vector<double> green;
    std::vector<double> blue;
};

} // namespace bv::viewer
