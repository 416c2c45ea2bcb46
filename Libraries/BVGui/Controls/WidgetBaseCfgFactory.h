/*
 * Declares the one shared factory that builds small controls from JSON, and the registrar alias
 * through which a kind of control is tied to its type string.
 */
#pragma once

#include "BVGui/Controls/WidgetBaseCfg.h"
#include "BVGui/Factories/FactoryTemplate.h"

namespace bv {

class BV_GUI_EXPORT WidgetBaseCfgFactory : public FactoryTemplate<WidgetBaseCfg> {
public:
    static WidgetBaseCfgFactory& instance();

    /// The control that "Type" names, or null.
    static std::unique_ptr<WidgetBaseCfg> create(const ConstJsonObject& object);

private:
    WidgetBaseCfgFactory() : FactoryTemplate("WidgetBaseCfg") {}
};

template <typename Kind>
using WidgetBaseCfgFactoryRegistrar = FactoryRegistrarTemplate<WidgetBaseCfgFactory, Kind>;

} // namespace bv
