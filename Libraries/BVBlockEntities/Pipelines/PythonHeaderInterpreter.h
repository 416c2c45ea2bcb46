#pragma once

#include "BVBlockEntities/Blocks/Connector.h"
#include "BVCore/Scripts/PythonHeaderAnalyser.h"
#include "BVModelEntities/Properties/EntityPropertiesBase.h"

class EntityFile;

/// Makes the connectors and properties that a script declares in its header:
///
///     #@port: {"name": "u", "label": "Voltage", "type": "in"}
///     #@property: {"label": "Window", "type": "selection", "options": ["Hann", "None"], "default": "None"}
///
/// A port is "in", "inopt" or "out"; a property "boolean", "double", "integer", "string" or "selection".
class BV_BLOCK_ENTITIES_EXPORT PythonHeaderInterpreter {
public:
    using Properties = std::vector<std::unique_ptr<EntityPropertiesBase>>;

    static constexpr char propertyGroup[] = "Script based";

    /// False when an entry could not be used; the others are made all the same. A line that is no entry at all only
    /// shows in the report. Throws when the file's bytes cannot be read.
    bool interpret(EntityFile& script);
    bool interpret(std::string_view script);

    /// Both are in the order of the header. The caller may move the properties out.
    const std::vector<bv::Connector>& getAllConnectors() const { return m_connectors; }
    Properties& getAllProperties() { return m_properties; }
    const std::string& getErrorReport() const { return m_report; }

private:
    using Entry = PythonHeaderAnalyser::ExtractedEntry;

    bool createConnectorsFromJSON(const Entry& entry);
    bool createPropertiesFromJSON(const Entry& entry);
    static bv::ConnectorType getConnectorType(const bv::JsonDocument& entry, std::string& error);
    static std::unique_ptr<EntityPropertiesBase> createPropertyEntity(const bv::JsonDocument& entry,
                                                                      std::string& error);
    void report(std::string_view kind, const Entry& entry, const std::vector<std::string>& missing,
                const std::optional<std::string>& reason);

    Properties m_properties;
    std::vector<bv::Connector> m_connectors;
    std::string m_report;
};
