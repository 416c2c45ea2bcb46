/*
 * Carries the descriptive data of a project between its users and JSON. Setters store what they
 * are given without checking it or adjusting other members, so changing the name, for example,
 * does not move the modification time. The defaults describe an empty project until setters or a
 * JSON object fill it.
 */
#pragma once

#include "BVCore/Json/Serializable.h"

#include <list>
#include <string>

namespace bv {

/// The description of one project, as the credential service keeps it. Times are milliseconds since 1970-01-01 UTC.
class BV_CORE_EXPORT ProjectInformation : public Serializable {
public:
    ProjectInformation() = default;
    // Members have their defaults before the body reads the object. Being called from a
    // constructor, setFromJsonObject is this class's version, not an override.
    explicit ProjectInformation(const ConstJsonObject& object) { setFromJsonObject(object); }

    int32_t getVersion() const { return m_version; }
    void setVersion(int32_t version) { m_version = version; }

    const std::string& getProjectName() const { return m_projectName; }
    void setProjectName(std::string name) { m_projectName = std::move(name); }

    const std::string& getProjectType() const { return m_projectType; }
    void setProjectType(std::string type) { m_projectType = std::move(type); }

    /// The owner.
    const std::string& getUserName() const { return m_userName; }
    void setUserName(std::string name) { m_userName = std::move(name); }

    const std::string& getCollectionName() const { return m_collectionName; }
    void setCollectionName(std::string name) { m_collectionName = std::move(name); }

    // Needs 64 bits: milliseconds since 1970 passed the range of int32_t, 2147483647, after about
    // 25 days.
    int64_t getCreationTime() const { return m_creationTime; }
    void setCreationTime(int64_t time) { m_creationTime = time; }

    int64_t getLastAccessTime() const { return m_lastAccessTime; }
    void setLastAccessTime(int64_t time) { m_lastAccessTime = time; }

    int64_t getLastModifiedTime() const { return m_lastModifiedTime; }
    void setLastModifiedTime(int64_t time) { m_lastModifiedTime = time; }

    // Refers to the member, so a later set or add shows through it. Copy the list to keep a
    // snapshot.
    const std::list<std::string>& getUserGroups() const { return m_userGroups; }
    void setUserGroups(std::list<std::string> groups) { m_userGroups = std::move(groups); }
    // Appends at the end and keeps duplicates.
    void addUserGroup(std::string group) { m_userGroups.push_back(std::move(group)); }

    const std::list<std::string>& getTags() const { return m_tags; }
    void setTags(std::list<std::string> tags) { m_tags = std::move(tags); }
    void addTag(std::string tag) { m_tags.push_back(std::move(tag)); }

    /// The group of projects that this one is sorted into.
    const std::string& getProjectGroup() const { return m_projectGroup; }
    void setProjectGroup(std::string group) { m_projectGroup = std::move(group); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

private:
    // Lets the table of JSON keys name the private members.
    friend struct json::FieldTable<ProjectInformation>;

    int32_t m_version = 0;
    std::string m_projectName;
    std::string m_projectType;
    std::string m_userName;
    std::string m_collectionName;
    // Zero stands for a time not set, and cannot be told from the first moment of 1970.
    int64_t m_creationTime = 0;
    int64_t m_lastAccessTime = 0;
    int64_t m_lastModifiedTime = 0;
    std::list<std::string> m_userGroups;
    std::list<std::string> m_tags;
    std::string m_projectGroup;
};

} // namespace bv
