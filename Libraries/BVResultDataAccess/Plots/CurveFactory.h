#pragma once

#include "BVGui/Plots/Plot1DCurveCfg.h"
#include "BVResultDataAccess/Metadata/ResultCollectionMetadataAccess.h"

namespace bv {
class ApplicationBase;
}

class BV_RESULT_DATA_ACCESS_EXPORT CurveFactory {
public:
    CurveFactory() = delete;

    /// Gives the curve the query for one quantity of one stored series, restricted by the conditions on parameters if
    /// there are any. Without the metadata, it reads those of the application's project.
    static void addToConfig(const MetadataSeries& series, const MetadataQuantity& quantity, bv::Plot1DCurveCfg& curve,
                            bv::ApplicationBase* application, const ResultCollectionMetadataAccess* metadata = nullptr,
                            const std::list<bv::ValueComparisonDescription>* conditions = nullptr);
};
