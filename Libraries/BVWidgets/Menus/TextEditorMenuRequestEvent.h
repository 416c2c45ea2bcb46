#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Menus/MenuRequestWidgetEvent.h"

namespace bv {

class PlainTextEdit;

/// A request for the menu of a text editor, about the entity that its view shows.
class BV_WIDGETS_EXPORT TextEditorMenuRequestEvent : public MenuRequestWidgetEvent {
public:
    using MenuRequestWidgetEvent::MenuRequestWidgetEvent;

    /// Never null. Outside a view, the entity is empty.
    std::unique_ptr<MenuRequestData> createRequestData(const MenuManagerHandler* handler) const override;

    PlainTextEdit* getPlainTextEdit() const;
};

} // namespace bv
