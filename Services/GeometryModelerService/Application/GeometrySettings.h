#pragma once

#include "BVCore/Color/Color.h"

#include <mutex>
#include <string>

namespace bv::geometry {

/// The user's settings of the group "Geometry". New shapes take the colour; the naming is kept and shown only.
struct GeometrySettings {
    static GeometrySettings& instance();

    /// Guards the fields, which the import thread reads too.
    std::mutex mutex;
    const std::string namingModeByType = "According to geometry type";
    const std::string namingModeCustom = "Custom";
    Color defaultGeometryColor{153, 153, 242, 255};
    std::string namingMode = namingModeByType;
    std::string newGeometryName = "New item";
};

} // namespace bv::geometry
