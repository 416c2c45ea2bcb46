/*
 * Turns each recorded connector call into one line of text and appends it to a list through a
 * single method, which also checks the thread. Tests compare these lines, so their exact wording
 * matters to them. The send methods answer at once without any network, and the variants for a
 * service forward to those for an address.
 */
#include "Support/Connectors/RecordingClient.h"

#include "BVCore/Service/BasicServiceInformation.h"
#include "BVGui/Text/StyledTextBuilder.h"

#include <gtest/gtest.h>

namespace bv::test {

// The thread check doesn't stop the call: a mismatch is reported with the call's text, and the
// line is still added. The check must precede the move, which may leave the text empty.
void RecordingClient::record(std::string call)
{
    EXPECT_EQ(std::this_thread::get_id(), m_thread) << call;
    calls.push_back(std::move(call));
}

void RecordingClient::lockUIAPI(bool flag)
{
    // Two locks and one unlock leave 1, so 0 means that locks and unlocks balance.
    lockCount += flag ? 1 : -1;
    record(flag ? "lock" : "unlock");
}

void RecordingClient::lockSelectionAndModificationAPI(bool flag)
{
    // Leaves lockCount alone, which follows only the lock of the whole interface.
    record(flag ? "lock selection" : "unlock selection");
}

void RecordingClient::setProgressBarVisibilityAPI(QString progressMessage, bool visible, bool continuous)
{
    // A visible, continuous bar with the message "Meshing" gives "show Meshing (busy)".
    record((visible ? "show " : "hide ") + progressMessage.toStdString() + (continuous ? " (busy)" : ""));
}

void RecordingClient::setProgressBarValueAPI(int percentage)
{
    record(std::to_string(percentage) + "%");
}

void RecordingClient::displayTemporaryStateMessageAPI(const std::string& message, int timeoutMs)
{
    record("state " + message + " for " + std::to_string(timeoutMs));
}

void RecordingClient::showInfoPromptAPI(const std::string& title, const std::string& message,
                                        const std::string& details)
{
    record("info " + title + '|' + message + '|' + details);
}

void RecordingClient::showWarningPromptAPI(const std::string& title, const std::string& message,
                                           const std::string& details)
{
    record("warning " + title + '|' + message + '|' + details);
}

void RecordingClient::showErrorPromptAPI(const std::string& title, const std::string& message,
                                         const std::string& details)
{
    record("error " + title + '|' + message + '|' + details);
}

void RecordingClient::appendOutputMessageAPI(const StyledTextBuilder& text)
{
    // The prefix tells styled text from the plain overload, which records its text unchanged.
    record("styled " + text.toJson());
}

void RecordingClient::appendOutputMessageAPI(const std::string& text)
{
    record(text);
}

bool RecordingClient::sendExecuteAPI(const std::string& url, const std::string& message, std::string& response)
{
    record("execute " + message + " at " + url);
    response = "re: " + message;
    return true;
}

bool RecordingClient::sendQueueAPI(const std::string& url, const std::string& message)
{
    record("queue " + message + " at " + url);
    return true;
}

bool RecordingClient::sendExecuteToServiceAPI(const BasicServiceInformation& service, const std::string& message,
                                              std::string& response)
{
    // The service name takes the place of the address, and the forwarded call records the only
    // line.
    return sendExecuteAPI(service.serviceName(), message, response);
}

bool RecordingClient::sendQueueToServiceAPI(const BasicServiceInformation& service, const std::string& message)
{
    return sendQueueAPI(service.serviceName(), message);
}

void RecordingClient::activateModelVersionAPI(const std::string& version)
{
    record("activate " + version);
}

} // namespace bv::test
