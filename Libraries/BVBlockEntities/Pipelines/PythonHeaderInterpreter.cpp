/*
 * Turns the entries that a script declares in its header into connectors and properties.
 * PythonHeaderAnalyser splits the script into entries; the ports are then handled before the
 * properties, each kind by its own create method. An entry is either taken over completely or
 * dropped with a paragraph in the report, and the next one is tried regardless. The report
 * therefore holds the analyser's text first, then the refused ports, then the refused properties.
 * Each run over a text replaces the results of the run before.
 */
#include "BVBlockEntities/Pipelines/PythonHeaderInterpreter.h"

#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Text/String.h"
#include "BVModelEntities/Files/EntityFile.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Properties/PropertyTypes.h"
#include "BVSystem/Exceptions/Exception.h"

#include <algorithm>

namespace {

/// A member that is no text counts as missing.
std::vector<std::string> findMissingTexts(const bv::JsonDocument& entry, std::vector<std::string> names)
{
    // The names are a copy, so what survives the erasing is the answer, in the order asked for:
    // {"name": "u", "label": 5} checked for name, label and type leaves label and type.
    std::erase_if(names, [&entry](const std::string& name) { return bv::json::isString(entry, name); });
    return names;
}

// An empty array passes, because all_of is true for an empty range. The order of the tests
// matters: the elements may only be walked once the member is known to exist and to be an array.
bool hasOptionTexts(const bv::JsonDocument& entry)
{
    const bv::JsonValue* options = bv::json::find(entry, "options");
    return options && options->IsArray() &&
           std::all_of(options->Begin(), options->End(), [](const bv::JsonValue& option) { return option.IsString(); });
}

// Three outcomes: a fitting default is set, a default of another type gives an error and no
// property, and without a default the property stays as constructed. For an integer property,
// "default": "3" is refused because it is text.
template <class Property, class Value>
std::unique_ptr<EntityPropertiesBase>
withHeaderDefault(std::unique_ptr<Property> property, const bv::JsonDocument& entry, bv::json::TypeTest fits,
                  bv::json::Getter<Value> get, const char* expected, std::string& error)
{
    if (fits(entry, "default")) {
        property->setValue(get(entry, "default"));
    } else if (bv::json::exists(entry, "default")) {
        error = std::string("Default value needs to be ") + expected + ".";
        return nullptr;
    }
    return property;
}

} // namespace

// Throws before anything is cleared, so the results of an earlier run are still there afterwards.
bool PythonHeaderInterpreter::interpret(EntityFile& script)
{
    const std::shared_ptr<EntityBinaryData> data = script.getDataEntity();
    if (!data)
        throw bv::ObjectNotFoundException("The script \"" + script.getName() + "\" has no content");
    // The view does not own the bytes; the shared pointer above keeps them alive until the call
    // returns.
    return interpret(std::string_view(data->getData().data(), data->getData().size()));
}

bool PythonHeaderInterpreter::interpret(std::string_view script)
{
    m_connectors.clear();
    m_properties.clear();
    PythonHeaderAnalyser analyser;
    analyser.analysePythonScript(script);
    // Assigns where report() appends, so it has to come before the loops or it would wipe out
    // their messages.
    m_report = analyser.getAnalysisReport();

    // The &= below calls the create method even after an earlier failure; a short-circuiting &&
    // would skip the remaining entries.
    bool allUsed = true;
    for (const Entry& entry : analyser.getEntriesOfType(PythonHeaderEntryType::Port))
        allUsed &= createConnectorsFromJSON(entry);
    for (const Entry& entry : analyser.getEntriesOfType(PythonHeaderEntryType::Property))
        allUsed &= createPropertiesFromJSON(entry);
    return allUsed;
}

bool PythonHeaderInterpreter::createConnectorsFromJSON(const Entry& entry)
{
    const bv::JsonDocument& port = entry.details;
    const std::vector<std::string> missing = findMissingTexts(port, {"name", "label", "type"});
    std::string error;
    // Unknown covers both a type that is not text, which is already among the missing fields, and
    // a text that names no supported type.
    const bv::ConnectorType type =
        bv::json::isString(port, "type") ? getConnectorType(port, error) : bv::ConnectorType::Unknown;
    const bool hasType = type != bv::ConnectorType::Unknown;
    if (!missing.empty() || !hasType) {
        report("port", entry, missing, hasType ? std::nullopt : std::optional(error));
        return false;
    }
    m_connectors.emplace_back(type, bv::json::getString(port, "name"), bv::json::getString(port, "label"));
    return true;
}

// The match is exact, so "In" is refused. The error is written only when Unknown is returned.
bv::ConnectorType PythonHeaderInterpreter::getConnectorType(const bv::JsonDocument& entry, std::string& error)
{
    const std::string type = bv::json::getString(entry, "type");
    if (type == "in")
        return bv::ConnectorType::In;
    if (type == "inopt")
        return bv::ConnectorType::InOptional;
    if (type == "out")
        return bv::ConnectorType::Out;
    error = "Port type not supported or misspelled: " + type;
    return bv::ConnectorType::Unknown;
}

// The property is built even if the label is missing, so that one report can name both problems:
// {"type": "integer", "default": "x"} gives the missing label and the complaint about the default.
bool PythonHeaderInterpreter::createPropertiesFromJSON(const Entry& entry)
{
    const bv::JsonDocument& details = entry.details;
    std::vector<std::string> missing = findMissingTexts(details, {"label", "type"});
    std::string error;
    std::unique_ptr<EntityPropertiesBase> property;
    if (bv::json::isString(details, "type")) {
        if (bv::json::getString(details, "type") == "selection" && !hasOptionTexts(details))
            missing.push_back("options");
        property = createPropertyEntity(details, error);
    }
    if (!missing.empty() || !property) {
        report("property", entry, missing, property ? std::nullopt : std::optional(error));
        return false;
    }
    // Group and name are set only once the entry is accepted; the label from the header becomes
    // the property's name.
    property->setGroup(propertyGroup);
    property->setName(bv::json::getString(details, "label"));
    m_properties.push_back(std::move(property));
    return true;
}

// The type has to be text already, which the caller checks. A null result comes with a filled
// error.
std::unique_ptr<EntityPropertiesBase> PythonHeaderInterpreter::createPropertyEntity(const bv::JsonDocument& entry,
                                                                                    std::string& error)
{
    using namespace bv::json;
    using std::make_unique;
    const std::string type = getString(entry, "type");
    if (type == "boolean")
        return withHeaderDefault(make_unique<EntityPropertiesBoolean>(), entry, isBool, getBool, "a boolean", error);
    if (type == "double")
        return withHeaderDefault(make_unique<EntityPropertiesDouble>(), entry, isDouble, getDouble, "a double", error);
    if (type == "integer")
        return withHeaderDefault(make_unique<EntityPropertiesInteger>(), entry, isInt, getInt, "an integer", error);
    if (type == "string")
        return withHeaderDefault(make_unique<EntityPropertiesString>(), entry, isString, getString, "a string", error);
    if (type == "selection") {
        auto selection = make_unique<EntityPropertiesSelection>();
        // The caller notes missing options but calls this all the same, so the list must be tested
        // again before it is read. A selection made without options is discarded by the caller.
        if (hasOptionTexts(entry))
            selection->resetOptions(getStringList(entry, "options"));
        return withHeaderDefault(std::move(selection), entry, isString, getString, "a string list", error);
    }
    error = "Property type not supported or misspelled.";
    return nullptr;
}

void PythonHeaderInterpreter::report(std::string_view kind, const Entry& entry, const std::vector<std::string>& missing,
                                     const std::optional<std::string>& reason)
{
    m_report += "Could not create " + std::string(kind) + " in line " + std::to_string(entry.lineNumber) +
                " because\nfollowing fields are missing: " + bv::String::join(missing, ", ") + '\n';
    if (reason)
        m_report += *reason + '\n';
    m_report += '\n';
}
