#pragma once

#include "BVCore/Metadata/DatasetDependencyInfo.h"

#include <optional>
#include <vector>

namespace bv {

/// The conditions under which one dataset was obtained, by which plots tell datasets apart. Labels may repeat.
class BV_CORE_EXPORT DatasetDependencyInfos : public Serializable {
public:
    DatasetDependencyInfos() = default;
    explicit DatasetDependencyInfos(const ConstJsonObject& object) { setFromJsonObject(object); }

    void addDependency(DatasetDependencyInfo dependency) { m_dependencies.push_back(std::move(dependency)); }

    const std::vector<DatasetDependencyInfo>& getDependencies() const { return m_dependencies; }
    size_t getDependencyCount() const { return m_dependencies.size(); }
    bool hasDependencies() const { return !m_dependencies.empty(); }

    /// The first with that label.
    std::optional<DatasetDependencyInfo> getDependency(const std::string& label) const;

    /// Both throw std::out_of_range when there is none.
    const DatasetDependencyInfo& getFirstDependency() const { return m_dependencies.at(0); }
    DatasetDependencyInfo& getFirstDependency() { return m_dependencies.at(0); }

    /// The entries that the other list has too.
    DatasetDependencyInfos findMatchingDependencies(const DatasetDependencyInfos& other) const;
    /// The entries that differ from the other list's first entry of their label.
    DatasetDependencyInfos findNonMatchingDependencies(const DatasetDependencyInfos& other,
                                                       bool ignoreMissingLabels) const;

    /// The order does not matter.
    bool operator==(const DatasetDependencyInfos& other) const;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

private:
    friend struct json::FieldTable<DatasetDependencyInfos>;

    bool contains(const DatasetDependencyInfo& dependency) const;
    bool containsAllOf(const DatasetDependencyInfos& other) const;

    std::vector<DatasetDependencyInfo> m_dependencies;
};

} // namespace bv
