#pragma once

#include "BVCore/Service/ServiceBase.h"
#include "BVModelEntities/Entity/EntityVersions.h"
#include "BVModelEntities/State/NewModelStateInfo.h"
#include "BVServiceFoundation/Export.h"

#include <list>
#include <map>
#include <memory>
#include <mutex>

class EntityPropertiesEntityList;
class EntityResultText;

namespace bv {
class ApplicationBase;
}

namespace bv::components {

/// A service's handle on the model service, whose record it is. Any thread may use it, but all share one list of new
/// entities: work that may overlap with other work collects them in a NewModelStateInfo of its own.
class BV_SERVICE_FOUNDATION_EXPORT ModelComponent : public ServiceBase {
public:
    ModelComponent(const ServiceBase& model, ApplicationBase* application);

    UID createEntityUID();

    /// These collect entities that are already stored, for storeNewEntities.
    void addNewTopologyEntity(UID id, UID version, bool forceVisible);
    void addNewDataEntity(UID id, UID version, UID parentID);
    /// Series that collected curves are configured for. They go into the model in a change of their own before the
    /// rest, since a curve looks its series up while the model reads it.
    void addNewSeriesEntities(const NewModelStateInfo& series);
    void clearNewEntityList();

    /// The topology entities, then the data entities.
    void getListOfNewEntities(EntityVersions& entities) const;

    /// Adds the collected entities to the model as one change, after the series in one of their own. When the model
    /// refuses, it returns false and keeps what it did not take: try again or clear the list.
    bool storeNewEntities(const std::string& description, bool askForBranchCreation = true, bool saveModel = true);
    /// Adds the collected entities in the place of the named ones and what lies below them, whole or not at all (see
    /// `addEntitiesInPlaceOf`), the series first. The lists are cleared either way, since they were gathered for this
    /// change.
    bool storeNewEntitiesInPlaceOf(const std::list<std::string>& replaced, const std::string& description,
                                   bool askForBranchCreation = true, bool saveModel = true);

    /// Gives an EntityGeometry, its BREP and its facets new IDs, facets and stores it, and collects all three.
    ///
    /// A template, so that services without geometry need not load the geometry kernel.
    template <typename Geometry>
    void facetAndStoreGeometryEntity(Geometry* geometry, bool forceVisible);

    /// Creates and stores a text that cannot be renamed. Collecting it and its data entity is left to the caller.
    std::unique_ptr<EntityResultText> addResultTextEntity(const std::string& name, const std::string& text);

    /// Sets each version to the model's current one, or to 0 for an entity that it doesn't know. When the model cannot
    /// be asked, it returns false and changes nothing.
    bool updateEntityVersions(EntityVersions& entities) const;

    /// The second knows the materials only as of the last call of the first. It gives the current name of the material
    /// that the property selects, or an empty text.
    void loadMaterialInformation();
    std::string getCurrentMaterialName(const EntityPropertiesEntityList* property) const;

    /// See ApplicationBase::sendMessage.
    bool sendMessage(bool queue, const JsonDocument& document, std::string& response) const;

    /// Wait for the mesher. False when it is not connected or reports a failure.
    bool updateTetMesh(const std::string& meshName) const;
    bool updateCartesianMesh(const std::string& meshName) const;

    /// Has the model service ask the user for a file, and import it as the named table.
    void importTableFile(const std::string& itemName) const;

private:
    bool updateMesh(const std::string& mesherName, const std::string& meshName) const;

    ApplicationBase* m_application;

    mutable std::mutex m_newEntitiesMutex;
    NewModelStateInfo m_newEntities;
    NewModelStateInfo m_newSeries;

    mutable std::mutex m_materialsMutex;
    std::map<UID, std::string> m_materialNames;
    std::map<std::string, UID> m_materialIDs;
};

template <typename Geometry>
void ModelComponent::facetAndStoreGeometryEntity(Geometry* geometry, bool forceVisible)
{
    geometry->setEntityID(createEntityUID());
    geometry->getBrepEntity()->setEntityID(createEntityUID());
    geometry->getFacets()->setEntityID(createEntityUID());
    geometry->facetEntity(false);
    geometry->storeToDataBase();

    const auto addData = [&](const auto* data) {
        addNewDataEntity(data->getEntityID(), data->getEntityStorageVersion(), geometry->getEntityID());
    };
    addNewTopologyEntity(geometry->getEntityID(), geometry->getEntityStorageVersion(), forceVisible);
    addData(geometry->getBrepEntity());
    addData(geometry->getFacets());
}

} // namespace bv::components
