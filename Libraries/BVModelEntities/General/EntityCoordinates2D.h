#pragma once

#include "BVCore/Geometry/Point2D.h"
#include "BVModelEntities/Entity/EntityBase.h"

/// The place of an item in a 2D scene. A pasted copy takes the position at which it is pasted.
class BV_MODEL_ENTITIES_EXPORT EntityCoordinates2D : public DataEntity {
public:
    BV_ENTITY_CLASS(EntityCoordinates2D);
    using DataEntity::DataEntity;

    const bv::Point2DD& getCoordinates() const { return m_coordinates; }
    void setCoordinates(const bv::Point2DD& coordinates);

    std::string serialiseAsJSON() override { return serialiseDocumentAsJSON(); }
    bool deserialiseFromJSON(const bv::ConstJsonObject& object, const bv::CopyInformation& copyInformation,
                             EntityMap& entityMap) override;

protected:
    void describeFields(StoredFields& fields) override;

private:
    bv::Point2DD m_coordinates;
};
