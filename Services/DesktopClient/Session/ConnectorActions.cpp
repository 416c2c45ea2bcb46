/*
 * Connects the actions of two tool links to the component and passes each one on to the bridge
 * library in charge. registerConnectorActions builds the action names and binds each family to one
 * handler, and the handler gives the bridge the action name, the whole document and the name of
 * the current project.
 */
#include "BVCommunication/Actions/ToolLinks.h"
#include "BVCore/Json/Json.h"
#include "BVCstBridge/Api/CstBridgeAPI.h"
#include "BVFMC/Connector/FMConnectorAPI.h"
#include "BVSpiceBridge/Api/SpiceBridgeAPI.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"

void ExternalServicesComponent::registerConnectorActions()
{
    namespace links = bv::actions::toolLinks;
    // One handler for each family of eight actions.
    const auto family = [](const char* prefix, const char* setFile) {
        // Seven names are common to both families and the eighth is the one that sets the file, so
        // the Cst family ends with SetCstFile and the Spice family with SetSpiceFile. Each name is
        // combined with the prefix of its family, which keeps the two sets apart.
        std::list<std::string> names;
        for (const char* name : {links::Import, links::Commit, links::Get, links::Upload, links::Download, links::Copy,
                                 links::Information, setFile})
            names.push_back(links::action(prefix, name));
        return names;
    };
    const std::pair<std::list<std::string>, void (ExternalServicesComponent::*)(bv::JsonDocument&)> families[] = {
        {family(links::Cst, links::SetCstFile), &ExternalServicesComponent::handleStudioSuiteAction},
        {family(links::Spice, links::SetSpiceFile), &ExternalServicesComponent::handleLTSpiceAction},
    };
    for (const auto& [names, handler] : families) {
        // Names are remembered only if connecting them succeeded, so m_registeredActions lists no
        // action without a handler.
        if (connectAction(names, this, handler))
            m_registeredActions.insert(m_registeredActions.end(), names.begin(), names.end());
    }
}

void ExternalServicesComponent::handleStudioSuiteAction(bv::JsonDocument& action)
{
    // The connector may wait for the user in its dialogs.
    m_actionProfiler.ignoreCurrent();
    bv::CstBridgeAPI::processAction(bv::json::getString(action.getConstObject(), bv::keys::Action), action,
                                    m_owner.getCurrentProjectInfo().getProjectName());
}

void ExternalServicesComponent::handleLTSpiceAction(bv::JsonDocument& action)
{
    // Comes before processAction, because the profiler has to be told while this action is still
    // the current one.
    m_actionProfiler.ignoreCurrent();
    bv::SpiceBridgeAPI::processAction(bv::json::getString(action.getConstObject(), bv::keys::Action), action,
                                      m_owner.getCurrentProjectInfo().getProjectName());
}

void ExternalServicesComponent::handleInitializeFileManagerAPI(bv::JsonDocument&)
{
    bv::FMConnectorAPI::initialize();
}
