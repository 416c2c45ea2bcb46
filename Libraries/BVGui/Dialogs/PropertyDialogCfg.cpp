/*
 * Carries a property dialog to and from JSON, with the whole grid stored under "Config" beside the
 * common dialog settings.
 */
#include "BVGui/Dialogs/PropertyDialogCfg.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <>
struct json::FieldTable<PropertyDialogCfg> {
    static constexpr std::tuple fields{BaseFields<DialogCfg>{}, Field{"Config", &PropertyDialogCfg::m_gridConfig}};
};

void PropertyDialogCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void PropertyDialogCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
