#pragma once

#include "BVCADEntities/Export.h"
#include "BVModelEntities/Entity/EntityBase.h"

#include <TopoDS_Face.hxx>
#include <gp_Trsf.hxx>

/// The shape of one body, with a name for each face. Picks and ports find faces by these names in other processes.
/// Only `setBrep` marks the entity modified, so set the transformation and the names before the shape is stored.
class BV_CAD_ENTITIES_EXPORT EntityBrep : public DataEntity {
public:
    /// All occurrences of a face share its name, wherever they are placed.
    using FaceNameMap = std::map<opencascade::handle<TopoDS_TShape>, std::string>;

    BV_ENTITY_CLASS(EntityBrep);
    using DataEntity::DataEntity;

    TopoDS_Shape& getBrep() { return m_shape; }
    const TopoDS_Shape& getBrep() const { return m_shape; }
    void setBrep(const TopoDS_Shape& shape);

    /// The placement that has already been applied to the shape.
    gp_Trsf getTransform() const { return m_transform; }
    void setTransform(const gp_Trsf& transform) { m_transform = transform; }

    /// Empty for a face without name.
    std::string getFaceName(const TopoDS_Shape& face) const;
    void setFaceName(const TopoDS_Shape& face, std::string name) { m_faceNames[face.TShape()] = std::move(name); }
    const FaceNameMap& getFaceNameMap() const { return m_faceNames; }
    void setFaceNameMap(const FaceNameMap& names) { m_faceNames = names; }
    void copyFaceNames(const EntityBrep* other) { m_faceNames = other->m_faceNames; }

    /// False for an empty shape.
    bool getEntityBox(double& xmin, double& xmax, double& ymin, double& ymax, double& zmin, double& zmax) override;

    std::string serialiseAsJSON() override { return serialiseDocumentAsJSON(); }
    bool deserialiseFromJSON(const bv::ConstJsonObject& object, const bv::CopyInformation& copyInformation,
                             EntityMap& entityMap) override;

protected:
    void addStorageData(bv::bson::Builder& storage) override;
    void readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap) override;

private:
    void readFaceNames(const std::vector<std::string>& names);

    TopoDS_Shape m_shape;
    gp_Trsf m_transform;
    FaceNameMap m_faceNames;
};
