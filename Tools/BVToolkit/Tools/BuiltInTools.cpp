#include "BVToolkit/Tools/BuiltInTools.h"

#include "BVFindAndReplace/FAR.h"
#include "BVNetworkTools/NetworkTools.h"
#include "BVToolkit/ImageEditor/ImageEditor.h"
#include "BVToolkit/Logging/Logging.h"
#include "BVToolkit/Randomizer/Randomizer.h"
#include "BVToolkit/SVGBrowser/SVGBrowser.h"
#include "BVToolkit/Terminal/Terminal.h"
#include "BVToolkit/TypeHelper/TypeHelper.h"

std::list<bvtoolkit::Tool*> createBuiltInTools()
{
    std::list<bvtoolkit::Tool*> tools;
    tools.push_back(new FAR);
    tools.push_back(new ImageEditor);
    tools.push_back(new Logging);
    tools.push_back(new NetworkTools);
    tools.push_back(new Randomizer);
    tools.push_back(new SVGBrowser);
    tools.push_back(new Terminal);
    tools.push_back(new TypeHelper);
    return tools;
}
