#include "BVGui/Controls/CheckBoxCfg.h"

#include "BVCore/Json/Json.h"
#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

using State = CheckBoxCfg::CheckBoxState;

constexpr auto stateNames = makeEnumNames<State>(
    "Unknown check box state", State::Unchecked,
    {{State::Unchecked, "Unchecked"}, {State::PartiallyChecked, "PartiallyChecked"}, {State::Checked, "Checked"}});

} // namespace

std::string CheckBoxCfg::toString(CheckBoxState state)
{
    return stateNames.toText(state);
}

CheckBoxCfg::CheckBoxState CheckBoxCfg::stringToCheckBoxState(std::string_view text)
{
    return stateNames.toValue(text);
}

void CheckBoxCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    WidgetBaseCfg::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add("Text", m_text).add("State", toString(m_state));
}

void CheckBoxCfg::setFromJsonObject(const ConstJsonObject& object)
{
    WidgetBaseCfg::setFromJsonObject(object);
    m_text = json::getString(object, "Text");
    m_state = stringToCheckBoxState(json::getString(object, "State"));
}

} // namespace bv
