/*
 * Implements a choice among option texts, each paired with a handling type. Unless custom values
 * are allowed, setValue refuses a text that is no option, so creation and loading put the options
 * in place before the value. The grid is the exception: it hands back the value, the options and
 * the handling type together, and they are taken without that check. Copying and assigning from
 * another selection leave this one's options alone.
 */
#include "BVModelEntities/Properties/EntityPropertiesSelection.h"

#include "BVCore/Json/JsonFields.h"
#include "BVGui/Properties/PropertyStringList.h"
#include "BVModelEntities/Properties/EntityProperties.h"
#include "BVModelEntities/Properties/StoredValues.h"
#include "BVModelEntities/TemplateDefaults/TemplateDefaultManager.h"

#include <algorithm>

template <>
struct bv::json::FieldTable<EntityPropertiesSelection> {
    using Selection = EntityPropertiesSelection;
    using Options = std::vector<Selection::Option>;
    // Options are stored through the shared storedValues helpers, so writeOptions and readOption
    // have to agree on the form of an entry.
    static constexpr auto writeOptions = [](Writer& writer, const char* key, const Options& options) {
        storedValues::writeOptions(writer, key, options);
    };
    static constexpr auto readOptions = [](const ConstJsonObject& object, const char* key, Options& options) {
        // Entries are appended below, so options already present must go first or loading would
        // add to them.
        options.clear();
        for (const JsonValue& entry : getArray(object, key))
            options.push_back(storedValues::readOption(entry));
    };
    // The numbers in `readOrder` are positions in this tuple: 0 is the value, 1 the options, 2 the
    // custom-value flag. Adding or moving a field means adjusting them.
    static constexpr std::tuple fields{
        WholeValueField{"Value", &Selection::getValue, &Selection::setValue},
        CustomField{"Options", &Selection::m_options, writeOptions, readOptions},
        AccessorField{"AllowCustom", &Selection::getAllowCustomValues, &Selection::setAllowCustomValues, true}};
    // The value is checked against the options, and against whether others are allowed.
    static constexpr std::array readOrder{1, 2, 0};
};

EntityPropertiesSelection* EntityPropertiesSelection::createProperty(const std::string& group, const std::string& name,
                                                                     const Texts& options, const std::string& value,
                                                                     const std::string& defaultCategory,
                                                                     EntityProperties& properties)
{
    const TemplateDefaultManager& defaults = TemplateDefaultManager::getLoaded(defaultCategory);
    auto property = std::make_unique<EntityPropertiesSelection>(name);
    for (const std::string& text : options.entries)
        property->addOption(text);
    // Must follow the options, since custom values are still disallowed here. With options "A" and
    // "B", value "B" and a template default "C", setValue refuses "C" and the value stays empty;
    // it does not fall back to "B".
    property->setValue(defaults.getDefaultString(defaultCategory, name, value));
    return properties.add(std::move(property), group);
}

EntityPropertiesSelection& EntityPropertiesSelection::operator=(const EntityPropertiesSelection& other)
{
    // Besides the base part, just the value is taken over: the options, the custom-value flag and
    // the handling type stay those of this object.
    EntityPropertiesBase::operator=(other);
    m_value = other.m_value;
    return *this;
}

bool EntityPropertiesSelection::setValue(const std::string& value)
{
    // The check uses the options as they are at this moment; changing them or the flag later does
    // not check the value again.
    if (!m_allowCustomValues && !hasOption(value))
        return false;
    assignAndMark(m_value, value);
    return true;
}

EntityPropertiesSelection& EntityPropertiesSelection::setAllowCustomValues(bool allow)
{
    assignAndMark(m_allowCustomValues, allow);
    return *this;
}

std::vector<std::string> EntityPropertiesSelection::getOptionStrings() const
{
    std::vector<std::string> texts;
    for (const Option& option : m_options)
        texts.push_back(option.first);
    return texts;
}

bool EntityPropertiesSelection::hasOption(std::string_view text) const
{
    // Compares the text of each option exactly, including case, and ignores its handling type.
    return std::ranges::find(m_options, text, &Option::first) != m_options.end();
}

void EntityPropertiesSelection::resetOptions(const Texts& options)
{
    m_options.clear();
    for (const std::string& text : options.entries)
        addOption(text);
    // Assigned directly, as the first option needs no check, and without marking the property.
    m_value = m_options.empty() ? std::string() : m_options.front().first;
}

bool EntityPropertiesSelection::isCompatible(const EntityPropertiesBase* other) const
{
    const auto* selection = dynamic_cast<const EntityPropertiesSelection*>(other);
    // Texts, handling types and order must all match: "A", "B" is not compatible with "B", "A".
    return selection && selection->m_options == m_options;
}

bool EntityPropertiesSelection::hasSameValue(const EntityPropertiesBase* other) const
{
    const auto* selection = dynamic_cast<const EntityPropertiesSelection*>(other);
    return selection && selection->m_value == m_value;
}

void EntityPropertiesSelection::addToConfiguration(bv::PropertyGridCfg& grid, const EntityTreeIndex&)
{
    auto property = std::make_unique<bv::PropertyStringList>(getName(), m_value, m_options);
    property->setPropertyFlag(bv::Property::AllowCustomValues, m_allowCustomValues);
    property->setCurrentValueHandlingType(m_handlingType);
    setupPropertyData(grid, std::move(property));
}

void EntityPropertiesSelection::setFromConfiguration(const bv::Property* property, const EntityTreeIndex& root)
{
    EntityPropertiesBase::setFromConfiguration(property, root);
    if (const auto* list = castGridProperty<bv::PropertyStringList>(property, "EntityPropertiesSelection")) {
        // Skips setValue, which would test the new value against the old options that the next
        // statement replaces.
        assignAndMark(m_value, list->getCurrent());
        m_options = list->getOptions();
        m_handlingType = list->getCurrentValueHandlingType();
    }
}

void EntityPropertiesSelection::addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator,
                                                const EntityTreeIndex& root)
{
    EntityPropertiesBase::addToJsonObject(object, allocator, root);
    bv::json::writeFields({object, allocator}, *this);
}

void EntityPropertiesSelection::readFromJsonObject(const bv::ConstJsonObject& object, const EntityTreeIndex& root)
{
    EntityPropertiesBase::readFromJsonObject(object, root);
    bv::json::readFields(object, *this);
}

void EntityPropertiesSelection::copySettings(const EntityPropertiesBase* other, const EntityTreeIndex& root)
{
    EntityPropertiesBase::copySettings(other, root);
    if (const auto* selection = dynamic_cast<const EntityPropertiesSelection*>(other)) {
        // Goes through the check, so a text that this property neither offers nor allows as custom
        // leaves its value unchanged.
        setValue(selection->m_value);
        m_handlingType = selection->m_handlingType;
    }
}
