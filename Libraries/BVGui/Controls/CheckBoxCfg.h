#pragma once

#include "BVGui/Controls/WidgetBaseCfg.h"

namespace bv {

class BV_GUI_EXPORT CheckBoxCfg : public WidgetBaseCfg {
public:
    enum CheckBoxState : int32_t { Unchecked, PartiallyChecked, Checked };

    static std::string getCheckBoxCfgTypeString() { return "CheckBoxCfg"; }
    static std::string toString(CheckBoxState state);
    static CheckBoxState stringToCheckBoxState(std::string_view text);

    CheckBoxCfg() = default;
    CheckBoxCfg(std::string name, std::string text, CheckBoxState state = Unchecked)
        : WidgetBaseCfg(std::move(name)), m_text(std::move(text)), m_state(state)
    {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;
    std::string getWidgetBaseTypeString() const override { return getCheckBoxCfgTypeString(); }

    const std::string& getText() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }

    CheckBoxState getCheckedState() const { return m_state; }
    void setCheckedState(CheckBoxState state) { m_state = state; }
    bool getChecked() const { return m_state == Checked; }
    void setChecked(bool checked) { m_state = checked ? Checked : Unchecked; }

private:
    friend struct json::FieldTable<CheckBoxCfg>;

    std::string m_text;
    CheckBoxState m_state = Unchecked;
};

} // namespace bv
