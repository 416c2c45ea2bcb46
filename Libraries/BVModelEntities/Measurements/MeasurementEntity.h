/*
 * Mixes copy and paste into the entity class given as template parameter. Copying writes the
 * stored document as JSON; pasting reads that JSON through the class's own database reader, then
 * makes the entity a new one by changing its ID.
 */
#pragma once

#include "BVCore/Logging/Log.h"
#include "BVDataStorage/Bson/Json.h"
#include "BVModelEntities/Entity/EntityBase.h"

#include <string>

namespace bv {

/// Gives the entities of MDF measurement files their copy and paste: the stored document, under a new ID.
template <class Base>
class BV_MODEL_ENTITIES_EXPORT MeasurementEntity : public Base {
public:
    using Base::Base;

    bool getEntityBox(double&, double&, double&, double&, double&, double&) override { return false; }

    std::string serialiseAsJSON() override { return this->serialiseDocumentAsJSON(); }

    bool deserialiseFromJSON(const ConstJsonObject& object, const CopyInformation&, EntityMap& entityMap) override
    {
        try {
            this->readSpecificDataFromDataBase(bson::fromJson(object), entityMap);
            // Comes after the read, which may throw: a failed paste gets no new ID here and is not
            // entered in the map under one.
            this->setEntityID(EntityBase::createEntityUID());
            entityMap[this->getEntityID()] = this;
            return true;
        } catch (const std::exception& error) {
            BV_LOG_AS("bv::" + this->getClassName() + "::deserialiseFromJSON", ERROR_LOG,
                      "Failed to deserialise " << this->getClassName() << ". Reason: " << error.what());
            return false;
        }
    }
};

} // namespace bv
