#pragma once

#include "BVBlockEntities/Export.h"

#include <string>

namespace bv {

class BV_BLOCK_ENTITIES_EXPORT BlockConfigurationHelper {
public:
    /// The editor that shows an entity: the path in front of the folder with the child name, or without a child name
    /// the entity's own folder. The whole name when it lies in no such folder.
    static std::string getGraphicSceneName(const std::string& entityName, const std::string& packageChildName);
};

} // namespace bv
