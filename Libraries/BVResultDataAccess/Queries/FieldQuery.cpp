#include "BVResultDataAccess/Queries/FieldQuery.h"

#include "BVCore/Units/SIUnits.h"
#include "BVCore/Units/UnitExpressionParser.h"
#include "BVCore/Units/ValueProcessingChainBuilder.h"
#include "BVCore/Variable/TupleDescriptionComplex.h"
#include "BVCore/Variable/TupleDescriptionSingle.h"
#include "BVDataStorage/Queries/AdvancedQueryBuilder.h"
#include "BVResultDataAccess/Storage/QuantityContainer.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace {

bool isPolar(const bv::TupleInstance& tuple)
{
    return !tuple.isSingle() &&
           tuple.getTupleFormatName() == bv::TupleDescriptionComplex::getFormatName(bv::ComplexNumberFormat::Polar);
}

size_t countElements(const bv::TupleInstance& tuple)
{
    return tuple.isSingle() ? 1 : 2;
}

/// A phase without a unit is in radians.
std::string getUnit(const bv::TupleInstance& tuple, size_t element)
{
    const std::vector<std::string>& units = tuple.getTupleUnits();
    const std::string unit = element < units.size() ? units[element] : std::string();
    return unit.empty() && element == 1 && isPolar(tuple) ? bv::SIUnits::getAngleUnitRad() : unit;
}

bool isInDecibels(const std::string& unit)
{
    if (unit.empty())
        return false;
    try {
        for (const UnitToken& token : UnitExpressionParser().parse(unit)) {
            const std::optional<bv::ResolvedComponent> component = bv::SIUnits::instance().resolve(token.symbol);
            if (component && component->unit.kind != bv::UnitDescriptor::Ordinary)
                return true;
        }
    } catch (const std::runtime_error&) {
    }
    return false;
}

/// "Ohm" for a unit of impedances and "S" for one of admittances, with a prefix or in decibels too ("kOhm", "dBS");
/// empty for any other unit.
std::string getImmittanceUnit(const std::string& unit)
{
    if (unit.empty())
        return {};
    for (const char* immittance : {"Ohm", "S"}) {
        try {
            ValueProcessingChainBuilder().build(unit, immittance);
            return immittance;
        } catch (const std::runtime_error&) {
        }
    }
    return {};
}

/// A number of the unit of an impedance or admittance, as a value without a unit beside one is: "dB" for decibels of
/// it, which "dBOhm" and "dB*kOhm" are, and no unit otherwise. Other units stay as they are.
std::string withoutImmittance(const std::string& unit)
{
    if (getImmittanceUnit(unit).empty())
        return unit;
    return isInDecibels(unit) ? bv::SIUnits::getUnitDecibel() : std::string();
}

/// Equal units need not be known ones. A value without a unit beside one of impedances or admittances is a number of
/// that unit: such a quantity's magnitude, asked for without a unit, is in ohms or siemens, not a ratio, and one in
/// plain decibels is taken to the number of that unit, so that "Magnitude > 40 dB" of an impedance in ohms is above
/// 100 Ohm. Between two units of impedances or admittances ("kOhm", "dBOhm", "Ohm") the units convert.
bv::ValueProcessing createConversion(const bv::TupleInstance& from, const bv::TupleInstance& to, size_t element)
{
    const std::string fromUnit = getUnit(from, element);
    const std::string toUnit = getUnit(to, element);
    if (fromUnit == toUnit)
        return {};
    if (getImmittanceUnit(fromUnit).empty() != getImmittanceUnit(toUnit).empty()) {
        const std::string fromNumber = withoutImmittance(fromUnit);
        const std::string toNumber = withoutImmittance(toUnit);
        return fromNumber == toNumber ? bv::ValueProcessing()
                                      : ValueProcessingChainBuilder().build(fromNumber, toNumber);
    }
    return ValueProcessingChainBuilder().build(fromUnit, toUnit);
}

/// The stored layout of the matrix entry that a condition compares. The entries of some matrices differ in unit, H11 in
/// ohms and H22 in siemens, and their quantity lists each entry's units: "> 0.1 kOhm" of H11 is above 100 Ohm.
bv::TupleInstance getComparedTuple(const MetadataQuantity& quantity, const FieldQuery::Condition& condition)
{
    bv::TupleInstance tuple = quantity.tupleDescription;
    if (condition.getDimensionIndex() < 0)
        return tuple;
    const std::optional<std::vector<std::string>> units =
        quantity.getEntryUnits(static_cast<size_t>(condition.getDimensionIndex()));
    if (units && units->size() == countElements(tuple))
        tuple.setTupleUnits(*units);
    return tuple;
}

/// The product 1.1 * 1000 is one bit above 1100. Without that bit, "= 1.1 kHz" finds the point at 1100 Hz.
double dropRoundingError(double value)
{
    char text[32];
    const auto written =
        std::to_chars(text, std::end(text), value, std::chars_format::general, std::numeric_limits<double>::digits10);
    std::from_chars(text, written.ptr, value);
    return value;
}

} // namespace

bool FieldQuery::isComplete(const Condition& condition)
{
    return !condition.getName().empty() && !condition.getComparator().empty() && !condition.getValue().empty();
}

FieldQuery::FieldQuery(const MetadataParameter& parameter, Condition condition)
    : m_uid(parameter.parameterUID), m_label(parameter.parameterLabel), m_dimensions{1},
      m_stored(bv::TupleDescriptionSingle::createInstance(parameter.unit, parameter.typeName)),
      m_comparedStored(m_stored), m_condition(std::move(condition))
{
    completeCondition(std::to_string(m_uid));
}

FieldQuery::FieldQuery(const MetadataQuantity& quantity, Condition condition)
    : m_uid(quantity.quantityUID), m_label(quantity.quantityLabel), m_dimensions(quantity.dataDimensions),
      m_stored(quantity.tupleDescription), m_comparedStored(getComparedTuple(quantity, condition)),
      m_condition(std::move(condition))
{
    completeCondition(QuantityContainer::getFieldName());
}

bool FieldQuery::transformationNecessary() const
{
    return !m_stored.isSingle() && m_condition.getTupleInstance().getTupleFormatName() != m_stored.getTupleFormatName();
}

std::optional<bv::bson::Document> FieldQuery::createFilter() const
{
    if (!isComplete(m_condition))
        return std::nullopt;
    // The builder's refusals tell the value and the comparator; the property and its entity are known here only.
    const std::string& origin = m_condition.getOrigin();
    try {
        return buildFilter();
    } catch (const std::invalid_argument& refusal) {
        if (origin.empty())
            throw;
        throw std::invalid_argument(origin + ": " + refusal.what());
    } catch (const std::runtime_error& refusal) {
        if (origin.empty())
            throw;
        throw std::runtime_error(origin + ": " + refusal.what());
    }
}

bv::bson::Document FieldQuery::buildFilter() const
{
    Condition condition = m_condition;
    const bv::TupleInstance searched = getSearchedTuple(m_comparedStored);
    const bool isWholeTuple = !searched.isSingle() && condition.getTupleTarget() == searched.getTupleTypeName();
    const size_t comparedElement = isWholeTuple ? 0 : getComparedElement();
    const std::list<std::string> operators = AdvancedQueryBuilder::extractMongoComparators(condition);
    if (isWholeTuple && std::ranges::count(condition.getValue(), ',') != 1)
        throw std::runtime_error("Not values provided for a tuple query.");

    std::list<bv::Variable> values;
    for (const bv::Variable& value : AdvancedQueryBuilder::getListOfValuesFromString(condition)) {
        const bv::ValueProcessing conversion =
            createConversion(condition.getTupleInstance(), searched, isWholeTuple ? values.size() : comparedElement);
        values.push_back(conversion.isEmpty() ? value : dropRoundingError(conversion.execute(value).toDouble()));
    }
    return AdvancedQueryBuilder::createComparison(AdvancedQueryBuilder::createFieldName(condition), operators, values);
}

std::list<bv::ValueProcessing> FieldQuery::createTransformers() const
{
    std::list<bv::ValueProcessing> transformers;
    for (size_t element = 0; element < countElements(m_stored); ++element)
        transformers.push_back(createConversion(getSearchedTuple(m_stored), getDecodedTuple(), element));
    return transformers;
}

bv::DataPointDecoder FieldQuery::createDecoder() const
{
    bv::DataPointDecoder decoder;
    decoder.setFieldName(std::to_string(m_uid));
    decoder.setLabel(m_label);
    decoder.setDimension(m_dimensions);
    decoder.setTupleInstance(getDecodedTuple());
    return decoder;
}

void FieldQuery::completeCondition(const std::string& fieldName)
{
    bv::TupleInstance tuple = m_condition.getTupleInstance();
    if (m_stored.isSingle()) {
        const std::vector<std::string>& types = tuple.getTupleElementDataTypes();
        const bool hasType = !types.empty() && !types.front().empty();
        const bool hasUnit = tuple.isSingle() && !getUnit(tuple, 0).empty();
        bv::TupleInstance single;
        single.setTupleElementDataTypes(hasType ? std::vector{types.front()} : m_stored.getTupleElementDataTypes());
        single.setTupleUnits({getUnit(hasUnit ? tuple : m_stored, 0)});
        tuple = std::move(single);
    } else if (tuple.getTupleFormatName().empty()) {
        tuple = m_comparedStored;
    } else {
        if (bv::TupleDescriptionComplex().getTupleElementNames(tuple.getTupleFormatName()).empty())
            throw std::invalid_argument("Unknown complex number format: " + tuple.getTupleFormatName());
        tuple.setTupleTypeName(m_stored.getTupleTypeName());
        tuple.setTupleElementDataTypes(m_stored.getTupleElementDataTypes());
        if (tuple.getTupleUnits().empty() && tuple.getTupleFormatName() == m_stored.getTupleFormatName())
            tuple.setTupleUnits(m_comparedStored.getTupleUnits());
    }
    m_condition.setTupleInstance(std::move(tuple));
    m_condition.setName(fieldName);

    // A single entry is stored without an index, even when it is a 1 x 1 matrix.
    if (std::ranges::all_of(m_dimensions, [](uint32_t size) { return size == 1; }))
        m_condition.setDimensionIndex(-1);
}

bv::TupleInstance FieldQuery::getSearchedTuple(const bv::TupleInstance& stored) const
{
    bv::TupleInstance tuple = stored;
    if (transformationNecessary()) {
        // The transformed copies hold numbers in SI units: an impedance or admittance is in ohms or siemens in either
        // form, whether it is stored with a prefix or in decibels of its unit, where a magnitude in plain decibels has
        // become a ratio.
        const std::string magnitude = getImmittanceUnit(getUnit(stored, 0));
        tuple.setTupleFormatName(m_condition.getTupleInstance().getTupleFormatName());
        tuple.setTupleUnits({magnitude, isPolar(tuple) ? bv::SIUnits::getAngleUnitRad() : magnitude});
    }
    return tuple;
}

bv::TupleInstance FieldQuery::getDecodedTuple() const
{
    bv::TupleInstance tuple = getSearchedTuple(m_stored);
    // A magnitude in decibels comes back as a plain magnitude: a ratio, or ohms and siemens for one in dBOhm or dBS.
    // One in ohms or siemens keeps its unit.
    if (isPolar(tuple)) {
        const std::string magnitude = getUnit(tuple, 0);
        tuple.setTupleUnits(
            {isInDecibels(magnitude) ? getImmittanceUnit(magnitude) : magnitude, bv::SIUnits::getAngleUnitDegrees()});
    } else if (tuple.isSingle() && isComplete(m_condition))
        tuple.setTupleUnits(m_condition.getTupleInstance().getTupleUnits());
    return tuple;
}

size_t FieldQuery::getComparedElement() const
{
    if (m_stored.isSingle())
        return 0;
    const std::vector<std::string> names =
        bv::TupleDescriptionComplex().getTupleElementNames(m_condition.getTupleInstance().getTupleFormatName());
    const auto found = std::ranges::find(names, m_condition.getTupleTarget());
    if (found == names.end())
        throw std::invalid_argument("\"" + m_condition.getTupleTarget() + "\" is no component of " + m_label + ".");
    return found - names.begin();
}
