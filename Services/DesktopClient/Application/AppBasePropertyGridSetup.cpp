#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVGui/Properties/PropertyStringList.h"
#include "BVModelEntities/Properties/EntityPropertiesProjectList.h"
#include "BVWidgets/PropertyGrid/PropertyGrid.h"
#include "BVWidgets/PropertyGrid/PropertyGridItem.h"
#include "BVWidgets/PropertyInputs/PropertyInput.h"
#include "BVWidgets/Views/PropertyGridView.h"
#include "DesktopClient/Accounts/AccountsInterface.h"
#include "DesktopClient/Application/AppBase.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace {

/// The most projects that a "ProjectList" property offers.
constexpr int c_projectListLimit = 1000;
/// Each selection refills the grid; the names are asked for again only when they are some seconds old.
constexpr auto c_projectNamesAge = std::chrono::seconds(10);

} // namespace

/// What a request for the user's project names brings back to the main thread.
struct AppBase::ProjectNamesFetch {
    std::mutex mutex;
    std::string user;
    std::optional<std::list<std::string>> names;
};

std::list<std::string> AppBase::projectListOptions() const
{
    std::list<std::string> options;
    if (m_projectNames && m_projectNamesUser == m_loginData.userName)
        options = *m_projectNames;
    options.remove(m_currentProjectInfo.getProjectName());
    options.push_front(EntityPropertiesProjectList::getCurrentProjectPlaceholder());
    return options;
}

void AppBase::requestProjectNames()
{
    const bool isFresh = m_projectNames && m_projectNamesUser == m_loginData.userName &&
                         std::chrono::steady_clock::now() - m_projectNamesTime < c_projectNamesAge;
    AccountsInterface* accounts = AccountsInterface::instance();
    if (isFresh || m_projectNamesFetch || !accounts)
        return;

    // The credential service may be busy for a long time, and the window must not wait for it: the grid shows the
    // names known so far, and the lists take the new ones when they come.
    m_projectNamesFetch = std::make_shared<ProjectNamesFetch>();
    std::thread([this, accounts, fetch = m_projectNamesFetch, login = m_loginData] {
        std::optional<std::list<std::string>> names;
        try {
            names = accounts->findProjectNames(login, c_projectListLimit);
        } catch (const std::exception& error) {
            BV_LOG_AS("AppBase::requestProjectNames", bv::ERROR_LOG, error.what());
        } catch (...) {
            BV_LOG_AS("AppBase::requestProjectNames", bv::ERROR_LOG, "Unknown error");
        }
        {
            const std::lock_guard lock(fetch->mutex);
            fetch->user = login.userName;
            fetch->names = std::move(names);
        }
        QMetaObject::invokeMethod(
            this, [this, fetch] { projectNamesArrived(*fetch); }, Qt::QueuedConnection);
    }).detach();
}

void AppBase::projectNamesArrived(ProjectNamesFetch& fetch)
{
    if (m_projectNamesFetch.get() != &fetch)
        return;
    const auto done = std::move(m_projectNamesFetch);
    {
        const std::lock_guard lock(fetch.mutex);
        if (!fetch.names) {
            BV_LOG_AS("AppBase::setupPropertyGrid", bv::ERROR_LOG, "Failed to fetch user projects information");
            return;
        }
        m_projectNames = std::move(fetch.names);
        m_projectNamesUser = fetch.user;
        m_projectNamesTime = std::chrono::steady_clock::now();
    }
    if (!m_propertyGrid)
        return;

    // The rows that the user is editing keep what they show.
    for (bv::PropertyGridItem* item : m_propertyGrid->getPropertyGrid()->getAllItems()) {
        bv::PropertyInput* input = item->getInput();
        if (!input || input->dataHasChanged() ||
            input->data().getSpecialType() != EntityPropertiesProjectList::specialType)
            continue;
        std::unique_ptr<bv::Property> shown = input->createPropertyConfiguration();
        if (auto* list = dynamic_cast<bv::PropertyStringList*>(shown.get())) {
            list->setOptions(projectListOptions());
            input->setupFromConfiguration(list);
        }
    }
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
    bool listsProjects = false;
    for (bv::Property* property : filled.findPropertiesBySpecialType(EntityPropertiesProjectList::specialType)) {
        auto* list = dynamic_cast<bv::PropertyStringList*>(property);
        if (!list) {
            BV_LOG_AS("AppBase::setupPropertyGrid", bv::ERROR_LOG, "Property cast failed");
            continue;
        }
        list->setOptions(projectListOptions());
        listsProjects = true;
    }
    grid->setupGridFromConfig(filled);
    if (listsProjects)
        requestProjectNames();
}
