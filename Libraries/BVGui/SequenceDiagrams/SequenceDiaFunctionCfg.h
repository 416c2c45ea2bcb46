#pragma once

#include "BVGui/SequenceDiagrams/SequenceDiaAbstractCallCfg.h"

#include <cstdint>
#include <list>
#include <memory>

namespace bv {

/// A function of the sequence diagrams, with the calls that it makes in order.
class BV_GUI_EXPORT SequenceDiaFunctionCfg : public Serializable {
public:
    SequenceDiaFunctionCfg() = default;
    explicit SequenceDiaFunctionCfg(const ConstJsonObject& object)
    {
        SequenceDiaFunctionCfg::setFromJsonObject(object);
    }
    SequenceDiaFunctionCfg(SequenceDiaFunctionCfg&&) = default;
    SequenceDiaFunctionCfg& operator=(SequenceDiaFunctionCfg&&) = default;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    bool isValid() const { return !m_name.empty() && !m_lifeLine.empty(); }
    void clear() { *this = {}; }

    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getLifeLine() const { return m_lifeLine; }
    void setLifeLine(std::string lifeLine) { m_lifeLine = std::move(lifeLine); }

    /// Shown for a call of this function that has no text of its own.
    const std::string& getDefaultText() const { return m_defaultText; }
    void setDefaultText(std::string text) { m_defaultText = std::move(text); }
    const std::string& getReturnValue() const { return m_returnValue; }
    void setReturnValue(std::string value) { m_returnValue = std::move(value); }

    /// Where the function is defined. Lines count from 1.
    const std::string& getFilePath() const { return m_filePath; }
    void setFilePath(std::string path) { m_filePath = std::move(path); }
    uint64_t getLineNr() const { return m_lineNr; }
    void setLineNr(uint64_t lineNr) { m_lineNr = lineNr; }

    const std::list<std::unique_ptr<SequenceDiaAbstractCallCfg>>& getCalls() const { return m_calls; }

    /// The call must not be null.
    void addCall(std::unique_ptr<SequenceDiaAbstractCallCfg> call) { m_calls.push_back(std::move(call)); }

private:
    friend struct json::FieldTable<SequenceDiaFunctionCfg>;

    std::string m_lifeLine;
    std::string m_name;
    std::string m_defaultText;
    std::string m_filePath;
    uint64_t m_lineNr = 0;
    std::list<std::unique_ptr<SequenceDiaAbstractCallCfg>> m_calls;
    std::string m_returnValue;
};

} // namespace bv
