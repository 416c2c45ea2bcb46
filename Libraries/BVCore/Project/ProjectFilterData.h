/*
 * Collects the lists of names by which projects are filtered, and carries them as JSON. It only
 * stores the criteria and does no matching itself. Each list can be replaced as a whole or
 * extended by one value.
 */
#pragma once

#include "BVCore/Json/Serializable.h"

#include <list>
#include <string>

namespace bv {

/// The accepted values for filtering a list of projects. An empty list accepts every value.
class BV_CORE_EXPORT ProjectFilterData : public Serializable {
public:
    ProjectFilterData() = default;
    // The lists are already constructed when the body runs, so reading starts from empty ones. A
    // derived class's override is not reached from here.
    explicit ProjectFilterData(const ConstJsonObject& object) { setFromJsonObject(object); }

    // The reference is to the member itself, so it shows later changes and must not outlive this
    // object.
    const std::list<std::string>& getProjectGroups() const { return m_projectGroups; }
    // Replaces the whole list, including what was added one by one before.
    void setProjectGroups(std::list<std::string> groups) { m_projectGroups = std::move(groups); }
    // Appends without looking for duplicates: adding the same group twice leaves two entries.
    void addProjectGroup(std::string group) { m_projectGroups.push_back(std::move(group)); }

    const std::list<std::string>& getProjectTypes() const { return m_projectTypes; }
    void setProjectTypes(std::list<std::string> types) { m_projectTypes = std::move(types); }
    void addProjectType(std::string type) { m_projectTypes.push_back(std::move(type)); }

    const std::list<std::string>& getProjectNames() const { return m_projectNames; }
    void setProjectNames(std::list<std::string> names) { m_projectNames = std::move(names); }
    void addProjectName(std::string name) { m_projectNames.push_back(std::move(name)); }

    const std::list<std::string>& getTags() const { return m_tags; }
    void setTags(std::list<std::string> tags) { m_tags = std::move(tags); }
    void addTag(std::string tag) { m_tags.push_back(std::move(tag)); }

    const std::list<std::string>& getOwners() const { return m_owners; }
    void setOwners(std::list<std::string> owners) { m_owners = std::move(owners); }
    void addOwner(std::string owner) { m_owners.push_back(std::move(owner)); }

    const std::list<std::string>& getUserGroups() const { return m_userGroups; }
    void setUserGroups(std::list<std::string> groups) { m_userGroups = std::move(groups); }
    void addUserGroup(std::string group) { m_userGroups.push_back(std::move(group)); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

private:
    // The table of JSON keys points directly at the private members, and so needs access to them.
    friend struct json::FieldTable<ProjectFilterData>;

    std::list<std::string> m_projectGroups;
    std::list<std::string> m_projectTypes;
    std::list<std::string> m_projectNames;
    std::list<std::string> m_tags;
    std::list<std::string> m_owners;
    std::list<std::string> m_userGroups;
};

} // namespace bv
