/*
 * Declares a text property whose value can be compared, copied, shown in the grid and stored in
 * JSON, together with settings for how the grid displays it.
 */
#pragma once

#include "BVModelEntities/Properties/EntityPropertiesBase.h"

class BV_MODEL_ENTITIES_EXPORT EntityPropertiesString
    : public EntityPropertiesKind<EntityPropertiesString, EntityPropertiesBase::STRING> {
public:
    static std::string typeString() { return "string"; }

    /// Appends a property to the set. The project's template may replace the value, and gives the other settings
    /// under "<name>_Multiline" and "<name>_Placeholder".
    static EntityPropertiesString* createProperty(const std::string& group, const std::string& name,
                                                  const std::string& value, const std::string& defaultCategory,
                                                  EntityProperties& properties);

    EntityPropertiesString() = default;
    // Stores the value directly, without assignAndMark, so constructing with a value differs in
    // this from constructing and then calling setValue.
    EntityPropertiesString(std::string name, std::string value)
        : EntityPropertiesKind(std::move(name)), m_value(std::move(value))
    {}
    // Copy construction takes over all three fields, whereas assignment keeps the target's display
    // settings. Declaring the copy operations also means there is no implicit move, so a
    // moved-from property is in fact copied.
    EntityPropertiesString(const EntityPropertiesString&) = default;
    /// Keeps the multi-line flag and the placeholder.
    EntityPropertiesString& operator=(const EntityPropertiesString& other);

    const std::string& getValue() const { return m_value; }
    // Returns nothing, unlike the two setters below, so it can stand only at the end of a chain.
    void setValue(const std::string& value) { assignAndMark(m_value, value); }

    bool getIsMultiline() const { return m_isMultiline; }
    EntityPropertiesString& setIsMultiline(bool isMultiline);
    const std::string& getPlaceholderText() const { return m_placeholderText; }
    EntityPropertiesString& setPlaceholderText(const std::string& text);

    // Ignores the display settings and compares the text.
    bool hasSameValue(const EntityPropertiesBase* other) const override;
    void addToConfiguration(bv::PropertyGridCfg& grid, const EntityTreeIndex& root) override;
    void setFromConfiguration(const bv::Property* property, const EntityTreeIndex& root) override;
    void addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator, const EntityTreeIndex& root) override;
    void readFromJsonObject(const bv::ConstJsonObject& object, const EntityTreeIndex& root) override;
    // Takes the display settings along with the value, if the other property is a text property
    // too.
    void copySettings(const EntityPropertiesBase* other, const EntityTreeIndex& root) override;

private:
    std::string m_value;
    bool m_isMultiline = false;
    std::string m_placeholderText;
};
