/*
 * Registers the three kinds of menu entry under their class names and creates the one that a JSON
 * object names. A new kind needs a registrar here, or its name stays unknown to create().
 */
#include "BVGui/Menus/MenuEntryCfgFactory.h"

#include "BVGui/Menus/MenuCfg.h"
#include "BVGui/Menus/MenuSeparatorCfg.h"

namespace bv {

namespace {

const MenuEntryCfgFactoryRegistrar<MenuButtonCfg> buttonRegistrar(MenuButtonCfg::className());
const MenuEntryCfgFactoryRegistrar<MenuCfg> menuRegistrar(MenuCfg::className());
const MenuEntryCfgFactoryRegistrar<MenuSeparatorCfg> separatorRegistrar(MenuSeparatorCfg::className());

} // namespace

MenuEntryCfgFactory& MenuEntryCfgFactory::instance()
{
    // Constructed on the first call, so it is ready even for callers that run during static
    // initialisation.
    static MenuEntryCfgFactory factory;
    return factory;
}

std::unique_ptr<MenuEntryCfg> MenuEntryCfgFactory::create(const ConstJsonObject& object)
{
    return instance().createFromJSON(object, MenuEntryCfg::classNameJsonKey());
}

} // namespace bv
