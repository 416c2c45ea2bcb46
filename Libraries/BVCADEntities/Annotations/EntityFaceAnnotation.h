#pragma once

#include "BVCADEntities/Annotations/EntityFaceAnnotationData.h"
#include "BVCADEntities/Shapes/ShapeLabel.h"
#include "BVModelEntities/Entity/DataEntityReference.h"
#include "BVModelEntities/Facets/EntityFacetData.h"
#include "BVModelEntities/Geometry/BoundingBox.h"

class EntityBrep;
class TopoDS_Shape;

/// Marks picked faces of bodies. The picks are kept by name in the properties, so they outlast a rebuild of the body.
///
/// To show the faces, call `renewFacets`, fill `getFacets` and `getBoundingBox`, and call `postGeometryUpdates` and
/// `storeUpdatedFacets`.
class BV_CAD_ENTITIES_EXPORT EntityFaceAnnotation : public TopologyEntity {
public:
    BV_ENTITY_CLASS(EntityFaceAnnotation);
    /// Creates the properties.
    explicit EntityFaceAnnotation(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                  ModelState* modelState = nullptr);

    void addFacePick(const EntityFaceAnnotationData& pick);
    /// In the order of the picks.
    std::vector<EntityFaceAnnotationData> getFacePicks() const;
    /// Replaces the list by the picked bodies, sorted and each once.
    void getGeometryNames(std::list<std::string>& names) const;
    /// The picks on a body follow it to its new name.
    void renameGeometry(const std::string& formerName, const std::string& newName);
    /// For each pick, the shape's first face of that name. It does not matter on which body the face was picked.
    std::list<TopoDS_Shape> findFacesFromShape(const EntityBrep* brep) const;

    /// The channels are fractions from 0 to 1.
    void setColor(double red, double green, double blue);

    /// The label's anchor, the normal of its plane and its reading direction. Neither marks the entity modified.
    void setText(const std::string& text, double x, double y, double z, double nx, double ny, double nz, double ux,
                 double uy, double uz);
    void clearText() { m_label = {}; }
    const bv::ShapeLabel& getLabel() const { return m_label; }

    /// Null unless they are loaded.
    EntityFacetData* getFacets() const { return m_facets.getLoaded(); }
    /// invalidUID while there are none.
    bv::UID getFacetsStorageID() const { return m_facets.getID(); }
    BoundingBox& getBoundingBox() { return m_boundingBox; }

    /// Starts with empty facets under a new ID, and an empty box.
    void renewFacets();
    virtual void postGeometryUpdates() {}
    /// Stores the facets and shows them.
    void storeUpdatedFacets();
    void releaseFacets() { m_facets.release(*this); }

    bool getEntityBox(double& xmin, double& xmax, double& ymin, double& ymax, double& zmin, double& zmax) override;
    bool updateFromProperties() override;
    void addVisualizationNodes() override { updateVisualization(getInitiallyHidden()); }

protected:
    /// Null when there are none, or when they cannot be read.
    EntityFacetData* ensureFacetsAreLoaded() { return m_facets.tryLoad(*this); }
    void updateVisualization(bool isHidden);

    void describeFields(StoredFields& fields) override;
    void addStorageData(bv::bson::Builder& storage) override;
    void readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap) override;

    bv::ShapeLabel m_label;

private:
    DataEntityReference<EntityFacetData> m_facets;
    BoundingBox m_boundingBox;
};
