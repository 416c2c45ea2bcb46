#include "BVGui/Properties/PropertyBool.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonWholeValue.h"

namespace bv {

void PropertyBool::getPropertyData(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("Value", m_value);
}

void PropertyBool::setPropertyData(const ConstJsonObject& object)
{
    // What is missing stays as it is; what is there is read whole.
    if (json::exists(object, "Value"))
        m_value = json::readWholeBool(object, "Value", getPropertyName());
}

} // namespace bv
