/*
 * Translates message types to and from their texts and picks the log flag for each. One table
 * serves both directions, so that a text written by toString is read back as the same type.
 */
#include "BVCommunication/MessageType.h"

#include "BVCore/Logging/Log.h"
#include "BVCore/Text/EnumTexts.h"

namespace bv {
namespace {

constexpr auto typeTexts = makeEnumTexts<MessageType>({{MessageType::Queue, "Queue"},
                                                       {MessageType::Execute, "Execute"},
                                                       {MessageType::ExecuteOneWayTls, "ExecuteOneWayTls"}});

} // namespace

std::string toString(MessageType type)
{
    if (const std::optional<std::string_view> text = typeTexts.findText(type))
        return std::string(*text);

    // A set such as SecureMessageTypes, 1 | 2 = 3, has no text in the table. This only selects the
    // error that is logged.
    const bool isKnownSet = type == SecureMessageTypes.toEnum() || type == AllMessageTypes.toEnum();
    BV_LOG_ERROR((isKnownSet ? "Not supported message type" : "Unknown message type"));
    // Execute is in the table, so the recursion ends with this call.
    return toString(MessageType::Execute);
}

MessageType stringToMessageTypeFlag(std::string_view text)
{
    if (const std::optional<MessageType> type = typeTexts.findValue(text))
        return *type;

    BV_LOG_ERROR("Unknown message type");
    return MessageType::Execute;
}

LogFlag messageTypeToLogFlag(MessageType type)
{
    switch (type) {
    case MessageType::Queue: return QUEUED_INBOUND_MESSAGE_LOG;
    case MessageType::ExecuteOneWayTls: return ONEWAY_TLS_INBOUND_MESSAGE_LOG;
    // Takes Execute, and also combined or unknown values, without logging an error.
    default: return INBOUND_MESSAGE_LOG;
    }
}

} // namespace bv
