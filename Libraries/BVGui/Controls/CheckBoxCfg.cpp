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

template <>
struct json::FieldTable<CheckBoxCfg> {
    static constexpr std::tuple fields{
        BaseFields<WidgetBaseCfg>{}, Field{"Text", &CheckBoxCfg::m_text},
        ConvertedField{"State", &CheckBoxCfg::m_state, [](const auto& value) { return CheckBoxCfg::toString(value); },
                       [](const auto& form) { return CheckBoxCfg::stringToCheckBoxState(form); }}};
};

void CheckBoxCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void CheckBoxCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
