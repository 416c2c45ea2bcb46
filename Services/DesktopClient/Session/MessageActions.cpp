/*
 * Shows messages, prompts and progress in the window on behalf of services. Each handler reads its
 * fields from the action document and passes them to the owner window or, for temporary state
 * messages, to WindowAPI. The handlers keep no state and write no reply into the document.
 */
#include "BVCommunication/Actions/Ui.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/LogMessage.h"
#include "BVFrontendConnectorAPI/Interface/WindowAPI.h"
#include "BVGui/Text/StyledTextBuilder.h"
#include "BVWidgets/Text/StyledTextConverter.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"

namespace keys = bv::keys::ui;

namespace {

// Converts from UTF-8, which fromStdString expects, to the QString that the window's methods take.
QString text(const bv::JsonDocument& action, const char* key)
{
    return QString::fromStdString(bv::json::getString(action, key));
}

} // namespace

void ExternalServicesComponent::handleDisplayMessage(bv::JsonDocument& action)
{
    m_owner.appendInfoMessage(text(action, keys::Message));
}

void ExternalServicesComponent::handleDisplayStyledMessage(bv::JsonDocument& action)
{
    bv::StyledTextBuilder message;
    // The message is an object here and not a string. It is rebuilt as styled text and converted
    // to HTML, so it has to go to the HTML output; the plain one is for handleDisplayMessage.
    message.setFromJsonObject(bv::json::getObject(action, keys::Message));
    m_owner.appendHtmlInfoMessage(bv::StyledTextConverter::toHtml(message, false));
}

void ExternalServicesComponent::handleDisplayLogMessage(bv::JsonDocument& action)
{
    bv::LogMessage message;
    message.setFromJsonObject(bv::json::getObject(action, keys::Message));
    m_owner.appendLogMessage(message);
}

void ExternalServicesComponent::handleDisplayStateMessage(bv::JsonDocument& action)
{
    const std::string message = bv::json::getString(action, keys::Text);
    const int timeout = bv::json::getInt(action, keys::Timeout);
    bv::WindowAPI::displayTemporaryStateMessage(message, timeout);
}

void ExternalServicesComponent::handleReportError(bv::JsonDocument& action)
{
    // The three report handlers differ only in title and prompt slot. The short message and the
    // details stay separate arguments.
    m_owner.slotShowErrorPrompt("Error", text(action, keys::Message), text(action, keys::Detailed));
}

void ExternalServicesComponent::handleReportWarning(bv::JsonDocument& action)
{
    m_owner.slotShowWarningPrompt("Warning", text(action, keys::Message), text(action, keys::Detailed));
}

void ExternalServicesComponent::handleReportInformation(bv::JsonDocument& action)
{
    m_owner.slotShowInfoPrompt("Bravine", text(action, keys::Message), text(action, keys::Detailed));
}

void ExternalServicesComponent::handleSetProgressBarVisibility(bv::JsonDocument& action)
{
    const QString message = text(action, keys::Message);
    // False is the fallback for both flags, so an action that names neither asks for a hidden bar
    // that is not continuous.
    const bool visible = bv::json::getBool(action, keys::Visible, false);
    const bool continuous = bv::json::getBool(action, keys::Continuous, false);
    m_owner.slotSetProgressBarVisibility(message, visible, continuous);
}

void ExternalServicesComponent::handleSetProgressBarValue(bv::JsonDocument& action)
{
    // Changes only the value; whether the bar is shown is left to handleSetProgressBarVisibility.
    m_owner.slotSetProgressBarValue(bv::json::getInt(action, keys::Percentage));
}
