#pragma once

#include <memory>

class EntityBase;

namespace bv::visual {

/// A result loaded into VTK data for the drivers. Items are loaded once and then kept, since a stored entity version
/// never changes.
class DataSourceManagerItem {
public:
    virtual ~DataSourceManagerItem() = default;

    /// Either entity may be null. True when the item is ready. An item keeps what it needs of the entities.
    virtual bool loadData(std::unique_ptr<EntityBase> data, std::unique_ptr<EntityBase> mesh) = 0;
};

} // namespace bv::visual
