#include "BVCommunication/Sending/ReceivedRequest.h"

#include <set>
#include <string>

namespace bv::msg {

void keepLastOfRepeatedMembers(JsonValue& value)
{
    if (value.IsArray()) {
        for (JsonValue& element : value.GetArray())
            keepLastOfRepeatedMembers(element);
        return;
    }
    if (!value.IsObject())
        return;
    std::set<std::string, std::less<>> later;
    for (rapidjson::SizeType index = value.MemberCount(); index-- > 0;) {
        const auto member = value.MemberBegin() + index;
        if (later.emplace(member->name.GetString(), member->name.GetStringLength()).second)
            keepLastOfRepeatedMembers(member->value);
        else
            value.EraseMember(member);
    }
}

std::optional<JsonDocument> readAsReceived(std::string_view message)
{
    JsonDocument request;
    if (!request.fromJson(message) || !request.IsObject())
        return std::nullopt;
    keepLastOfRepeatedMembers(request);
    return request;
}

bool repeatsAMember(const JsonValue& object)
{
    if (!object.IsObject())
        return false;
    std::set<std::string_view> names;
    for (const auto& member : object.GetObject())
        if (!names.emplace(member.name.GetString(), member.name.GetStringLength()).second)
            return true;
    return false;
}

} // namespace bv::msg
