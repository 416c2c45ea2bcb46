/*
 * Creates processors from JSON through a registry that maps class names to factories. Registrar
 * objects fill the registry, addToJsonObject writes the name, and fromJson looks it up again. A
 * class must therefore be registered under the same name that its getClassName returns.
 */
#include "BVCore/Processing/ValueProcessor.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVSystem/Exceptions/Exception.h"

namespace bv {
namespace {

constexpr char classNameKey[] = "ClassName";

} // namespace

std::unique_ptr<ValueProcessor> ValueProcessor::fromJson(const ConstJsonObject& object)
{
    const std::string name = json::getString(object, classNameKey);
    const auto found = getRegisteredClasses().find(name);
    if (found == getRegisteredClasses().end()) {
        const std::string message = R"(Unknown ValueProcessor: { "ClassName": ")" + name + R"(" })";
        BV_LOG_ERROR(message);
        throw ObjectNotFoundException(message);
    }
    // The factory gives an object with default values; its own override then reads the fields from
    // the same JSON object that named the class.
    std::unique_ptr<ValueProcessor> processor = found->second();
    processor->setFromJsonObject(object);
    return processor;
}

std::unique_ptr<ValueProcessor> ValueProcessor::fromJson(std::string_view text)
{
    JsonDocument document;
    // Valid JSON that is not an object, such as an array, is refused here, before it is taken as
    // one.
    if (!document.fromJson(text) || !document.IsObject())
        throw DeserializationException("Failed to parse JSON string for ValueProcessor deserialization.");
    return fromJson(document.getConstObject());
}

void ValueProcessor::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add(classNameKey, getClassName());
}

void ValueProcessor::registerClass(const std::string& name, Factory factory)
{
    // A name that is already taken keeps its first factory; the new one is dropped.
    if (!getRegisteredClasses().emplace(name, std::move(factory)).second)
        BV_LOG_ERROR("Class with name \"" << name << "\" is already registered.");
}

std::map<std::string, ValueProcessor::Factory>& ValueProcessor::getRegisteredClasses()
{
    // A local static exists from the first call on, so registrars in other source files can use it
    // during static initialisation, whose order across files is not fixed.
    static std::map<std::string, Factory> classes;
    return classes;
}

} // namespace bv
