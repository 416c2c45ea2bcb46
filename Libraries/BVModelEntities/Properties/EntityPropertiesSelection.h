#pragma once

#include "BVModelEntities/Properties/EntityPropertiesBase.h"

#include <list>
#include <vector>

/// One choice among texts. Choosing an action entry asks the owning entity to do something instead of setting a value.
class BV_MODEL_ENTITIES_EXPORT EntityPropertiesSelection
    : public EntityPropertiesKind<EntityPropertiesSelection, EntityPropertiesBase::SELECTION> {
public:
    using Option = std::pair<std::string, ValueHandlingType>;

    /// Option texts as callers have them: in braces, or in any container.
    struct Texts {
        Texts() = default;
        Texts(std::initializer_list<std::string> texts) : entries(texts) {}
        template <typename Range>
        requires std::constructible_from<std::string, typename Range::value_type> Texts(const Range& texts)
            : entries(texts.begin(), texts.end())
        {}

        std::vector<std::string> entries;
    };

    static std::string typeString() { return "selection"; }

    /// Appends a property to the set. A default of the project's template replaces the value; a value that is no
    /// option leaves it empty.
    static EntityPropertiesSelection* createProperty(const std::string& group, const std::string& name,
                                                     const Texts& options, const std::string& value,
                                                     const std::string& defaultCategory, EntityProperties& properties);

    using EntityPropertiesKind::EntityPropertiesKind;
    EntityPropertiesSelection() = default;
    EntityPropertiesSelection(const EntityPropertiesSelection&) = default;
    /// Keeps the options.
    EntityPropertiesSelection& operator=(const EntityPropertiesSelection& other);

    const std::string& getValue() const { return m_value; }
    /// False, and no change, for a text that is no option unless custom values are allowed.
    bool setValue(const std::string& value);

    bool getAllowCustomValues() const { return m_allowCustomValues; }
    EntityPropertiesSelection& setAllowCustomValues(bool allow);

    /// No change of the options marks the property.
    const std::vector<Option>& getOptions() const { return m_options; }
    std::vector<std::string> getOptionStrings() const;
    bool hasOption(std::string_view text) const;
    void addOption(Option option) { m_options.push_back(std::move(option)); }
    void addOption(std::string text, ValueHandlingType type = ValueHandlingType::Value)
    {
        m_options.emplace_back(std::move(text), type);
    }
    void clearOptions() { m_options.clear(); }
    /// Selects the first of the new options, or nothing.
    void resetOptions(const Texts& options);

    ValueHandlingType getCurrentValueHandlingType() const override { return m_handlingType; }
    bool isCompatible(const EntityPropertiesBase* other) const override;
    bool hasSameValue(const EntityPropertiesBase* other) const override;
    void addToConfiguration(bv::PropertyGridCfg& grid, const EntityTreeIndex& root) override;
    void setFromConfiguration(const bv::Property* property, const EntityTreeIndex& root) override;
    void addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator, const EntityTreeIndex& root) override;
    void readFromJsonObject(const bv::ConstJsonObject& object, const EntityTreeIndex& root) override;
    void copySettings(const EntityPropertiesBase* other, const EntityTreeIndex& root) override;

private:
    friend struct bv::json::FieldTable<EntityPropertiesSelection>;

    std::vector<Option> m_options;
    std::string m_value;
    bool m_allowCustomValues = false;
    ValueHandlingType m_handlingType = ValueHandlingType::Value;
};
