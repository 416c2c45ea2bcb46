#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVCore/Types/UID.h"
#include "BVWidgets/Export.h"

#include <list>

namespace bv {

/// A list of navigation items, in which adding and setting keep only the first of equal neighbours.
class BV_WIDGETS_EXPORT SelectionInformation : public Serializable {
public:
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::list<UID>& getSelectedNavigationItems() const { return m_items; }
    void setSelectedNavigationItems(std::list<UID> items);
    void addSelectedNavigationItem(UID item) { addSelectedNavigationItems({item}); }
    void addSelectedNavigationItems(std::list<UID>&& items);

    /// Removes the first occurrence only.
    void removeSelectedNavigationItem(UID item);

private:
    friend struct json::FieldTable<SelectionInformation>;

    std::list<UID> m_items;
};

} // namespace bv
