/*
 * Reads and writes the dialog's settings as JSON through a single field table, which adds the
 * title to the fields of the navigation tree configuration it derives from.
 */
#include "BVGui/Dialogs/SelectEntitiesDialogCfg.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <>
struct json::FieldTable<SelectEntitiesDialogCfg> {
    static constexpr std::tuple fields{Field{"Title", &SelectEntitiesDialogCfg::m_title},
                                       BaseFields<NavigationTreeCfg>{}};
};

void SelectEntitiesDialogCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void SelectEntitiesDialogCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
