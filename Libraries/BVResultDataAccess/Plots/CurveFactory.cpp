#include "BVResultDataAccess/Plots/CurveFactory.h"

#include "BVModelEntities/Properties/EntityPropertiesProjectList.h"
#include "BVResultDataAccess/Queries/DataLakeAccessor.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"

#include <algorithm>

void CurveFactory::addToConfig(const MetadataSeries& series, const MetadataQuantity& quantity,
                               bv::Plot1DCurveCfg& curve, bv::ApplicationBase* application,
                               const ResultCollectionMetadataAccess* metadata,
                               const std::list<bv::ValueComparisonDescription>* conditions)
{
    std::vector<std::string> parameterLabels;
    for (const MetadataParameter& parameter : series.getParameter()) {
        if (std::ranges::count(quantity.dependingParameterIds, parameter.parameterUID))
            parameterLabels.push_back(parameter.parameterLabel);
    }

    DataLakeQueryCfg query;
    query.setCollectionName(EntityPropertiesProjectList::getCurrentProjectPlaceholder());
    query.setSeriesLabel(series.getLabel());
    query.setValueDescriptionQuantities({quantity.quantityLabel, "", "", quantity.tupleDescription});
    query.setParameterOptions(std::move(parameterLabels));
    query.setMatrixDimensions(quantity.dataDimensions);
    if (conditions)
        query.setValueDescriptionParameters(*conditions);

    DataLakeAccessor accessor(application);
    if (metadata)
        accessor.accessPartition(metadata);
    else
        accessor.accessPartition(application->getCollectionName());
    accessor.createQueryDescriptionsSeries({}, query.getSeriesLabel());
    accessor.createQueryDescriptionsParameter(query.getValueDescriptionParameters());
    accessor.createQueryDescriptionQuantity(query.getValueDescriptionQuantities());

    curve.setDataAccessConfig(accessor.createConfig());
    curve.setQueryCfg(std::move(query));
}
