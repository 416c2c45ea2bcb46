/*
 * Reads and writes a shelf element as JSON and compares elements at two depths. One field table
 * serves both directions, and the two maps of texts pass through readTextEntries. An element can
 * also take three of its callback members from a separate text, without touching the rest.
 * fromJson starts from a default element, so a text without a version gives 0, whereas
 * setFromJsonObject on an element in use keeps the version it has.
 */
#include "BVModelEntities/Library/LibraryElement.h"

#include "BVCore/Json/Json.h"

namespace bv {

namespace {

// Members that are not strings are dropped, so {"a":"x","b":3} gives only the entry a. The length
// is passed along with the text, so a value that contains a null character is not cut short.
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

// Version, file name, data and IDs play no part, so two versions with the same name, hash and
// description match. A missing description equals an empty one, because valueOf gives an empty
// text for both.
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
    // All three keys are checked before the first one is read, which is why a rejected text cannot
    // leave the members half changed.
    if (!json::exists(info, "CallbackService") || !json::exists(info, "EntityType") ||
        !json::exists(info, "NewEntityFolder"))
        return false;
    json::Reader(info.getConstObject())
        .read("CallbackService", m_callBackService)
        .read("EntityType", m_entityType)
        .read("NewEntityFolder", m_newEntityFolder);
    return true;
}

template <>
struct json::FieldTable<LibraryElement> {
    // Every member may be missing; the text entries keep only the members that are texts.
    static constexpr auto entries = [](const ConstJsonObject& object, const char* key, LibraryElement::Entries& found) {
        // The map is replaced, not merged, so entries from an earlier read do not survive.
        found = readTextEntries(object, key);
    };
    static constexpr auto writeEntries = [](Writer& writer, const char* key, const LibraryElement::Entries& entries) {
        writer.add(key, entries);
    };
    static constexpr std::tuple fields{
        FieldIfPresent{"Name", &LibraryElement::m_name},
        FieldIfPresent{"Version", &LibraryElement::m_version},
        FieldIfPresent{"FileName", &LibraryElement::m_fileName},
        FieldIfPresent{"Hash", &LibraryElement::m_hash},
        FieldIfPresent{"Data", &LibraryElement::m_data},
        FieldIfPresent{"RequestingEntityID", &LibraryElement::m_requestingEntityID},
        FieldIfPresent{"CollectionName", &LibraryElement::m_collectionName},
        FieldIfPresent{"EntityType", &LibraryElement::m_entityType},
        FieldIfPresent{"NewEntityFolder", &LibraryElement::m_newEntityFolder},
        FieldIfPresent{"CallbackService", &LibraryElement::m_callBackService},
        FieldIfPresent{"PropertyName", &LibraryElement::m_propertyName},
        FieldIfPresent{"LibraryElementID", &LibraryElement::m_libraryElementID},
        CustomField{"MetaData", &LibraryElement::m_metaData, writeEntries, entries},
        CustomField{"AdditionalInfos", &LibraryElement::m_additionalInfos, writeEntries, entries}};
};

void LibraryElement::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void LibraryElement::setFromJsonObject(const ConstJsonObject& object)
{
    // What the object leaves out is blank, but for the version.
    LibraryElement blank;
    // For an element at version 3, an object with only a name gives that name, version 3 and
    // defaults elsewhere, including the destination members of the base.
    blank.m_version = m_version;
    *this = std::move(blank);
    json::readFields(object, *this);
}

} // namespace bv
