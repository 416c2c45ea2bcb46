/*
 * Keeps, for one process-wide manager, the defaults read from a template's collection in the
 * database. A template name is set first, then categories are loaded on demand into a cache, and
 * the getters look only into that cache. BSON values are sorted into the kinds of DefaultValue on
 * loading, so a getter that asks for another kind gets its fallback. The menu functions build
 * colon-separated keys and read them as Booleans from one category. Changing the template drops
 * both the cached categories and the materials.
 */
#include "BVModelEntities/TemplateDefaults/TemplateDefaultManager.h"

#include "BVCore/Logging/Log.h"
#include "BVDataStorage/Bson/Builder.h"
#include "BVDataStorage/Connection/StorageNames.h"
#include "BVDataStorage/Documents/DocumentAccessBase.h"
#include "BVModelEntities/Storage/DataBase.h"

#include <algorithm>
#include <limits>

namespace {

using bv::bson::Type;

// Holds a collection for each template, and the template's name serves as the collection's name.
constexpr char c_templatesDatabase[] = "ProjectTemplates";
// Selects the documents of a category, and is itself left out of the defaults read from them.
constexpr char c_categoryKey[] = "Category";

// Both ends of the range count as fitting, so a cast to int32_t after this test keeps the value.
bool fitsInt32(int64_t value)
{
    return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

DefaultValue::Content readDefaultColor(std::string_view key, bv::bson::ArrayView channels)
{
    // An array of another length, or with a member that is no integer, is not taken for a colour
    // and gives an empty content without a warning.
    if (channels.count() != 3 ||
        !std::all_of(channels.begin(), channels.end(), std::mem_fn(&bv::bson::Element::isInteger)))
        return {};
    // Channels may be stored with 64 bits, so the range is tested before the casts below. One bad
    // channel drops the whole colour: 255, 128, 3000000000 gives no default.
    if (!std::all_of(channels.begin(), channels.end(),
                     [](const bv::bson::Element& channel) { return fitsInt32(channel.getInt64()); })) {
        BV_LOG_WARNING("The template default \"" << key
                                                 << "\" has a colour channel beyond 32-bit integers and is not used");
        return {};
    }
    const auto channel = [&channels](size_t index) { return static_cast<int32_t>(channels[index].getInt64()); };
    return DefaultValue::Rgb{channel(0), channel(1), channel(2)};
}

/// An integer beyond 32 bits is no integer default, but a floating-point property takes it as long as it is exact.
DefaultValue::Content readDefaultInteger(std::string_view key, int64_t value)
{
    if (fitsInt32(value))
        return static_cast<int32_t>(value);
    // A double has 53 binary digits, so the limit is 9007199254740992, and each integer up to it
    // in magnitude converts without rounding. 3000000000 thus becomes the double 3000000000.0, for
    // which getLong gives its fallback, while 9007199254740993 is refused.
    constexpr int64_t exactLimit = int64_t{1} << std::numeric_limits<double>::digits;
    if (value >= -exactLimit && value <= exactLimit) {
        BV_LOG_WARNING("The template default \""
                       << key << "\" (" << value
                       << ") is beyond 32-bit integers: only floating-point properties take it");
        return static_cast<double>(value);
    }
    BV_LOG_WARNING("The template default \"" << key << "\" (" << value << ") has no exact value and is not used");
    return {};
}

// Both integer widths take the same path, so a 5 stored as Int64 still becomes a 32-bit integer
// default. Types without a case give an empty content, which readDefaults then leaves out.
DefaultValue::Content readDefault(const bv::bson::Element& member)
{
    switch (member.getType()) {
    case Type::Double: return member.getDouble();
    case Type::Int32:
    case Type::Int64: return readDefaultInteger(member.getKey(), member.getInt64());
    case Type::Boolean: return member.getBool();
    case Type::String: return member.getString();
    case Type::Array: return readDefaultColor(member.getKey(), member.getArray());
    default: return {};
    }
}

TemplateDefaultManager::Defaults readDefaults(bv::bson::View document)
{
    TemplateDefaultManager::Defaults defaults;
    for (const bv::bson::Element& member : document) {
        DefaultValue value(readDefault(member));
        // Leaving out members of no usable kind makes them look like absent keys, so the getters
        // give their fallback for both.
        if (value.getKind() != DefaultValue::Kind::None && member.getKey() != c_categoryKey)
            defaults[std::string(member.getKey())] = std::move(value);
    }
    return defaults;
}

} // namespace

TemplateDefaultManager& TemplateDefaultManager::getTemplateDefaultManager()
{
    // Constructed on the first call and shared by all callers from then on.
    static TemplateDefaultManager manager;
    return manager;
}

const TemplateDefaultManager& TemplateDefaultManager::getLoaded(const std::string& category)
{
    // Loading needs the mutable manager, while the caller gets only read access to it.
    TemplateDefaultManager& manager = getTemplateDefaultManager();
    manager.loadDefaults(category);
    return manager;
}

void TemplateDefaultManager::setDefaultTemplate(const std::string& name)
{
    // The comparison must come before the assignment. Setting the same name again keeps the cache,
    // and with it the painters already handed out.
    if (name != m_templateName)
        clearSettings();
    m_templateName = name;
}

void TemplateDefaultManager::loadDefaultTemplate()
{
    // Clears even when the project turns out to name the same template. As this happens before the
    // query, a database error leaves the manager without a template rather than with the previous
    // one.
    clearSettings();
    m_templateName.clear();

    const DataStorageAPI::DocumentAccessBase project(DataStorageAPI::c_projectsDatabase,
                                                     DataBase::instance().getCollectionName());
    const auto document = project.GetDocument(bv::bson::document("SchemaType", "DefaultTemplate"), bv::bson::View());
    // A missing or non-text name leaves m_templateName empty, which turns the later loading
    // functions into no-ops.
    if (document && (*document)["TemplateName"].is(Type::String))
        m_templateName = (*document)["TemplateName"].getString();
}

void TemplateDefaultManager::loadDefaults(const std::string& category)
{
    // An entry counts as loaded even when it is empty, so the test asks for the category and not
    // for its contents.
    if (category.empty() || m_templateName.empty() || m_defaults.contains(category))
        return;
    const DataStorageAPI::DocumentAccessBase projectTemplate(c_templatesDatabase, m_templateName);
    const auto document = projectTemplate.GetDocument(bv::bson::document(c_categoryKey, category), bv::bson::View());
    // A category without a document gets an empty entry, which keeps later calls from asking
    // again. If the query throws, no entry is made and the next call tries again.
    m_defaults[category] = document ? readDefaults(*document) : Defaults();
}

std::string TemplateDefaultManager::loadDefaultMaterials()
{
    // Materials of an earlier call go first, so without a template the list ends up empty.
    m_materials.clear();
    if (m_templateName.empty())
        return {};

    std::string errors;
    const DataStorageAPI::DocumentAccessBase projectTemplate(c_templatesDatabase, m_templateName);
    const bv::bson::Document filter = bv::bson::document(c_categoryKey, "DefaultMaterial");
    for (const bv::bson::View document : projectTemplate.GetAllDocument(filter, bv::bson::View(), 0)) {
        // Declared outside the try block so that the handler can report it. The placeholder
        // remains when reading the name itself fails.
        std::string name = "name missing";
        try {
            name = document["Name"].getString();
            Defaults values = readDefaults(document);
            // The name becomes the key of the material, so it is not kept among its values.
            values.erase("Name");
            // Stored last, so a document that fails to convert leaves no partial entry. Of two
            // materials with the same name, the later one replaces the earlier.
            m_materials[name] = std::move(values);
        } catch (const bv::bson::Exception&) {
            errors += "ERROR: Unable to load default material from template (" + name + ")\n";
        }
    }
    return errors;
}

bool TemplateDefaultManager::getDefaultBool(const std::string& category, const std::string& key, bool fallback) const
{
    return getDefaultValue(category, key).getBool(fallback);
}

int32_t TemplateDefaultManager::getDefaultLong(const std::string& category, const std::string& key,
                                               int32_t fallback) const
{
    return getDefaultValue(category, key).getLong(fallback);
}

double TemplateDefaultManager::getDefaultDouble(const std::string& category, const std::string& key,
                                                double fallback) const
{
    return getDefaultValue(category, key).getDouble(fallback);
}

std::string TemplateDefaultManager::getDefaultString(const std::string& category, const std::string& key,
                                                     const std::string& fallback) const
{
    return getDefaultValue(category, key).getString(fallback);
}

int TemplateDefaultManager::getDefaultColor(const std::string& category, const std::string& key, int index,
                                            int fallback) const
{
    // The fallback fills all three channels, so it comes back whichever one is asked for. An index
    // outside 0 to 2 throws std::out_of_range, even when there is no such default.
    return getDefaultValue(category, key).getColor({fallback, fallback, fallback}).at(index);
}

const bv::Painter2D* TemplateDefaultManager::getDefaultGuiPainter(const std::string& category,
                                                                  const std::string& key) const
{
    return getDefaultValue(category, key).getPainter();
}

bool TemplateDefaultManager::isUIMenuPageVisible(const std::string& page) const
{
    // Only a stored Boolean false hides a page. An integer 0 is of another kind, so the fallback
    // true applies.
    return getDefaultBool(uiCategory, page, true);
}

bool TemplateDefaultManager::isUIMenuGroupVisible(const std::string& page, const std::string& group) const
{
    // A hidden page hides its groups whatever their own switches say. The key for group Edit on
    // page Model is "Model:Edit".
    return isUIMenuPageVisible(page) && getDefaultBool(uiCategory, page + ":" + group, true);
}

bool TemplateDefaultManager::isUIMenuSubGroupVisible(const std::string& page, const std::string& group,
                                                     const std::string& subGroup) const
{
    return isUIMenuPageVisible(page) && getDefaultBool(uiCategory, page + ":" + group + ":" + subGroup, true);
}

bool TemplateDefaultManager::isUIMenuActionVisible(const std::string& page, const std::string& group,
                                                   const std::string& action) const
{
    // The empty sub-group stays in the key as two adjacent colons, as in "Model:Edit::Copy", so
    // templates must spell such actions that way.
    return isUIMenuActionVisible(page, group, "", action);
}

bool TemplateDefaultManager::isUIMenuActionVisible(const std::string& page, const std::string& group,
                                                   const std::string& subGroup, const std::string& action) const
{
    // The group test includes the page test, so an action shows only if page, group and action are
    // all switched on.
    return isUIMenuGroupVisible(page, group) &&
           getDefaultBool(uiCategory, page + ":" + group + ":" + subGroup + ":" + action, true);
}

const DefaultValue& TemplateDefaultManager::getDefaultValue(const std::string& category, const std::string& key) const
{
    // Static because the function returns a reference, which must outlive the call when nothing is
    // found.
    static const DefaultValue none;
    const auto defaults = m_defaults.find(category);
    if (defaults == m_defaults.end())
        return none;
    // Uses find rather than the index operator, so a lookup never adds an entry that loadDefaults
    // would take for a loaded category.
    const auto value = defaults->second.find(key);
    return value == defaults->second.end() ? none : value->second;
}

void TemplateDefaultManager::clearSettings()
{
    // Ends the life of painters obtained from getDefaultGuiPainter. The template name is left to
    // the callers, which both set it afterwards.
    m_defaults.clear();
    m_materials.clear();
}
