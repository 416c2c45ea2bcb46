#pragma once

#include "BVCommunication/Dispatch/ActionHandler.h"
#include "BVGui/Events/MenuRequestEvent.h"
#include "BVGui/Menus/MenuCfg.h"
#include "BVGuiAPI/Export.h"

namespace bv {

/// The base of the one class of a service that provides context menus.
class BV_GUI_API_EXPORT MenuHandler {
public:
    /// Null stands for the process's dispatcher.
    explicit MenuHandler(ActionDispatcherBase* dispatcher = nullptr);
    virtual ~MenuHandler() = default;

    static JsonDocument createMenuRequestedDocument(const MenuRequestEvent& event);

protected:
    /// By default warns, and gives an empty menu.
    virtual MenuCfg menuRequested(const MenuRequestEvent& event);

private:
    ReturnMessage handleMenuRequested(JsonDocument& request);

    ActionHandler m_actionHandler;
};

} // namespace bv
