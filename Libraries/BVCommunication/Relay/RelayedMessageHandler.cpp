#include "BVCommunication/Relay/RelayedMessageHandler.h"

#include "BVCore/Logging/Log.h"
#include "BVCore/Text/EnumTexts.h"
#include "BVSystem/Text/NumberText.h"

#include <utility>

namespace bv {
namespace {

using Request = RelayedMessageHandler::Request;
using RequestType = RelayedMessageHandler::RequestType;

constexpr auto kinds = makeEnumTexts<RequestType>({{RequestType::Response, "response"},
                                                   {RequestType::Execute, "execute"},
                                                   {RequestType::Queue, "queue"},
                                                   {RequestType::Control, "control"}});

std::string createFrame(RequestType type, std::string_view receiverUrl, uint64_t messageId, std::string_view message)
{
    std::string frame(*kinds.findText(type));
    frame.append("\n").append(receiverUrl).append("\n").append(std::to_string(messageId)).append("\n").append(message);
    return frame;
}

std::optional<std::string_view> takeLine(std::string_view& text)
{
    const size_t end = text.find('\n');
    if (end == std::string_view::npos)
        return std::nullopt;
    return std::exchange(text, text.substr(end + 1)).substr(0, end);
}

Request reject(const std::string& reason)
{
    BV_LOG_AS("bv::RelayedMessageHandler::requestReceived", ERROR_LOG, "Invalid request received: " + reason);
    return {};
}

/// The payload stays where it is in the frame, which may be as large as a client's largest request.
Request parseFrame(std::string frame)
{
    std::string_view rest = frame;
    const std::optional<std::string_view> kind = takeLine(rest);
    if (!kind)
        return reject("No message type");
    const std::optional<RequestType> type = kinds.findValue(*kind);
    if (!type)
        return reject("Unknown message type \"" + std::string(*kind) + '"');

    const std::optional<std::string_view> receiverUrl = takeLine(rest);
    if (!receiverUrl)
        return reject("No receiver url");

    const std::optional<std::string_view> idText = takeLine(rest);
    if (!idText)
        return reject("No message id");
    const std::optional<uint64_t> id = NumberText::parse<uint64_t>(*idText);
    if (!id)
        return reject("Invalid message id format: \"" + std::string(*idText) + '"');

    Request request{std::string(*receiverUrl), *type, *id, {}};
    frame.erase(0, frame.size() - rest.size());
    request.message = std::move(frame);
    return request;
}

} // namespace

bool RelayedMessageHandler::createExecuteRequest(std::string_view receiverUrl, std::string_view message,
                                                 std::string& frame, uint64_t& messageId)
{
    if (!nextMessageId(messageId))
        return false;
    frame = createFrame(Execute, receiverUrl, messageId, message);
    return true;
}

std::string RelayedMessageHandler::createQueueRequest(std::string_view receiverUrl, std::string_view message) const
{
    return createFrame(Queue, receiverUrl, 0, message);
}

std::string RelayedMessageHandler::createResponseRequest(std::string_view receiverUrl, std::string_view message,
                                                         uint64_t messageId) const
{
    return createFrame(Response, receiverUrl, messageId, message);
}

std::string RelayedMessageHandler::createControlRequest(std::string_view message) const
{
    return createFrame(Control, "", 0, message);
}

Request RelayedMessageHandler::requestReceived(std::string frame)
{
    Request request = parseFrame(std::move(frame));
    if (request.type == Response) {
        if (!storeResponse(request))
            BV_LOG_ERROR("Received response message for unknown message id (" << request.messageId << ")");
        request.messageId = 0;
    }
    return request;
}

bool RelayedMessageHandler::isWaitingForResponse(uint64_t messageId) const
{
    const std::lock_guard lock(m_mutex);
    const auto entry = m_responseData.find(messageId);
    return entry != m_responseData.end() && !entry->second.received;
}

bool RelayedMessageHandler::anyWaitingForResponse() const
{
    const std::lock_guard lock(m_mutex);
    return !m_responseData.empty();
}

std::string RelayedMessageHandler::grabResponse(uint64_t messageId)
{
    std::unique_lock lock(m_mutex);
    if (auto entry = m_responseData.extract(messageId))
        return std::move(entry.mapped().response);

    lock.unlock();
    BV_LOG_ERROR("Could not find response data for message id (" << messageId << ")");
    return {};
}

bool RelayedMessageHandler::nextMessageId(uint64_t& messageId)
{
    std::unique_lock lock(m_mutex);
    for (messageId = m_currentMessageId + 1; messageId != m_currentMessageId; ++messageId) {
        if (messageId != 0 && m_responseData.try_emplace(messageId).second) {
            m_currentMessageId = messageId;
            return true;
        }
    }

    lock.unlock();
    BV_LOG_ERROR("Could not find next free message id");
    messageId = 0;
    return false;
}

bool RelayedMessageHandler::storeResponse(Request& response)
{
    const std::lock_guard lock(m_mutex);
    const auto entry = m_responseData.find(response.messageId);
    if (entry == m_responseData.end())
        return false;
    entry->second = {true, std::exchange(response.message, {})};
    return true;
}

} // namespace bv
