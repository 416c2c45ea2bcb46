#include "BVGui/Dialogs/LibraryModel.h"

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

void LibraryModel::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer writer(object, allocator);
    writer.add("Name", m_name)
        .add("Modeltype", m_modelType)
        .add("Elementtype", m_elementType)
        .add("Owner", m_owner)
        .add("CollectionName", m_collectionName);
    writeKeyValueArray(writer, "Metadata", m_metaData);
    writer.add("Versions", m_versions);
    writer.addObjects("VersionDetails", m_versionDetails, [](json::Writer& entry, const auto& version) {
        entry.add("Version", version.first).add("Owner", version.second.owner);
        writeKeyValueArray(entry, "MetaData", version.second.metaData);
    });
}

void LibraryModel::setFromJsonObject(const ConstJsonObject& object)
{
    m_versions.clear();
    json::Reader(object)
        .read("Name", m_name)
        .read("Modeltype", m_modelType)
        .read("Elementtype", m_elementType)
        .readIfPresent("Owner", m_owner)
        .readIfPresent("CollectionName", m_collectionName)
        .readIfPresent("Versions", m_versions);
    m_metaData = readKeyValueArray<MetaData>(object, "Metadata");

    m_versionDetails.clear();
    if (!json::exists(object, "VersionDetails"))
        return;
    for (const ConstJsonObject& entry : json::getObjectVector(object, "VersionDetails")) {
        VersionInfo info;
        json::Reader(entry).readIfPresent("Owner", info.owner);
        info.metaData = readKeyValueArray<MetaData>(entry, "MetaData");
        m_versionDetails.try_emplace(json::getInt64(entry, "Version"), std::move(info));
    }
}

std::string LibraryModel::getMetaDataValue(const std::string& key) const
{
    if (const auto entry = m_metaData.find(key); entry != m_metaData.end())
        return entry->second;
    BV_LOG_ERROR("No meta data parameter found with key: " + key);
    return "#" + key;
}

} // namespace bv
