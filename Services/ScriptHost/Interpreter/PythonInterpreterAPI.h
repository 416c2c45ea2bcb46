#pragma once

#include "BVCore/Scripts/PythonParameter.h"
#include "BVModelEntities/Entity/EntityInformation.h"
#include "ScriptHost/Interpreter/InterpreterPathSettings.h"
#include "ScriptHost/Interpreter/PythonWrapper.h"
#include "ScriptHost/Packages/PackageHandler.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace bv::scripthost {

/// ScriptHost's one interpreter: its environment, and the running of scripts and commands in it.
class PythonInterpreterAPI {
public:
    /// "Core", "Pyrit" or "OpenEMS".
    void initializeEnvironment(const std::string& predefinedEnvironment);
    void initializeEnvironment(uint64_t manifestID);
    /// Throws ExceptionRestartRequired when this process cannot serve the manifest.
    void initializeManifest(uint64_t manifestID) { m_packageHandler.initializeManifest(manifestID); }
    void clearPackagesToImport() { m_packageHandler.clearPackagesToImport(); }

    /// Runs each script's entry point once with its parameter; a script's str result becomes its return value.
    void execute(const std::vector<std::string>& scripts, const std::vector<PythonParameter>& parameters,
                 const std::vector<std::string>& entryPoints);
    /// Runs the text as the body of a new module.
    void execute(const std::string& command);

    bool isStarted() const { return m_wrapper.isStarted(); }

private:
    std::vector<EntityInformation> ensureScriptsAreLoaded(const std::vector<std::string>& scripts,
                                                          const std::vector<std::string>& entryPoints);
    void addScriptAsModule(const std::string& text, const EntityInformation& entity, const std::string& entryPoint);
    static std::string loadScript(const EntityInformation& entity);
    void waitForEnvironment();

    std::map<std::string, std::string> m_entryPoints;
    PythonWrapper m_wrapper;
    PackageHandler m_packageHandler;
    EnvironmentReadySignal m_ready;
    InterpreterPathSettings m_pathSettings;
};

} // namespace bv::scripthost
