/*
 * Finds the editor an entity belongs to by cutting its path at a folder.
 */
#include "BVBlockEntities/Blocks/BlockConfigurationHelper.h"

#include "BVCore/Text/EntityName.h"

namespace bv {

std::string BlockConfigurationHelper::getGraphicSceneName(const std::string& entityName,
                                                          const std::string& packageChildName)
{
    if (packageChildName.empty())
        return EntityName::getParentPath(entityName);
    // The added slashes make only whole levels match: with child "B", "A/B/c" and "A/B" give "A",
    // but "A/Bx/c" stays whole.
    return entityName.substr(0, (entityName + '/').find('/' + packageChildName + '/'));
}

} // namespace bv
