/*
 * Keeps a second set of one quantity's points, with the complex values in SI units and in the
 * other format, polar for cartesian and the reverse. The check compares the number of copies with
 * the number of results and clears a set that does not match. The write then reads every result
 * and adds its converted copy, without looking for copies that exist, so the check belongs before
 * it.
 */
#include "BVResultDataAccess/Queries/TransformedCopies.h"

#include "BVCore/Math/ComplexNumber.h"
#include "BVCore/Metadata/MetadataQuantity.h"
#include "BVCore/Units/ValueProcessingChainBuilder.h"
#include "BVCore/Variable/TupleDescriptionComplex.h"
#include "BVDataStorage/DataLake/DataLakeHelper.h"
#include "BVResultDataAccess/Storage/PartitionWriter.h"
#include "BVResultDataAccess/Storage/QuantityContainer.h"

#include <stdexcept>

TransformedCopies::TransformedCopies(std::string collectionName, uint64_t quantityUID, const bv::TupleInstance& stored)
    : m_collectionName(std::move(collectionName)),
      m_filter(bv::bson::document(MetadataQuantity::getFieldName(), bv::bson::document("$eq", quantityUID))),
      m_isStoredAsPolar(stored.getTupleFormatName() ==
                        bv::TupleDescriptionComplex::getFormatName(bv::ComplexNumberFormat::Polar))
{
    const std::vector<std::string>& units = stored.getTupleUnits();
    // At most two chains are built, and an element without a unit keeps its default one.
    for (size_t element = 0; element < std::min(units.size(), std::size(m_toSI)); ++element)
        m_toSI[element] = ValueProcessingChainBuilder().buildToSIChain(units[element]);
}

bool TransformedCopies::alreadyStoredTransformation() const
{
    DataLakeHelper::createDefaultIndexesOnce(m_collectionName);
    const DataStorageAPI::DataLakeAPI copies(m_collectionName, DataLakeHelper::getTransformedCollectionEnding());
    const int64_t count = copies.countInDataLakePartition(m_filter);
    if (count == 0)
        return false;

    const DataStorageAPI::DataLakeAPI results(m_collectionName, DataLakeHelper::getResultCollectionEnding());
    // Only the counts are compared: 60 copies of 100 results are deleted, and a full new set is
    // due.
    if (results.countInDataLakePartition(m_filter) == count)
        return true;
    copies.getCollection().deleteMany(m_filter);
    return false;
}

void TransformedCopies::storeTransformation() const
{
    const DataStorageAPI::DataLakeAPI results(m_collectionName, DataLakeHelper::getResultCollectionEnding());
    PartitionWriter copies(m_collectionName, DataLakeHelper::getTransformedCollectionEnding());
    bool isEmpty = true;
    bv::bson::Builder copy;
    for (const bv::bson::Document& point : results.getCollection().find(m_filter)) {
        for (const bv::bson::Element& member : point) {
            // Series, quantity, parameters and null values are copied as they are.
            if (QuantityContainer::isValueField(member.getKey()) && !member.is(bv::bson::Type::Null))
                copy.append(member.getKey(), convert(member));
            else
                copy.append(member);
        }
        copies.add(copy);
        isEmpty = false;
    }
    if (isEmpty)
        throw std::runtime_error("Query returned nothing.\n");
    // The last batch is seldom full and would be lost with the writer.
    copies.flush();
}

bv::bson::Array TransformedCopies::convert(const bv::bson::Element& value) const
{
    // A plain number among complex ones has no second element.
    const bool isPair = !value.isNumber();
    // The units belong to the stored elements, so they are applied before the format changes. A
    // plain 5 is read as the pair (5, 0).
    const double first = m_toSI[0].execute(isPair ? value.getArray()[0].getDouble() : value.getDouble()).toDouble();
    const double second = m_toSI[1].execute(isPair ? value.getArray()[1].getDouble() : 0.0).toDouble();

    if (m_isStoredAsPolar) {
        const std::complex<double> number = bv::ComplexNumberConversion::polarToCartesian(first, second);
        return bv::bson::array(number.real(), number.imag());
    }
    const bv::ComplexNumberDefinition number = bv::ComplexNumberConversion::cartesianToPolar({first, second});
    return bv::bson::array(number.firstValue, number.secondValue);
}
