#pragma once

#include "BVBlockEntities/Export.h"
#include "BVDataStorage/Bson/Builder.h"

/// A record that is stored as a document of its own inside another.
class BV_BLOCK_ENTITIES_EXPORT SerializeWithBSON {
public:
    virtual ~SerializeWithBSON() = default;

    virtual bv::bson::Builder SerializeBSON() const = 0;
    /// Throws for a member that is missing or of another type.
    virtual void DeserializeBSON(bv::bson::View document) = 0;
    void DeserializeBSON(const bv::bson::Element& value) { DeserializeBSON(value.getDocument()); }
};
