#pragma once

#include "BVCore/Types/UID.h"
#include "BVGui/Types/SelectionOrigin.h"
#include "BVSystem/Types/Flags.h"

#include <QMetaType>

#include <list>

namespace bv {

/// What the receiver of a selection change leaves alone.
enum class ViewHandlingFlag : uint64_t {
    NoFlags = 0,
    SkipEntitySelection = 0x1,
    SkipViewHandling = 0x2,
};
BV_FLAG_OPERATORS(ViewHandlingFlag)

using ViewHandlingFlags = Flags<ViewHandlingFlag>;

/// One change of the selection in the project tree.
class SelectionData {
public:
    const std::list<UID>& getSelectedTreeItems() const { return m_selectedTreeItems; }
    void setSelectedTreeItems(std::list<UID> items) { m_selectedTreeItems = std::move(items); }

    Qt::KeyboardModifiers getKeyboardModifiers() const { return m_modifiers; }
    void setKeyboardModifiers(Qt::KeyboardModifiers modifiers) { m_modifiers = modifiers; }
    bool hasKeyboardModifiers() const { return m_modifiers != Qt::NoModifier; }

    SelectionOrigin getSelectionOrigin() const { return m_origin; }
    void setSelectionOrigin(SelectionOrigin origin) { m_origin = origin; }

    const ViewHandlingFlags& getViewHandlingFlags() const { return m_viewHandlingFlags; }
    void setViewHandlingFlags(const ViewHandlingFlags& flags) { m_viewHandlingFlags = flags; }
    void setViewHandlingFlag(ViewHandlingFlag flag, bool on = true) { m_viewHandlingFlags.set(flag, on); }
    bool isViewHandlingFlagSet(ViewHandlingFlags flags) const { return m_viewHandlingFlags.has(flags); }

private:
    std::list<UID> m_selectedTreeItems;
    Qt::KeyboardModifiers m_modifiers;
    SelectionOrigin m_origin = SelectionOrigin::Custom;
    ViewHandlingFlags m_viewHandlingFlags;
};

} // namespace bv
