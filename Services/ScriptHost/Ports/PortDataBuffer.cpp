#include "ScriptHost/Ports/PortDataBuffer.h"

#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Json/JsonText.h"

#include <optional>
#include <stdexcept>

namespace bv::scripthost {

namespace {

constexpr char DataKey[] = "Data";
constexpr char MetaKey[] = "Meta";

/// Null for text that is no JSON, which the sender's file may hold.
JsonValue parseOrNull(const std::string& text, JsonAllocator& allocator)
{
    JsonDocument parsed;
    if (parsed.parse(text).IsError())
        return JsonValue();
    return JsonValue(parsed.getRoot(), allocator);
}

/// A script must learn that its text is no JSON: storing null instead would lose its data without a word.
JsonValue parseOrThrow(const std::string& text, JsonAllocator& allocator)
{
    JsonDocument parsed;
    if (const rapidjson::ParseResult result = parsed.parse(text); result.IsError()) {
        if (const std::optional<std::string_view> token = json::findNonFiniteNumber(text, result))
            throw std::runtime_error("The port data hold " + std::string(*token) +
                                     ", which is no finite number; a value that is missing is written as None.");
        throw std::runtime_error("The port data is no valid JSON: " + json::toErrorString(result));
    }
    return JsonValue(parsed.getRoot(), allocator);
}

} // namespace

PortData::PortData(std::string name, const std::string& data, const std::string& metadata, bool modified)
    : m_name(std::move(name)), m_modified(modified)
{
    JsonAllocator& allocator = m_content.GetAllocator();
    m_content.AddMember(DataKey, parseOrNull(data, allocator), allocator);
    m_content.AddMember(MetaKey, parseOrNull(metadata, allocator), allocator);
}

const JsonValue& PortData::getData() const
{
    return m_content[DataKey];
}

const JsonValue& PortData::getMeta() const
{
    return m_content[MetaKey];
}

void PortData::overwriteData(const std::string& text)
{
    m_content[DataKey] = parseOrThrow(text, m_content.GetAllocator());
    m_modified = true;
}

void PortData::overwriteMeta(const std::string& text)
{
    m_content[MetaKey] = parseOrThrow(text, m_content.GetAllocator());
    m_modified = true;
}

PortDataBuffer& PortDataBuffer::instance()
{
    static PortDataBuffer buffer;
    return buffer;
}

void PortDataBuffer::addNewPortData(const std::string& name, const std::string& data, const std::string& metadata)
{
    m_ports.try_emplace(name, name, data, metadata, false);
}

std::string PortDataBuffer::getPortData(const std::string& name) const
{
    const auto found = m_ports.find(name);
    if (found == m_ports.end())
        throw std::runtime_error("Python script tried to get data from a unknown port: " + name);
    return json::toJson(found->second.getData());
}

std::string PortDataBuffer::getPortMetaData(const std::string& name) const
{
    const auto found = m_ports.find(name);
    if (found == m_ports.end())
        throw std::runtime_error("Python script tried to get metadata from a unknown port: " + name);
    return json::toJson(found->second.getMeta());
}

void PortDataBuffer::setPortData(const std::string& name, const std::string& data)
{
    if (const auto found = m_ports.find(name); found != m_ports.end()) {
        found->second.overwriteData(data);
        return;
    }
    JsonDocument check;
    parseOrThrow(data, check.GetAllocator());
    m_ports.try_emplace(name, name, data, "{}", true);
}

void PortDataBuffer::setPortMetaData(const std::string& name, const std::string& metadata)
{
    if (const auto found = m_ports.find(name); found != m_ports.end()) {
        found->second.overwriteMeta(metadata);
        return;
    }
    JsonDocument check;
    parseOrThrow(metadata, check.GetAllocator());
    m_ports.try_emplace(name, name, "{}", metadata, true);
}

void PortDataBuffer::setReturnValue(const std::string& name, const std::string& text)
{
    JsonDocument value;
    if (value.parse(text).IsError())
        value.SetNull();
    m_returnValues.insert_or_assign(name, std::move(value));
}

std::vector<std::reference_wrapper<const PortData>> PortDataBuffer::getModifiedPortData() const
{
    std::vector<std::reference_wrapper<const PortData>> modified;
    for (const auto& [name, port] : m_ports)
        if (port.isModified())
            modified.emplace_back(port);
    return modified;
}

} // namespace bv::scripthost
