/*
 * Describes a diagram by its name, its starting function and the place of its definition; the
 * parser fills it from one diagram line.
 */
#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVGui/Export.h"

#include <cstdint>

namespace bv {

/// A sequence diagram: a name for the function that it starts from.
class BV_GUI_EXPORT SequenceDiaRefCfg : public Serializable {
public:
    SequenceDiaRefCfg() = default;
    // The call is qualified because virtual dispatch in a constructor does not reach a derived
    // class anyway.
    explicit SequenceDiaRefCfg(const ConstJsonObject& object) { SequenceDiaRefCfg::setFromJsonObject(object); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    // The place is not needed for a valid diagram; it serves messages such as the one about a
    // duplicate name.
    bool isValid() const { return !m_name.empty() && !m_functionName.empty(); }

    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getFunctionName() const { return m_functionName; }
    void setFunctionName(std::string name) { m_functionName = std::move(name); }

    /// Where the diagram is defined. Lines count from 1.
    const std::string& getFilePath() const { return m_filePath; }
    void setFilePath(std::string path) { m_filePath = std::move(path); }
    uint64_t getLineNr() const { return m_lineNr; }
    void setLineNr(uint64_t lineNr) { m_lineNr = lineNr; }

private:
    friend struct json::FieldTable<SequenceDiaRefCfg>;

    std::string m_name;
    // Only a name, which need not belong to a known function until validateDiagrams has run.
    std::string m_functionName;
    std::string m_filePath;
    // 0 means that no line was set.
    uint64_t m_lineNr = 0;
};

} // namespace bv
