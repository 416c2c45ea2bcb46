/*
 * Holds a call that knows its target only by name; the parser's validation later looks that name
 * up among the functions.
 */
#pragma once

#include "BVGui/SequenceDiagrams/SequenceDiaAbstractCallCfg.h"

namespace bv {

/// A call of another function.
class BV_GUI_EXPORT SequenceDiaDirectCallCfg : public SequenceDiaAbstractCallCfg {
public:
    static std::string className() { return "SequenceDiaDirectCallCfg"; }
    std::string getClassName() const override { return className(); }
    // The text may be empty, as validateFunctions then fills in the default text of the called
    // function.
    bool isValid() const override { return !m_functionName.empty(); }
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::string& getFunctionName() const { return m_functionName; }
    void setFunctionName(std::string name) { m_functionName = std::move(name); }

private:
    // The table takes the address of the private member.
    friend struct json::FieldTable<SequenceDiaDirectCallCfg>;

    std::string m_functionName;
};

} // namespace bv
