#pragma once

#include "BVModelEntities/Library/LibraryElementDestination.h"

#include <map>

namespace bv {

/// A reusable element of the shelf, such as a circuit model or a script, on its way to the entity that asked for it.
class BV_MODEL_ENTITIES_EXPORT LibraryElement : public LibraryElementDestination {
public:
    using Entries = std::map<std::string, std::string>;

    /// A default element when the text is no JSON object.
    static LibraryElement fromJson(const std::string& text);

    const std::string& getName() const { return m_name; }
    void setName(std::string value) { m_name = std::move(value); }
    int64_t getVersion() const { return m_version; }
    void setVersion(int64_t value) { m_version = value; }
    const std::string& getFileName() const { return m_fileName; }
    void setFileName(std::string value) { m_fileName = std::move(value); }
    const std::string& getHash() const { return m_hash; }
    void setHash(std::string value) { m_hash = std::move(value); }
    const std::string& getData() const { return m_data; }
    void setData(std::string value) { m_data = std::move(value); }
    UID getLibraryElementID() const { return m_libraryElementID; }
    void setLibraryElementID(UID value) { m_libraryElementID = value; }

    /// Descriptive entries, which the selection dialog shows. A missing one reads as empty.
    const Entries& getMetaData() const { return m_metaData; }
    std::string getMetaDataValue(const std::string& key) const { return valueOf(m_metaData, key); }
    bool hasMetaData(const std::string& key) const { return m_metaData.contains(key); }
    void addMetaData(const std::string& key, std::string value) { m_metaData[key] = std::move(value); }
    void clearMetaData() { m_metaData.clear(); }

    /// Technical entries, such as "DependencyID". A missing one reads as empty.
    const Entries& getAdditionalInfos() const { return m_additionalInfos; }
    std::string getAdditionalInfoValue(const std::string& key) const { return valueOf(m_additionalInfos, key); }
    bool hasAdditionalInfo(const std::string& key) const { return m_additionalInfos.contains(key); }
    void addAdditionalInfo(const std::string& key, std::string value) { m_additionalInfos[key] = std::move(value); }
    void clearAdditionalInfos() { m_additionalInfos.clear(); }

    bool operator==(const LibraryElement&) const = default;
    /// Compares name, hash and description.
    bool isSameContent(const LibraryElement& other) const;
    /// Also compares the element that each depends on.
    bool isSameElement(const LibraryElement& other) const;

    /// Takes what LibraryElementSelectionCfg::serializeCallbackInfoToAdditionalInfo has written. False, changing
    /// nothing, for any other text.
    bool deserializeCallbackInfoFromAdditionalInfo(const std::string& text);

    /// In reading, every member is optional.
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

private:
    friend struct json::FieldTable<LibraryElement>;

    static std::string valueOf(const Entries& entries, const std::string& key);

    std::string m_name;
    int64_t m_version = 0;
    std::string m_fileName;
    std::string m_hash;
    std::string m_data;
    UID m_libraryElementID = invalidUID;
    Entries m_metaData;
    Entries m_additionalInfos;
};

} // namespace bv
