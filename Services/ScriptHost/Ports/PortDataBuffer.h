#pragma once

#include "BVCore/Json/JsonDocument.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bv::scripthost {

/// One port of a pipeline block: its data and metadata, and whether a script changed them.
class PortData {
public:
    /// Texts that are no JSON become null.
    PortData(std::string name, const std::string& data, const std::string& metadata, bool modified);

    const std::string& getName() const { return m_name; }
    bool isModified() const { return m_modified; }
    const JsonValue& getData() const;
    const JsonValue& getMeta() const;
    /// {"Data": ..., "Meta": ...}.
    const JsonDocument& getContent() const { return m_content; }

    /// Throw std::runtime_error for text that is no JSON.
    void overwriteData(const std::string& text);
    void overwriteMeta(const std::string& text);

private:
    std::string m_name;
    bool m_modified;
    JsonDocument m_content;
};

/// The port data of the request that runs, and the values that scripts returned.
class PortDataBuffer {
public:
    static PortDataBuffer& instance();

    /// A port that is already there keeps its first values.
    void addNewPortData(const std::string& name, const std::string& data, const std::string& metadata);

    /// Compact JSON text; throw std::runtime_error for an unknown port.
    std::string getPortData(const std::string& name) const;
    std::string getPortMetaData(const std::string& name) const;

    /// Create the port when it is unknown; throw std::runtime_error for text that is no JSON, and change nothing then.
    void setPortData(const std::string& name, const std::string& data);
    void setPortMetaData(const std::string& name, const std::string& metadata);

    /// Replaces a value of that name. Text that is no JSON is stored as null.
    void setReturnValue(const std::string& name, const std::string& text);
    const std::map<std::string, JsonDocument>& getReturnValues() const { return m_returnValues; }

    /// In name order.
    std::vector<std::reference_wrapper<const PortData>> getModifiedPortData() const;

    void clearPortData() { m_ports.clear(); }
    void clearReturnValues() { m_returnValues.clear(); }

private:
    std::map<std::string, PortData> m_ports;
    std::map<std::string, JsonDocument> m_returnValues;
};

} // namespace bv::scripthost
