/*
 * Runs one selection on a detached thread: it polls the model service until the project is open,
 * works out the name of the entity, and queues a request to the client. The setters and the thread
 * share m_setup and m_timeout under the mutex, and the thread works on copies, so that no lock is
 * held while it sends a request. An emptied field in the setup is the signal that stops the
 * polling. After a selection the setup is cleared, and has to be filled again before the next run.
 */
#include "BVServiceFoundation/Ui/InitialSelectionHelper.h"

#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCommunication/Hosting/PeriodicTask.h"
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Logging/Log.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVSystem/Processes/AppExitCode.h"
#include "BVSystem/Processes/EndProcess.h"

#include <thread>

namespace bv {

namespace {

constexpr std::chrono::seconds ProjectOpeningLimit(150);
constexpr std::chrono::milliseconds ProjectCheckPeriod(100);
constexpr char SelectionWorker[] = "bv::InitialSelectionHelper::worker";

} // namespace

bool InitialSelectionHelper::Setup::isComplete() const
{
    return mode != Mode::Undefined && !entityName.empty() && !modelUrl.empty() && !uiUrl.empty();
}

InitialSelectionHelper::InitialSelectionHelper() : m_timeout(scaledPeriod(ProjectOpeningLimit))
{}

InitialSelectionHelper::Setup InitialSelectionHelper::getSetup() const
{
    const std::lock_guard lock(m_mutex);
    return m_setup;
}

bool InitialSelectionHelper::runIfReady()
{
    if (!isReady())
        return false;
    // The exchange tests and sets the flag in one step, so of two simultaneous calls only one
    // starts a thread.
    if (m_isRunning.exchange(true)) {
        BV_LOG_WARNING("InitialSelectionHelper is already running");
        return false;
    }
    std::thread([this] {
        // An exception that left the thread function would end the process. The flag is cleared
        // after the worker is done, which allows another run.
        catchAll(SelectionWorker, [this] { worker(); });
        m_isRunning = false;
    }).detach();
    return true;
}

// An aborted wait leaves the setup as it is, so the fields that are still set count towards the
// next run. When the wait succeeds, the setup is cleared even if no entity was found.
void InitialSelectionHelper::worker()
{
    if (!waitForOpenProject())
        return;
    if (const std::string name = determineEntityToSelect(getSetup()); !name.empty())
        sendInitialSelectionToUI(name);
    reset();
}

bool InitialSelectionHelper::waitForOpenProject()
{
    const auto start = std::chrono::steady_clock::now();
    // Takes a new copy on each pass, so that a URL emptied by another thread ends the loop.
    for (Setup setup = getSetup(); setup.isComplete(); setup = getSetup()) {
        // Looked at only between requests, so a slow reply can stretch the wait beyond the limit.
        // With a limit of 150 s and a pause of 100 ms, there are at most about 1500 checks.
        if (isTimeout(start)) {
            BV_LOG_AS(SelectionWorker, ERROR_LOG, "Timeout while waiting for model to open the project");
            endProcess(AppExitCode::GeneralTimeout);
        }
        if (checkModelReady(setup.modelUrl))
            return true;
        std::this_thread::sleep_for(ProjectCheckPeriod);
    }
    BV_LOG_AS(SelectionWorker, WARNING_LOG,
              "InitialSelectionHelper configuration changed while waiting for model to open the project. Aborting...");
    return false;
}

// Takes the lock because setSessionOpenTimeout may change the limit during the wait; the new limit
// then counts from the same start.
bool InitialSelectionHelper::isTimeout(std::chrono::steady_clock::time_point start) const
{
    const std::lock_guard lock(m_mutex);
    return std::chrono::steady_clock::now() - start > m_timeout;
}

bool InitialSelectionHelper::checkModelReady(const std::string& modelUrl)
{
    std::string reply;
    msg::send({}, modelUrl, MessageType::Execute, makeRequest(actions::model::CheckProjectOpen).toJson(), reply,
              msg::GlobalTimeout, ApplicationBase::DefaultRequestFlags);
    return ReturnMessage::fromJson(reply).isTrue();
}

std::string InitialSelectionHelper::determineEntityToSelect(const Setup& setup)
{
    // The setup was copied again after the wait, so a field may have been emptied since the last
    // complete copy.
    if (setup.modelUrl.empty()) {
        BV_LOG_WARNING("Model URL is empty, cannot determine entity to select");
        return {};
    }
    if (setup.entityName.empty()) {
        BV_LOG_WARNING("Entity name is empty, cannot determine entity to select");
        return {};
    }

    // There is no default case, so that a compiler can warn when a new mode is not handled here.
    switch (setup.mode) {
    case Mode::SelectEntity: return ensureEntityExistsByName(setup.entityName);
    case Mode::SelectFirstChildEntity: return determineFirstChildEntity(setup.entityName);
    case Mode::Undefined: BV_LOG_ERROR("InitialSelectionHelper mode is undefined"); return {};
    }
    // Reached only with a value that is none of the enumerators, since each case returns.
    BV_LOG_ERROR("Unknown mode set (" << static_cast<int>(setup.mode) << ")");
    return {};
}

// Returns the name as the model reports it, or an empty one, which makes the worker send nothing.
std::string InitialSelectionHelper::ensureEntityExistsByName(const std::string& name)
{
    EntityInformation entity;
    return ModelServiceAPI::getEntityInformation(name, entity) ? entity.getEntityName() : std::string();
}

std::string InitialSelectionHelper::determineFirstChildEntity(const std::string& name)
{
    const std::list<std::string> children = ModelServiceAPI::getListOfFolderItems(name, false);
    return children.empty() ? std::string() : children.front();
}

void InitialSelectionHelper::sendInitialSelectionToUI(const std::string& entityName) const
{
    // Read anew, because the client may have gone while the model was being asked.
    const std::string url = getSetup().uiUrl;
    if (url.empty()) {
        BV_LOG_WARNING("UI URL is empty, cannot send initial selection");
        return;
    }

    JsonDocument request = makeRequest(actions::ui::SetEntitySelected);
    request.add(keys::ui::IsSelected, true).add(keys::ui::ClearSelection, true).add(keys::ui::Name, entityName);
    std::string reply;
    msg::send({}, url, MessageType::Queue, request.toJson(), reply, msg::GlobalTimeout,
              ApplicationBase::DefaultRequestFlags);
}

// Leaves m_timeout alone, so a limit once set also holds for later runs.
void InitialSelectionHelper::reset()
{
    set(m_setup, Setup());
}

} // namespace bv
