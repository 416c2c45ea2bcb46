#pragma once

#include "BVCore/Types/UID.h"

#include <map>
#include <memory>
#include <utility>

class EntityBase;

namespace bv::visual {

class DataSourceManagerItem;

/// The loaded results of the process, by the ID and version of their data entity. Nothing is ever removed, so the
/// items that it hands out live as long as the process. It has no lock: requests are handled one at a time.
class DataSourceManager {
public:
    using Key = std::pair<UID, UID>;

    /// The item of the source, loaded now unless it is known. With a source ID of 0 the visualisation entity is its
    /// own data and gives the key. Null when the data cannot be read or loaded; a failed load is tried again next time.
    /// The mesh of the first load stays with the item.
    static DataSourceManagerItem* getDataItem(UID sourceID, UID sourceVersion, UID meshID, UID meshVersion,
                                              EntityBase& visualisation);
    static bool hasDataItem(const Key& key);

private:
    static std::map<Key, std::unique_ptr<DataSourceManagerItem>>& items();
};

/// Chooses the kind of item by the data entity's class.
class DataSourceItemFactory {
public:
    /// Null, with a logged error, for a class that holds no result.
    static std::unique_ptr<DataSourceManagerItem> createSourceItem(const EntityBase& data);
};

} // namespace bv::visual
