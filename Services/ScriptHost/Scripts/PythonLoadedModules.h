#pragma once

#include "BVCore/Types/UID.h"

#include <map>
#include <optional>
#include <set>
#include <string>

typedef struct _object PyObject;

namespace bv::scripthost {

/// The modules made from script entities: one for each entity version, named by its ID and its version, as "12_3".
class PythonLoadedModules {
public:
    static PythonLoadedModules& instance();

    std::string addModuleForEntity(const std::string& entityName, UID entityID, UID version);
    std::optional<std::string> getModuleName(UID entityID, UID version) const;
    /// Empty for a module that was not made from an entity.
    std::string getEntityName(const std::string& moduleName) const;

    static std::string makeModuleName(UID entityID, UID version);

private:
    std::set<std::string> m_moduleNames;
    std::map<std::string, std::string> m_entityNames;
};

/// The function that a script's module is called through.
class PythonEntryPoints {
public:
    static constexpr char DefaultEntryPoint[] = "__main__";

    static PythonEntryPoints& instance();

    /// An empty entry point leaves the earlier one.
    void setEntryPoint(const std::string& moduleName, const std::string& entryPoint);
    /// The one that was set, checked against the module's names. Throws std::runtime_error when it is missing.
    std::string getEntryPoint(const std::string& moduleName) const;

    /// The one function that a module defines, DefaultEntryPoint for several, and empty for none.
    static std::string findSingleFunction(PyObject* module);

private:
    static bool hasEntryPoint(PyObject* module, const std::string& entryPoint);

    std::map<std::string, std::string> m_entryPoints;
};

} // namespace bv::scripthost
