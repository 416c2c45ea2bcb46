#pragma once

#include "BVCommunication/Dispatch/ActionHandler.h"
#include "BVGuiAPI/Export.h"
#include "BVGuiAPI/Handlers/ControlBindings.h"

namespace bv {

/// The base of a class that owns line edits in the tool bar.
class BV_GUI_API_EXPORT LineEditHandler {
public:
    LineEditHandler();
    virtual ~LineEditHandler() = default;

    /// The name is the control's full path. Replaces what was bound to it.
    void connectToolBarLineEdit(const std::string& name, std::function<void(const std::string&)> function)
    {
        m_bindings.bind(name, std::move(function));
    }

    template <typename Object, typename Member>
    void connectToolBarLineEdit(const std::string& name, Object* object, Member member)
    {
        m_bindings.bind(name, std::bind_front(member, object));
    }

    /// False when nothing was bound.
    bool disconnectToolBarLineEdit(const std::string& name) { return m_bindings.unbind(name); }

protected:
    /// For the controls to which nothing is bound.
    virtual void toolBarLineEditTextChanged(const std::string& /*name*/, const std::string& /*text*/) {}

private:
    void handleToolBarLineEditChanged(JsonDocument& request);

    ActionHandler m_actionHandler;
    intern::ControlBindings<const std::string&> m_bindings;
};

} // namespace bv
