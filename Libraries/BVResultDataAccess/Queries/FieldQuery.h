#pragma once

#include "BVCore/DataLake/DataPointDecoder.h"
#include "BVCore/DataLake/ValueComparisonDescription.h"
#include "BVCore/Metadata/MetadataParameter.h"
#include "BVCore/Metadata/MetadataQuantity.h"
#include "BVCore/Processing/ValueProcessing.h"
#include "BVDataStorage/Bson/Document.h"

#include <optional>

/// What a query asks of one parameter or quantity. It translates between the units and the format of the condition and
/// those of the documents. Where the condition names no unit, data type or format, the stored one is meant.
class FieldQuery {
public:
    using Condition = bv::ValueComparisonDescription;

    /// Only a condition with a name, a comparator and a value restricts anything.
    static bool isComplete(const Condition& condition);

    explicit FieldQuery(const MetadataParameter& parameter, Condition condition = {});
    FieldQuery(const MetadataQuantity& quantity, Condition condition);

    uint64_t getUID() const { return m_uid; }
    const std::string& getLabel() const { return m_label; }
    const bv::TupleInstance& getStoredTuple() const { return m_stored; }

    /// Whether it asks for a complex quantity in the other format, which only the converted copies have.
    bool transformationNecessary() const;

    /// In the units of the documents. Empty without a complete condition. A refusal names the condition's origin.
    std::optional<bv::bson::Document> createFilter() const;

    /// One for each element of the tuple. They lead from the documents to what the decoder describes: to the unit of
    /// the condition, and for polar values to the plain magnitude and the degrees that readers expect.
    std::list<bv::ValueProcessing> createTransformers() const;
    bv::DataPointDecoder createDecoder() const;

private:
    bv::bson::Document buildFilter() const;
    void completeCondition(const std::string& fieldName);
    /// The layout of the values in the partition that is searched, of all entries or of the one compared.
    bv::TupleInstance getSearchedTuple(const bv::TupleInstance& stored) const;
    bv::TupleInstance getDecodedTuple() const;
    size_t getComparedElement() const;

    uint64_t m_uid;
    std::string m_label;
    std::vector<uint32_t> m_dimensions;
    bv::TupleInstance m_stored;
    /// The stored layout of the entry that the condition compares, in that entry's units where they differ.
    bv::TupleInstance m_comparedStored;
    Condition m_condition;
};
