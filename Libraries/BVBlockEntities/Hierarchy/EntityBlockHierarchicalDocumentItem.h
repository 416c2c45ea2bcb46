#pragma once

#include "BVBlockEntities/Hierarchy/EntityBlockHierarchicalBase.h"
#include "BVModelEntities/Interfaces/IVisualisationText.h"

namespace bv {

/// Stands for a file in a project diagram. Its bytes lie in a stored EntityBinaryData.
class BV_BLOCK_ENTITIES_EXPORT EntityBlockHierarchicalDocumentItem : public EntityBlockHierarchicalBase,
                                                                     public IVisualisationText {
public:
    BV_ENTITY_CLASS(EntityBlockHierarchicalDocumentItem);
    explicit EntityBlockHierarchicalDocumentItem(UID id = 0, EntityBase* parent = nullptr,
                                                 EntityObserver* observer = nullptr, ModelState* modelState = nullptr);

    /// The type is the name of the entity class for such files, as in "EntityFileText".
    void setDocument(UID id, UID version, std::string type, std::string extension);
    void setDocument(const EntityBase& data, std::string type, std::string extension);
    UID getDocumentID() const { return m_document.getID(); }
    UID getDocumentVersion() const { return m_document.getVersion(); }
    const std::string& getDocumentType() const { return m_type; }
    const std::string& getDocumentExtension() const { return m_extension; }

    /// A document that cannot be read is logged. It then reads as empty, and cannot be changed.
    std::string getText() override;
    /// Stores the document's next version at once.
    void setText(const std::string& text) override;
    bool visualiseText() override { return false; }
    TextEditorCfg getTextConfig(const VisualisationCfg& request) override;

    std::string getElementTypeString() const override { return "Document"; }
    std::string getBlockFolderName() const override { return "Documents"; }

protected:
    void describeFields(StoredFields& fields) override;

private:
    std::shared_ptr<EntityBinaryData> ensureDocumentDataLoaded();

    AttachedData m_document;
    std::string m_type;
    std::string m_extension;
};

} // namespace bv
