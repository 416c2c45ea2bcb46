#include "BVResultDataAccess/Datasets/QuantityDescription.h"

#include "BVCore/Variable/TupleDescriptionComplex.h"
#include "BVCore/Variable/TupleDescriptionSingle.h"

QuantityDescription::~QuantityDescription() = default;

void QuantityDescription::defineQuantityAsSingle(const std::string& dataType, const std::string& unit)
{
    m_quantity.tupleDescription = bv::TupleDescriptionSingle::createInstance(unit, dataType);
}

void QuantityDescription::defineQuantityAsComplex(bv::ComplexNumberFormat format, const std::string& dataType,
                                                  const std::string& firstUnit, const std::string& secondUnit)
{
    m_quantity.tupleDescription =
        bv::TupleDescriptionComplex().createInstance(format, {firstUnit, secondUnit}, {dataType, dataType});
}
