#include "BVCore/Logging/LogMessage.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Text/EnumTexts.h"
#include "BVSystem/Time/DateTime.h"

#include <ostream>

namespace bv {

namespace {

constexpr auto jsonNames = makeEnumTexts<LogFlag>({
    {INFORMATION_LOG, "Information"},
    {DETAILED_LOG, "Detailed"},
    {WARNING_LOG, "Warning"},
    {ERROR_LOG, "Error"},
    {INBOUND_MESSAGE_LOG, "InboundMessage"},
    {QUEUED_INBOUND_MESSAGE_LOG, "QueuedMessage"},
    {ONEWAY_TLS_INBOUND_MESSAGE_LOG, "OneWayTLSMessage"},
    {OUTGOING_MESSAGE_LOG, "OutgoingMessage"},
    {TEST_LOG, "Test"},
});

constexpr auto labels = makeEnumTexts<LogFlag>({
    {INFORMATION_LOG, "INFO"},
    {DETAILED_LOG, "DETAILED"},
    {WARNING_LOG, "WARNING"},
    {ERROR_LOG, "ERROR"},
    {INBOUND_MESSAGE_LOG, "mTLS"},
    {QUEUED_INBOUND_MESSAGE_LOG, "QUEUED"},
    {ONEWAY_TLS_INBOUND_MESSAGE_LOG, "TLS"},
    {OUTGOING_MESSAGE_LOG, "OUTGOING"},
    {TEST_LOG, "TEST"},
});

constexpr char serviceKey[] = "Log.Service";
constexpr char functionKey[] = "Log.Function";
constexpr char textKey[] = "Log.Message";
constexpr char localTimeKey[] = "Log.Time.Local";
constexpr char globalTimeKey[] = "Log.Time.Global";
constexpr char versionKey[] = "Log.Data.Version";
constexpr char userKey[] = "Log.User";
constexpr char projectKey[] = "Log.Project";
constexpr char flagsKey[] = "Log.Flags";

constexpr char currentVersion[] = "1.1";
constexpr char versionWithoutTimes[] = "1.0";

} // namespace

LogMessage::LogMessage(std::string serviceName, std::string functionName, std::string text, LogFlags flags)
    : m_serviceName(std::move(serviceName)), m_functionName(std::move(functionName)), m_text(std::move(text)),
      m_flags(flags)
{}

std::string LogMessage::logType(LogFlags flags)
{
    return std::string(labels.findText(flags.toEnum()).value_or("INFO"));
}

void LogMessage::setCurrentTimeAsLocalSystemTime()
{
    m_localSystemTime = DateTime::msSinceEpoch();
}

void LogMessage::setCurrentTimeAsGlobalSystemTime()
{
    m_globalSystemTime = DateTime::msSinceEpoch();
}

std::string LogMessage::toLine() const
{
    const std::int64_t time = m_globalSystemTime != 0 ? m_globalSystemTime : m_localSystemTime;
    return "[" + DateTime::timestampFromMsec(time, DateTime::SimpleLocal) + "] [" + m_serviceName + "] [" +
           logType(m_flags) + "] [" + m_functionName + "] " + m_text;
}

void LogMessage::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add(serviceKey, m_serviceName)
        .add(functionKey, m_functionName)
        .add(textKey, m_text)
        .add(localTimeKey, m_localSystemTime)
        .add(globalTimeKey, m_globalSystemTime)
        .add(versionKey, currentVersion)
        .add(userKey, m_userName)
        .add(projectKey, m_projectName)
        .addFlags(flagsKey, m_flags, jsonNames);
}

void LogMessage::setFromJsonObject(const ConstJsonObject& object)
{
    const std::string version = json::getString(object, versionKey);
    if (version != currentVersion && version != versionWithoutTimes)
        throw std::runtime_error("Invalid log version");

    json::Reader(object)
        .read(serviceKey, m_serviceName)
        .read(functionKey, m_functionName)
        .read(textKey, m_text)
        .read(userKey, m_userName)
        .read(projectKey, m_projectName);
    const bool hasTimes = version == currentVersion;
    m_localSystemTime = hasTimes ? static_cast<std::int64_t>(json::getUInt64(object, localTimeKey)) : 0;
    m_globalSystemTime = hasTimes ? static_cast<std::int64_t>(json::getUInt64(object, globalTimeKey)) : 0;
    m_flags = logFlagsFromJsonArray(json::getArray(object, flagsKey));
}

std::ostream& operator<<(std::ostream& stream, const LogMessage& message)
{
    return stream << message.toLine();
}

void addLogFlagsToJsonArray(LogFlags flags, JsonValue& array, JsonAllocator& allocator)
{
    for (const auto& [flag, name] : jsonNames) {
        if (flags.has(flag))
            json::append(array, name, allocator);
    }
}

JsonValue logFlagsToJsonArray(LogFlags flags, JsonAllocator& allocator)
{
    JsonValue array(rapidjson::kArrayType);
    addLogFlagsToJsonArray(flags, array, allocator);
    return array;
}

LogFlags logFlagsFromJsonArray(const ConstJsonArray& array)
{
    LogFlags flags;
    for (rapidjson::SizeType index = 0; index < array.Size(); ++index) {
        const std::string name = json::getString(array, index);
        if (const std::optional<LogFlag> flag = jsonNames.findValue(name))
            flags |= *flag;
        else
            BV_LOG_ERROR("Unknown log flag \"" << name << '"');
    }
    return flags;
}

std::string exportLogMessagesToString(const std::list<LogMessage>& messages)
{
    return JsonDocument::of(messages).toJson();
}

bool importLogMessagesFromString(const std::string& text, std::list<LogMessage>& messages)
{
    JsonDocument document;
    if (!document.fromJson(text) || !document.IsArray()) {
        BV_LOG_ERROR("Document is not an array");
        return false;
    }
    try {
        for (rapidjson::SizeType index = 0; index < document.Size(); ++index)
            messages.push_back(json::get<LogMessage>(document, index));
    } catch (const std::exception& exception) {
        BV_LOG_ERROR(exception.what());
        return false;
    }
    return true;
}

} // namespace bv
