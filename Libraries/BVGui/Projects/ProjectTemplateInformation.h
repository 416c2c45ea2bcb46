/*
 * Describes a project template by its name, project type, two descriptions and a default flag, and
 * can be stored as JSON. It is a plain record: setters take their argument by value and move it
 * in, and no field influences another.
 */
#pragma once

#include "BVGui/Text/StyledTextBuilder.h"

namespace bv {

/// A template from which a user can create a project.
class BV_GUI_EXPORT ProjectTemplateInformation : public Serializable {
public:
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getProjectType() const { return m_projectType; }
    void setProjectType(std::string type) { m_projectType = std::move(type); }
    const std::string& getBriefDescription() const { return m_briefDescription; }
    void setBriefDescription(std::string description) { m_briefDescription = std::move(description); }
    const StyledTextBuilder& getDescription() const { return m_description; }
    void setDescription(StyledTextBuilder description) { m_description = std::move(description); }
    bool getIsDefault() const { return m_isDefault; }
    // Concerns this template alone. Code that keeps several and wants a single default has to
    // clear the flag on the others.
    void setIsDefault(bool isDefault) { m_isDefault = isDefault; }

private:
    friend struct json::FieldTable<ProjectTemplateInformation>;

    std::string m_name;
    std::string m_projectType;
    std::string m_briefDescription;
    StyledTextBuilder m_description;
    bool m_isDefault = false;
};

} // namespace bv
