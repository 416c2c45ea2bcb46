/*
 * Gives a log record its two written forms, a line for people and a JSON object. One table of
 * fields describes the object for both writing and reading, with a separate order for reading,
 * because the version decides whether and how the rest is read. Flags travel as an array of names.
 * Whole lists of records are exported to and imported from a JSON array of such objects.
 */
#include "BVCore/Logging/LogMessage.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Text/EnumTexts.h"
#include "BVSystem/Time/DateTime.h"

#include <ostream>

namespace bv {

namespace {

// Single bits only, so a combination is written as its parts: 0x0F becomes the first four names.
// Reading uses the same table, so a renamed entry would no longer be recognized in records written
// before.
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

// Used for the line form alone and not read back, so these texts may differ from the JSON names.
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
// Accepted when reading; new records are written with currentVersion.
constexpr char versionWithoutTimes[] = "1.0";

/// Refuses, before anything is read, a record of a version that is not known.
void checkVersion(const ConstJsonObject& object)
{
    const std::string version = json::getString(object, versionKey);
    if (version != currentVersion && version != versionWithoutTimes)
        throw std::runtime_error("Invalid log version");
}

/// A time, which the records of the version before times read as not set.
constexpr auto timeField(const char* key, std::int64_t LogMessage::*member)
{
    // The member pointer is captured, so that this one function serves both the local and the
    // global time.
    return json::RecordField{key,
                             [member](json::Writer& writer, const char* name, const LogMessage& record) {
                                 writer.add(name, record.*member);
                             },
                             [member](const ConstJsonObject& object, const char* name, LogMessage& record) {
                                 // The version has been read, and refused unless known, before the times.
                                 const JsonValue* version = json::find(object, versionKey);
                                 const bool hasTimes = std::string_view(version->GetString()) == currentVersion;
                                 // Zero stands for "not set", which toLine tests. In a record
                                 // without times the key is not even looked up, so its absence is
                                 // no error.
                                 record.*member =
                                     hasTimes ? static_cast<std::int64_t>(json::getUInt64(object, name)) : 0;
                             }};
}

} // namespace

// Must stand before the first use of json::writeFields or json::readFields on a LogMessage,
// because a specialization has to be declared before anything would instantiate the general
// template.
template <>
struct json::FieldTable<LogMessage> {
    // The version is not kept in the record: reading only checks it. A "1.0" record that is read
    // and written again therefore becomes a "1.1" one whose times are 0.
    static constexpr auto version = RecordField{
        versionKey, [](Writer& writer, const char* key, const LogMessage&) { writer.add(key, currentVersion); },
        [](const ConstJsonObject& object, const char*, LogMessage&) { checkVersion(object); }};
    static constexpr auto flags = CustomField{
        flagsKey, &LogMessage::m_flags,
        [](Writer& writer, const char* key, const LogFlags& value) { writer.addFlags(key, value, jsonNames); },
        [](const ConstJsonObject& object, const char* key, LogFlags& value) {
            value = logFlagsFromJsonArray(getArray(object, key));
        }};
    // readOrder names these fields by position, counted from 0, so adding or moving one means
    // renumbering there: 5 is the version, 3 and 4 are the times, 8 is the flags.
    static constexpr std::tuple fields{Field{serviceKey, &LogMessage::m_serviceName},
                                       Field{functionKey, &LogMessage::m_functionName},
                                       Field{textKey, &LogMessage::m_text},
                                       timeField(localTimeKey, &LogMessage::m_localSystemTime),
                                       timeField(globalTimeKey, &LogMessage::m_globalSystemTime),
                                       version,
                                       Field{userKey, &LogMessage::m_userName},
                                       Field{projectKey, &LogMessage::m_projectName},
                                       flags};
    // The version first, so that a record of an unknown one is refused unchanged; the times after the texts.
    static constexpr std::array readOrder{5, 0, 1, 2, 6, 7, 3, 4, 8};
};

// Sets neither times, user nor project. LogDispatcher fills in the local time, the user and the
// project when it delivers the record.
LogMessage::LogMessage(std::string serviceName, std::string functionName, std::string text, LogFlags flags)
    : m_serviceName(std::move(serviceName)), m_functionName(std::move(functionName)), m_text(std::move(text)),
      m_flags(flags)
{}

std::string LogMessage::logType(LogFlags flags)
{
    // A value without a label of its own, such as NO_LOG, is shown as "INFO".
    return std::string(labels.findText(flags.toEnum()).value_or("INFO"));
}

void LogMessage::setCurrentTimeAsLocalSystemTime()
{
    m_localSystemTime = DateTime::msSinceEpoch();
}

void LogMessage::setCurrentTimeAsGlobalSystemTime()
{
    // The same clock as for the local time: the two members differ in who sets them, not in time
    // zone.
    m_globalSystemTime = DateTime::msSinceEpoch();
}

std::string LogMessage::toLine() const
{
    // The global time wins if it is set; with a global time of 0 and a local one of 5000, the line
    // shows 5000.
    const std::int64_t time = m_globalSystemTime != 0 ? m_globalSystemTime : m_localSystemTime;
    return "[" + DateTime::timestampFromMsec(time, DateTime::SimpleLocal) + "] [" + m_serviceName + "] [" +
           logType(m_flags) + "] [" + m_functionName + "] " + m_text;
}

void LogMessage::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void LogMessage::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

std::ostream& operator<<(std::ostream& stream, const LogMessage& message)
{
    return stream << message.toLine();
}

void addLogFlagsToJsonArray(LogFlags flags, JsonValue& array, JsonAllocator& allocator)
{
    // The entries follow the order of the table and are added after what the array already holds.
    // Bits that the table lacks leave no trace.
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
        // An unknown name is logged and skipped, and the others still count: "Warning", "Other",
        // "Error" gives 0x004 | 0x008 = 0x00C. A repeated name changes nothing.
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

// Appends to the list without clearing it first. When a record cannot be read, the import ends
// there and returns false, but the records before it stay in the list.
bool importLogMessagesFromString(const std::string& text, std::list<LogMessage>& messages)
{
    JsonDocument document;
    // Text that is not JSON at all ends here too, under the same message. The type is asked only
    // once parsing has succeeded.
    if (!document.fromJson(text) || !document.IsArray()) {
        BV_LOG_ERROR("Document is not an array");
        return false;
    }
    try {
        for (rapidjson::SizeType index = 0; index < document.Size(); ++index)
            messages.push_back(json::get<LogMessage>(document, index));
    } catch (const std::exception& exception) {
        // An unknown version, for one, arrives here as the exception that checkVersion throws.
        BV_LOG_ERROR(exception.what());
        return false;
    }
    return true;
}

} // namespace bv
