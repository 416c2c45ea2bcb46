#include "BVCore/Service/ReplyText.h"

#include "BVCore/Json/JsonDocument.h"

namespace bv {

std::string describeReply(const std::string& reply)
{
    std::string text = reply;
    if (reply.starts_with('{')) {
        JsonDocument document;
        if (document.fromJson(reply) && document.IsObject() && document.HasMember("Status") &&
            document.HasMember("What") && document["What"].IsString())
            text = document["What"].GetString();
    }
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool isRefusalReply(const std::string& reply)
{
    if (reply.starts_with("ERROR: ") || reply.starts_with("WARNING: "))
        return true;
    // The search spares parsing long answers that cannot be failures.
    if (!reply.starts_with('{') || reply.find("\"Failed\"") == std::string::npos)
        return false;
    JsonDocument envelope;
    if (!envelope.fromJson(reply) || !envelope.IsObject())
        return false;
    const auto status = envelope.FindMember("Status");
    return status != envelope.MemberEnd() && status->value.IsString() &&
           std::string_view(status->value.GetString()) == "Failed";
}

} // namespace bv
