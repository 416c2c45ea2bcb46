/*
 * Carries the data of one library model between JSON and the code that offers models. The origin
 * is not stored but follows from the owner. Versions appear twice, as a plain list of numbers and
 * as details keyed by number, and the two are set and read separately. Meta data is free text
 * under text keys, for the model as well as for a version.
 */
#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVGui/Export.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bv {

/// One model that the model library dialog offers.
class BV_GUI_EXPORT LibraryModel : public Serializable {
public:
    using MetaData = std::unordered_map<std::string, std::string>;

    // Describes one version; the model has an owner and meta data of its own, which setting these
    // does not touch.
    struct VersionInfo {
        std::string owner;
        MetaData metaData;
    };
    using VersionDetails = std::map<int64_t, VersionInfo>;

    enum ModelOrigin : int32_t { Custom, BuiltIn };

    static std::string modelOriginToString(ModelOrigin origin);

    /// Throws std::invalid_argument for anything but "Custom" and "Built-in".
    static ModelOrigin stringToModelOrigin(std::string_view text);

    LibraryModel() = default;
    LibraryModel(std::string name, std::string modelType, std::string elementType)
        : m_name(std::move(name)), m_modelType(std::move(modelType)), m_elementType(std::move(elementType))
    {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getModeltype() const { return m_modelType; }
    void setModelType(std::string modelType) { m_modelType = std::move(modelType); }
    const std::string& getElementType() const { return m_elementType; }
    void setElementType(std::string elementType) { m_elementType = std::move(elementType); }
    const std::string& getCollectionName() const { return m_collectionName; }
    void setCollectionName(std::string collectionName) { m_collectionName = std::move(collectionName); }

    /// Models that come with the library have no owner.
    const std::string& getOwner() const { return m_owner; }
    void setOwner(std::string owner) { m_owner = std::move(owner); }
    // Worked out on each call, so a change of owner, by setOwner() or by reading JSON, changes the
    // origin with it.
    ModelOrigin getModelOrigin() const { return m_owner.empty() ? BuiltIn : Custom; }

    const MetaData& getMetaData() const { return m_metaData; }
    // Overwrites the value of a key that is already there.
    void addMetaData(const std::string& key, std::string value) { m_metaData[key] = std::move(value); }
    // Tells a missing key from a stored value that happens to start with "#", which the result of
    // getMetaDataValue() alone cannot do, and logs nothing.
    bool hasMetaDataValue(const std::string& key) const { return m_metaData.contains(key); }

    /// An unknown key is logged and returned with "#" in front.
    std::string getMetaDataValue(const std::string& key) const;

    const std::vector<int64_t>& getVersions() const { return m_versions; }
    // Leaves the version details as they are; they change through setVersionDetails().
    void setVersions(std::vector<int64_t> versions) { m_versions = std::move(versions); }
    const VersionDetails& getVersionDetails() const { return m_versionDetails; }
    void setVersionDetails(VersionDetails versionDetails) { m_versionDetails = std::move(versionDetails); }

private:
    friend struct json::FieldTable<LibraryModel>;

    std::string m_name;
    std::string m_modelType;
    std::string m_owner;
    std::string m_elementType;
    std::string m_collectionName;
    MetaData m_metaData;
    std::vector<int64_t> m_versions;
    // Sorted by version number. A number in m_versions need not have an entry here, since models
    // stored without details are accepted.
    VersionDetails m_versionDetails;
};

} // namespace bv
