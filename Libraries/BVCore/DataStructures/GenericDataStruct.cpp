/*
 * Creates data structures from JSON by class name and keeps the registry behind that. Registrars
 * store a factory per name; fromJson looks the name up, calls the factory and lets the new object
 * read the same JSON object. Derived classes share writeValues and readValues, so their lists of
 * variables have one form.
 */
#include "BVCore/DataStructures/GenericDataStruct.h"

#include "BVCore/Logging/Log.h"
#include "BVCore/Variable/JSONToVariableConverter.h"
#include "BVCore/Variable/VariableToJSONConverter.h"

namespace bv {
namespace {

constexpr char classNameKey[] = "ClassName";

} // namespace

std::unique_ptr<GenericDataStruct> GenericDataStruct::fromJson(const ConstJsonObject& object)
{
    const std::string name = json::getString(object, classNameKey);
    const auto found = getRegisteredClasses().find(name);
    if (found == getRegisteredClasses().end()) {
        BV_LOG_ERROR("Unknown class name \"" << name << "\". Cannot create GenericDataStruct instance.");
        return nullptr;
    }
    std::unique_ptr<GenericDataStruct> structure = found->second();
    // A factory may be any std::function, so a null result is possible here although Registrar's
    // own factories return an object.
    if (!structure) {
        BV_LOG_ERROR("Failed to create instance of class \"" << name << "\".");
        return nullptr;
    }
    structure->setFromJsonObject(object);
    return structure;
}

void GenericDataStruct::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add(classNameKey, getClassName());
}

void GenericDataStruct::writeValues(const std::vector<Variable>& values, JsonValue& object, JsonAllocator& allocator)
{
    json::Writer(object, allocator).add(valuesKey, VariableToJSONConverter()(values, allocator));
}

std::vector<Variable> GenericDataStruct::readValues(const ConstJsonObject& object)
{
    const ConstJsonArray array = json::getArray(object, valuesKey);
    std::vector<Variable> values;
    values.reserve(array.Size());
    for (const JsonValue& value : array)
        values.push_back(JSONToVariableConverter()(value));
    return values;
}

void GenericDataStruct::registerClass(const std::string& name, Factory factory)
{
    // emplace leaves an existing entry alone, so the first factory registered under a name stays
    // in force.
    if (!getRegisteredClasses().emplace(name, std::move(factory)).second)
        BV_LOG_ERROR("Class with name \"" << name << "\" is already registered.");
}

std::map<std::string, GenericDataStruct::Factory>& GenericDataStruct::getRegisteredClasses()
{
    // Built on first use, so registrars in other source files can run during static initialization
    // in any order.
    static std::map<std::string, Factory> classes;
    return classes;
}

} // namespace bv
