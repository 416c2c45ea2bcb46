#include "BVBlockEntities/Blocks/BlockEntitiesAPI.h"
#include "BVCADEntities/Shapes/CADEntitiesAPI.h"
#include "BVModelEntities/Entity/EntityFactory.h"

#include <iostream>

/// Prints each registered class, and the class of what the factory makes of its name. It names no entity class, so the
/// two calls below are all that keeps the libraries linked.
int main()
{
    bv::CADEntitiesAPI::initialize();
    bv::BlockEntitiesAPI::initialize();
    for (const std::string& name : EntityFactory::instance().getClassNames()) {
        const std::unique_ptr<EntityBase> entity = EntityFactory::instance().create(name);
        std::cout << name << ' ' << (entity ? entity->getClassName() : "-") << '\n';
    }
    return 0;
}
