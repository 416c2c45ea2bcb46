/*
 * Declares the one factory that turns JSON objects into menu entries, together with the registrar
 * by which a kind makes itself known to it under a name.
 */
#pragma once

#include "BVGui/Factories/FactoryTemplate.h"
#include "BVGui/Menus/MenuEntryCfg.h"

namespace bv {

class BV_GUI_EXPORT MenuEntryCfgFactory : public FactoryTemplate<MenuEntryCfg> {
public:
    static MenuEntryCfgFactory& instance();

    /// The entry that "ClassName" names, or null.
    static std::unique_ptr<MenuEntryCfg> create(const ConstJsonObject& object);

private:
    // Private, so that outside code has to go through instance().
    MenuEntryCfgFactory() : FactoryTemplate("MenuEntryCfg") {}
};

template <typename Kind>
using MenuEntryCfgFactoryRegistrar = FactoryRegistrarTemplate<MenuEntryCfgFactory, Kind>;

} // namespace bv
