#pragma once

#include "BVFrontendConnectorAPI/Interface/CommunicationAPI.h"
#include "BVFrontendConnectorAPI/Interface/CurrentProjectAPI.h"
#include "BVFrontendConnectorAPI/Interface/WindowAPI.h"

#include <thread>
#include <vector>

namespace bv::test {

/// Implements the connector interface with a line of text for each call, and fails the test for a call on another
/// thread than its own. Every service answers "re: <message>".
class RecordingClient : public WindowAPI, public CommunicationAPI, public CurrentProjectAPI {
public:
    // In the order of the calls. Nothing here empties it, so a test that wants only later calls
    // has to clear it.
    std::vector<std::string> calls;
    // Interface locks minus unlocks; negative when there were more unlocks.
    int lockCount = 0;

private:
    void record(std::string call);

    // Leaves no line in the record and offers no widget, so callers must cope with a null parent.
    QWidget* getRootWidgetAPI() override { return nullptr; }
    void lockUIAPI(bool flag) override;
    void lockSelectionAndModificationAPI(bool flag) override;
    void setProgressBarVisibilityAPI(QString progressMessage, bool visible, bool continuous) override;
    void setProgressBarValueAPI(int percentage) override;
    void displayTemporaryStateMessageAPI(const std::string& message, int timeoutMs) override;
    void showInfoPromptAPI(const std::string& title, const std::string& message, const std::string& details) override;
    void showWarningPromptAPI(const std::string& title, const std::string& message,
                              const std::string& details) override;
    void showErrorPromptAPI(const std::string& title, const std::string& message, const std::string& details) override;
    void appendOutputMessageAPI(const StyledTextBuilder& text) override;
    void appendOutputMessageAPI(const std::string& text) override;

    bool sendExecuteAPI(const std::string& url, const std::string& message, std::string& response) override;
    bool sendQueueAPI(const std::string& url, const std::string& message) override;
    bool sendExecuteToServiceAPI(const BasicServiceInformation& service, const std::string& message,
                                 std::string& response) override;
    bool sendQueueToServiceAPI(const BasicServiceInformation& service, const std::string& message) override;

    void activateModelVersionAPI(const std::string& version) override;

    // Initialised during construction, so create the object on the thread that is expected to make
    // the calls.
    std::thread::id m_thread = std::this_thread::get_id();
};

} // namespace bv::test
