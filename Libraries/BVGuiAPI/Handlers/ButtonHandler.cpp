/*
 * Receives tool-bar button presses and passes each to the function bound to the button's name, or
 * to a virtual method if there is none.
 */
#include "BVGuiAPI/Handlers/ButtonHandler.h"

#include "BVCommunication/Actions/Ui.h"
#include "BVCommunication/Actions/UiEvents.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"

namespace bv {

ButtonHandler::ButtonHandler(ActionDispatcherBase* dispatcher) : m_actionHandler(dispatcher)
{
    // Several handlers may listen to this action at once, so each one also hears presses of
    // buttons it does not own.
    if (!m_actionHandler.connectAction(actions::uiEvent::ButtonPressed, this,
                                       &ButtonHandler::handleToolBarButtonClicked, SecureMessageTypes,
                                       ActionDispatcherBase::AllowMultipleHandlers))
        BV_LOG_ERROR("Failed to register button click handler");
}

void ButtonHandler::connectToolBarButton(const std::string& name, std::function<void()> function)
{
    m_bindings.bind(name, std::move(function));
}

void ButtonHandler::connectToolBarButton(const ToolBarButtonCfg& button, std::function<void()> function)
{
    m_bindings.bind(button.getFullPath(), std::move(function));
}

void ButtonHandler::handleToolBarButtonClicked(JsonDocument& request)
{
    const std::string name = json::getString(request, keys::ui::Name);
    // A bound function may destroy this object, so no member may be used after the call returns
    // true.
    if (!m_bindings.call(name))
        toolBarButtonClicked(name);
}

} // namespace bv
