#pragma once

#include "BVCore/Service/ReturnValues.h"

namespace bv {

/// The reply to a request: a status, a text, and perhaps named values.
class BV_CORE_EXPORT ReturnMessage : public Serializable {
public:
    enum ReturnMessageStatus : std::int32_t { Ok, Failed, True, False, Retry, Cancel };

    ReturnMessage(ReturnMessageStatus status = Ok, std::string what = {}) : m_status(status), m_what(std::move(what)) {}

    /// The document's JSON text becomes the text.
    ReturnMessage(ReturnMessageStatus status, const JsonDocument& what) : ReturnMessage(status, what.toJson()) {}

    /// The status is Ok.
    ReturnMessage(ReturnValues values) : m_status(Ok), m_values(std::move(values)) {}

    static ReturnMessage ok(std::string what = {}) { return {Ok, std::move(what)}; }
    static ReturnMessage failed(std::string what = {}) { return {Failed, std::move(what)}; }
    static ReturnMessage retry(std::string what = {}) { return {Retry, std::move(what)}; }
    static ReturnMessage cancel(std::string what = {}) { return {Cancel, std::move(what)}; }

    /// Never throws. An empty reply is Ok; one that is no envelope is Failed, with a text that quotes it.
    static ReturnMessage fromJson(const std::string& text);

    using Serializable::toJson;
    static std::string toJson(ReturnMessageStatus status, const std::string& what = {});
    static std::string toJson(ReturnMessageStatus status, const JsonDocument& what);

    /// What they do not know is logged and taken for Failed.
    static std::string statusToString(ReturnMessageStatus status);
    static ReturnMessageStatus stringToStatus(const std::string& text);

    /// These replace only the text, or only the status.
    ReturnMessage& operator=(std::string what);
    ReturnMessage& operator=(ReturnMessageStatus status);

    ReturnMessageStatus getStatus() const { return m_status; }
    void setStatus(ReturnMessageStatus status) { m_status = status; }
    std::string getStatusString() const { return statusToString(m_status); }
    const std::string& getWhat() const { return m_what; }
    void setWhat(std::string text) { m_what = std::move(text); }
    ReturnValues& getValues() { return m_values; }
    const ReturnValues& getValues() const { return m_values; }
    void setValues(ReturnValues values) { m_values = std::move(values); }

    bool isOk() const { return m_status == Ok; }
    bool isFailed() const { return m_status == Failed; }
    bool isTrue() const { return m_status == True; }
    bool isFalse() const { return m_status == False; }
    bool isRetry() const { return m_status == Retry; }
    bool isCancel() const { return m_status == Cancel; }

    bool operator==(const ReturnMessage& other) const;
    bool operator==(ReturnMessageStatus status) const { return m_status == status; }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

private:
    friend struct json::FieldTable<ReturnMessage>;

    ReturnMessageStatus m_status;
    std::string m_what;
    ReturnValues m_values;
};

} // namespace bv
