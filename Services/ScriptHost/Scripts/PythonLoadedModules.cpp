/*
 * Keeps two process-wide registries for scripts that run as Python modules: the module name of
 * each entity version, and the function a module is called through. A module is registered first,
 * an entry point may then be set for it, and getEntryPoint settles the name against the imported
 * module or throws. The entity name kept by the first registry only serves the error text there.
 * Whatever touches a module needs the GIL.
 */
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "ScriptHost/Scripts/PythonLoadedModules.h"

#include "BVCore/Logging/Log.h"
#include "ScriptHost/Module/PythonObjectBuilder.h"

#include <stdexcept>

namespace bv::scripthost {

PythonLoadedModules& PythonLoadedModules::instance()
{
    static PythonLoadedModules modules;
    return modules;
}

std::string PythonLoadedModules::makeModuleName(UID entityID, UID version)
{
    // Without the separator, entity 12 in version 3 and entity 1 in version 23 would share one module. A dot would
    // make the name that of a package's module.
    return std::to_string(entityID) + "_" + std::to_string(version);
}

std::string PythonLoadedModules::addModuleForEntity(const std::string& entityName, UID entityID, UID version)
{
    const std::string name = makeModuleName(entityID, version);
    // insert reports false for a name that is already there. This is only logged: the later entity
    // name replaces the earlier one and the same module name is returned.
    if (!m_moduleNames.insert(name).second)
        BV_LOG_DETAILED("Tried to add a module twice. Should not happen.");
    m_entityNames[name] = entityName;
    return name;
}

std::optional<std::string> PythonLoadedModules::getModuleName(UID entityID, UID version) const
{
    std::string name = makeModuleName(entityID, version);
    if (!m_moduleNames.contains(name))
        return std::nullopt;
    return name;
}

std::string PythonLoadedModules::getEntityName(const std::string& moduleName) const
{
    const auto found = m_entityNames.find(moduleName);
    return found == m_entityNames.end() ? std::string() : found->second;
}

PythonEntryPoints& PythonEntryPoints::instance()
{
    static PythonEntryPoints entryPoints;
    return entryPoints;
}

void PythonEntryPoints::setEntryPoint(const std::string& moduleName, const std::string& entryPoint)
{
    if (!entryPoint.empty())
        m_entryPoints[moduleName] = entryPoint;
}

bool PythonEntryPoints::hasEntryPoint(PyObject* module, const std::string& entryPoint)
{
    for (const auto& [key, value] : PythonObjectBuilder::getDictItems(PyModule_GetDict(module)))
        if (PyUnicode_Check(key) && PythonObjectBuilder::getString(key, "ListValue") == entryPoint)
            return true;
    return false;
}

std::string PythonEntryPoints::getEntryPoint(const std::string& moduleName) const
{
    const auto found = m_entryPoints.find(moduleName);
    const std::string requested = found == m_entryPoints.end() ? DefaultEntryPoint : found->second;
    const std::string entityName = PythonLoadedModules::instance().getEntityName(moduleName);
    const PyReference module(PyImport_ImportModule(moduleName.c_str()));
    if (!module) {
        // The import error would otherwise stay set in the interpreter and surface in a later,
        // unrelated call, so it is dropped before the C++ exception takes over.
        PyErr_Clear();
        throw std::runtime_error("Failed to import module of entity " + entityName);
    }
    if (hasEntryPoint(module.get(), requested))
        return requested;
    throw std::runtime_error("Script " + entityName +
                             " does not have the requested entry point: " + findSingleFunction(module.get()));
}

std::string PythonEntryPoints::findSingleFunction(PyObject* module)
{
    std::string found;
    // Entries up to and including __builtins__ are passed over and only later ones are looked at.
    // With run alone the result is "run"; with a and b the second one ends the search with
    // DefaultEntryPoint.
    bool afterBuiltins = false;
    for (const auto& [key, value] : PythonObjectBuilder::getDictItems(PyModule_GetDict(module))) {
        const std::string name = PyUnicode_Check(key) ? PythonObjectBuilder::getString(key, "ListValue") : "";
        if (!afterBuiltins) {
            afterBuiltins = name == "__builtins__";
            continue;
        }
        // This holds for functions written in Python, so classes, modules and C functions such as
        // math.sqrt are not counted.
        if (!PyFunction_Check(value))
            continue;
        if (!found.empty())
            return DefaultEntryPoint;
        found = name;
    }
    return found;
}

} // namespace bv::scripthost
