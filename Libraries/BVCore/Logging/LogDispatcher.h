#pragma once

#include "BVCore/Export.h"
#include "BVCore/Logging/LogFlag.h"

#include <string>

namespace bv {

class AbstractLogNotifier;
class LogMessage;
class LogMessageStream;

/// Passes the log records of a process to its receivers, on the caller's thread and with secrets masked.
///
/// Any thread may call anything at any time. The dispatcher is never destroyed, because threads may still log while
/// the process exits. Call sites use the macros of Log.h.
class BV_CORE_EXPORT LogDispatcher {
public:
    LogDispatcher(const LogDispatcher&) = delete;
    LogDispatcher& operator=(const LogDispatcher&) = delete;

    /// Starts with the flags of BRAVINE_LOGGING_MODE and without receivers.
    static LogDispatcher& instance();

    /// Sets the service name unless it is empty. Adds a console receiver if asked to, and a file receiver if
    /// BRAVINE_FILE_LOGGING is "true".
    static LogDispatcher& initialize(const std::string& serviceName, bool addConsoleReceiver = false);

    /// Whether every bit of the flag is enabled.
    static bool mayLog(LogFlag flag);

    /// Adds a receiver that writes "<service name>.bvlog" in the working directory, after moving what the runs before
    /// wrote there to "<service name>.1.bvlog" and so on (see LogNotifierFileWriter::keepEarlierRuns).
    static void addFileWriter();

    /// Keeps the receiver for the rest of the process, unless it is forgotten or destroyed.
    void addReceiver(AbstractLogNotifier* receiver);

    /// Removes the receiver's first entry without deleting it. Returns once no other thread is calling that entry.
    void forgetReceiver(AbstractLogNotifier* receiver);

    /// Drops the record unless all of its flags are enabled. Stamps it with the time, the user and the project.
    void dispatch(const std::string& text, const std::string& functionName, LogFlags flags);
    void dispatch(const LogMessage& message);
    void dispatch(const LogMessageStream& stream);

    /// Like dispatch, for a record that is meant for the user and is never dropped.
    void dispatchUserLog(const std::string& text, const std::string& functionName, LogFlags flags);
    void dispatchUserLog(const LogMessage& message);
    void dispatchUserLog(const LogMessageStream& stream);

    LogFlags getLogFlags() const;
    void setLogFlags(LogFlags flags);
    void setLogFlag(LogFlag flag, bool enabled = true);

    std::string getServiceName() const;
    void setServiceName(const std::string& name);
    std::string getUserName() const;
    void setUserName(const std::string& name);
    std::string getProjectName() const;
    void setProjectName(const std::string& name);

private:
    struct State;

    LogDispatcher();
    ~LogDispatcher() = default;

    void deliver(LogMessage message, void (AbstractLogNotifier::*receive)(const LogMessage&));

    State& m_state;
};

} // namespace bv
