#pragma once

#include "BVCore/Math/ComplexNumber.h"
#include "BVCore/Metadata/MetadataQuantity.h"
#include "BVResultDataAccess/Export.h"

/// What a dataset's values are. The derived classes hold them. Storing fills in the label, the UID and the parameters.
class BV_RESULT_DATA_ACCESS_EXPORT QuantityDescription {
public:
    QuantityDescription() = default;
    QuantityDescription(const QuantityDescription&) = default;
    QuantityDescription(QuantityDescription&&) = default;
    QuantityDescription& operator=(const QuantityDescription&) = default;
    QuantityDescription& operator=(QuantityDescription&&) = default;
    virtual ~QuantityDescription();

    const std::string& getName() const { return m_quantity.quantityName; }
    void setName(std::string name) { m_quantity.quantityName = std::move(name); }

    MetadataQuantity& getMetadataQuantity() { return m_quantity; }
    const MetadataQuantity& getMetadataQuantity() const { return m_quantity; }
    /// Also replaces the name and the dimensions.
    void setMetadataQuantity(MetadataQuantity quantity) { m_quantity = std::move(quantity); }

    void defineQuantityAsSingle(const std::string& dataType, const std::string& unit);
    /// Values are stored as they are given: those of a polar quantity carry the magnitude as their real part and the
    /// phase as their imaginary part. Throws std::invalid_argument for a type or units that the format does not allow.
    void defineQuantityAsComplex(bv::ComplexNumberFormat format, const std::string& dataType,
                                 const std::string& firstUnit, const std::string& secondUnit);

private:
    MetadataQuantity m_quantity;
};
