#pragma once

#include "BVModelEntities/Entity/DataEntityReference.h"
#include "BVModelEntities/General/EntityBinaryData.h"

#include <cstring>
#include <initializer_list>

/// One of the binary data entities that together hold a result.
class BV_MODEL_ENTITIES_EXPORT ResultPart : public DataEntityReference<EntityBinaryData> {
public:
    /// Fetches, in one request, the documents of those parts that are still to be read.
    static void prefetch(const EntityBase& owner, std::initializer_list<const ResultPart*> parts);

    /// Whether it is loaded, or named by both ID and version.
    bool isAvailable(const EntityBase& owner) const;

    /// Null leaves the part absent. The owner is modified.
    void replace(EntityBase& owner, std::unique_ptr<EntityBinaryData> data);

    /// Null when the part is absent or cannot be found.
    const std::vector<char>* findBytes(EntityBase& owner);

    /// The whole values that the bytes hold; none for an absent part. Throws when it cannot be read.
    template <class Value>
    std::vector<Value> getValues(EntityBase& owner)
    {
        if (!isAvailable(owner))
            return {};
        const std::vector<char>& bytes = load(owner).getData();
        std::vector<Value> values(bytes.size() / sizeof(Value));
        if (!values.empty())
            std::memcpy(values.data(), bytes.data(), values.size() * sizeof(Value));
        return values;
    }
};
