#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVGui/Export.h"

namespace bv {

/// One call inside a function of a sequence diagram. SequenceDiaCallCfgFactory rebuilds any call from its JSON.
class BV_GUI_EXPORT SequenceDiaAbstractCallCfg : public Serializable {
public:
    static constexpr const char* callClassNameJsonKey() { return "CallType"; }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    virtual std::string getClassName() const = 0;

    /// Whether the call has what its kind needs.
    virtual bool isValid() const = 0;

    const std::string& getText() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }

private:
    friend struct json::FieldTable<SequenceDiaAbstractCallCfg>;

    std::string m_text;
};

} // namespace bv
