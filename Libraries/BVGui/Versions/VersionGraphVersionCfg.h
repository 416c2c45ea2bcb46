#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVGui/Export.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace bv {

/// One saved version of a project's model, and the arithmetic of version names.
///
/// The versions of the root branch, whose name is empty, are 1, 2, 3. The branches that fork from version 3, their
/// node, are 3.1 and 3.2, and the versions of the first are 3.1.1 and 3.1.2.
class BV_GUI_EXPORT VersionGraphVersionCfg : public Serializable {
public:
    /// The last number of the name. A malformed name is logged, and gives what could be read.
    static int64_t getVersionNumber(std::string_view name);
    static std::vector<int64_t> getVersionNumbers(std::string_view name);

    /// Whether the name is a list of integers joined by dots.
    static bool isValid(std::string_view name);

    /// Whether the version lies on the path from the root to the end of the branch.
    static bool isOnActivePath(const std::string& name, const std::string& activeBranchName);

    /// A version with the name of the one that the branch forks from.
    static VersionGraphVersionCfg createBranchNodeFromBranch(const std::string& branchName);

    VersionGraphVersionCfg() = default;
    explicit VersionGraphVersionCfg(std::string name, std::string label = {}, std::string description = {})
        : m_name(std::move(name)), m_label(std::move(label)), m_description(std::move(description))
    {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getLabel() const { return m_label; }
    void setLabel(std::string label) { m_label = std::move(label); }
    const std::string& getDescription() const { return m_description; }
    void setDescription(std::string description) { m_description = std::move(description); }
    const std::string& getParentVersion() const { return m_parentVersion; }
    void setParentVersion(std::string version) { m_parentVersion = std::move(version); }

    /// For views that filter the graph. Not stored.
    bool getDirectParentIsHidden() const { return m_directParentIsHidden; }
    void setDirectParentIsHidden(bool hidden) { m_directParentIsHidden = hidden; }

    std::string getBranchName() const;

    /// The version that this one's branch forks from; empty in the root branch.
    std::string getBranchNodeName() const;

    int64_t getVersionNumber() const { return getVersionNumber(m_name); }
    std::vector<int64_t> getVersionNumbers() const { return getVersionNumbers(m_name); }
    bool isValid() const { return isValid(m_name); }
    bool isOnActivePath(const std::string& activeBranchName) const;

    bool operator==(std::string_view name) const { return m_name == name; }

private:
    friend struct json::FieldTable<VersionGraphVersionCfg>;

    std::string m_name;
    std::string m_label;
    std::string m_description;
    std::string m_parentVersion;
    bool m_directParentIsHidden = false;
};

} // namespace bv
