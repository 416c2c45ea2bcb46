#pragma once

#include "BVCore/Export.h"
#include "BVCore/Json/Serializable.h"
#include "BVCore/Logging/LogFlag.h"

#include <cstdint>
#include <iosfwd>
#include <list>
#include <string>

namespace bv {

/// One log record. Its times are milliseconds since 1970-01-01 UTC, or 0 while they are not set.
class BV_CORE_EXPORT LogMessage : public Serializable {
public:
    LogMessage() = default;
    LogMessage(std::string serviceName, std::string functionName, std::string text, LogFlags flags);

    /// The label by which a line names its flag; "INFO" for none or several.
    static std::string logType(LogFlags flags);
    static std::string logTypeInformation() { return logType(INFORMATION_LOG); }
    static std::string logTypeDetailed() { return logType(DETAILED_LOG); }
    static std::string logTypeWarning() { return logType(WARNING_LOG); }
    static std::string logTypeError() { return logType(ERROR_LOG); }
    static std::string logTypeMTLS() { return logType(INBOUND_MESSAGE_LOG); }
    static std::string logTypeQueued() { return logType(QUEUED_INBOUND_MESSAGE_LOG); }
    static std::string logTypeTLS() { return logType(ONEWAY_TLS_INBOUND_MESSAGE_LOG); }
    static std::string logTypeOutgoing() { return logType(OUTGOING_MESSAGE_LOG); }
    static std::string logTypeTest() { return logType(TEST_LOG); }

    const std::string& getServiceName() const { return m_serviceName; }
    void setServiceName(std::string name) { m_serviceName = std::move(name); }
    const std::string& getFunctionName() const { return m_functionName; }
    void setFunctionName(std::string name) { m_functionName = std::move(name); }
    const std::string& getText() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }
    const LogFlags& getFlags() const { return m_flags; }
    void setFlags(LogFlags flags) { m_flags = flags; }
    const std::string& getUserName() const { return m_userName; }
    void setUserName(std::string name) { m_userName = std::move(name); }
    const std::string& getProjectName() const { return m_projectName; }
    void setProjectName(std::string name) { m_projectName = std::move(name); }

    /// When the producing process dispatched the record.
    std::int64_t getLocalSystemTime() const { return m_localSystemTime; }
    void setLocalSystemTime(std::int64_t time) { m_localSystemTime = time; }
    void setCurrentTimeAsLocalSystemTime();

    /// When the logger service received it.
    std::int64_t getGlobalSystemTime() const { return m_globalSystemTime; }
    void setGlobalSystemTime(std::int64_t time) { m_globalSystemTime = time; }
    void setCurrentTimeAsGlobalSystemTime();

    /// "[time] [service] [TYPE] [function] text", without a line end.
    std::string toLine() const;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;

    /// Throws std::runtime_error, and changes nothing, when the data version is unknown.
    void setFromJsonObject(const ConstJsonObject& object) override;

private:
    friend struct json::FieldTable<LogMessage>;

    std::string m_serviceName;
    std::string m_functionName;
    std::string m_text;
    LogFlags m_flags;
    std::int64_t m_localSystemTime = 0;
    std::int64_t m_globalSystemTime = 0;
    std::string m_userName;
    std::string m_projectName;
};

/// Writes LogMessage::toLine.
BV_CORE_EXPORT std::ostream& operator<<(std::ostream& stream, const LogMessage& message);

/// Appends the name of every set flag.
BV_CORE_EXPORT void addLogFlagsToJsonArray(LogFlags flags, JsonValue& array, JsonAllocator& allocator);

/// A new array of those names.
BV_CORE_EXPORT JsonValue logFlagsToJsonArray(LogFlags flags, JsonAllocator& allocator);

/// Unknown names are logged and skipped.
BV_CORE_EXPORT LogFlags logFlagsFromJsonArray(const ConstJsonArray& array);

/// A JSON array of the records.
BV_CORE_EXPORT std::string exportLogMessagesToString(const std::list<LogMessage>& messages);

/// Appends the records of such an array. False when the text is no array, or holds a record that cannot be read; the
/// records before that one stay appended.
BV_CORE_EXPORT bool importLogMessagesFromString(const std::string& text, std::list<LogMessage>& messages);

} // namespace bv
