/*
 * Runs stored scripts and single commands in the embedded interpreter. An initializeEnvironment
 * call must come first: both forms of execute refuse to work before the interpreter has started,
 * and then wait until the environment is ready. Scripts are looked up by name, read, scanned for
 * imports and loaded as modules; then their entry points are called in the order of the request,
 * and changed entities are saved at the end. The ready signal is shared with the package handler,
 * which prepares a custom environment on a thread of its own.
 */
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "ScriptHost/Interpreter/PythonInterpreterAPI.h"

#include "BVCore/Logging/Log.h"
#include "BVDataStorage/Identifiers/UniqueUIDGenerator.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Entity/EntityBase.h"
#include "BVModelEntities/Files/EntityFileText.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVSystem/Exceptions/Exception.h"
#include "ScriptHost/Application/Application.h"
#include "ScriptHost/Entities/EntityBuffer.h"
#include "ScriptHost/Interpreter/PythonException.h"
#include "ScriptHost/Module/PythonObjectBuilder.h"
#include "ScriptHost/Ports/PortDataBuffer.h"
#include "ScriptHost/Scripts/PythonLoadedModules.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <set>
#include <thread>

namespace bv::scripthost {

namespace {

/// The result of the call into the interpreter. What the call printed reaches the service before its failure or its
/// result does.
PyObject* takingOutput(const std::function<PyObject*()>& call)
{
    PyObject* result = nullptr;
    std::exception_ptr failure;
    try {
        result = call();
    } catch (...) {
        // Held back so that the output is taken on the failing path too; rethrowing it later keeps
        // the exception's type.
        failure = std::current_exception();
    }
    PythonWrapper::takeOutput();
    if (failure)
        std::rethrow_exception(failure);
    return result;
}

} // namespace

void PythonInterpreterAPI::initializeEnvironment(const std::string& predefinedEnvironment)
{
    BV_LOG_DETAILED("Initialize environment from predefined environment " << predefinedEnvironment);
    InterpreterPathSettings settings(predefinedEnvironment);
    // The settings move into the member only after this call, so if it throws, the former settings
    // stay in place.
    m_wrapper.initializePythonInterpreter(settings);
    m_pathSettings = std::move(settings);
    m_packageHandler.setReadySignal(&m_ready);
    // Pyrit and OpenEMS carry a name and end up Fixed; "Core" has none and ends up CoreOnly. No
    // thread is started in this form, and the ready flag is left as it is.
    if (!m_pathSettings.environmentName.empty()) {
        m_packageHandler.setEnvironmentState(PackageHandler::EnvironmentState::Fixed);
        BV_LOG_DETAILED("Running with fixed environment. No additional installations allowed.");
    } else {
        m_packageHandler.setEnvironmentState(PackageHandler::EnvironmentState::CoreOnly);
        BV_LOG_DETAILED("Running without custom environment. No additional installations allowed.");
    }
}

void PythonInterpreterAPI::initializeEnvironment(uint64_t manifestID)
{
    BV_LOG_DETAILED("Initialize environment from manifest " << manifestID);
    m_packageHandler.initializeManifest(manifestID);
    // The ID is asked back from the handler instead of taken from the argument, so the paths
    // follow the manifest that the handler holds.
    InterpreterPathSettings settings(m_packageHandler.getManifestID());
    m_wrapper.initializePythonInterpreter(settings);
    m_pathSettings = std::move(settings);
    m_packageHandler.setReadySignal(&m_ready);
    if (const std::string folder = m_pathSettings.getEnvironmentFolder(); !folder.empty()) {
        {
            // The flag must fall before the thread starts. Cleared later, it could wipe out the
            // thread's own signal and leave execute waiting forever.
            const std::lock_guard lock(m_ready.mutex);
            m_ready.ready = false;
        }
        // The thread uses this object, which therefore has to outlive the handler's work. The
        // folder is captured by value because the local ends with this block.
        std::thread([this, folder] { m_packageHandler.initializeEnvironmentWithManifest(folder); }).detach();
    } else {
        m_packageHandler.setEnvironmentState(PackageHandler::EnvironmentState::CoreOnly);
        BV_LOG_DETAILED("Running without custom environment. No additional installations allowed.");
    }
}

void PythonInterpreterAPI::waitForEnvironment()
{
    std::unique_lock lock(m_ready.mutex);
    if (m_ready.ready)
        return;
    // Both forms of execute wait here; the records name the operation that waits.
    BV_LOG_AS("PythonInterpreterAPI::execute", DETAILED_LOG, "Waiting for environment initialisation to finish...");
    // The predicate is tested again after each wake-up, so a spurious one does not end the wait.
    // There is no time limit.
    m_ready.changed.wait(lock, [&] { return m_ready.ready; });
    BV_LOG_AS("PythonInterpreterAPI::execute", DETAILED_LOG, "... continue execution.");
}

void PythonInterpreterAPI::execute(const std::vector<std::string>& scripts,
                                   const std::vector<PythonParameter>& parameters,
                                   const std::vector<std::string>& entryPoints)
{
    if (!m_wrapper.isStarted())
        throw std::runtime_error("No Python environment has been chosen yet");
    // The three lists are matched by index. Longer lists pass: with two scripts and three
    // parameters the third parameter is ignored.
    if (parameters.size() < scripts.size() || entryPoints.size() < scripts.size())
        throw std::runtime_error("Every script needs a parameter and an entry point");
    // Waits before taking the interpreter lock, since holding it here would keep other threads
    // from running Python meanwhile.
    waitForEnvironment();
    const std::vector<EntityInformation> loaded = ensureScriptsAreLoaded(scripts, entryPoints);
    // A run that failed did not reach its save, so its changes may still be in the buffer; without
    // this they would be read and stored by the present run.
    EntityBuffer::instance().clearBuffer();

    // Declared ahead of the references in the loop, so that they are released while the lock is
    // still held.
    const GilLock lock;
    for (size_t index = 0; index < loaded.size(); ++index) {
        const EntityInformation& script = loaded[index];
        try {
            // Relies on ensureScriptsAreLoaded, which has registered the module under this ID and
            // version and filled m_entryPoints.
            const std::string moduleName =
                *PythonLoadedModules::instance().getModuleName(script.getEntityID(), script.getEntityVersion());
            const std::string entryPoint = m_entryPoints.at(moduleName);
            const PyReference arguments(PyTuple_New(1));
            // PyTuple_SetItem takes over the reference to the string, so it is not released here.
            PyTuple_SetItem(arguments.get(), 0, PythonObjectBuilder::setString(parameters[index].getCallingEntity()));
            const JsonDocument& additional = parameters[index].getAdditionalParameter();
            // An additional parameter of {} or of another JSON type gives no keywords, and the
            // function gets the calling entity alone.
            PyReference keywords(additional.IsObject() && additional.MemberCount() > 0
                                     ? PythonObjectBuilder::setParameterDictionary(parameters[index])
                                     : nullptr);
            BV_LOG_DETAILED("Execute script " << script.getEntityName());
            const PyReference returned(takingOutput(
                [&] { return m_wrapper.executeFunction(entryPoint, arguments.get(), keywords.get(), moduleName); }));
            // Only a str is passed on as the return value; None or a number is ignored.
            if (PyUnicode_Check(returned.get())) {
                try {
                    PortDataBuffer::instance().setReturnValue(script.getEntityName(),
                                                              PythonObjectBuilder::getString(returned.get(), "result"));
                } catch (const std::exception&) {
                    // The script still counts as succeeded. A Python error left pending would
                    // surface in a later, unrelated call.
                    PyErr_Clear();
                }
            }
            BV_LOG_DETAILED("Script execution succeeded");
        } catch (const std::exception& error) {
            // The first failure ends the run: the scripts after it are not called, and the save
            // below is skipped.
            throw std::runtime_error("Script " + script.getEntityName() +
                                     " failed in execution due to: " + error.what());
        }
    }
    EntityBuffer::instance().saveChangedEntities();
}

void PythonInterpreterAPI::execute(const std::string& command)
{
    if (!m_wrapper.isStarted())
        throw std::runtime_error("No Python environment has been chosen yet");
    waitForEnvironment();
    // Without a generator of the service's own, commands still get names that no other command has.
    static std::atomic<uint64_t> commandNumber = 0;
    const UniqueUIDGenerator* generator = Application::instance().getUidGenerator();
    // The fallback names run "_command1", "_command2" and so on; the counter is atomic so that two
    // threads cannot draw the same number.
    const std::string moduleName = generator ? std::to_string(EntityBase::getUidGenerator()->getUID())
                                             : "_command" + std::to_string(++commandNumber);
    const GilLock lock;
    const PyReference result(takingOutput([&] { return m_wrapper.execute(command, moduleName); }));
}

std::vector<EntityInformation> PythonInterpreterAPI::ensureScriptsAreLoaded(const std::vector<std::string>& scripts,
                                                                            const std::vector<std::string>& entryPoints)
{
    // Works on a copy, because the order of scripts must still match the parameters and entry
    // points.
    std::vector<std::string> distinct = scripts;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());

    std::list<EntityInformation> answered;
    ModelServiceAPI::getEntityInformation(std::list<std::string>(distinct.begin(), distinct.end()), answered);
    std::map<std::string, EntityInformation> byName;
    for (const EntityInformation& entity : answered)
        byName.emplace(entity.getEntityName(), entity);

    // Every name must be answered, and only once: an answer under another name would be loaded without being asked
    // for, and two answers for one name would load both and run one of them.
    std::string names;
    for (const std::string& name : distinct)
        if (!byName.contains(name))
            names += (names.empty() ? "" : ", ") + name;
    // The count catches what the names do not: asked for a and b and answered with a, a, b, no
    // name is missing, but 3 differs from 2.
    if (!names.empty() || answered.size() != distinct.size())
        throw std::runtime_error("scripts were not found: " + names);

    Application::instance().prefetchDocumentsFromStorage(answered);
    std::vector<std::pair<EntityInformation, std::string>> texts;
    // All texts are read before any module runs, so an unreadable script stops the request before
    // any script code has been executed.
    for (const EntityInformation& entity : answered) {
        BV_LOG_DETAILED("Loading script " << entity.getEntityName());
        texts.emplace_back(entity, loadScript(entity));
    }
    // The imports of all scripts are gathered first and handled in one go. This has to precede the
    // loading below, because a module's import statements run as it loads.
    for (const auto& [entity, text] : texts)
        m_packageHandler.addImportsOfScript(text);
    m_packageHandler.importMissingPackages();

    const GilLock lock;
    for (const auto& [entity, text] : texts) {
        // A script named twice is loaded once, with the entry point of its first mention: scripts
        // a, b, a with entry points f, g, h load a with f.
        const size_t first = std::find(scripts.begin(), scripts.end(), entity.getEntityName()) - scripts.begin();
        addScriptAsModule(text, entity, entryPoints[first]);
    }
    // Repeats come back here, in the order of the request, so that execute can pair each entry
    // with its parameter by index.
    std::vector<EntityInformation> loaded;
    for (const std::string& name : scripts)
        loaded.push_back(byName.at(name));
    return loaded;
}

void PythonInterpreterAPI::addScriptAsModule(const std::string& text, const EntityInformation& entity,
                                             const std::string& entryPoint)
{
    const std::string moduleName = PythonLoadedModules::instance().addModuleForEntity(
        entity.getEntityName(), entity.getEntityID(), entity.getEntityVersion());
    if (moduleName.empty())
        throw std::runtime_error("failed to determine a module name for script: " + entity.getEntityName());
    // Running the text executes its top-level code, which defines the functions that an entry
    // point can name.
    const PyReference result(takingOutput([&] { return m_wrapper.execute(text, moduleName); }));
    PythonEntryPoints::instance().setEntryPoint(moduleName, entryPoint);
    // Read back instead of copied from the argument, so that the map holds what PythonEntryPoints
    // settled on.
    const std::string chosen = PythonEntryPoints::instance().getEntryPoint(moduleName);
    BV_LOG_DETAILED("Determined entry point for " << entity.getEntityName() << " to be: " << chosen);
    // Assignment replaces the entry of an earlier load; emplace would keep the old one.
    m_entryPoints[moduleName] = chosen;
}

// Both exceptions thrown inside the try are caught by its own handler, so they too reach the
// caller with the script's name in front. The text is returned by value, because the entity it
// comes from is destroyed on return.
std::string PythonInterpreterAPI::loadScript(const EntityInformation& entity)
{
    try {
        const std::unique_ptr<EntityBase> read =
            EntityAPI::readEntityFromEntityIDandVersion(entity.getEntityID(), entity.getEntityVersion());
        if (!read)
            throw std::runtime_error(
                "Failed to read entity from ID and Version { \"ID\": " + std::to_string(entity.getEntityID()) +
                ", \"Version\": " + std::to_string(entity.getEntityVersion()) + " }");
        auto* text = dynamic_cast<EntityFileText*>(read.get());
        if (!text)
            throw std::runtime_error("Invalid entity type { \"Expected\": \"EntityFileText\", \"Actual\": \"" +
                                     read->getClassName() + "\" }");
        return text->getText();
    } catch (const std::exception& error) {
        throw std::runtime_error("Failed to load script: " + entity.getEntityName() + " due to: " + error.what());
    }
}

} // namespace bv::scripthost
