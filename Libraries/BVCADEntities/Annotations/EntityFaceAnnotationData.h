#pragma once

#include "BVCore/Types/UID.h"

#include <string>

/// One picked face: the full name of a body, and the name that the face has in that body's EntityBrep.
class EntityFaceAnnotationData {
public:
    void setData(std::string entityName, bv::UID modelID, std::string faceName)
    {
        m_entityName = std::move(entityName);
        m_modelID = modelID;
        m_faceName = std::move(faceName);
    }

    const std::string& getEntityName() const { return m_entityName; }
    const std::string& getFaceName() const { return m_faceName; }
    bv::UID getModelID() const { return m_modelID; }

private:
    std::string m_entityName;
    std::string m_faceName;
    bv::UID m_modelID = 0;
};
