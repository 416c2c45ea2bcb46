#include "BVToolkit/Tools/BuiltInTools.h"

#include "BVBackendInfo/BackendInfo.h"
#include "BVColorStyleEditor/ColorStyleEditor.h"
#include "BVDiagramGenerator/DiagramGenerator.h"
#include "BVFindAndReplace/FAR.h"
#include "BVImageEditor/ImageEditor.h"
#include "BVItemDesigner/Designer/GraphicsItemDesigner.h"
#include "BVNetworkTools/NetworkTools.h"
#include "BVProjectHelper/ProjectHelper.h"
#include "BVRandomizer/Randomizer.h"
#include "BVSVGBrowser/SVGBrowser.h"
#include "BVServiceDebugSwitch/ServiceDebugSwitch.h"
#include "BVSystem/Machine/OperatingSystem.h"
#include "BVTerminal/Terminal.h"
#include "BVToolkit/Application/AppBase.h"
#include "BVToolkit/Logging/Logging.h"
#include "BVTypeHelper/TypeHelper.h"
#include "BVWidgetTest/WidgetTest.h"

std::list<bvtoolkit::Tool*> createBuiltInTools()
{
    std::list<bvtoolkit::Tool*> tools;
    // Services that answer later send their information to the toolkit's own address.
    tools.push_back(new BackendInfo([] { return AppBase::existingInstance()->getUrl().toStdString(); }));
    tools.push_back(new ColorStyleEditor);
    tools.push_back(new DiagramGenerator);
    tools.push_back(new FAR);
    tools.push_back(new GraphicsItemDesigner);
    tools.push_back(new ImageEditor);
    tools.push_back(new Logging);
    tools.push_back(new NetworkTools);
    tools.push_back(new ProjectHelper);
    tools.push_back(new Randomizer);
    tools.push_back(new SVGBrowser);
    tools.push_back(new ServiceDebugSwitch);
    tools.push_back(new Terminal);
    tools.push_back(new TypeHelper);
    // A tool for those who develop the widgets themselves.
    if (!bv::OperatingSystem::getEnvironmentVariableString("BRAVINE_DEV_ROOT").empty()) {
        tools.push_back(new WidgetTest);
    }
    return tools;
}
