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

    /// Whether the least value itself lies outside the range, as 0 does for a length.
    bool isMinExcluded() const { return m_isMinExcluded; }
    void setMinExcluded(bool excluded) { m_isMinExcluded = excluded; }

protected:
    void getPropertyData(JsonValue& object, JsonAllocator& allocator) const override;
    void setPropertyData(const ConstJsonObject& object) override;
    void takeSettings(const PropertyDouble& other) override;

private:
    int m_precision = 2;
    bool m_isMinExcluded = false;
};

} // namespace bv
