#pragma once

#include "BVCommunication/Dispatch/ActionHandler.h"
#include "BVGuiAPI/Export.h"

namespace bv {

/// The base of the one class of a service that owns text editors.
class BV_GUI_API_EXPORT TextEditorActionHandler {
public:
    /// Null stands for the process's dispatcher.
    explicit TextEditorActionHandler(ActionDispatcherBase* dispatcher = nullptr);
    virtual ~TextEditorActionHandler() = default;

    static JsonDocument createTextEditorSaveRequestDocument(const std::string& textEditorName, const std::string& text,
                                                            uint64_t index);

protected:
    /// Fails by default.
    virtual ReturnMessage textEditorSaveRequested(const std::string& textEditorName, const std::string& text,
                                                  uint64_t index);

private:
    ReturnMessage handleTextEditorSaveRequested(JsonDocument& request);

    ActionHandler m_actionHandler;
};

} // namespace bv
