/*
 * Keeps the one interface pointer through which tools reach the toolkit, and adds the icon and
 * color style folders below the current folder. The first interface to be registered stays. It is
 * registered before the folders are looked for, so it remains after a failure and initialize may
 * be called again with it.
 */
#include "BVCore/Logging/Log.h"
#include "BVToolkitAPI/APIInterface.h"
#include "BVWidgets/Style/GlobalColorStyle.h"
#include "BVWidgets/Style/IconManager.h"

#include <QDir>

namespace bvtoolkit {

namespace {

// Defined here, out of line, so that the toolkit and every tool library share this one pointer.
APIInterface* globalInterface = nullptr;

} // namespace

APIInterface::~APIInterface() = default;

APIInterface* intern::getGlobalInterface(APIInterface* api)
{
    // Null serves as a plain query, since it can never replace a registered interface.
    if (!globalInterface) {
        globalInterface = api;
    }
    return globalInterface;
}

APIInterface* api::getGlobalInterface()
{
    return intern::getGlobalInterface(nullptr);
}

bool api::initialize(APIInterface* api)
{
    if (intern::getGlobalInterface(api) != api) {
        return false;
    }
    // Both paths are added before either result is judged, so missing icons do not keep the styles
    // out.
    const bool hasIcons = bv::IconManager::addSearchPath(QDir::currentPath() + "/icons/");
    const bool hasStyles =
        bv::GlobalColorStyle::instance().addStyleRootSearchPath(QDir::currentPath() + "/ColorStyles/");
    if (!hasIcons) {
        BV_LOG_AS("bvtoolkit::api::initialize", bv::ERROR_LOG, "No icon path found");
        return false;
    }
    if (!hasStyles) {
        BV_LOG_AS("bvtoolkit::api::initialize", bv::ERROR_LOG, "No color style path found");
        return false;
    }
    return true;
}

} // namespace bvtoolkit
