/*
 * Collects log records in a list that tests read as messages or plain texts. The dispatcher calls
 * log, possibly from several threads, which appends under the mutex and wakes waitFor. The readers
 * work on copies, so logging can go on meanwhile.
 */
#include "Support/Logging/LogCapture.h"

#include "BVCore/Logging/LogDispatcher.h"

#include <algorithm>
#include <utility>

namespace bv::test {

namespace {

std::vector<std::string> textsOf(const std::vector<LogMessage>& messages)
{
    std::vector<std::string> texts;
    for (const LogMessage& message : messages)
        texts.push_back(message.getText());
    return texts;
}

bool mentions(const std::vector<LogMessage>& messages, std::string_view fragment)
{
    return std::ranges::any_of(
        messages, [&](const LogMessage& message) { return message.getText().find(fragment) != std::string::npos; });
}

} // namespace

// The former flags are saved before the new ones are set. Captures that overlap must end in
// reverse order, or the flags restored last are not the original ones.
LogCapture::LogCapture(LogFlags flags) : m_formerFlags(LogDispatcher::instance().getLogFlags())
{
    setCustomDeleteLogNotifier(true);
    LogDispatcher::instance().setLogFlags(flags);
    LogDispatcher::instance().addReceiver(this);
}

LogCapture::~LogCapture()
{
    LogDispatcher::instance().forgetReceiver(this);
    LogDispatcher::instance().setLogFlags(m_formerFlags);
}

std::vector<LogMessage> LogCapture::getMessages() const
{
    const std::lock_guard lock(m_mutex);
    return m_messages;
}

std::vector<std::string> LogCapture::getTexts() const
{
    return textsOf(getMessages());
}

std::vector<std::string> LogCapture::takeTexts()
{
    const std::lock_guard lock(m_mutex);
    // Copying and emptying happen under one lock, so a record that arrives meanwhile is kept for
    // the next call.
    return textsOf(std::exchange(m_messages, {}));
}

bool LogCapture::contains(std::string_view fragment) const
{
    return mentions(getMessages(), fragment);
}

bool LogCapture::waitFor(std::string_view fragment) const
{
    std::unique_lock lock(m_mutex);
    // Searches m_messages directly, since getMessages would lock the same mutex again. Records
    // already taken by takeTexts are no longer found.
    return m_logged.wait_for(lock, std::chrono::minutes(1), [&] { return mentions(m_messages, fragment); });
}

void LogCapture::log(const LogMessage& message)
{
    const std::lock_guard lock(m_mutex);
    m_messages.push_back(message);
    m_logged.notify_all();
}

} // namespace bv::test
