#pragma once

#include "BVCADEntities/Export.h"
#include "BVModelEntities/Entity/DataEntityReference.h"
#include "BVModelEntities/Entity/EntityContainer.h"

class EntityBrep;
class EntityFacetData;
class TopoDS_Shape;

namespace bv {
struct ShapeAppearance;
}

/// One solid or sheet body. Its shape and its tessellation are data entities, which are read on first use and stored
/// before the body; a new body has blank ones. Reading them takes a model state, which knows their versions. Without
/// one, read them by their storage IDs and attach them.
///
/// A number that the user edits is a visible text and a hidden double of the same name with "#" in front.
class BV_CAD_ENTITIES_EXPORT EntityGeometry : public EntityContainer {
public:
    BV_ENTITY_CLASS(EntityGeometry);
    explicit EntityGeometry(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                            ModelState* modelState = nullptr);

    // The shape and its facets

    /// Both give null when the entity cannot be read.
    EntityBrep* getBrepEntity();
    EntityFacetData* getFacets();
    /// Throws ObjectNotFoundException when the shape cannot be read.
    TopoDS_Shape& getBrep();
    /// The facets stay as they are until `facetEntity` is called.
    void setBrep(const TopoDS_Shape& shape);

    /// Replaces the facets by a tessellation of the shape within 0.08 % of its size. With a model state, it also stores
    /// the body and frees the facets. The argument has no effect.
    virtual void facetEntity(bool isHidden = false);

    /// Both give invalidUID when there is no such entity, or while it has no ID.
    bv::UID getBrepStorageObjectID() const { return getStorageID(m_brep); }
    bv::UID getFacetsStorageObjectID() const { return getStorageID(m_facets); }
    /// Both refer to another stored entity, and drop a loaded one.
    void replaceBrepStorageID(bv::UID id) { replaceStorageID(m_brep, id); }
    void replaceFacetsStorageID(bv::UID id) { replaceStorageID(m_facets, id); }

    void setBrepEntity(std::unique_ptr<EntityBrep> brep);
    void setFacetEntity(std::unique_ptr<EntityFacetData> facets);
    /// Hands over the loaded shape, if there is one. The body still refers to its stored version.
    [[nodiscard]] std::unique_ptr<EntityBrep> detachBrep();

    /// The storage ID, or invalidUID while the entity is loaded.
    bv::UID getBrepPrefetchID() const { return m_brep.isLoaded() ? bv::invalidUID : getStorageID(m_brep); }
    bv::UID getFacetsPrefetchID() const { return m_facets.isLoaded() ? bv::invalidUID : getStorageID(m_facets); }
    void addPrefetchingRequirementsForBrep(bv::UIDList& entityIDs) const;
    void addPrefetchingRequirementsForFacets(bv::UIDList& entityIDs) const;

    /// These store a loaded entity, giving it an ID if it has none. Releasing also frees its memory.
    void storeBrep() { m_brep.store(*this); }
    void storeFacets() { m_facets.store(*this); }
    void releaseBrep() { m_brep.release(*this); }
    void releaseFacets() { m_facets.release(*this); }

    /// These drop the entity without storing it. Resetting puts a blank one in its place.
    void removeBrep() { m_brep.clear(); }
    void resetBrep();
    void resetFacets();

    bool getShowWhenSelected() const { return m_showWhenSelected; }
    void setShowWhenSelected(bool show) { m_showWhenSelected = show; }
    /// For the use of the service that holds the body. It is neither owned nor stored.
    void* getData() const { return m_userData; }
    void setData(void* data) { m_userData = data; }

    // Properties

    /// The three groups below, in their order. The channels are from 0 to 255.
    virtual void createProperties(int red, int green, int blue, const std::string& groupFolder, bv::UID groupFolderID,
                                  const std::string& materialFolder, bv::UID materialFolderID);
    void createGroupPropertiesOnly(const std::string& groupFolder, bv::UID groupFolderID);
    void createMaterialPropertiesOnly(int red, int green, int blue, const std::string& materialFolder,
                                      bv::UID materialFolderID);
    /// The placement, the mesh settings and the flags of `updateFromProperties`.
    void createNonMaterialProperties();

    void removeGroupProperties();
    /// Leaves the appearance, the placement, the material, the mesh settings and the parent group.
    void removeNonStandardProperties();
    void removeTransformationProperties();

    /// Sets the hidden flags "transformNeedsUpdate" and "geometryNeedsUpdate" to what this edit has changed.
    bool updateFromProperties() override;

    /// Appends the placement as a 4 x 4 matrix, row by row: a rotation about the origin, then a translation.
    void getTransformation(std::vector<double>& matrix) const;
    /// Any scale is lost. Throws InvalidArgumentException for a short or singular matrix.
    void setTransformation(const std::vector<double>& matrix);
    void resetTransformation();

    /// The number with which the text begins. Throws std::invalid_argument or std::out_of_range.
    static double evaluateExpressionDouble(const std::string& text);
    static bool isTextureReflective(const std::string& texture) { return texture == "Reflective"; }

    entityType getEntityType() const override { return Topology; }
    void setName(const std::string& name) override;
    bool getEntityBox(double& xmin, double& xmax, double& ymin, double& ymax, double& zmin, double& zmax) override;
    bool considerForPropertyFilter() const override { return true; }
    bool considerChildrenForPropertyFilter() const override { return false; }
    void addVisualizationNodes() override;

    /// With the children, and with the shape and the facets as they were last stored.
    std::string serialiseAsJSON() override;
    bool deserialiseFromJSON(const bv::ConstJsonObject& object, const bv::CopyInformation& copyInformation,
                             EntityMap& entityMap) override;

protected:
    virtual bool getBackfaceCulling() const { return true; }
    virtual void addSpecificMembersForVisualization(bv::JsonDocument& /*message*/) const {}

    void describeFields(StoredFields& fields) override;
    void addStorageData(bv::bson::Builder& storage) override;
    void readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap) override;

private:
    static bv::UID getStorageID(const DataEntityLink& link)
    {
        return link.getID() == 0 ? bv::invalidUID : link.getID();
    }
    void replaceStorageID(DataEntityLink& link, bv::UID id);
    std::string getParentName() const { return getName().substr(0, getName().rfind('/')); }

    bv::JsonDocument copyStoredEntity(const DataEntityLink& link, const std::string& className) const;
    void pasteChild(std::string_view text, const bv::CopyInformation& copyInformation, EntityMap& entityMap);

    void createTransformProperties();
    void createMeshProperties();
    bv::ShapeAppearance getAppearance() const;
    void updateAppearance();
    void updateDimensionProperties();
    bool updatePropertyVisibilities();

    DataEntityReference<EntityBrep> m_brep;
    DataEntityReference<EntityFacetData> m_facets;
    bool m_showWhenSelected = false;
    void* m_userData = nullptr;
};
