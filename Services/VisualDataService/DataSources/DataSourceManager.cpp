/*
 * Finds or loads the item for a stored result and keeps it for the process. A request becomes a
 * key of entity ID and version; on a miss the entities are read, the factory picks an item by
 * class name, and the item takes over both entities in its load. The item enters the map only
 * after that load succeeds, so a false result or an exception leaves no entry behind.
 */
#include "VisualDataService/DataSources/DataSourceManager.h"

#include "VisualDataService/DataSources/DataSourceCartesianVector.h"
#include "VisualDataService/DataSources/DataSourceResult3D.h"
#include "VisualDataService/DataSources/DataSourceUnstructuredMesh.h"
#include "VisualDataService/DataSources/DataSourceVtkComplex.h"
#include "VisualDataService/DataSources/DataSourceVtkFarfield.h"
#include "VisualDataService/DataSources/DataSourceVtkTime.h"

#include "BVCore/Logging/Log.h"
#include "BVModelEntities/Storage/EntityAPI.h"

namespace bv::visual {

std::map<DataSourceManager::Key, std::unique_ptr<DataSourceManagerItem>>& DataSourceManager::items()
{
    // Built at the first call. The map owns the items through pointers, so the addresses handed
    // out stay valid while later items are inserted.
    static std::map<Key, std::unique_ptr<DataSourceManagerItem>> loaded;
    return loaded;
}

bool DataSourceManager::hasDataItem(const Key& key)
{
    return items().contains(key);
}

DataSourceManagerItem* DataSourceManager::getDataItem(UID sourceID, UID sourceVersion, UID meshID, UID meshVersion,
                                                      EntityBase& visualisation)
{
    // A result that is its own data, such as a farfield, is read again so that the item can keep it.
    const Key key = sourceID != 0 ? Key{sourceID, sourceVersion}
                                  : Key{visualisation.getEntityID(), visualisation.getEntityStorageVersion()};
    if (const auto found = items().find(key); found != items().end())
        return found->second.get();

    // The key names the entity to read in both cases: with source ID 0 and a visualisation 42 at
    // version 3, entity 42 is read at version 3.
    std::unique_ptr<EntityBase> data = EntityAPI::readEntityFromEntityIDandVersion(key.first, key.second);
    if (!data)
        return nullptr;
    std::unique_ptr<EntityBase> mesh;
    if (meshID != 0)
        mesh = EntityAPI::readEntityFromEntityIDandVersion(meshID, meshVersion);

    // The factory only looks at the entity, so it has to run before the move below gives the
    // entity away.
    std::unique_ptr<DataSourceManagerItem> item = DataSourceItemFactory::createSourceItem(*data);
    if (!item || !item->loadData(std::move(data), std::move(mesh)))
        return nullptr;
    return items().emplace(key, std::move(item)).first->second.get();
}

std::unique_ptr<DataSourceManagerItem> DataSourceItemFactory::createSourceItem(const EntityBase& data)
{
    const std::string className = data.getClassName();
    if (className == "EntityCartesianVector")
        return std::make_unique<DataSourceCartesianVector>();
    if (className == "EntityResult3DData")
        return std::make_unique<DataSourceResult3D>();
    // Both classes share one item, which tells them apart by casting in its own load.
    if (className == "EntityResultUnstructuredMeshData" || className == "EntityResultUnstructuredMeshVtk")
        return std::make_unique<DataSourceUnstructuredMesh>();
    if (className == "EntityResultVtkComplex")
        return std::make_unique<DataSourceVtkComplex>();
    if (className == "EntityResultVtkTime")
        return std::make_unique<DataSourceVtkTime>();
    if (className == "EntityResultFarfield")
        return std::make_unique<DataSourceVtkFarfield>();
    BV_LOG_ERROR("Invalid entity type: \"" + className + '"');
    return nullptr;
}

} // namespace bv::visual
