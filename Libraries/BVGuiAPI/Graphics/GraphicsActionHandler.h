#pragma once

#include "BVCommunication/Dispatch/ActionHandler.h"
#include "BVGui/Events/GraphicsChangeEvent.h"
#include "BVGui/Events/GraphicsClickEvent.h"
#include "BVGui/Events/GraphicsConnectionDropEvent.h"
#include "BVGui/Events/GraphicsItemDropEvent.h"
#include "BVGuiAPI/Export.h"

namespace bv {

/// The base of the one class of a service that hears what the user does in graphics editors.
class BV_GUI_API_EXPORT GraphicsActionHandler {
public:
    /// The reply to an event that a service leaves to the model service.
    static constexpr char ignoredText[] = "Request ignored";

    /// Null stands for the process's dispatcher.
    explicit GraphicsActionHandler(ActionDispatcherBase* dispatcher = nullptr);
    virtual ~GraphicsActionHandler() = default;

    static JsonDocument createItemRequestedDocument(const GraphicsItemDropEvent& event);
    static JsonDocument createItemClickedDocument(const GraphicsClickEvent& event);
    static JsonDocument createItemDoubleClickedDocument(const GraphicsDoubleClickEvent& event);
    static JsonDocument createConnectionRequestedDocument(const GraphicsConnectionDropEvent& event);
    static JsonDocument createChangeEventDocument(const GraphicsChangeEvent& event);

protected:
    virtual ReturnMessage graphicsItemRequested(const GraphicsItemDropEvent&) { return ignored(); }
    virtual ReturnMessage graphicsItemClicked(const GraphicsClickEvent&) { return ignored(); }
    virtual ReturnMessage graphicsItemDoubleClicked(const GraphicsDoubleClickEvent&) { return ignored(); }
    virtual ReturnMessage graphicsConnectionRequested(const GraphicsConnectionDropEvent&) { return ignored(); }
    virtual ReturnMessage graphicsChangeEvent(const GraphicsChangeEvent&) { return ignored(); }

private:
    static ReturnMessage ignored() { return ReturnMessage::ok(ignoredText); }

    template <typename Event>
    void connectEvent(const char* action, ReturnMessage (GraphicsActionHandler::*receive)(const Event&));

    ActionHandler m_actionHandler;
};

} // namespace bv
