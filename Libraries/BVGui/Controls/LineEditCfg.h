#pragma once

#include "BVGui/Controls/WidgetBaseCfg.h"

namespace bv {

class BV_GUI_EXPORT LineEditCfg : public WidgetBaseCfg {
public:
    static std::string getLineEditCfgTypeString() { return "LineEditCfg"; }

    LineEditCfg() = default;
    LineEditCfg(std::string name, std::string text) : WidgetBaseCfg(std::move(name)), m_text(std::move(text)) {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;
    std::string getWidgetBaseTypeString() const override { return getLineEditCfgTypeString(); }

    bool getReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    const std::string& getText() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }
    const std::string& getPlaceholderText() const { return m_placeholderText; }
    void setPlaceholderText(std::string placeholderText) { m_placeholderText = std::move(placeholderText); }

private:
    friend struct json::FieldTable<LineEditCfg>;

    bool m_readOnly = false;
    std::string m_text;
    std::string m_placeholderText;
};

} // namespace bv
