#pragma once

#include "BVToolkitAPI/Tool.h"

#include <list>

/// A tool library is a shared library named "<name>.bvtool" (".bvtoold" from a debug build) in the folder of the
/// toolkit's settings. It defines this function, which appends the tools that it creates; the toolkit registers them
/// after its own and never deletes them.
extern "C" __attribute__((visibility("default"))) void CreateTools(std::list<bvtoolkit::Tool*>& tools);

namespace bvtoolkit {

using CreateToolsFunction = void (*)(std::list<Tool*>& tools);

} // namespace bvtoolkit
