/*
 * A separator has no state of its own, so a copy is just a new object, any two are equal, and JSON
 * holds nothing but the class name.
 */
#pragma once

#include "BVGui/Menus/MenuEntryCfg.h"

namespace bv {

class BV_GUI_EXPORT MenuSeparatorCfg : public MenuEntryCfg {
public:
    static std::string className() { return "MenuSeparatorCfg"; }

    std::unique_ptr<MenuEntryCfg> createCopy() const override { return std::make_unique<MenuSeparatorCfg>(); }
    std::string getClassName() const override { return className(); }
    // Null and other kinds fail the cast and give false.
    bool isEqual(const MenuEntryCfg* other) const override { return dynamic_cast<const MenuSeparatorCfg*>(other); }
};

} // namespace bv
