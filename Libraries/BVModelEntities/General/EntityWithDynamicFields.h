#pragma once

#include "BVModelEntities/Entity/EntityContainer.h"
#include "BVModelEntities/General/GenericDocument.h"

/// An entity whose content is a tree of documents, addressed by paths such as "/a/b". The top-level document is "/",
/// and a missing leading "/" is added. The documents are linked and named when the entity is stored, read or copied.
/// Although it is a container, it does not store children.
class BV_MODEL_ENTITIES_EXPORT EntityWithDynamicFields : public EntityContainer {
public:
    BV_ENTITY_CLASS(EntityWithDynamicFields);

    explicit EntityWithDynamicFields(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                     ModelState* modelState = nullptr);
    EntityWithDynamicFields(const EntityWithDynamicFields& other);

    /// Appends to the field, creating it and its document where needed.
    void InsertInField(const std::string& fieldName, std::list<bv::Variable> values, const std::string& path = "/");
    void ClearAllDocuments();

    /// Throws std::runtime_error when there is no such document.
    const GenericDocument* getDocument(const std::string& path) const;
    const GenericDocument* getDocumentTopLevel() const { return getDocument("/"); }
    /// The paths that contain the text, in ascending order.
    std::vector<std::string> getDocumentsNames(const std::string& filter = {}) const;

protected:
    /// Returns the document at the path, which may have been there before.
    GenericBsonDocument& CreatePlainDocument(const std::string& path);

    void addStorageData(bv::bson::Builder& storage) override;
    void readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap) override;

private:
    void ExtractElementValues(const bv::bson::Element& element, const std::string& path);
    void OrderGenericDocumentsHierarchical();
    static void AddGenericDocumentToBsonDocument(const GenericDocument& document, bv::bson::Builder& target);

    std::map<std::string, GenericBsonDocument> m_documents;
};
