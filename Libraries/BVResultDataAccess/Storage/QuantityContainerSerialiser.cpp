/*
 * Stores a dataset by walking through parameter values and quantity values in step. The
 * constructor collects the constant parameters, then the varying ones with a cursor for each, and
 * refuses varying parameters of unequal length. Storing checks the dataset first, then builds one
 * document for each curve value or matrix and passes it to a writer that works in batches. The
 * cursors only move forward, so an object can store its points once.
 */
#include "BVResultDataAccess/Storage/QuantityContainerSerialiser.h"

#include "BVCore/Logging/Log.h"
#include "BVCore/Variable/VariableToStringConverter.h"
#include "BVDataStorage/DataLake/DataLakeHelper.h"
#include "BVResultDataAccess/Datasets/QuantityDescriptionCurve.h"
#include "BVResultDataAccess/Datasets/QuantityDescriptionMatrix.h"
#include "BVResultDataAccess/Storage/ResultImportLogger.h"

#include <cmath>
#include <map>
#include <numeric>
#include <stdexcept>

namespace {

// A complex number needs two finite parts. Values that are neither double, float nor complex pass
// without a test.
bool isFinite(const bv::Variable& value)
{
    if (value.isDouble())
        return std::isfinite(value.getDouble());
    if (value.isFloat())
        return std::isfinite(value.getFloat());
    if (value.isComplex())
        return std::isfinite(value.getComplex().real()) && std::isfinite(value.getComplex().imag());
    return true;
}

/// Throws for the first value that is not a finite number.
template <typename Values>
void requireFinite(const Values& values, const std::string& what)
{
    // Counts from zero, while the message counts from one: a NaN in the third value is reported at
    // point 3.
    size_t index = 0;
    for (const bv::Variable& value : values) {
        if (!isFinite(value))
            throw std::runtime_error(what + " has the value " + bv::VariableToStringConverter()(value) + " at point " +
                                     std::to_string(index + 1) + ", which is not a finite number");
        ++index;
    }
}

} // namespace

void QuantityContainerSerialiser::checkStorable(const DatasetDescription& dataset)
{
    const QuantityDescription* quantity = dataset.getQuantityDescription();
    if (!quantity)
        throw std::runtime_error("A result has no quantity");
    const std::string name = "The quantity \"" + quantity->getName() + "\"";

    // Stays empty when all parameters are constant, and then any number of values above zero will
    // do. Of several varying parameters the last one's count is kept; the constructor is what
    // compares their counts with each other.
    std::optional<size_t> parameterPoints;
    for (const auto& description : dataset.getParameters()) {
        const MetadataParameter& parameter = description->getMetadataParameter();
        requireFinite(parameter.values, name + "'s parameter \"" + parameter.parameterName + "\"");
        if (!description->getParameterConstantForDataset())
            parameterPoints = parameter.values.size();
    }

    // A quantity that is neither curve nor matrix leaves this at zero and is refused below.
    size_t valueCount = 0;
    if (const auto* curve = dynamic_cast<const QuantityDescriptionCurve*>(quantity)) {
        requireFinite(curve->getDataPoints(), name);
        valueCount = curve->getDataPoints().size();
    } else if (const auto* matrices = dynamic_cast<const QuantityDescriptionMatrix*>(quantity)) {
        for (const bv::GenericDataStructMatrix& matrix : matrices->getValues())
            requireFinite(matrix.getValues(), name);
        // This is the number of points, by which storeMatrices() indexes the matrices, and not the
        // number of cells in one of them.
        valueCount = matrices->getNumberOfEntries();
    }
    if (valueCount == 0)
        throw std::runtime_error(name + " has no values");
    if (parameterPoints && *parameterPoints != valueCount)
        throw std::runtime_error(name + " has " + std::to_string(valueCount) + " values for " +
                                 std::to_string(*parameterPoints) + " parameter values");
}

QuantityContainerSerialiser::QuantityContainerSerialiser(const std::string& collectionName, ResultImportLogger& logger,
                                                         const DatasetDescription& dataset, bv::UID seriesIndex)
    : m_logger(logger), m_dataset(dataset), m_seriesIndex(seriesIndex),
      m_writer(collectionName, DataLakeHelper::getResultCollectionEnding())
{
    // The constant parameters have to be added first, because beginNextPoint() takes the varying
    // ones to be the last of the list.
    for (const auto& parameter : dataset.getParameters()) {
        if (parameter->getParameterConstantForDataset())
            addConstantParameter(parameter->getMetadataParameter());
    }
    addVaryingParameters();
    m_logger.log("Buffer for database write operation: " + std::to_string(PartitionWriter::maxBatchCount) +
                 " documents");
}

void QuantityContainerSerialiser::storeDataPoints()
{
    // Batches that are written stay written, so a bad value has to be found before the first of
    // them.
    checkStorable(m_dataset);
    const QuantityDescription* quantity = m_dataset.getQuantityDescription();
    if (const auto* curve = dynamic_cast<const QuantityDescriptionCurve*>(quantity))
        storeCurve(*curve);
    else if (const auto* matrices = dynamic_cast<const QuantityDescriptionMatrix*>(quantity))
        storeMatrices(*matrices);
    else
        throw std::runtime_error("Failed to store data points");
    // Writes what is left below a full batch, which the writer would drop.
    m_writer.flush();
}

void QuantityContainerSerialiser::addConstantParameter(const MetadataParameter& parameter)
{
    if (parameter.values.empty())
        throw std::runtime_error("The constant parameter " + parameter.parameterName + " has no value.");
    m_parameterUIDs.push_back(parameter.parameterUID);
    // One value stands for all points, so the first is taken and others are not looked at.
    m_parameterValues.push_back(parameter.values.front());
    m_logger.log("Parameter " + parameter.parameterName + " has the value " +
                 bv::VariableToStringConverter()(parameter.values.front()) + " for the entire data set");
}

void QuantityContainerSerialiser::addVaryingParameters()
{
    // Groups the names by their number of values, so more than one key means that the parameters
    // disagree. Counts of 10, 10 and 12 give two keys, and the message lists the names under each.
    std::map<size_t, std::string> namesByCount;
    for (const auto& description : m_dataset.getParameters()) {
        if (description->getParameterConstantForDataset())
            continue;
        const MetadataParameter& parameter = description->getMetadataParameter();
        m_parameterUIDs.push_back(parameter.parameterUID);
        // Holds the place so that values and UIDs stay equally long, as QuantityContainer demands.
        // beginNextPoint() fills it for each point.
        m_parameterValues.emplace_back();
        // The cursor points into the dataset's own list, which must not change until the points
        // are stored.
        m_cursors.push_back(parameter.values.begin());
        // Each varying parameter overwrites this, which does no harm as the check below lets only
        // equal counts through.
        m_pointCount = parameter.values.size();
        namesByCount[parameter.values.size()] += parameter.parameterName;
    }

    if (namesByCount.size() > 1) {
        std::string message = "An unequal number of parameter values was detected:\n";
        for (const auto& [count, names] : namesByCount)
            message += std::to_string(count) + " entries: " + names + "\n";
        throw std::runtime_error(message);
    }
}

void QuantityContainerSerialiser::storeCurve(const QuantityDescriptionCurve& curve)
{
    m_logger.log("Storing data points as curve.");
    const std::vector<bv::Variable>& values = curve.getDataPoints();
    if (values.empty())
        throw std::runtime_error("Values are missing either the imaginary or the real part.");

    // Has to come before the loop: it ensures that no cursor is read past the end of its list.
    const size_t count = countPoints(values.size());
    m_logger.log("Storing " + std::to_string(count) + " documents");
    for (size_t index = 0; index < count; ++index) {
        QuantityContainer point = beginNextPoint();
        point.addValue(values[index]);
        m_writer.add(point.getMongoDocument());
    }
}

void QuantityContainerSerialiser::storeMatrices(const QuantityDescriptionMatrix& matrices)
{
    m_logger.log("Storing data points as matrix");
    const std::vector<uint32_t>& dimensions = matrices.getMetadataQuantity().dataDimensions;
    // Dimensions of 2 and 3 give 1 * 2 * 3 = 6 entries, and no dimensions give 1. The start value
    // makes the product a size_t instead of a 32-bit number.
    const size_t entryCount = std::accumulate(dimensions.begin(), dimensions.end(), size_t{1}, std::multiplies());
    // All matrices are measured before the first is stored, so a wrong one at the end leaves
    // nothing written.
    for (const bv::GenericDataStructMatrix& matrix : matrices.getValues()) {
        if (matrix.getNumberOfEntries() != entryCount) {
            throw std::runtime_error("A matrix of " + matrices.getName() + " has " +
                                     std::to_string(matrix.getNumberOfEntries()) + " entries instead of " +
                                     std::to_string(entryCount) + ".");
        }
    }

    const size_t count = countPoints(matrices.getNumberOfEntries());
    m_logger.log("Storing " + std::to_string(count) + " documents");
    for (size_t index = 0; index < count; ++index) {
        QuantityContainer point = beginNextPoint();
        // A matrix of four entries becomes one document with "Values_0" to "Values_3".
        for (const bv::Variable& entry : matrices.getValues()[index].getValues())
            point.addValue(entry);
        m_writer.add(point.getMongoDocument());
    }
}

size_t QuantityContainerSerialiser::countPoints(size_t valueCount) const
{
    // Values that cannot be paired with parameter values one by one are refused whole: the pairs that could be made
    // would show a shortened or shifted result as if it were the whole one.
    const size_t pointCount = m_pointCount.value_or(valueCount);
    if (pointCount != valueCount) {
        throw std::runtime_error("Number of real values does not match the number of parameter values: " +
                                 m_dataset.getQuantityDescription()->getName() + " has " + std::to_string(valueCount) +
                                 " values for " + std::to_string(pointCount) + " parameter values.");
    }
    return valueCount;
}

QuantityContainer QuantityContainerSerialiser::beginNextPoint()
{
    // With two constant and three varying parameters this starts at 5 - 3 = 2, so the cursors fill
    // positions 2 to 4 and leave the constants alone. Each call moves every cursor on by one, so
    // there may be no more calls than points.
    size_t position = m_parameterValues.size() - m_cursors.size();
    for (auto& cursor : m_cursors)
        m_parameterValues[position++] = *cursor++;
    return {m_seriesIndex, m_parameterUIDs, m_parameterValues,
            m_dataset.getQuantityDescription()->getMetadataQuantity().quantityUID};
}
