/*
 * Offers a choice between fixed entries and the direct children of a container, and carries it
 * through the grid and stored JSON. For the grid, addToConfiguration sends the entries as a string
 * list, with the references and the fixed entries beside it as two JSON texts;
 * setFromConfiguration reads both back before it judges the picked text. A fixed entry stands for
 * no entity, so its value ID is the invalid one, while another text is resolved by the base class.
 * One field table serves the grid's fixed entries and the stored form, and copySettings carries
 * the result over to another property.
 */
#include "BVModelEntities/Properties/EntityPropertiesExtendedEntityList.h"

#include "BVCore/Json/JsonFields.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Properties/PropertyStringList.h"
#include "BVModelEntities/Entity/EntityContainer.h"
#include "BVModelEntities/Properties/EntityProperties.h"
#include "BVModelEntities/Properties/StoredValues.h"
#include "BVModelEntities/TemplateDefaults/TemplateDefaultManager.h"

#include <algorithm>

namespace {

using FixedOptions = std::vector<bv::storedValues::Option>;

// Compares texts and ignores the handling type, so two options that differ just in their type
// count as the same one.
bool hasFixedOption(const FixedOptions& options, const std::string& text)
{
    return std::ranges::find(options, text, &bv::storedValues::Option::first) != options.end();
}

// The first option with a text wins: adding "New" again with another handling type neither
// replaces the first nor changes its type.
void addFixedOption(FixedOptions& options, bv::storedValues::Option option)
{
    if (!hasFixedOption(options, option.first))
        options.push_back(std::move(option));
}

/// Whom the report of an invalid entry names, and in which form the entries came: only its wording.
struct FixedOptionsReader {
    std::string function;
    std::string_view form;
};

/// Written only when there are any. A member that is no list leaves them as they were; an entry that is neither a text
/// nor an option is told, and a repeated text is kept once.
constexpr auto fixedOptions(const char* key, const char* side, FixedOptions EntityPropertiesExtendedEntityList::*member)
{
    // The first function writes and the second reads. The reader object arrives through
    // readFields, which is why both calls of readFields in this class pass one.
    return bv::json::CustomField{key, member,
                                 [](bv::json::Writer& writer, const char* name, const FixedOptions& options) {
                                     // Because an empty list is left out, reading such JSON into a
                                     // property that has entries already keeps those entries.
                                     if (!options.empty())
                                         bv::storedValues::writeOptions(writer, name, options);
                                 },
                                 [side](const bv::ConstJsonObject& object, const char* name, FixedOptions& options,
                                        const FixedOptionsReader& reader) {
                                     // An empty array passes this test and does empty the list; a
                                     // missing member does not.
                                     if (!bv::json::isArray(object, name))
                                         return;
                                     // Cleared first so that the array replaces the entries
                                     // instead of adding to them. Reading "A", 5, "A", "B" leaves
                                     // A and B, with one error logged for the number.
                                     options.clear();
                                     for (const bv::JsonValue& entry : bv::json::getArray(object, name)) {
                                         if (entry.IsString() || entry.IsObject())
                                             addFixedOption(options, bv::storedValues::readOption(entry));
                                         else
                                             BV_LOG_AS(reader.function, bv::ERROR_LOG,
                                                       "Invalid " << side << " option format in " << reader.form);
                                     }
                                 }};
}

} // namespace

template <>
struct bv::json::FieldTable<EntityPropertiesExtendedEntityList> {
    using List = EntityPropertiesExtendedEntityList;
    // These member names are used in the stored form as well as in the grid's extended options, so
    // renaming one breaks the reading of JSON that is already stored.
    static constexpr std::tuple fields{fixedOptions("PrefixOptions", "prefix", &List::m_prefixOptions),
                                       fixedOptions("SuffixOptions", "suffix", &List::m_suffixOptions)};
};

// The given value name is the fallback handed to the template lookup. The property is moved into
// the set, so the returned pointer is for further setup, such as chained addPrefixOption calls,
// and must not be deleted.
EntityPropertiesExtendedEntityList* EntityPropertiesExtendedEntityList::createProperty(
    const std::string& group, const std::string& name, const std::string& containerName, bv::UID containerID,
    const std::string& valueName, bv::UID valueID, const std::string& defaultCategory, EntityProperties& properties)
{
    const TemplateDefaultManager& defaults = TemplateDefaultManager::getLoaded(defaultCategory);
    const std::string value = defaults.getDefaultString(defaultCategory, name, valueName);
    return properties.add(
        std::make_unique<EntityPropertiesExtendedEntityList>(name, containerName, containerID, value, valueID), group);
}

EntityPropertiesExtendedEntityList& EntityPropertiesExtendedEntityList::addPrefixOption(std::string text,
                                                                                        ValueHandlingType type)
{
    addFixedOption(m_prefixOptions, {std::move(text), type});
    return *this;
}

EntityPropertiesExtendedEntityList& EntityPropertiesExtendedEntityList::addSuffixOption(std::string text,
                                                                                        ValueHandlingType type)
{
    addFixedOption(m_suffixOptions, {std::move(text), type});
    return *this;
}

std::vector<EntityPropertiesExtendedEntityList::Option>
EntityPropertiesExtendedEntityList::listEntries(const EntityTreeIndex& root) const
{
    // Without a tree even the fixed entries are left out. With a tree but no matching container,
    // the fixed entries are still offered.
    if (!root.hasRoot())
        return {};
    const EntityContainer* container = findContainer(root);
    // Prefix "None", children A and B and suffix "New" give None, A, B, New. Children are entered
    // as plain values, and the base class's filter, root and recursion settings play no part here.
    std::vector<Option> entries = m_prefixOptions;
    if (container) {
        for (const EntityBase* child : container->getChildrenList())
            entries.emplace_back(child->getName(), ValueHandlingType::Value);
    }
    entries.insert(entries.end(), m_suffixOptions.begin(), m_suffixOptions.end());
    return entries;
}

// Tells whether two lists offer the same fixed entries, in the same order and with the same
// handling types. Null or a property of another kind also yields true, as there are no fixed
// entries to disagree with.
bool EntityPropertiesExtendedEntityList::isCompatible(const EntityPropertiesBase* other) const
{
    const auto* list = dynamic_cast<const EntityPropertiesExtendedEntityList*>(other);
    return !list || (list->m_prefixOptions == m_prefixOptions && list->m_suffixOptions == m_suffixOptions);
}

bool EntityPropertiesExtendedEntityList::hasSameValue(const EntityPropertiesBase* other) const
{
    // The cast has to be tested here too, since isCompatible accepts other kinds of property.
    return dynamic_cast<const EntityPropertiesExtendedEntityList*>(other) && isCompatible(other) &&
           EntityPropertiesEntityList::hasSameValue(other);
}

void EntityPropertiesExtendedEntityList::addToConfiguration(bv::PropertyGridCfg& grid, const EntityTreeIndex& root)
{
    bv::JsonDocument fixedOptions;
    // The fixed entries travel separately because the plain list of choices does not tell them
    // from children, and setFromConfiguration needs that distinction.
    bv::json::writeFields({fixedOptions, fixedOptions.GetAllocator()}, *this);

    // listEntries merely looks the container up, so the name shown is the stored one, not one
    // repaired from the ID.
    auto property = std::make_unique<bv::PropertyStringList>(getName(), getValueName(), listEntries(root));
    property->setSpecialType(specialType);
    property->setCurrentValueHandlingType(m_handlingType);
    property->addAdditionalPropertyData(entityDataKey, createEntityData().toJson());
    property->addAdditionalPropertyData(extendedOptionsKey, fixedOptions.toJson());
    setupPropertyData(grid, std::move(property));
}

void EntityPropertiesExtendedEntityList::setFromConfiguration(const bv::Property* property, const EntityTreeIndex& root)
{
    // The base part is read even if the grid property turns out not to be a string list; in that
    // case the references, entries and handling type stay as they were.
    EntityPropertiesBase::setFromConfiguration(property, root);
    const auto* list = castGridProperty<bv::PropertyStringList>(property, "EntityPropertiesExtendedEntityList");
    if (!list)
        return;

    bv::JsonDocument data;
    // Must come before the picked text is tested below, since that test uses the entries read
    // here. If the text cannot be parsed, the present entries are kept.
    if (data.fromJson(list->getAdditionalPropertyData(extendedOptionsKey)))
        bv::json::readFields(data.getConstObject(), *this,
                             FixedOptionsReader{BV_FUNCTION_NAME, "ExtendedOptions JSON"});
    if (data.fromJson(list->getAdditionalPropertyData(entityDataKey))) {
        readContainer(data.getConstObject());
        // The picked name has to decide. If the data still held the ID of A after the user picked
        // B, the repair below would turn the name back to A; with the ID reset, B is looked up by
        // name.
        setValueID(bv::invalidUID);
    }

    setValueName(list->getCurrent());
    // A fixed text is not looked up in the tree, so it cannot become a reference to an entity that
    // happens to bear the same name. In this case the container reference is not repaired either.
    if (hasFixedOption(m_prefixOptions, getValueName()) || hasFixedOption(m_suffixOptions, getValueName()))
        setValueID(bv::invalidUID);
    else
        updateValueAndContainer(root);
    m_handlingType = list->getCurrentValueHandlingType();
}

void EntityPropertiesExtendedEntityList::addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator,
                                                         const EntityTreeIndex& root)
{
    EntityPropertiesEntityList::addToJsonObject(object, allocator, root);
    // Added to the same object that the base class has filled. The handling type is not in the
    // field table, so it is not restored from JSON.
    bv::json::writeFields({object, allocator}, *this);
}

void EntityPropertiesExtendedEntityList::readFromJsonObject(const bv::ConstJsonObject& object,
                                                            const EntityTreeIndex& root)
{
    EntityPropertiesEntityList::readFromJsonObject(object, root);
    // Runs the same reader as the grid path; the second text merely changes how an invalid entry
    // is reported.
    bv::json::readFields(object, *this, FixedOptionsReader{BV_FUNCTION_NAME, "JSON"});
}

void EntityPropertiesExtendedEntityList::copySettings(const EntityPropertiesBase* other, const EntityTreeIndex& root)
{
    EntityPropertiesEntityList::copySettings(other, root);
    if (const auto* list = dynamic_cast<const EntityPropertiesExtendedEntityList*>(other)) {
        // Taken along with the value, so that a picked action still counts as an action in the
        // property that receives the edit.
        m_handlingType = list->m_handlingType;
        // The fixed entries are the entity's own. An edit whose grid sent a list back unreadable, or none, holds it
        // empty, and would otherwise leave the property without them.
        if (!list->m_prefixOptions.empty())
            m_prefixOptions = list->m_prefixOptions;
        // It follows that copying from a list without suffix entries cannot remove the present
        // ones; clearSuffixOptions does that.
        if (!list->m_suffixOptions.empty())
            m_suffixOptions = list->m_suffixOptions;
    }
}
