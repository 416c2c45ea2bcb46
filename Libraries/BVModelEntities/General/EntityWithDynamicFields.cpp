/*
 * Holds a tree of documents as a flat map from absolute paths to documents, and converts it to and
 * from nested BSON. Inserting only touches the map; OrderGenericDocumentsHierarchical derives the
 * links and short names from the paths. It must run before the tree is written, because writing
 * follows the links from "/" downwards. Loading fills the map recursively and then orders it as
 * well.
 */
#include "BVModelEntities/General/EntityWithDynamicFields.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Storage/VariableBSONConverters.h"

BV_REGISTER_ENTITY(EntityWithDynamicFields);

namespace {

constexpr char c_dynamicFieldsKey[] = "DynamicFields";

// Gives each document a single key: "a/b" becomes "/a/b", and an empty path becomes "/".
std::string toAbsoluteDocumentPath(const std::string& path)
{
    return path.starts_with('/') ? path : "/" + path;
}

} // namespace

EntityWithDynamicFields::EntityWithDynamicFields(bv::UID id, EntityBase* parent, EntityObserver* observer,
                                                 ModelState* modelState)
    : EntityContainer(id, parent, observer, modelState)
{
    CreatePlainDocument("/");
}

EntityWithDynamicFields::EntityWithDynamicFields(const EntityWithDynamicFields& other)
    : EntityContainer(other), m_documents(other.m_documents)
{
    // The copied documents still link to the sub-documents of the other entity, so the links are
    // rebuilt to point into this map.
    OrderGenericDocumentsHierarchical();
}

void EntityWithDynamicFields::InsertInField(const std::string& fieldName, std::list<bv::Variable> values,
                                            const std::string& path)
{
    CreatePlainDocument(path).insertInDocumentField(fieldName, std::move(values));
    setModified();
}

void EntityWithDynamicFields::ClearAllDocuments()
{
    // This removes the "/" document too. Ordering, or an insertion at "/", creates it again.
    m_documents.clear();
    setModified();
}

const GenericDocument* EntityWithDynamicFields::getDocument(const std::string& path) const
{
    const auto found = m_documents.find(toAbsoluteDocumentPath(path));
    if (found == m_documents.end())
        throw std::runtime_error("Could not find document with the name " + toAbsoluteDocumentPath(path));
    return &found->second;
}

std::vector<std::string> EntityWithDynamicFields::getDocumentsNames(const std::string& filter) const
{
    std::vector<std::string> paths;
    for (const auto& [path, document] : m_documents) {
        if (path.find(filter) != std::string::npos)
            paths.push_back(path);
    }
    return paths;
}

// The new document is named by its full path until ordering shortens the name. The reference stays
// valid when more documents are added, since a std::map does not move its entries.
GenericBsonDocument& EntityWithDynamicFields::CreatePlainDocument(const std::string& path)
{
    const auto [entry, isNew] = m_documents.try_emplace(toAbsoluteDocumentPath(path));
    if (isNew)
        entry->second.setDocumentName(entry->first);
    return entry->second;
}

void EntityWithDynamicFields::OrderGenericDocumentsHierarchical()
{
    // Every key starts with "/", so this entry sorts first, and the loop below can skip it by
    // starting at index 1.
    CreatePlainDocument("/").setDocumentName(c_dynamicFieldsKey);
    // Old links go first, as otherwise every further run would add each sub-document again.
    for (auto& [path, document] : m_documents)
        document.clearSubDocuments();

    // Missing parents join the list as they are found. Its first path is "/", which has no parent.
    std::vector<std::string> paths = getDocumentsNames();
    for (size_t index = 1; index < paths.size(); ++index) {
        // A copy is needed because the push_back below may reallocate the vector.
        const std::string path = paths[index];
        const size_t separator = path.rfind('/');
        // For "/a/b" the parent is "/a" and the name is "b". For "/a" the part before the
        // separator is empty, which becomes "/".
        const std::string parentPath = toAbsoluteDocumentPath(path.substr(0, separator));
        // This must be checked before CreatePlainDocument adds the parent below. A missing parent
        // is thus queued once and gets its own name and parent in a later pass: with only "/a/b/c"
        // present, "/a/b" is queued first and then "/a".
        if (!m_documents.contains(parentPath))
            paths.push_back(parentPath);

        GenericBsonDocument& document = m_documents.at(path);
        document.setDocumentName(path.substr(separator + 1));
        CreatePlainDocument(parentPath).addSubDocument(&document);
    }
}

void EntityWithDynamicFields::addStorageData(bv::bson::Builder& storage)
{
    // Calls EntityBase rather than the direct base class EntityContainer, as reading does, so that
    // both sides agree on the layout.
    EntityBase::addStorageData(storage);
    OrderGenericDocumentsHierarchical();
    bv::bson::Builder content;
    AddGenericDocumentToBsonDocument(*getDocumentTopLevel(), content);
    storage.append(c_dynamicFieldsKey, content);
}

void EntityWithDynamicFields::AddGenericDocumentToBsonDocument(const GenericDocument& document,
                                                               bv::bson::Builder& target)
{
    const VariableToBSONConverter convert;
    for (const auto& [name, values] : document.getFields()) {
        // A single value is stored bare and any other number as an array, so a field without
        // values becomes an empty array. ExtractElementValues turns both forms back into a list.
        if (values.size() == 1) {
            convert(target, values.front(), name);
            continue;
        }
        bv::bson::ArrayBuilder array;
        for (const bv::Variable& value : values)
            convert(array, value);
        target.append(name, array);
    }
    for (const GenericDocument* subDocument : document.getSubDocuments()) {
        bv::bson::Builder content;
        AddGenericDocumentToBsonDocument(*subDocument, content);
        target.append(subDocument->getDocumentName(), content);
    }
}

void EntityWithDynamicFields::readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap)
{
    EntityBase::readSpecificDataFromDataBase(document, entityMap);
    m_documents.clear();
    for (const bv::bson::Element& element : document[c_dynamicFieldsKey].getDocument())
        ExtractElementValues(element, "/");
    OrderGenericDocumentsHierarchical();
}

// Nested documents only extend the path, and other elements become fields of the document at that
// path. For {"a": {"b": 1}} the call for "a" descends with the path "/a", where "b" becomes a
// field with the value 1.
void EntityWithDynamicFields::ExtractElementValues(const bv::bson::Element& element, const std::string& path)
{
    const std::string key(element.getKey());
    if (element.is(bv::bson::Type::Document)) {
        // The path "/" already ends in a separator, so none is added there: "/" and "a" give "/a",
        // while "/a" and "b" give "/a/b".
        for (const bv::bson::Element& member : element.getDocument())
            ExtractElementValues(member, (path == "/" ? path : path + "/") + key);
        return;
    }

    const BSONToVariableConverter convert;
    std::list<bv::Variable> values;
    if (element.is(bv::bson::Type::Array)) {
        for (const bv::bson::Element& entry : element.getArray())
            values.push_back(convert(entry));
    } else {
        values.push_back(convert(element));
    }
    CreatePlainDocument(path).insertInDocumentField(key, std::move(values));
}
