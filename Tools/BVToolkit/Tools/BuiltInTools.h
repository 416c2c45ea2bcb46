#pragma once

#include <list>

namespace bvtoolkit {
class Tool;
}

/// The toolkit's own tools, new, in the order of their registration. They live as long as the process.
std::list<bvtoolkit::Tool*> createBuiltInTools();
