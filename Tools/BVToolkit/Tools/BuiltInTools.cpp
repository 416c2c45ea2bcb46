#include "BVToolkit/Tools/BuiltInTools.h"

#include "BVToolkit/Logging/Logging.h"

std::list<bvtoolkit::Tool*> createBuiltInTools()
{
    std::list<bvtoolkit::Tool*> tools;
    tools.push_back(new Logging);
    return tools;
}
