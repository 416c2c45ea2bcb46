/*
 * Describes a text editor to the services by the data of the view around it.
 */
#include "BVWidgets/Menus/TextEditorMenuRequestEvent.h"

#include "BVGui/Menus/MenuRequestDataKinds.h"
#include "BVWidgets/Inputs/PlainTextEdit.h"
#include "BVWidgets/Views/WidgetView.h"

namespace bv {

std::unique_ptr<MenuRequestData> TextEditorMenuRequestEvent::createRequestData(const MenuManagerHandler*) const
{
    const PlainTextEdit* editor = getPlainTextEdit();
    // A widget of another type and an editor outside a view both end in the default data, so a
    // menu can still be requested.
    if (const WidgetView* view = editor ? editor->getParentWidgetView() : nullptr)
        return std::make_unique<TextEditorMenuRequestData>(view->getViewData());
    return std::make_unique<TextEditorMenuRequestData>();
}

PlainTextEdit* TextEditorMenuRequestEvent::getPlainTextEdit() const
{
    return dynamic_cast<PlainTextEdit*>(getWidget());
}

} // namespace bv
