#include "BVToolkit/Tools/BuiltInTools.h"

#include "BVToolkitAPI/Tool.h"

std::list<bvtoolkit::Tool*> createBuiltInTools()
{
    std::list<bvtoolkit::Tool*> tools;
    return tools;
}
