#pragma once

#include "BVWidgets/Export.h"

#include <string>

class QObject;

namespace bv {

class BV_WIDGETS_EXPORT WidgetDebugHelper {
public:
    WidgetDebugHelper() = delete;

    /// One indented line, "Class (name)", for each of the object's ancestors and for itself.
    static std::string objectHierarchyString(const QObject* object, const std::string& prefix = {});
};

} // namespace bv
