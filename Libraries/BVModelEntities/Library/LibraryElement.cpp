#include "BVModelEntities/Library/LibraryElement.h"

#include "BVCore/Json/Json.h"

namespace bv {

namespace {

LibraryElement::Entries readTextEntries(const ConstJsonObject& object, const char* key)
{
    LibraryElement::Entries entries;
    if (!json::exists(object, key))
        return entries;
    for (const auto& member : json::getObject(object, key)) {
        if (member.value.IsString())
            entries[member.name.GetString()].assign(member.value.GetString(), member.value.GetStringLength());
    }
    return entries;
}

} // namespace

LibraryElement LibraryElement::fromJson(const std::string& text)
{
    JsonDocument document;
    document.fromJson(text);
    LibraryElement element;
    element.setFromJsonObject(document.getConstObject());
    return element;
}

std::string LibraryElement::valueOf(const Entries& entries, const std::string& key)
{
    const auto found = entries.find(key);
    return found == entries.end() ? std::string() : found->second;
}

bool LibraryElement::isSameContent(const LibraryElement& other) const
{
    return m_name == other.m_name && m_hash == other.m_hash &&
           getMetaDataValue("Description") == other.getMetaDataValue("Description");
}

bool LibraryElement::isSameElement(const LibraryElement& other) const
{
    return isSameContent(other) &&
           getAdditionalInfoValue("DependencyID") == other.getAdditionalInfoValue("DependencyID");
}

bool LibraryElement::deserializeCallbackInfoFromAdditionalInfo(const std::string& text)
{
    JsonDocument info;
    info.fromJson(text);
    if (!json::exists(info, "CallbackService") || !json::exists(info, "EntityType") ||
        !json::exists(info, "NewEntityFolder"))
        return false;
    json::Reader(info.getConstObject())
        .read("CallbackService", m_callBackService)
        .read("EntityType", m_entityType)
        .read("NewEntityFolder", m_newEntityFolder);
    return true;
}

void LibraryElement::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("Name", m_name)
        .add("Version", m_version)
        .add("FileName", m_fileName)
        .add("Hash", m_hash)
        .add("Data", m_data)
        .add("RequestingEntityID", m_requestingEntityID)
        .add("CollectionName", m_collectionName)
        .add("EntityType", m_entityType)
        .add("NewEntityFolder", m_newEntityFolder)
        .add("CallbackService", m_callBackService)
        .add("PropertyName", m_propertyName)
        .add("LibraryElementID", m_libraryElementID)
        .add("MetaData", m_metaData)
        .add("AdditionalInfos", m_additionalInfos);
}

void LibraryElement::setFromJsonObject(const ConstJsonObject& object)
{
    LibraryElement blank;
    blank.m_version = m_version;
    *this = std::move(blank);
    json::Reader(object)
        .readIfPresent("Name", m_name)
        .readIfPresent("Version", m_version)
        .readIfPresent("FileName", m_fileName)
        .readIfPresent("Hash", m_hash)
        .readIfPresent("Data", m_data)
        .readIfPresent("RequestingEntityID", m_requestingEntityID)
        .readIfPresent("CollectionName", m_collectionName)
        .readIfPresent("EntityType", m_entityType)
        .readIfPresent("NewEntityFolder", m_newEntityFolder)
        .readIfPresent("CallbackService", m_callBackService)
        .readIfPresent("PropertyName", m_propertyName)
        .readIfPresent("LibraryElementID", m_libraryElementID);
    m_metaData = readTextEntries(object, "MetaData");
    m_additionalInfos = readTextEntries(object, "AdditionalInfos");
}

} // namespace bv
