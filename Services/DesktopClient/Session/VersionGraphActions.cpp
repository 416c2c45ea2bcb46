/*
 * Applies version graph actions, received as JSON documents, to the graph manager of the owner's
 * view. Each handler first asks versionGraph() for the manager and does nothing more when it gets
 * null, because the missing view has already been logged there. The handlers keep no state between
 * calls: the names, lists and configuration objects they need come out of the action itself.
 */
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Versions/VersionGraphCfg.h"
#include "BVWidgets/Versions/VersionGraphManager.h"
#include "BVWidgets/Views/VersionGraphManagerView.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"

// The handler name serves only as the origin of the log record, so a missing view is reported
// under the action that needed it.
bv::VersionGraphManager* ExternalServicesComponent::versionGraph(const char* handler) const
{
    bv::VersionGraphManagerView* view = m_owner.getVersionGraph();
    if (!view) {
        BV_LOG_AS(handler, bv::ERROR_LOG, "Version graph does not exist");
        return nullptr;
    }
    return view->getVersionGraphManager();
}

void ExternalServicesComponent::handleSetVersionGraph(bv::JsonDocument& action)
{
    bv::VersionGraphManager* graph = versionGraph("ExternalServicesComponent::handleSetVersionGraph");
    if (!graph)
        return;
    bv::VersionGraphCfg config;
    config.setFromJsonObject(bv::json::getObject(action, "Config"));
    // The active names are set after the "Config" object is read, so the action's own fields have
    // the last word over names in that object.
    config.setActiveVersionName(bv::json::getString(action, "UI.Graph.Active"));
    config.setActiveBranchName(bv::json::getString(action, "UI.Graph.Branch"));
    graph->setupConfig(std::move(config));
}

void ExternalServicesComponent::handleSetVersionGraphActive(bv::JsonDocument& action)
{
    bv::VersionGraphManager* graph = versionGraph("ExternalServicesComponent::handleSetVersionGraphActive");
    if (!graph)
        return;
    const std::string version = bv::json::getString(action, "UI.Graph.Active");
    const std::string branch = bv::json::getString(action, "UI.Graph.Branch");
    BV_LOG_DETAILED("Activating version { \"Version\": \"" + version + "\", \"Branch\": \"" + branch + "\" }");
    graph->activateVersion(version, branch);
}

void ExternalServicesComponent::handleRemoveVersionGraphVersions(bv::JsonDocument& action)
{
    if (bv::VersionGraphManager* graph = versionGraph("ExternalServicesComponent::handleRemoveVersionGraphVersions"))
        graph->removeVersions(bv::json::getStringList(action, "List"));
}

void ExternalServicesComponent::handleAddAndActivateVersionGraphVersion(bv::JsonDocument& action)
{
    bv::VersionGraphManager* graph = versionGraph("ExternalServicesComponent::handleAddAndActivateVersionGraphVersion");
    if (!graph)
        return;
    const std::string branch = bv::json::getString(action, "UI.Graph.Branch");
    // A null result from insertVersion() leaves the active version as it was. Otherwise the name
    // comes from the inserted version and not from the request, so the activated name is the one
    // the graph holds.
    if (const bv::VersionGraphVersionCfg* version = graph->insertVersion(bv::json::getObject(action, "Config")))
        graph->activateVersion(version->getName(), branch);
}
