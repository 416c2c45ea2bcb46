#include "BVFrontendConnectorAPI/Interface/WindowAPI.h"

#include "BVFrontendConnectorAPI/Interface/ClientLink.h"
#include "BVGui/Text/StyledTextBuilder.h"

namespace bv {

ClientLink<WindowAPI>& WindowAPI::getInstanceReference()
{
    // Never destroyed: a detached worker may still call while the process exits.
    static auto* const link = new ClientLink<WindowAPI>("WindowAPI");
    return *link;
}

WindowAPI::WindowAPI()
{
    getInstanceReference().attach(*this);
}

WindowAPI::~WindowAPI()
{
    getInstanceReference().detach();
}

QWidget* WindowAPI::getRootWidget()
{
    return getInstanceReference().instance().getRootWidgetAPI();
}

void WindowAPI::lockUI(bool flag)
{
    getInstanceReference().post([=](WindowAPI& client) { client.lockUIAPI(flag); });
}

void WindowAPI::lockSelectionAndModification(bool flag)
{
    getInstanceReference().post([=](WindowAPI& client) { client.lockSelectionAndModificationAPI(flag); });
}

void WindowAPI::setProgressBarVisibility(QString progressMessage, bool visible, bool continuous)
{
    getInstanceReference().post(
        [=](WindowAPI& client) { client.setProgressBarVisibilityAPI(progressMessage, visible, continuous); });
}

void WindowAPI::setProgressBarValue(int percentage)
{
    getInstanceReference().post([=](WindowAPI& client) { client.setProgressBarValueAPI(percentage); });
}

void WindowAPI::displayTemporaryStateMessage(const std::string& message, int timeoutMs)
{
    getInstanceReference().post([=](WindowAPI& client) { client.displayTemporaryStateMessageAPI(message, timeoutMs); });
}

void WindowAPI::showInfoPrompt(const std::string& title, const std::string& message, const std::string& details)
{
    getInstanceReference().post([=](WindowAPI& client) { client.showInfoPromptAPI(title, message, details); });
}

void WindowAPI::showWarningPrompt(const std::string& title, const std::string& message, const std::string& details)
{
    getInstanceReference().post([=](WindowAPI& client) { client.showWarningPromptAPI(title, message, details); });
}

void WindowAPI::showErrorPrompt(const std::string& title, const std::string& message, const std::string& details)
{
    getInstanceReference().post([=](WindowAPI& client) { client.showErrorPromptAPI(title, message, details); });
}

void WindowAPI::appendOutputMessage(const std::string& text)
{
    getInstanceReference().post([=](WindowAPI& client) { client.appendOutputMessageAPI(text); });
}

void WindowAPI::appendOutputMessage(const StyledTextBuilder& text)
{
    getInstanceReference().post([=](WindowAPI& client) { client.appendOutputMessageAPI(text); });
}

} // namespace bv
