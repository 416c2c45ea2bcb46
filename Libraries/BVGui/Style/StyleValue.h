/*
 * Holds a key, a style-sheet text and a colour as plain values that can be stored as JSON.
 */
#pragma once

#include "BVCore/Color/Color.h"
#include "BVGui/Export.h"

#include <string>

namespace bv {

/// A named colour with its style-sheet text.
class BV_GUI_EXPORT StyleValue : public Serializable {
public:
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::string& key() const { return m_key; }
    void setKey(std::string key) { m_key = std::move(key); }
    const std::string& qss() const { return m_qss; }
    void setQss(std::string qss) { m_qss = std::move(qss); }
    const Color& color() const { return m_color; }
    void setColor(const Color& color) { m_color = color; }

private:
    // The field table takes pointers to the private members below, which it could not name without
    // this.
    friend struct json::FieldTable<StyleValue>;

    // Stored as "Key", independently of the name of the member.
    std::string m_key;
    std::string m_qss;
    Color m_color;
};

} // namespace bv
