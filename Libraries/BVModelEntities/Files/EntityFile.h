#pragma once

#include "BVGui/Types/FileExtension.h"
#include "BVModelEntities/Entity/EntityBase.h"

#include <memory>
#include <string>
#include <vector>

class EntityBinaryData;

/// An imported file in the project tree. Its bytes lie in a data entity, which is read when they are first needed.
class BV_MODEL_ENTITIES_EXPORT EntityFile : public TopologyEntity {
public:
    BV_ENTITY_CLASS(EntityFile);

    explicit EntityFile(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                        ModelState* modelState = nullptr);
    /// The copy shares the loaded data entity.
    EntityFile(const EntityFile&) = default;
    ~EntityFile() override;

    /// Also creates the properties, so call it once. The type is the extension without its dot.
    void setFileProperties(const std::string& path, const std::string& fileName, const std::string& fileType);

    /// As it was on the importing machine, which may write paths differently.
    const std::string& getPath() const { return m_path; }
    const std::string& getFileName() const { return m_fileName; }
    const std::string& getFileType() const { return m_fileType; }
    /// For the client's file dialog.
    const std::string& getFileFilter() const { return m_fileFilter; }
    void setFileFilter(const std::string& filter) { m_fileFilter = filter; }

    /// Refers to a stored EntityBinaryData.
    void setDataEntity(bv::UID id, bv::UID version);
    void setDataEntity(const EntityBase& storedData);
    /// Throws ObjectNotFoundException when it cannot be read. Null when the stored entity is of another class.
    std::shared_ptr<EntityBinaryData> getDataEntity();
    /// Frees the loaded bytes. They are read again when needed.
    void releaseData();

    bool updateFromProperties() override;
    void addVisualizationNodes() override;

protected:
    static constexpr char fileGroup[] = "Selected File";

    void describeFields(StoredFields& fields) override;
    /// Creates the properties that follow those of the file.
    virtual void setSpecializedProperties() {}
    /// The bytes may change from now on, so nothing that was computed from them may be kept.
    virtual void forgetDerivedContent() {}

    bv::UID getDataEntityID() const { return m_dataID; }
    bv::UID getDataEntityVersion() const { return m_dataVersion; }
    /// For reading only. Throws ObjectNotFoundException wherever getDataEntity gives no entity.
    const std::vector<char>& getBytes();

private:
    void setProperties();
    void ensureDataIsLoaded();
    [[noreturn]] void throwDataNotFound() const;

    bv::UID m_dataID = bv::invalidUID;
    bv::UID m_dataVersion = bv::invalidUID;
    std::string m_path;
    std::string m_fileName;
    std::string m_fileType;
    std::string m_fileFilter = bv::FileExtension::toFilterString(bv::FileExtension::AllFiles);
    std::shared_ptr<EntityBinaryData> m_data;
};
