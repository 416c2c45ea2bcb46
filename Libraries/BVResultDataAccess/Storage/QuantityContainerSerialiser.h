#pragma once

#include "BVResultDataAccess/Datasets/DatasetDescription.h"
#include "BVResultDataAccess/Storage/PartitionWriter.h"
#include "BVResultDataAccess/Storage/QuantityContainer.h"

#include <optional>

class QuantityDescriptionCurve;
class QuantityDescriptionMatrix;
class ResultImportLogger;

/// Writes the data points of one dataset to a project's results, one document for each.
class QuantityContainerSerialiser {
public:
    /// Throws when the dataset's parameters do not agree on the number of points. Both must outlive it.
    QuantityContainerSerialiser(const std::string& collectionName, ResultImportLogger& logger,
                                const DatasetDescription& dataset, bv::UID seriesIndex);

    /// Writes nothing unless the whole dataset can be stored; see `checkStorable`.
    void storeDataPoints();

    /// Throws std::runtime_error, with a reason that names the quantity, for a dataset that is not a whole result:
    /// one without a quantity or values, with a value or parameter value that is not a finite number, or with more
    /// or fewer values than parameter values.
    static void checkStorable(const DatasetDescription& dataset);

private:
    void addConstantParameter(const MetadataParameter& parameter);
    void addVaryingParameters();

    void storeCurve(const QuantityDescriptionCurve& curve);
    void storeMatrices(const QuantityDescriptionMatrix& matrices);
    /// The number of points that have both parameter values and a value of the quantity.
    size_t countPoints(size_t valueCount) const;
    QuantityContainer beginNextPoint();

    ResultImportLogger& m_logger;
    const DatasetDescription& m_dataset;
    bv::UID m_seriesIndex;
    PartitionWriter m_writer;

    /// The constant parameters come first in both. The cursors supply the values of the others.
    bv::UIDList m_parameterUIDs;
    std::vector<bv::Variable> m_parameterValues;
    std::vector<std::list<bv::Variable>::const_iterator> m_cursors;
    /// Empty when all parameters are constant.
    std::optional<size_t> m_pointCount;
};
