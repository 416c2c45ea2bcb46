/*
 * Receives changes of tool-bar controls, keeps those with a boolean check state, and passes them
 * to the bound function or else to a virtual method.
 */
#include "BVGuiAPI/Handlers/CheckBoxHandler.h"

#include "BVCommunication/Actions/Ui.h"
#include "BVCommunication/Actions/UiEvents.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"

namespace bv {

CheckBoxHandler::CheckBoxHandler()
{
    // The action is shared with other handlers, hence the permission for multiple ones.
    if (!m_actionHandler.connectAction(actions::uiEvent::LineEditChanged, this,
                                       &CheckBoxHandler::handleToolBarCheckBoxChanged, SecureMessageTypes,
                                       ActionDispatcherBase::AllowMultipleHandlers))
        BV_LOG_ERROR("Failed to register check box changed handler");
}

void CheckBoxHandler::handleToolBarCheckBoxChanged(JsonDocument& request)
{
    // Line edits report under the same action.
    if (!json::isBool(request, keys::ui::Checked))
        return;

    const std::string name = json::getString(request, keys::ui::Name);
    const bool checked = json::getBool(request, keys::ui::Checked);
    // As the bound function may destroy this object, members are touched again only when nothing
    // was bound.
    if (!m_bindings.call(name, checked))
        toolBarCheckBoxChanged(name, checked);
}

} // namespace bv
