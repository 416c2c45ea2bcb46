/*
 * Carries the save request of a text editor from the client to the service that owns the editor.
 * The static method packs name, text and index into a request; the registered handler unpacks them
 * and returns whatever the virtual method replies.
 */
#include "BVGuiAPI/Handlers/TextEditorActionHandler.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/UiEvents.h"
#include "BVCore/Json/Json.h"

namespace bv {

TextEditorActionHandler::TextEditorActionHandler(ActionDispatcherBase* dispatcher) : m_actionHandler(dispatcher)
{
    m_actionHandler.connectAction(actions::uiEvent::TextEditorSaveRequested, this,
                                  &TextEditorActionHandler::handleTextEditorSaveRequested);
}

JsonDocument TextEditorActionHandler::createTextEditorSaveRequestDocument(const std::string& textEditorName,
                                                                          const std::string& text, uint64_t index)
{
    JsonDocument request;
    // The three values lie directly in the request, not inside an event object. For example, "a",
    // "b" and 7 reach textEditorSaveRequested as those same three arguments, provided that the
    // handler below uses the same keys.
    request.add(keys::Action, actions::uiEvent::TextEditorSaveRequested)
        .add(keys::uiEvent::TextEditorName, textEditorName)
        .add(keys::uiEvent::TextEditorText, text)
        .add(keys::uiEvent::Index, index);
    return request;
}

ReturnMessage TextEditorActionHandler::textEditorSaveRequested(const std::string&, const std::string&, uint64_t)
{
    return ReturnMessage::failed("Unhandled save request");
}

ReturnMessage TextEditorActionHandler::handleTextEditorSaveRequested(JsonDocument& request)
{
    return textEditorSaveRequested(json::getString(request, keys::uiEvent::TextEditorName),
                                   json::getString(request, keys::uiEvent::TextEditorText),
                                   json::getUInt64(request, keys::uiEvent::Index));
}

} // namespace bv
