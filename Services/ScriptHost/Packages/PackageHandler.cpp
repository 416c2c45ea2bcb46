#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "ScriptHost/Packages/PackageHandler.h"

#include "BVCore/Logging/Log.h"
#include "BVDataStorage/Identifiers/UniqueUIDGenerator.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/ResultTables/EntityResultText.h"
#include "BVModelEntities/Scripts/EntityPythonManifest.h"
#include "BVModelEntities/State/NewModelStateInfo.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVScriptHostLink/Framing/Frame.h"
#include "BVSystem/Processes/EndProcess.h"
#include "BVSystem/Time/DateTime.h"
#include "ScriptHost/Application/Application.h"
#include "ScriptHost/Interpreter/PythonException.h"
#include "ScriptHost/Interpreter/PythonWrapper.h"
#include "ScriptHost/Output/OutputPipeline.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace bv::scripthost {

namespace {

constexpr uint64_t NoManifest = UINT64_MAX;

void invalidateImportCaches()
{
    PyObject* importlib = PyImport_ImportModule("importlib");
    if (importlib) {
        PyObject* result = PyObject_CallMethod(importlib, "invalidate_caches", nullptr);
        Py_XDECREF(result);
        Py_DECREF(importlib);
    }
    PyErr_Clear();
}

/// Switches the output capture to collecting for its life, and back to the mode that it found.
class CollectedOutput {
public:
    CollectedOutput() : m_mode(OutputPipeline::instance().getMode())
    {
        OutputPipeline::instance().setMode(OutputPipeline::OutputMode::Collect);
    }
    ~CollectedOutput() { OutputPipeline::instance().setMode(m_mode); }

    std::string take() { return PythonWrapper::takeOutput(); }

private:
    OutputPipeline::OutputMode m_mode;
};

/// Gives the folder the current time: the clean-up of other runners goes by it, since access times are often not kept.
void markInUse(const std::filesystem::path& folder)
{
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        std::filesystem::last_write_time(folder, std::filesystem::file_time_type::clock::now(), error);
}

/// Entries besides our own marker.
bool hasContent(const std::filesystem::path& folder)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename() != PackageHandler::CompleteMarker)
            return true;
    return false;
}

/// A refused update fails the order. Taken for stored, it would let the next runner start from what the model still
/// holds: in a filled environment that runner would ask for a restart again, storing another manifest each time.
void addToModel(NewModelStateInfo& state, const std::string& comment)
{
    if (!ModelServiceAPI::addEntitiesToModel(state, comment, true, true, true))
        throw std::runtime_error("The model service did not take the update \"" + comment + "\".");
}

} // namespace

PackageHandler::PackageHandler() = default;
PackageHandler::~PackageHandler() = default;

uint64_t PackageHandler::getManifestID() const
{
    return m_manifest ? m_manifest->getManifestID() : NoManifest;
}

void PackageHandler::initializeManifest(uint64_t manifestID)
{
    BV_LOG_DETAILED("Initialising manifest");
    if (manifestID == NoManifest) {
        BV_LOG_DETAILED("Invalid manifest uid. Using core libraries only.");
        return;
    }
    if (m_state == EnvironmentState::CoreOnly)
        throw ExceptionRestartRequired();
    if (!m_manifest) {
        m_manifest = loadManifestEntity(manifestID);
        return;
    }
    const std::unique_ptr<EntityPythonManifest> current = loadManifestEntity(manifestID);
    if (current->getManifestID() == m_manifest->getManifestID())
        return;
    BV_LOG_DETAILED("Manifest change requires interpreter restart.");
    throw ExceptionRestartRequired();
}

std::unique_ptr<EntityPythonManifest> PackageHandler::loadManifestEntity(uint64_t manifestID) const
{
    BV_LOG_DETAILED("Loading manifest.");
    EntityInformation information;
    ModelServiceAPI::getEntityInformation(static_cast<UID>(manifestID), information);
    std::unique_ptr<EntityPythonManifest> manifest;
    if (information.getEntityVersion() != invalidUID)
        manifest = EntityAPI::read<EntityPythonManifest>(information.getEntityID(), information.getEntityVersion());
    if (manifest)
        return manifest;
    if (information.getEntityVersion() == invalidUID)
        throw std::runtime_error("Failed to load manifest entity from database. Check if the selected environment in "
                                 "the python block is outdated.");
    throw std::runtime_error("Failed to load manifest entity from database.");
}

void PackageHandler::markReady()
{
    if (!m_ready)
        return;
    const std::lock_guard lock(m_ready->mutex);
    m_ready->ready = true;
    m_ready->changed.notify_all();
}

void PackageHandler::initializeEnvironmentWithManifest(std::string environmentPath)
{
    try {
        fillEnvironment(environmentPath);
    } catch (const std::exception& error) {
        BV_LOG_ERROR("Failed to initialize environment: " << error.what());
        Application::instance().getLink().writeToServer(std::string(OutputPrefix) +
                                                        "Failed to initialize environment: " + error.what() + "\n");
        endProcess(7700);
    }
    markReady();
}

void PackageHandler::fillEnvironment(const std::string& environmentPath)
{
    BV_LOG_DETAILED("Initialising environment at " << environmentPath);
    m_environmentPath = environmentPath;
    const std::filesystem::path folder(environmentPath);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
        throw std::filesystem::filesystem_error("status", folder, error);

    if (std::filesystem::is_directory(status) && hasContent(folder)) {
        if (std::filesystem::exists(folder / CompleteMarker)) {
            BV_LOG_DETAILED("Environment is already filled. New packages will trigger the switch of environment.");
            m_state = EnvironmentState::Filled;
        } else {
            // An installation that failed or was cut off left this; it belongs to no manifest yet.
            BV_LOG_DETAILED("Environment is incomplete. It will be filled again.");
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                std::filesystem::remove_all(entry.path());
            m_state = EnvironmentState::Fillable;
        }
    } else if (std::filesystem::is_directory(status)) {
        BV_LOG_DETAILED("Environment is empty. It will be filled.");
        m_state = EnvironmentState::Fillable;
    } else {
        BV_LOG_DETAILED("Environment folder does not exist. It will be created.");
        m_state = EnvironmentState::Fillable;
    }
    markInUse(folder);

    const GilLock lock;
    m_installer.loadInstalledDistributions(m_environmentPath);
    BV_LOG_DETAILED("Installed packages:\n" << m_installer.buildManifestText());

    const std::optional<std::list<std::string>> packages = m_manifest->getManifestPackages();
    if (!packages)
        throw std::runtime_error("Invalid manifest: " + m_manifest->getName());
    if (packages->empty())
        BV_LOG_DETAILED("Manifest " << m_manifest->getName() << " does not contain any packages.");

    std::vector<std::string> missing;
    for (const std::string& line : *packages)
        if (!m_installer.isRequirementSatisfied(line))
            missing.push_back(line);

    if (!missing.empty()) {
        if (m_state == EnvironmentState::Filled)
            throw std::runtime_error(
                "Internal error: Initialised environment matches a manifest with different content.");
        BV_LOG_DETAILED("Initialize environment with manifest packages.");
        {
            CollectedOutput collected;
            try {
                for (const std::string& line : missing)
                    m_installer.installPackage(line, m_environmentPath);
            } catch (...) {
                m_pendingInstallationLog = collected.take();
                throw;
            }
            m_pendingInstallationLog = collected.take();
        }
        m_installer.loadInstalledDistributions(m_environmentPath);
        const bool unsatisfied = std::any_of(packages->begin(), packages->end(), [&](const std::string& line) {
            return !m_installer.isRequirementSatisfied(line);
        });
        if (m_installer.getEnvironmentDistributionCount() != missing.size() || unsatisfied)
            m_manifest->replaceManifest(m_installer.buildManifestText());
        invalidateImportCaches();
    }
    std::filesystem::create_directories(folder);
    std::ofstream(folder / CompleteMarker) << m_manifest->getManifestID() << "\n";
}

void PackageHandler::addImportsOfScript(const std::string& scriptText)
{
    const GilLock lock;
    for (std::string& name : m_installer.extractMissingImports(scriptText))
        m_packagesToImport.push_back(std::move(name));
}

void PackageHandler::storeInstallationLog(NewModelStateInfo& state)
{
    UniqueUIDGenerator* const generator = Application::instance().getUidGenerator();
    if (!generator)
        throw std::runtime_error("The installation log cannot be stored before the service has initialised this "
                                 "script host.");
    auto log = std::make_unique<EntityResultText>(generator->getUID());
    log->setName("Python/Installation log");
    log->setText(m_pendingInstallationLog);
    log->storeToDataBase();
    state.addTopologyEntity(*log, false);
    state.addDataEntity(log->getEntityID(), log->getTextDataStorageId(), log->getTextDataStorageVersion());
    m_pendingInstallationLog.clear();
}

void PackageHandler::storeManifest(NewModelStateInfo& state)
{
    m_manifest->storeToDataBase();
    state.addTopologyEntity(*m_manifest, false);
}

void PackageHandler::importMissingPackages()
{
    // A runner may serve an environment for days; every order keeps it from looking unused.
    if (!m_environmentPath.empty())
        markInUse(m_environmentPath);
    std::sort(m_packagesToImport.begin(), m_packagesToImport.end());
    m_packagesToImport.erase(std::unique(m_packagesToImport.begin(), m_packagesToImport.end()),
                             m_packagesToImport.end());
    if (m_packagesToImport.empty()) {
        storePendingUpdates();
        return;
    }

    std::string names;
    for (const std::string& name : m_packagesToImport)
        names += (names.empty() ? "" : ", ") + name;
    BV_LOG_DETAILED("Uninstalled packages to import: [ " << names << " ]");

    if (m_state == EnvironmentState::Filled && m_manifest) {
        const UID formerID = m_manifest->getManifestID();
        m_manifest->generateNewManifestID();
        NewModelStateInfo state;
        storeManifest(state);
        try {
            addToModel(state, "Manifest requires a new environment");
        } catch (...) {
            // This runner goes on serving the manifest that the model holds.
            m_manifest->setManifestID(formerID);
            m_manifest->resetModified();
            throw;
        }
        throw ExceptionRestartRequired();
    }
    if (m_state != EnvironmentState::Fillable || !m_manifest || m_environmentPath.empty())
        throw std::runtime_error("Packages can only be added if the execution is happening in a custom environment. "
                                 "Select an environment and run again.");

    const GilLock lock;
    std::string collectedText;
    {
        CollectedOutput collected;
        for (const std::string& package : m_packagesToImport)
            m_installer.installPackage(package, m_environmentPath);
        invalidateImportCaches();
        collectedText = collected.take();
    }
    m_pendingInstallationLog =
        "Installed at: " + DateTime::currentTimestamp(DateTime::SimpleLocal) + "\n" + collectedText;
    m_installer.loadInstalledDistributions(m_environmentPath);
    m_manifest->replaceManifest(m_installer.buildManifestText());
    m_packagesToImport.clear();
    storePendingUpdates("Manifest requires a new environment");
}

void PackageHandler::storePendingUpdates(std::string comment)
{
    const std::string log = m_pendingInstallationLog;
    const bool logStored = !log.empty();
    const bool manifestStored = m_manifest && m_manifest->getModified();
    if (!logStored && !manifestStored)
        return;
    if (comment.empty())
        comment = logStored && manifestStored ? "Manifest and installation log updated"
                  : logStored                 ? "Installation log updated"
                                              : "Manifest updated";
    try {
        NewModelStateInfo state;
        if (logStored)
            storeInstallationLog(state);
        if (manifestStored)
            storeManifest(state);
        addToModel(state, comment);
    } catch (...) {
        // Both wait for the next order, which stores them again.
        m_pendingInstallationLog = log;
        if (manifestStored)
            m_manifest->setModified();
        throw;
    }
}

} // namespace bv::scripthost
