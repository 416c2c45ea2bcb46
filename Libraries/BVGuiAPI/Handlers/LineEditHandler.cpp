/*
 * Takes line edit changes from the dispatcher and offers each to the function bound to the
 * control's name; the virtual method gets those for which nothing is bound.
 */
#include "BVGuiAPI/Handlers/LineEditHandler.h"

#include "BVCommunication/Actions/Ui.h"
#include "BVCommunication/Actions/UiEvents.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"

namespace bv {

LineEditHandler::LineEditHandler()
{
    // Several handlers may register for this action, so an object can also hear of line edits that
    // it does not own. Those reach its virtual method.
    if (!m_actionHandler.connectAction(actions::uiEvent::LineEditChanged, this,
                                       &LineEditHandler::handleToolBarLineEditChanged, SecureMessageTypes,
                                       ActionDispatcherBase::AllowMultipleHandlers))
        BV_LOG_ERROR("Failed to register line edit changed handler");
}

void LineEditHandler::handleToolBarLineEditChanged(JsonDocument& request)
{
    const std::string name = json::getString(request, keys::ui::Name);
    const std::string text = json::getString(request, keys::ui::ObjectText);
    if (!m_bindings.call(name, text))
        toolBarLineEditTextChanged(name, text);
}

} // namespace bv
