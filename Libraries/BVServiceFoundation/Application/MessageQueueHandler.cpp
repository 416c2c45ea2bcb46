/*
 * Gathers messages per service name and sends them as one compound request once queuing ends.
 * Callers raise and lower a level, addToBuffer collects while it is above 0, and the return to 0
 * triggers the flush. m_mutex guards only the map of buffers, while each buffer has its own mutex
 * for its level and messages, so a slow send to one service does not hold up the others.
 */
#include "BVServiceFoundation/Application/MessageQueueHandler.h"

#include "BVCommunication/Actions/Ui.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"

MessageQueueHandler& MessageQueueHandler::instance()
{
    static MessageQueueHandler* const handler = new MessageQueueHandler;
    return *handler;
}

void MessageQueueHandler::adjustQueueLevel(int delta, const bv::ServiceBase& service)
{
    ServiceBuffer& buffer = getServiceBuffer(service);
    const std::lock_guard lock(buffer.mutex);
    buffer.level += delta;
    // Two nested scopes take the level 0, 1, 2, 1, 0 and flush once, at the end. If a flush resets
    // it to 0 in between, each close yields -1, which is put back to 0 without another flush. The
    // flush locks the same buffer again, hence the recursive mutex.
    if (buffer.level < 0)
        buffer.level = 0;
    else if (buffer.level == 0)
        flushServiceBuffer(service);
}

bool MessageQueueHandler::addToBuffer(const bv::ServiceBase& service, const std::string& projectName,
                                      const bv::JsonValue& message, const EntityVersions& prefetch)
{
    ServiceBuffer& buffer = getServiceBuffer(service);
    // The level check and the append share one lock, so a flush on another thread cannot slip in
    // between and leave the message behind.
    const std::lock_guard lock(buffer.mutex);
    if (buffer.level == 0)
        return false;

    bv::JsonDocument& compound = getCompoundDocument(buffer, projectName);
    bv::json::append(compound[bv::keys::ui::Documents], message, compound.GetAllocator());
    // IDs and versions go into two parallel arrays matched by position: (7, 3) and (9, 5) become
    // [7, 9] and [3, 5].
    for (const auto& [id, version] : prefetch) {
        bv::json::append(compound[bv::keys::ui::PrefetchIDs], id, compound.GetAllocator());
        bv::json::append(compound[bv::keys::ui::PrefetchVersions], version, compound.GetAllocator());
    }
    return true;
}

void MessageQueueHandler::flushServiceBuffer(const bv::ServiceBase& service)
{
    // The lock is held while sending, so that no later message overtakes the gathered ones.
    ServiceBuffer& buffer = getServiceBuffer(service);
    const std::lock_guard lock(buffer.mutex);
    buffer.level = 0;
    // The buffer is emptied before the send, so the next message starts a new compound and none is
    // sent twice.
    const std::optional<bv::JsonDocument> compound = std::exchange(buffer.compound, std::nullopt);
    if (!compound) {
        BV_LOG_DETAILED("Tried to flush messages to service: " + service.getServiceName() +
                        " but no message was buffered.");
        return;
    }

    std::string reply;
    if (!bv::msg::send(m_senderUrl, service.getServiceURL(), bv::MessageType::Queue, compound->toJson(), reply,
                       bv::msg::GlobalTimeout, bv::msg::LogRequest | bv::msg::ExitOnFailure))
        BV_LOG_ERROR("Failed to flush compound message");
}

void MessageQueueHandler::clearServiceBuffer(const bv::ServiceBase& service)
{
    ServiceBuffer& buffer = getServiceBuffer(service);
    const std::lock_guard lock(buffer.mutex);
    buffer.level = 0;
    buffer.compound.reset();
}

MessageQueueHandler::ServiceBuffer& MessageQueueHandler::getServiceBuffer(const bv::ServiceBase& service)
{
    // The reference stays valid after this lock is released, because a std::map does not move its
    // entries and none is ever erased. A new name starts with level 0.
    const std::lock_guard lock(m_mutex);
    return m_buffers[service.getServiceName()];
}

bv::JsonDocument& MessageQueueHandler::getCompoundDocument(ServiceBuffer& buffer, const std::string& projectName)
{
    // The project name is set only on creation, so the first message gathered decides it for the
    // whole compound.
    if (!buffer.compound) {
        buffer.compound.emplace(bv::makeRequest(bv::actions::ui::Compound))
            .add(bv::keys::ui::ProjectName, projectName)
            .add(bv::keys::ui::Documents, bv::JsonArray())
            .add(bv::keys::ui::PrefetchIDs, bv::JsonArray())
            .add(bv::keys::ui::PrefetchVersions, bv::JsonArray());
    }
    return *buffer.compound;
}
