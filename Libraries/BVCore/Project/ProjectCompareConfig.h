/*
 * Holds a plain record of the project to compare with, its name, version and the aspects as bit
 * flags, which travels as JSON through the Serializable interface. The static functions translate
 * between flags and texts, one at a time or as whole lists.
 */
#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVSystem/Types/Flags.h"

#include <list>
#include <string>

namespace bv {

/// With which project the open one is compared, and in which aspects.
class BV_CORE_EXPORT ProjectCompareConfig : public Serializable {
public:
    // Each aspect is a bit of its own, so that aspects combine: CompareProperties with
    // CompareResults is 1 | 4 = 5. A further aspect would take the next free bit, 8.
    enum ProjectCompareFlag : int64_t { NoFlags = 0, CompareProperties = 1, CompareData = 2, CompareResults = 4 };
    friend BV_FLAG_OPERATORS(ProjectCompareFlag);
    using ProjectCompareFlags = Flags<ProjectCompareFlag>;

    /// What is not known is logged as an error, and gives an empty text or no flag.
    static std::string toString(ProjectCompareFlag flag);
    static std::list<std::string> toStringList(ProjectCompareFlags flags);
    static ProjectCompareFlag stringToProjectCompareFlag(const std::string& text);
    static ProjectCompareFlags stringListToProjectCompareFlags(const std::list<std::string>& texts);

    ProjectCompareConfig() = default;
    // The virtual call resolves to this class's own version here, even while a derived object is
    // being built.
    explicit ProjectCompareConfig(const ConstJsonObject& object) { setFromJsonObject(object); }

    const std::string& getTargetProjectName() const { return m_targetProjectName; }
    void setTargetProjectName(std::string name) { m_targetProjectName = std::move(name); }

    const std::string& getTargetProjectVersion() const { return m_targetProjectVersion; }
    void setTargetProjectVersion(std::string version) { m_targetProjectVersion = std::move(version); }

    const ProjectCompareFlags& getFlags() const { return m_flags; }
    void setFlags(ProjectCompareFlags flags) { m_flags = std::move(flags); }
    // Touches this one flag and leaves the others, whereas setFlags replaces the whole set.
    void setFlag(ProjectCompareFlag flag, bool on = true) { m_flags.set(flag, on); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

private:
    friend struct json::FieldTable<ProjectCompareConfig>;

    std::string m_targetProjectName;
    std::string m_targetProjectVersion;
    ProjectCompareFlags m_flags;
};

} // namespace bv
