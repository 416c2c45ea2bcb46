/*
 * Turns calls on a connected client into JSON requests and passes them to the application, which
 * does the sending. A typical method builds its request with createRequest, which adds the
 * application's service ID, chains on the fields of its action and ends in the short sendMessage,
 * which addresses the client by service name. Log messages take a way of their own, straight to
 * the client's URL. The void methods drop the result of the send, so a caller cannot learn it from
 * them. Nothing here touches the mutex or the recorded control names and states.
 */
#include "BVServiceFoundation/Ui/UiComponent.h"

#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Logging/LogMessage.h"
#include "BVGui/Text/StyledTextBuilder.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"

#include <ranges>
#include <span>

namespace bv::components {

namespace {

// Both tables are indexed by the numeric value of their enumeration in the header, so the order
// must match and a new enumerator needs its text at the same position. For example, the action
// TRANSFORM has the value 5 and finds the sixth text.
constexpr const char* SelectionTypeTexts[] = {"FACE", "EDGE", "SHAPE", "TRANSFORM"};
constexpr const char* SelectionActionTexts[] = {"PORT",
                                                "REMOVE_FACE",
                                                "BOOLEAN_ADD",
                                                "BOOLEAN_SUBTRACT",
                                                "BOOLEAN_INTERSECT",
                                                "TRANSFORM",
                                                "CHAMFER_EDGE",
                                                "BLEND_EDGE",
                                                "TRANSFORM_LOCALCOORDINATESYSTEM",
                                                "ALIGN_LCS_FACE",
                                                "ALIGN_LCS_EDGE"};

// Looks up the text by position and throws std::runtime_error with the complaint if the table has
// no such position. The bound comes from the span, so one function serves both tables.
template <typename Enum>
std::string selectionText(std::span<const char* const> texts, Enum value, const char* complaint)
{
    // A negative value wraps to a very large size_t, so the single comparison below rejects it
    // too.
    const auto index = static_cast<size_t>(value);
    if (index >= texts.size())
        throw std::runtime_error(complaint);
    return texts[index];
}

} // namespace

// The base is a copy of the client's record, so later changes to the caller's object do not show
// here. The application is a plain pointer that is not owned; it must stay valid for as long as
// requests are built or sent.
UiComponent::UiComponent(const ServiceBase& client, ApplicationBase* application)
    : ServiceBase(client), m_application(application)
{}

JsonDocument UiComponent::createRequest(const char* action) const
{
    JsonDocument request = makeRequest(action);
    // The ID is asked of the application, because the base of this object describes the client.
    request.add(keys::service::ID, m_application->getServiceID());
    return request;
}

bool UiComponent::sendMessage(bool, const JsonDocument& document, std::string& response) const
{
    // The name inherited from the client's record is the receiver, whereas the ID inside the
    // request is the sender.
    return m_application->sendMessage(true, getServiceName(), document, response);
}

bool UiComponent::sendMessage(const JsonDocument& document) const
{
    return m_application->sendMessage(true, getServiceName(), document);
}

void UiComponent::sendSettingsData(const PropertyGridCfg& settings) const
{
    // Without any settings no request goes out.
    if (!settings.isEmpty())
        sendMessage(createRequest(actions::ui::AddSettings).add(keys::ui::Config, settings));
}

void UiComponent::notifyUiSetupCompleted() const
{
    sendMessage(createRequest(actions::ui::SetupCompleted));
}

void UiComponent::displayMessage(const std::string& text) const
{
    sendMessage(createRequest(actions::ui::DisplayMessage).add(keys::ui::Message, text));
}

void UiComponent::displayStyledMessage(const StyledTextBuilder& text, msg::RequestFlags flags) const
{
    // Calls the application directly, as the sendMessage overloads of this class have no parameter
    // for the flags.
    m_application->sendMessage(true, getServiceName(),
                               createRequest(actions::ui::DisplayStyledMessage).add(keys::ui::Message, text), flags);
}

void UiComponent::displayLogMessage(const LogMessage& message) const
{
    const std::string request = createRequest(actions::ui::DisplayLogMessage).add(keys::ui::Message, message).toJson();
    std::string reply;
    // Bypasses the application's sendMessage, so a log record does not wait with messages that the
    // application is queuing. The call needs a place for the reply, but nobody reads it.
    msg::send({}, getServiceURL(), MessageType::Queue, request, reply, msg::NoticeTimeout);
}

void UiComponent::displayErrorPrompt(const std::string& message, const std::string& details) const
{
    sendMessage(
        createRequest(actions::ui::ReportError).add(keys::ui::Message, message).add(keys::ui::Detailed, details));
}

void UiComponent::displayWarningPrompt(const std::string& message, const std::string& details) const
{
    sendMessage(
        createRequest(actions::ui::ReportWarning).add(keys::ui::Message, message).add(keys::ui::Detailed, details));
}

void UiComponent::displayInformationPrompt(const std::string& message, const std::string& details) const
{
    sendMessage(
        createRequest(actions::ui::ReportInformation).add(keys::ui::Message, message).add(keys::ui::Detailed, details));
}

void UiComponent::setProgressInformation(const std::string& message, bool continuous) const
{
    // The same action also hides the bar in closeProgressInformation; the Visible field tells the
    // two apart.
    sendMessage(createRequest(actions::ui::SetProgressVisibility)
                    .add(keys::ui::Message, message)
                    .add(keys::ui::Visible, true)
                    .add(keys::ui::Continuous, continuous));
}

void UiComponent::setProgress(int percentage) const
{
    // The number is passed on unchecked, so the caller keeps it within the range of a percentage.
    sendMessage(createRequest(actions::ui::SetProgressValue).add(keys::ui::Percentage, percentage));
}

void UiComponent::closeProgressInformation() const
{
    // Sends the same three fields as setProgressInformation, so both requests have the same shape.
    sendMessage(createRequest(actions::ui::SetProgressVisibility)
                    .add(keys::ui::Message, "")
                    .add(keys::ui::Visible, false)
                    .add(keys::ui::Continuous, false));
}

void UiComponent::lockUI(LockTypes locks) const
{
    sendMessage(createRequest(actions::ui::Lock).add(keys::ui::LockTypes, toStringList(locks)));
}

void UiComponent::unlockUI(LockTypes locks) const
{
    sendMessage(createRequest(actions::ui::Unlock).add(keys::ui::LockTypes, toStringList(locks)));
}

void UiComponent::createRubberband(const std::string& note, const std::string& document) const
{
    sendMessage(createRequest(actions::ui::CreateRubberband)
                    .add(keys::ui::RubberbandNote, note)
                    .add(keys::ui::RubberbandDocument, document));
}

// An invalid type or action throws while the request is still being built, before anything is
// sent. The selection result is addressed by replyTo, which may differ from the service ID that
// createRequest adds.
void UiComponent::enterEntitySelectionMode(UID modelID, entitySelectionType type, bool allowMultiple,
                                           const std::string& filter, entitySelectionAction action,
                                           const std::string& message,
                                           const std::map<std::string, std::string>& options, ServiceID replyTo) const
{
    // Both views walk the same std::map in key order, so names and values match by position: the
    // options b=2 and a=1 give the names a, b and the values 1, 2.
    sendMessage(
        createRequest(actions::ui::EnterEntitySelectionMode)
            .add(keys::ui::ModelID, modelID)
            .add(keys::ui::ReplyTo, replyTo)
            .add(keys::ui::SelectionAllowMultiple, allowMultiple)
            .add(keys::ui::SelectionFilter, filter)
            .add(keys::ui::SelectionMessage, message)
            .add(keys::ui::SelectionOptionNames, std::views::keys(options))
            .add(keys::ui::SelectionOptionValues, std::views::values(options))
            .add(keys::ui::SelectionType, selectionText(SelectionTypeTexts, type, "Invalid selection type"))
            .add(keys::ui::SelectionAction, selectionText(SelectionActionTexts, action, "Invalid action type")));
}

void UiComponent::freeze3DView(UID modelID, bool frozen) const
{
    sendMessage(
        createRequest(actions::ui::FreezeView).add(keys::ui::ModelID, modelID).add(keys::ui::BooleanState, frozen));
}

void UiComponent::refreshAllViews(UID modelID) const
{
    sendMessage(createRequest(actions::ui::RefreshViews).add(keys::ui::ModelID, modelID));
}

void UiComponent::refreshSelection(UID modelID) const
{
    sendMessage(createRequest(actions::ui::RefreshSelection).add(keys::ui::ModelID, modelID));
}

void UiComponent::selectEntity(UID modelID, const std::string& entityName) const
{
    sendMessage(makeRequest(actions::ui::SelectObject)
                    .add(keys::model::EntityName, entityName)
                    .add(keys::ui::ModelID, modelID));
}

void UiComponent::registerForModelEvents() const
{
    // The service ID from createRequest is the only field added here to tell the client who is
    // registering.
    sendMessage(createRequest(actions::ui::RegisterForModelEvents));
}

void UiComponent::deregisterForModelEvents() const
{
    sendMessage(createRequest(actions::ui::DeregisterForModelEvents));
}

} // namespace bv::components
