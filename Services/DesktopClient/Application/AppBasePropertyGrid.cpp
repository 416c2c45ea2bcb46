#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVGui/Properties/PropertyStringList.h"
#include "BVModelEntities/Properties/EntityPropertiesProjectList.h"
#include "BVWidgets/PropertyGrid/PropertyGrid.h"
#include "BVWidgets/Views/PropertyGridView.h"
#include "DesktopClient/Accounts/AccountsInterface.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Session/SessionInterface.h"
#include "DesktopClient/Viewer/ViewerComponent.h"

#include <chrono>

namespace {

/// The most projects that a "ProjectList" property offers.
constexpr int c_projectListLimit = 1000;
constexpr auto c_projectNamesAge = std::chrono::seconds(10);

} // namespace

std::optional<std::list<std::string>> AppBase::projectNamesForLists()
{
    // Each selection refills the grid; the names are asked for again only when they are some seconds old.
    const auto now = std::chrono::steady_clock::now();
    if (m_projectNames && m_projectNamesUser == m_loginData.userName && now - m_projectNamesTime < c_projectNamesAge)
        return m_projectNames;
    AccountsInterface* accounts = AccountsInterface::instance();
    std::optional<std::list<std::string>> names =
        accounts ? accounts->findProjectNames(m_loginData, c_projectListLimit) : std::nullopt;
    if (names) {
        m_projectNames = names;
        m_projectNamesUser = m_loginData.userName;
        m_projectNamesTime = now;
    }
    return names;
}

void AppBase::setupPropertyGrid(const bv::PropertyGridCfg& config)
{
    if (!m_propertyGrid)
        return;
    bv::PropertyGrid* grid = m_propertyGrid->getPropertyGrid();
    // A modal grid waits for its own answer and is not replaced.
    if (grid->getIsModal()) {
        if (config.getIsModal())
            BV_LOG_AS("AppBase::setupPropertyGrid", bv::WARNING_LOG,
                      "Ignoring request for modal property grid since current property grid is modal");
        return;
    }

    bv::PropertyGridCfg filled(config);
    std::optional<std::list<std::string>> projects;
    for (bv::Property* property : filled.findPropertiesBySpecialType(EntityPropertiesProjectList::specialType)) {
        auto* list = dynamic_cast<bv::PropertyStringList*>(property);
        if (!list) {
            BV_LOG_AS("AppBase::setupPropertyGrid", bv::ERROR_LOG, "Property cast failed");
            continue;
        }
        if (!projects) {
            projects = projectNamesForLists();
            if (!projects) {
                BV_LOG_AS("AppBase::setupPropertyGrid", bv::ERROR_LOG, "Failed to fetch user projects information");
                continue;
            }
            projects->remove(m_currentProjectInfo.getProjectName());
        }
        std::list<std::string> options = *projects;
        options.push_front(EntityPropertiesProjectList::getCurrentProjectPlaceholder());
        list->setOptions(options);
    }
    grid->setupGridFromConfig(filled);
}

bool AppBase::storeSettings(const bv::Serializable& settings, const std::string& owner)
{
    AccountsInterface* accounts = AccountsInterface::instance();
    if (!accounts)
        return false;
    return accounts->storeSetting(m_loginData, owner + "Settings", settings.toJson());
}

void AppBase::slotPropertyGridValuesChanged(const std::list<const bv::Property*>& properties)
{
    // A running transformation in the viewer takes its own values.
    if (m_viewerComponent && m_viewerComponent->propertyGridValuesChanged(properties))
        return;
    if (m_session)
        m_session->propertiesChanged(properties);
}

void AppBase::slotPropertyGridValueTemporarlyChanged(const bv::Property* property)
{
    if (m_session && property)
        m_session->propertyChangedTemporarily(*property);
}

void AppBase::slotPropertyGridValueDeleteRequested(const bv::Property* property)
{
    if (m_session && property)
        m_session->propertyDeleteRequested(*property);
}

void AppBase::slotPropertyGridTemporaryChangesCleared()
{
    if (m_session)
        m_session->temporaryPropertyChangesCleared();
}
