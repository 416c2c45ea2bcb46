#pragma once

#include "BVCore/Json/JsonDocument.h"
#include "BVFrontendConnectorAPI/Interface/CommunicationAPI.h"
#include "BVFrontendConnectorAPI/Interface/CurrentProjectAPI.h"
#include "BVFrontendConnectorAPI/Interface/WindowAPI.h"
#include "BVWidgets/Dialogs/MessageBoxHandler.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bv::test {

/// The client and a link service in one: the connector's requests are answered as the service does, with entities of
/// the open TestProject, and the next action of the chain is handed to the connector on the main thread.
///
/// Each commit makes the versions "1", "2" and so on, each the set of file entities named "Files/...".
class LinkServiceStandIn : public WindowAPI,
                           public CommunicationAPI,
                           public CurrentProjectAPI,
                           public MessageBoxHandler {
public:
    using Dispatch = std::function<void(const std::string& action, JsonDocument& message)>;
    using Files = std::map<std::string, std::pair<uint64_t, uint64_t>>;

    /// The prefix is "StudioSuite." or "LTSpice.".
    LinkServiceStandIn(std::string prefix, Dispatch dispatch);
    ~LinkServiceStandIn() override;

    /// Hands an action of the family to the connector, with "Service.URL" and the members given.
    void act(const std::string& name, std::function<void(JsonDocument&)> members = {});
    void get(const std::string& version);

    /// Processes events until the chain has released its lock and prompted. False after a minute.
    [[nodiscard]] bool waitForEnd();

    /// Stores a file entity "Files/<path>" of the path and content, as a link service stores a file of the project.
    /// Its ID and version.
    static std::pair<uint64_t, uint64_t> storeFile(const std::string& path, const std::string& content);

    /// "info <title>|<message>", "error ...", "warning ...", in order.
    std::vector<std::string> prompts;
    /// The progress bar as the connector set it: each text shown, "hidden", and each value, in order.
    std::vector<std::string> progress;
    /// Every request that reached the service, as it came.
    std::vector<std::string> requests;
    std::map<std::string, Files> versions;
    std::string currentVersion;
    int lockCount = 0;
    /// The answer to the prompts that ask.
    MessageDialogCfg::BasicButton answer = MessageDialogCfg::Yes;
    /// The answers to the next prompts that ask, in order, before `answer`.
    std::deque<MessageDialogCfg::BasicButton> answers;
    /// The service answers this action, without the prefix, with a failure.
    std::string failingAction;
    /// Entities that the next download names after those of the version.
    std::vector<std::pair<uint64_t, uint64_t>> extraDownloads;
    /// What the service tells the next upload that it holds already, as the text of its data entity; none when empty.
    std::string uploadInformation;
    /// The local file name recorded for this computer.
    std::string localFileName;

private:
    QWidget* getRootWidgetAPI() override { return nullptr; }
    void lockUIAPI(bool flag) override;
    void lockSelectionAndModificationAPI(bool) override {}
    void setProgressBarVisibilityAPI(QString text, bool visible, bool) override
    {
        progress.push_back(visible ? text.toStdString() : "hidden");
    }
    void setProgressBarValueAPI(int value) override { progress.push_back(std::to_string(value)); }
    void displayTemporaryStateMessageAPI(const std::string&, int) override {}
    void showInfoPromptAPI(const std::string& title, const std::string& message, const std::string&) override;
    void showWarningPromptAPI(const std::string& title, const std::string& message, const std::string&) override;
    void showErrorPromptAPI(const std::string& title, const std::string& message, const std::string&) override;
    void appendOutputMessageAPI(const StyledTextBuilder&) override {}
    void appendOutputMessageAPI(const std::string&) override {}

    bool sendExecuteAPI(const std::string& url, const std::string& message, std::string& response) override;
    bool sendQueueAPI(const std::string& url, const std::string& message) override;
    bool sendExecuteToServiceAPI(const BasicServiceInformation&, const std::string&, std::string&) override
    {
        return false;
    }
    bool sendQueueToServiceAPI(const BasicServiceInformation&, const std::string&) override { return false; }
    void activateModelVersionAPI(const std::string& version) override { currentVersion = version; }

    MessageDialogCfg::BasicButton showPrompt(const MessageDialogCfg& config, QWidget* parent) override;

    std::string answerRequest(const std::string& name, const JsonDocument& request);

    std::string m_prefix;
    Dispatch m_dispatch;
    Files m_files;
    size_t m_promptsAtStart = 0;
};

} // namespace bv::test
