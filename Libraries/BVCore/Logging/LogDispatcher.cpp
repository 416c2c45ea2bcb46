/*
 * Carries a log record to the registered receivers on the calling thread. Unless it is meant for
 * the user, a record must first pass the flag test; then it is masked, shortened, stamped and
 * handed to one receiver after another. One mutex guards the receiver list and the names, while
 * the flags are atomic and need no lock. The mutex is free while a receiver runs, so each entry
 * lists the threads that are calling it, and forgetReceiver waits on that list.
 */
#include "BVCore/Logging/LogDispatcher.h"

#include "BVCore/Guards/FunctionRAII.h"
#include "BVCore/Logging/LogMessageStream.h"
#include "BVCore/Logging/LogNotifierFileWriter.h"
#include "BVCore/Logging/LogNotifierStdCout.h"
#include "BVCore/Logging/LoggedText.h"
#include "BVCore/Logging/SecretMasking.h"
#include "BVCore/Text/String.h"
#include "BVSystem/Machine/OperatingSystem.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace bv {

/// Receivers run without the mutex: they may take long, log themselves, or add and forget receivers.
struct LogDispatcher::State {
    struct Entry {
        AbstractLogNotifier* receiver; ///< Null once forgotten.
        // The threads now inside the receiver. A thread stands here once per nested call, as when
        // a receiver logs something itself.
        std::vector<std::thread::id> callers;
    };

    // Outside the mutex, since mayLog reads it before a log text is even built.
    std::atomic<std::uint64_t> flags;

    std::mutex mutex;
    std::condition_variable callEnded;
    // Shared, so that a removed entry lives on while a delivery still holds it in its copy of the
    // list.
    std::vector<std::shared_ptr<Entry>> entries;
    std::string serviceName = "NO SERVICE NAME PROVIDED";
    std::string userName;
    std::string projectName;
};

LogDispatcher::LogDispatcher() : m_state(*new State)
{
    setLogFlags(logFlagsFromLoggingMode(OperatingSystem::getEnvironmentVariableString("BRAVINE_LOGGING_MODE")));
}

LogDispatcher& LogDispatcher::instance()
{
    // A static pointer rather than a static object: no destructor runs at exit, and racing first
    // callers still construct it just once.
    static LogDispatcher* const dispatcher = new LogDispatcher;
    return *dispatcher;
}

LogDispatcher& LogDispatcher::initialize(const std::string& serviceName, bool addConsoleReceiver)
{
    LogDispatcher& dispatcher = instance();
    if (!serviceName.empty())
        dispatcher.setServiceName(serviceName);
    if (addConsoleReceiver)
        dispatcher.addReceiver(new LogNotifierStdCout);
    // Comes after the service name is set, because that name becomes the file's.
    if (String::toLower(OperatingSystem::getEnvironmentVariableString("BRAVINE_FILE_LOGGING")) == "true")
        addFileWriter();
    return dispatcher;
}

bool LogDispatcher::mayLog(LogFlag flag)
{
    // Relaxed order is enough, as the flags guard no other data; a call that races with a change
    // may see either value.
    return (instance().m_state.flags.load(std::memory_order_relaxed) & flag) == flag;
}

void LogDispatcher::addFileWriter()
{
    // Each session's services write anew, and the records of the sessions before stay beside, for the one that failed.
    const std::string path = instance().getServiceName() + ".bvlog";
    LogNotifierFileWriter::keepEarlierRuns(path, LogNotifierFileWriter::KeptFiles);
    instance().addReceiver(new LogNotifierFileWriter(path));
}

void LogDispatcher::addReceiver(AbstractLogNotifier* receiver)
{
    const std::lock_guard lock(m_state.mutex);
    // Duplicates are not looked for: a receiver added twice gets each record twice and must be
    // forgotten twice.
    m_state.entries.push_back(std::make_shared<State::Entry>(State::Entry{receiver, {}}));
}

void LogDispatcher::forgetReceiver(AbstractLogNotifier* receiver)
{
    std::unique_lock lock(m_state.mutex);
    const auto position = std::ranges::find(m_state.entries, receiver, &State::Entry::receiver);
    if (position == m_state.entries.end())
        return;

    // Keeps the entry alive past its erasure, since the wait below still reads its callers.
    const std::shared_ptr<State::Entry> entry = *position;
    m_state.entries.erase(position);
    // Makes deliveries that copied the list before the erasure skip this entry.
    entry->receiver = nullptr;
    const auto isThisThread = [](std::thread::id caller) { return caller == std::this_thread::get_id(); };
    // Calls by this very thread do not count: a receiver that is forgotten from within its own
    // call would otherwise wait for itself forever.
    m_state.callEnded.wait(lock, [&] { return std::ranges::all_of(entry->callers, isThisThread); });
}

void LogDispatcher::dispatch(const std::string& text, const std::string& functionName, LogFlags flags)
{
    if (getLogFlags().has(flags))
        deliver({getServiceName(), functionName, text, flags}, &AbstractLogNotifier::log);
}

void LogDispatcher::dispatch(const LogMessage& message)
{
    // The message keeps the service name it came with, while the overloads that take a text use
    // the dispatcher's.
    if (getLogFlags().has(message.getFlags()))
        deliver(message, &AbstractLogNotifier::log);
}

void LogDispatcher::dispatch(const LogMessageStream& stream)
{
    dispatch(stream.getText(), stream.getFunctionName(), stream.getFlags());
}

void LogDispatcher::dispatchUserLog(const std::string& text, const std::string& functionName, LogFlags flags)
{
    // The service name is fetched before deliver locks the mutex, which is not recursive.
    deliver({getServiceName(), functionName, text, flags}, &AbstractLogNotifier::userLog);
}

void LogDispatcher::dispatchUserLog(const LogMessage& message)
{
    deliver(message, &AbstractLogNotifier::userLog);
}

void LogDispatcher::dispatchUserLog(const LogMessageStream& stream)
{
    dispatchUserLog(stream.getText(), stream.getFunctionName(), stream.getFlags());
}

// Takes the message by value, because it masks and stamps its own copy. A standard exception from
// one receiver is swallowed, so that the next ones still get the record.
void LogDispatcher::deliver(LogMessage message, void (AbstractLogNotifier::*receive)(const LogMessage&))
{
    // Masked whole, so that no cut leaves the beginning of a secret unmasked.
    message.setText(boundedForLog(maskSecrets(message.getText()), MostLoggedTextBytes));
    // Replaces a local time that the message already had; a global time stays as it was.
    message.setCurrentTimeAsLocalSystemTime();

    std::unique_lock lock(m_state.mutex);
    message.setUserName(m_state.userName);
    message.setProjectName(m_state.projectName);

    // A copy, because the list may change whenever the mutex is free, which would invalidate
    // iterators into it.
    const std::vector<std::shared_ptr<State::Entry>> entries = m_state.entries;
    for (const std::shared_ptr<State::Entry>& entry : entries) {
        // Read with the mutex held: locked above for the first receiver, and again by endOfCall
        // for the later ones.
        AbstractLogNotifier* const receiver = entry->receiver;
        if (!receiver)
            continue;

        // Registered before the unlock, so that forgetReceiver either finds this thread here or
        // has already cleared the receiver.
        entry->callers.push_back(std::this_thread::get_id());
        const FunctionRAII endOfCall([&] {
            lock.lock();
            // Erases a single occurrence, so that an outer call by the same thread stays
            // registered.
            entry->callers.erase(std::ranges::find(entry->callers, std::this_thread::get_id()));
            m_state.callEnded.notify_all();
        });
        lock.unlock();
        try {
            (receiver->*receive)(message);
        } catch (const std::exception&) {
            // Logging this failure would only meet the same receiver again.
        }
    }
}

LogFlags LogDispatcher::getLogFlags() const
{
    return LogFlags(m_state.flags.load());
}

void LogDispatcher::setLogFlags(LogFlags flags)
{
    m_state.flags = flags.toUnderlying();
}

void LogDispatcher::setLogFlag(LogFlag flag, bool enabled)
{
    // Both compound operators are atomic, so threads that switch different flags at once do not
    // undo each other's change.
    if (enabled)
        m_state.flags |= flag;
    else
        m_state.flags &= ~flag;
}

std::string LogDispatcher::getServiceName() const
{
    const std::lock_guard lock(m_state.mutex);
    return m_state.serviceName;
}

void LogDispatcher::setServiceName(const std::string& name)
{
    const std::lock_guard lock(m_state.mutex);
    m_state.serviceName = name;
}

std::string LogDispatcher::getUserName() const
{
    const std::lock_guard lock(m_state.mutex);
    return m_state.userName;
}

void LogDispatcher::setUserName(const std::string& name)
{
    const std::lock_guard lock(m_state.mutex);
    m_state.userName = name;
}

std::string LogDispatcher::getProjectName() const
{
    const std::lock_guard lock(m_state.mutex);
    return m_state.projectName;
}

void LogDispatcher::setProjectName(const std::string& name)
{
    const std::lock_guard lock(m_state.mutex);
    m_state.projectName = name;
}

} // namespace bv
