#pragma once

#include "BVGui/Properties/PropertyNumber.h"

namespace bv {

class BV_GUI_EXPORT PropertyDouble : public PropertyNumber<PropertyDouble, double> {
public:
    static std::string propertyTypeString() { return "Double"; }

    using PropertyNumber::PropertyNumber;

    /// The number of decimals shown.
    int getPrecision() const { return m_precision; }
    void setPrecision(int precision) { m_precision = precision; }

protected:
    void getPropertyData(JsonValue& object, JsonAllocator& allocator) const override;
    void setPropertyData(const ConstJsonObject& object) override;
    void takeSettings(const PropertyDouble& other) override;

private:
    int m_precision = 2;
};

} // namespace bv
