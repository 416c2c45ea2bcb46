#include "BVToolkit/Tools/BuiltInTools.h"

#include "BVToolkit/Logging/Logging.h"
#include "BVToolkit/Terminal/Terminal.h"

std::list<bvtoolkit::Tool*> createBuiltInTools()
{
    std::list<bvtoolkit::Tool*> tools;
    tools.push_back(new Logging);
    tools.push_back(new Terminal);
    return tools;
}
