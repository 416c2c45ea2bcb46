/*
 * Converts a library model to and from JSON, translates its origin to and from text, and looks up
 * its meta data. The field table drives both JSON directions. Simple members use ready-made
 * fields, while the meta data and the details of the versions go through their own pairs of write
 * and read functions.
 */
#include "BVGui/Dialogs/LibraryModel.h"

#include "BVCore/Json/JsonFields.h"
#include "BVGui/Properties/KeyValueArray.h"
#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

using Origin = LibraryModel::ModelOrigin;

constexpr auto originTexts = makeEnumTexts<Origin>({{Origin::Custom, "Custom"}, {Origin::BuiltIn, "Built-in"}});

} // namespace

std::string LibraryModel::modelOriginToString(ModelOrigin origin)
{
    if (const auto text = originTexts.findText(origin))
        return std::string(*text);
    // The result does not convert back: stringToModelOrigin() throws on "Invalid".
    BV_LOG_ERROR("Invalid model origin value: " + numberOf(origin));
    return "Invalid";
}

LibraryModel::ModelOrigin LibraryModel::stringToModelOrigin(std::string_view text)
{
    if (const auto origin = originTexts.findValue(text))
        return *origin;
    const std::string complaint = "Invalid model origin string: " + std::string(text);
    BV_LOG_ERROR(complaint);
    throw std::invalid_argument(complaint);
}

template <>
struct json::FieldTable<LibraryModel> {
    using Details = LibraryModel::VersionDetails;
    // A version becomes one object. The std::map hands the versions over in ascending order of
    // number, so 2 comes before 10.
    static constexpr auto writeDetails = [](Writer& writer, const char* key, const Details& details) {
        writer.addObjects(key, details, [](Writer& entry, const Details::value_type& version) {
            entry.add("Version", version.first).add("Owner", version.second.owner);
            writeKeyValueArray(entry, "MetaData", version.second.metaData);
        });
    };
    // Models stored without details have none; a version named twice keeps its first details.
    static constexpr auto readDetails = [](const ConstJsonObject& object, const char* key, Details& details) {
        // Cleared before the check, so that details from an earlier reading do not survive an
        // object that has none.
        details.clear();
        if (!exists(object, key))
            return;
        for (const ConstJsonObject& entry : getObjectVector(object, key)) {
            // Made anew for each entry, so an entry without "Owner" gets an empty owner and not
            // that of the entry before.
            LibraryModel::VersionInfo info;
            Reader(entry).readIfPresent("Owner", info.owner);
            info.metaData = readKeyValueArray<LibraryModel::MetaData>(entry, "MetaData");
            // An existing number is left alone: two entries for version 3 with the owners "a" and
            // "b" give version 3 with the owner "a".
            details.try_emplace(getInt64(entry, "Version"), std::move(info));
        }
    };
    // The array readOrder refers to these fields by position and swaps 5, "Metadata", with 6,
    // "Versions". Inserting or moving a field here shifts the positions, so the array must be
    // changed with it.
    static constexpr std::tuple fields{
        Field{"Name", &LibraryModel::m_name},
        Field{"Modeltype", &LibraryModel::m_modelType},
        Field{"Elementtype", &LibraryModel::m_elementType},
        FieldIfPresent{"Owner", &LibraryModel::m_owner},
        FieldIfPresent{"CollectionName", &LibraryModel::m_collectionName},
        CustomField{"Metadata", &LibraryModel::m_metaData, writeKeyValueMember, readKeyValueMember},
        FieldIfPresentOr{"Versions", &LibraryModel::m_versions, std::vector<int64_t>{}},
        CustomField{"VersionDetails", &LibraryModel::m_versionDetails, writeDetails, readDetails}};
    // The meta data is read after the versions.
    static constexpr std::array readOrder{0, 1, 2, 3, 4, 6, 5, 7};
};

void LibraryModel::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void LibraryModel::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

std::string LibraryModel::getMetaDataValue(const std::string& key) const
{
    if (const auto entry = m_metaData.find(key); entry != m_metaData.end())
        return entry->second;
    BV_LOG_ERROR("No meta data parameter found with key: " + key);
    return "#" + key;
}

} // namespace bv
