#pragma once

#include "BVCommunication/Export.h"
#include "BVCore/Logging/LogFlag.h"
#include "BVSystem/Types/Flags.h"

#include <string>
#include <string_view>

namespace bv {

/// The route over which a request travels.
enum class MessageType : uint64_t {
    Queue = 1,           ///< Mutual TLS. The handler's reply is dropped.
    Execute = 2,         ///< Mutual TLS.
    ExecuteOneWayTls = 4 ///< Without a client certificate: anybody who reaches the port can send these.
};

BV_FLAG_OPERATORS(MessageType)

using MessageTypes = Flags<MessageType>;

inline constexpr MessageTypes SecureMessageTypes = MessageType::Queue | MessageType::Execute;
inline constexpr MessageTypes AllMessageTypes = SecureMessageTypes | MessageType::ExecuteOneWayTls;

/// These two log what is not a single type, and take it for Execute.
BV_COMMUNICATION_EXPORT std::string toString(MessageType type);
BV_COMMUNICATION_EXPORT MessageType stringToMessageTypeFlag(std::string_view text);

/// The flag under which the dispatching of such a request is logged.
BV_COMMUNICATION_EXPORT LogFlag messageTypeToLogFlag(MessageType type);

} // namespace bv
