#pragma once

#include "BVCommunication/Dispatch/ActionHandler.h"
#include "BVGui/Controls/ToolBarButtonCfg.h"
#include "BVGuiAPI/Export.h"
#include "BVGuiAPI/Handlers/ControlBindings.h"

namespace bv {

/// The base of a class that owns tool-bar buttons. Every such object of a process hears every press.
///
///     connectToolBarButton(m_runButton, this, &Application::runSolver);
class BV_GUI_API_EXPORT ButtonHandler {
public:
    /// Null stands for the process's dispatcher.
    explicit ButtonHandler(ActionDispatcherBase* dispatcher = nullptr);
    virtual ~ButtonHandler() = default;

    /// The name is the button's full path. Replaces what was bound to it.
    void connectToolBarButton(const std::string& name, std::function<void()> function);
    void connectToolBarButton(const ToolBarButtonCfg& button, std::function<void()> function);

    template <typename Button, typename Object, typename Member>
    void connectToolBarButton(const Button& button, Object* object, Member member)
    {
        connectToolBarButton(button, std::bind_front(member, object));
    }

    /// False when nothing was bound.
    bool disconnectToolBarButton(const std::string& name) { return m_bindings.unbind(name); }

protected:
    /// For the buttons to which nothing is bound.
    virtual void toolBarButtonClicked(const std::string& /*buttonName*/) {}

private:
    void handleToolBarButtonClicked(JsonDocument& request);

    ActionHandler m_actionHandler;
    intern::ControlBindings<> m_bindings;
};

} // namespace bv
