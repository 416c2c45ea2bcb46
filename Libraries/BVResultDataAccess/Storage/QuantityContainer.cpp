/*
 * Builds the stored document of one point. Series, quantity and parameters are written at once,
 * while the values are held back until the document is asked for, because their keys depend on how
 * many there are. The document is handed out by reference and lives no longer than its container.
 */
#include "BVResultDataAccess/Storage/QuantityContainer.h"

#include "BVCore/Metadata/MetadataSeries.h"
#include "BVModelEntities/Storage/VariableBSONConverters.h"

#include <stdexcept>

std::string QuantityContainer::getFieldName(uint32_t index)
{
    return index == UINT32_MAX ? "Values" : "Values_" + std::to_string(index);
}

bool QuantityContainer::isValueField(std::string_view key)
{
    // Matches "Values" as well as "Values_3". Parameters have their UID as key and do not match.
    return key.starts_with(getFieldName());
}

QuantityContainer::QuantityContainer(bv::UID seriesIndex, const bv::UIDList& parameterUIDs,
                                     const std::vector<bv::Variable>& parameterValues, bv::UID quantityIndex)
{
    if (parameterUIDs.size() != parameterValues.size())
        throw std::invalid_argument("A data point needs one value for each of its parameters.");

    m_document.append(MetadataSeries::getFieldName(), seriesIndex);
    m_document.append(MetadataQuantity::getFieldName(), quantityIndex);
    // The sizes compared above keep this iterator in step with the UIDs.
    auto value = parameterValues.begin();
    for (const bv::UID uid : parameterUIDs) {
        if (value->isComplex())
            throw std::invalid_argument("A complex number cannot be the value of a parameter.");
        VariableToBSONConverter()(m_document, *value++, std::to_string(uid));
    }
}

void QuantityContainer::addValue(const bv::Variable& value)
{
    if (value.isComplex())
        m_entries.push_back({value.getComplex().real(), value.getComplex().imag()});
    else
        m_entries.push_back({value});
}

bv::bson::Builder& QuantityContainer::getMongoDocument()
{
    const VariableToBSONConverter append;
    for (uint32_t index = 0; index < m_entries.size(); ++index) {
        const std::vector<bv::Variable>& entry = m_entries[index];
        // One entry is named "Values", three are named "Values_0" to "Values_2".
        const std::string key = m_entries.size() == 1 ? getFieldName() : getFieldName(index);
        if (entry.size() == 1) {
            append(m_document, entry.front(), key);
            continue;
        }
        bv::bson::ArrayBuilder elements;
        for (const bv::Variable& element : entry)
            append(elements, element);
        m_document.append(key, elements);
    }
    // A second call would otherwise append the same entries again.
    m_entries.clear();
    return m_document;
}
