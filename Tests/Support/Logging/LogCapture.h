#pragma once

#include "BVCore/Logging/AbstractLogNotifier.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace bv::test {

/// Enables the given log flags, and collects the records of all threads (those for the user too), while it lives.
///
///     LogCapture log;
///     ...
///     EXPECT_THAT(log.takeTexts(), ElementsAre("Entity not found"));
class LogCapture : private AbstractLogNotifier {
public:
    explicit LogCapture(LogFlags flags = WARNING_LOG | ERROR_LOG);
    ~LogCapture() override;

    std::vector<LogMessage> getMessages() const;
    std::vector<std::string> getTexts() const;

    /// Like getTexts, and starts afresh.
    std::vector<std::string> takeTexts();

    bool isEmpty() const { return getMessages().empty(); }

    /// Whether the text of a record contains the fragment.
    bool contains(std::string_view fragment) const;

    /// Waits until one does. False when none has come within a minute.
    bool waitFor(std::string_view fragment) const;

private:
    void log(const LogMessage& message) override;
    void userLog(const LogMessage& message) override { log(message); }

    LogFlags m_formerFlags;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_logged;
    std::vector<LogMessage> m_messages;
};

} // namespace bv::test
