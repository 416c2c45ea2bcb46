#pragma once

#include "BVCommunication/Dispatch/ActionHandler.h"
#include "BVGuiAPI/Export.h"
#include "BVGuiAPI/Handlers/ControlBindings.h"

namespace bv {

/// The base of a class that owns check boxes in the tool bar.
///
/// It hears the changes that carry a check state. The desktop client reports a click on a check box as a button press,
/// which a ButtonHandler hears.
class BV_GUI_API_EXPORT CheckBoxHandler {
public:
    CheckBoxHandler();
    virtual ~CheckBoxHandler() = default;

    /// The name is the control's full path. Replaces what was bound to it.
    void connectToolBarCheckBox(const std::string& name, std::function<void(bool)> function)
    {
        m_bindings.bind(name, std::move(function));
    }

    template <typename Object, typename Member>
    void connectToolBarCheckBox(const std::string& name, Object* object, Member member)
    {
        m_bindings.bind(name, std::bind_front(member, object));
    }

    /// False when nothing was bound.
    bool disconnectToolBarCheckBox(const std::string& name) { return m_bindings.unbind(name); }

protected:
    /// For the controls to which nothing is bound.
    virtual void toolBarCheckBoxChanged(const std::string& /*name*/, bool /*checked*/) {}

private:
    void handleToolBarCheckBoxChanged(JsonDocument& request);

    ActionHandler m_actionHandler;
    intern::ControlBindings<bool> m_bindings;
};

} // namespace bv
