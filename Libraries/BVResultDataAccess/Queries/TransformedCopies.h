#pragma once

#include "BVCore/Processing/ValueProcessing.h"
#include "BVCore/Variable/TupleInstance.h"
#include "BVDataStorage/Bson/Builder.h"

/// The data points of one complex quantity, converted into the other format and into SI units. They lie in a partition
/// of their own, where conditions on the components of that format can be searched.
class TransformedCopies {
public:
    TransformedCopies(std::string collectionName, uint64_t quantityUID, const bv::TupleInstance& stored);

    /// Whether every data point has its copy. Copies that have fallen behind are deleted.
    bool alreadyStoredTransformation() const;
    /// Throws for a quantity without data points.
    void storeTransformation() const;

private:
    bv::bson::Array convert(const bv::bson::Element& value) const;

    std::string m_collectionName;
    bv::bson::Document m_filter;
    bool m_isStoredAsPolar;
    bv::ValueProcessing m_toSI[2];
};
