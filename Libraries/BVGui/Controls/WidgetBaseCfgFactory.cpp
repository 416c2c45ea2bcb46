/*
 * Registers the check box, line edit and tool button under their type strings, so that create()
 * can turn a JSON object with a "Type" into the matching control.
 */
#include "BVGui/Controls/WidgetBaseCfgFactory.h"

#include "BVGui/Controls/CheckBoxCfg.h"
#include "BVGui/Controls/LineEditCfg.h"
#include "BVGui/Controls/ToolButtonCfg.h"

namespace bv {

namespace {

const WidgetBaseCfgFactoryRegistrar<CheckBoxCfg> checkBoxRegistrar(CheckBoxCfg::getCheckBoxCfgTypeString());
const WidgetBaseCfgFactoryRegistrar<LineEditCfg> lineEditRegistrar(LineEditCfg::getLineEditCfgTypeString());
const WidgetBaseCfgFactoryRegistrar<ToolButtonCfg> toolButtonRegistrar(ToolButtonCfg::getToolButtonCfgTypeString());

} // namespace

// The factory is built on the first call, so a registrar that runs during static initialisation
// can already use it.
WidgetBaseCfgFactory& WidgetBaseCfgFactory::instance()
{
    static WidgetBaseCfgFactory factory;
    return factory;
}

std::unique_ptr<WidgetBaseCfg> WidgetBaseCfgFactory::create(const ConstJsonObject& object)
{
    return instance().createFromJSON(object, WidgetBaseCfg::typeStringJsonKey());
}

} // namespace bv
