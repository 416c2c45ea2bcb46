#pragma once

#include "BVGui/Properties/PropertyNumber.h"

namespace bv {

class BV_GUI_EXPORT PropertyInt : public PropertyNumber<PropertyInt, int> {
public:
    static std::string propertyTypeString() { return "Int"; }

    using PropertyNumber::PropertyNumber;

protected:
    void getPropertyData(JsonValue& object, JsonAllocator& allocator) const override;
    void setPropertyData(const ConstJsonObject& object) override;
};

} // namespace bv
