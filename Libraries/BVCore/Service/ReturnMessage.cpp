#include "BVCore/Service/ReturnMessage.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Text/EnumTexts.h"

#include <array>

namespace bv {

namespace {

constexpr char statusKey[] = "Status";
constexpr char whatKey[] = "What";

constexpr auto statusTexts = makeEnumTexts<ReturnMessage::ReturnMessageStatus>({
    {ReturnMessage::Ok, "Ok"},
    {ReturnMessage::Failed, "Failed"},
    {ReturnMessage::True, "True"},
    {ReturnMessage::False, "False"},
    {ReturnMessage::Retry, "Retry"},
    {ReturnMessage::Cancel, "Cancel"},
});

} // namespace

ReturnMessage ReturnMessage::fromJson(const std::string& text)
{
    if (text.empty())
        return ok();

    const auto unreadable = [&](const std::string& reason) {
        return failed("Failed to deserialize return message \"" + text + '"' + reason);
    };
    try {
        JsonDocument document;
        if (!document.fromJson(text))
            return unreadable(": Document is not an object");
        if (!document.IsObject())
            return unreadable(": Invalid format");

        ReturnMessage message;
        message.setFromJsonObject(document.getConstObject());
        return message;
    } catch (const std::exception& exception) {
        return unreadable(std::string(" with error: ") + exception.what());
    }
}

std::string ReturnMessage::toJson(ReturnMessageStatus status, const std::string& what)
{
    return ReturnMessage(status, what).toJson();
}

std::string ReturnMessage::toJson(ReturnMessageStatus status, const JsonDocument& what)
{
    return ReturnMessage(status, what).toJson();
}

std::string ReturnMessage::statusToString(ReturnMessageStatus status)
{
    if (const auto text = statusTexts.findText(status))
        return std::string(*text);
    BV_LOG_ERROR("Unknown Return Message Status");
    return statusToString(Failed);
}

ReturnMessage::ReturnMessageStatus ReturnMessage::stringToStatus(const std::string& text)
{
    if (const auto status = statusTexts.findValue(text))
        return *status;
    BV_LOG_ERROR("Unknown Return Message Status \"" << text << '"');
    return Failed;
}

ReturnMessage& ReturnMessage::operator=(std::string what)
{
    m_what = std::move(what);
    return *this;
}

ReturnMessage& ReturnMessage::operator=(ReturnMessageStatus status)
{
    m_status = status;
    return *this;
}

bool ReturnMessage::operator==(const ReturnMessage& other) const
{
    return m_status == other.m_status && m_what == other.m_what && m_values == other.m_values;
}

// The text is read before the status, and the values, which stand among the reply's own members, last.
template <>
struct json::FieldTable<ReturnMessage> {
    static constexpr std::tuple fields{ConvertedField{statusKey, &ReturnMessage::m_status,
                                                      &ReturnMessage::statusToString, &ReturnMessage::stringToStatus},
                                       Field{whatKey, &ReturnMessage::m_what}, MembersField{&ReturnMessage::m_values}};
    static constexpr std::array readOrder{1, 0, 2};
};

void ReturnMessage::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void ReturnMessage::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
