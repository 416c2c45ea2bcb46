#include "BVCommunication/Dispatch/ActionDispatcherBase.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Dispatch/ActionHandleConnector.h"
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/ReturnMessage.h"

#include <cstring>
#include <system_error>

namespace bv {
namespace {

std::string failure(const std::string& text)
{
    return ReturnMessage::toJson(ReturnMessage::Failed, text);
}

} // namespace

/// Throws where a plain mutex would hang: when its own thread asks for it again.
class ActionDispatcherBase::DispatchLock {
public:
    explicit DispatchLock(ActionDispatcherBase& dispatcher) : m_dispatcher(dispatcher)
    {
        if (dispatcher.m_dispatchingThread == std::this_thread::get_id())
            throw std::system_error(std::make_error_code(std::errc::resource_deadlock_would_occur));
        m_lock = std::unique_lock(dispatcher.m_dispatchMutex);
        dispatcher.m_dispatchingThread = std::this_thread::get_id();
    }

    ~DispatchLock() { m_dispatcher.m_dispatchingThread = std::thread::id(); }

private:
    ActionDispatcherBase& m_dispatcher;
    std::unique_lock<std::mutex> m_lock;
};

ActionDispatcherBase::~ActionDispatcherBase()
{
    for (const auto& [action, entry] : m_handlers) {
        for (const Registration& registration : entry.registrations)
            registration.connector->forgetActionDispatcher();
    }
}

bool ActionDispatcherBase::add(ActionHandleConnector* connector, InsertFlags flags)
{
    const std::string refusal = tryToAdd(*connector, flags.has(AllowMultipleHandlers));
    if (!refusal.empty())
        BV_LOG_ERROR(refusal + ". Cancelling add...");
    return refusal.empty();
}

std::string ActionDispatcherBase::tryToAdd(ActionHandleConnector& connector, bool allowsMultipleHandlers)
{
    if (connector.actionNames().empty())
        return "No action names provided";

    const std::lock_guard lock(m_tableMutex);
    for (const std::string& action : connector.actionNames()) {
        const auto entry = m_handlers.find(action);
        if (entry == m_handlers.end())
            continue;
        const std::string taken = "Handler for \"" + action + "\" already exist, multiple handlers are ";
        if (!entry->second.allowsMultipleHandlers)
            return taken + "not expected";
        if (!allowsMultipleHandlers)
            return taken + "expected but not allowed by insert flags";
    }

    connector.m_dispatcher = this;
    if (connector.m_messageTypes.isEmpty())
        connector.m_messageTypes = m_defaultMessageTypes;
    const Registration registration{++m_lastNumber, &connector};
    for (const std::string& action : connector.actionNames()) {
        const auto entry = m_handlers.try_emplace(action, HandlerEntry{{}, allowsMultipleHandlers}).first;
        entry->second.registrations.push_back(registration);
    }
    return {};
}

void ActionDispatcherBase::remove(ActionHandleConnector* connector)
{
    const std::lock_guard lock(m_tableMutex);
    for (const std::string& action : connector->actionNames()) {
        const auto entry = m_handlers.find(action);
        if (entry == m_handlers.end())
            continue;
        std::erase_if(entry->second.registrations, [&](const Registration& one) { return one.connector == connector; });
        if (entry->second.registrations.empty())
            m_handlers.erase(entry);
    }
    connector->forgetActionDispatcher();
}

std::string ActionDispatcherBase::dispatch(JsonDocument& document, MessageType type)
{
    const std::string action = json::getString(document, keys::Action);
    if (action.empty()) {
        BV_LOG_ERROR("Action member not found");
        return failure("Provided action is empty");
    }

    bool handled = false;
    std::string reply = dispatch(action, document, handled, type);
    if (handled)
        return reply;

    BV_LOG_WARNING("Unknown action received: " + action);
    return failure("Unknown action received: \"" + action + '"');
}

std::string ActionDispatcherBase::dispatch(const std::string& json, MessageType type)
{
    JsonDocument document;
    document.parse(json);
    return dispatch(document, type);
}

std::string ActionDispatcherBase::dispatch(const std::string& action, JsonDocument& document, bool& handled,
                                           MessageType type)
{
    if (action == actions::Ping) {
        handled = true;
        return actions::Ping;
    }
    const DispatchLock lock(*this);
    return dispatchImpl(action, document, handled, type);
}

std::string ActionDispatcherBase::dispatch(const std::string& action, JsonDocument& document, MessageType type)
{
    bool handled = false;
    return dispatch(action, document, handled, type);
}

std::string ActionDispatcherBase::dispatchLocked(const std::string& action, JsonDocument& document, bool& handled,
                                                 MessageType type)
{
    return dispatchImpl(action, document, handled, type);
}

char* ActionDispatcherBase::dispatchWrapper(const char* json, const char*, MessageType type)
{
    JsonDocument document;
    document.parse(json);
    const std::string reply = dispatch(document, type);
    return static_cast<char*>(std::memcpy(new char[reply.size() + 1], reply.c_str(), reply.size() + 1));
}

void ActionDispatcherBase::setDefaultMessageTypes(MessageTypes types)
{
    if (types.isEmpty())
        BV_LOG_ERROR("Invalid message type provided as default message type");
    else
        m_defaultMessageTypes = types;
}

std::string ActionDispatcherBase::dispatchImpl(const std::string& action, JsonDocument& document, bool& handled,
                                               MessageType type)
{
    const LogFlag logFlag = messageTypeToLogFlag(type);
    BV_LOG(logFlag, "Dispatching: \"" + action + '"');

    std::string reply;
    handled = false;
    try {
        // Handlers add and remove connectors, so the table is asked again after each.
        const uint64_t last = m_lastNumber;
        for (Registration next{}; (next = findNext(action, type, next.number, last)).connector;) {
            const bool isFirst = !std::exchange(handled, true);
            std::string result = next.connector->forwardDispatch(document);
            if (isFirst)
                reply = std::move(result);
        }
    } catch (const std::exception&) {
        // The standard library's own texts ("std::bad_alloc") become words that a user understands.
        const std::string reason = describeCurrentException();
        BV_LOG_ERROR(reason);
        reply = failure(reason);
    } catch (...) {
        BV_LOG_ERROR("[FATAL] Unknown error occured");
        reply = failure("Unknown error occured");
    }

    if (handled)
        BV_LOG(logFlag, "..... Completed: Dispatching: \"" + action + "\". Returning: \"" + reply + "\".");
    else
        BV_LOG(logFlag, "..... Failed: Dispatching \"" + action + "\" failed: No handler found.");
    return reply;
}

ActionDispatcherBase::Registration ActionDispatcherBase::findNext(const std::string& action, MessageType type,
                                                                  uint64_t previous, uint64_t last) const
{
    const std::lock_guard lock(m_tableMutex);
    if (const auto entry = m_handlers.find(action); entry != m_handlers.end()) {
        for (const Registration& candidate : entry->second.registrations) {
            if (candidate.number > previous && candidate.number <= last && candidate.connector->mayDispatch(type))
                return candidate;
        }
    }
    return {};
}

} // namespace bv
