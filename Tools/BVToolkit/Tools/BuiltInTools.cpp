#include "BVToolkit/Tools/BuiltInTools.h"

#include "BVFindAndReplace/FAR.h"
#include "BVNetworkTools/NetworkTools.h"
#include "BVToolkit/Logging/Logging.h"
#include "BVToolkit/Terminal/Terminal.h"

std::list<bvtoolkit::Tool*> createBuiltInTools()
{
    std::list<bvtoolkit::Tool*> tools;
    tools.push_back(new Logging);
    tools.push_back(new Terminal);
    tools.push_back(new FAR);
    tools.push_back(new NetworkTools);
    return tools;
}
