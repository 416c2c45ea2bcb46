/*
 * Puts a text document into a project diagram as a box. The content is held in a separate stored
 * entity, referred to by ID and version, next to a type and an extension kept here. getText,
 * setText and getTextConfig reach the content through ensureDocumentDataLoaded, which logs the
 * reason when there is none, so they need no messages of their own.
 */
#include "BVBlockEntities/Hierarchy/EntityBlockHierarchicalDocumentItem.h"

#include "BVCore/Logging/Log.h"
#include "BVGui/Views/TextEditorCfg.h"
#include "BVGui/Views/VisualisationCfg.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"

namespace bv {

BV_REGISTER_ENTITY(EntityBlockHierarchicalDocumentItem);

EntityBlockHierarchicalDocumentItem::EntityBlockHierarchicalDocumentItem(UID id, EntityBase* parent,
                                                                         EntityObserver* observer,
                                                                         ModelState* modelState)
    : EntityBlockHierarchicalBase(id, parent, observer, modelState)
{
    addDefaultVisualizationTypes(VisualisationTypes::Text);
    setBlockDefaults("Hierarchical Document Item", "Hierarchical/Document");
}

// Replaces reference, type and extension together, as they describe one document. The content is
// not loaded here.
void EntityBlockHierarchicalDocumentItem::setDocument(UID id, UID version, std::string type, std::string extension)
{
    m_document.refer(id, version);
    m_type = std::move(type);
    m_extension = std::move(extension);
    setModified();
}

void EntityBlockHierarchicalDocumentItem::setDocument(const EntityBase& data, std::string type, std::string extension)
{
    setDocument(data.getEntityID(), data.getEntityStorageVersion(), std::move(type), std::move(extension));
}

// Tries to load first and looks for the reason only after a failure. The order of the checks
// matters: no reference is merely a warning, an entity that can be read but was not accepted as
// data is of the wrong kind, and otherwise reading itself failed.
std::shared_ptr<EntityBinaryData> EntityBlockHierarchicalDocumentItem::ensureDocumentDataLoaded()
{
    if (std::shared_ptr<EntityBinaryData> data = m_document.load(*this))
        return data;

    // The opening brace is closed by each message below, after it has added its own details.
    const std::string item = "hierarchical document item entity { \"EntityID\": " + std::to_string(getEntityID());
    if (!m_document.isSet()) {
        BV_LOG_WARNING("No document assigned to " << item << " }");
    } else if (m_document.read(*this)) {
        BV_LOG_ERROR("Loaded entity is not a data entity for " << item << ", \"DataID\": " << getDocumentID() << " }");
    } else {
        BV_LOG_ERROR("Failed to load document entity { \"EntityID\": "
                     << getDocumentID() << ", \"Version\": " << getDocumentVersion() << " } for " << item << " }");
    }
    return nullptr;
}

// An empty result can mean an empty document or one that could not be loaded; only the log tells
// them apart.
std::string EntityBlockHierarchicalDocumentItem::getText()
{
    const std::shared_ptr<EntityBinaryData> data = ensureDocumentDataLoaded();
    return data ? std::string(data->getData().begin(), data->getData().end()) : std::string();
}

void EntityBlockHierarchicalDocumentItem::setText(const std::string& text)
{
    // Existing content is replaced, not created: without a loadable document the text is dropped
    // and the reason is already in the log.
    if (ensureDocumentDataLoaded())
        m_document.replaceContent(*this, text);
}

TextEditorCfg EntityBlockHierarchicalDocumentItem::getTextConfig(const VisualisationCfg& request)
{
    TextEditorCfg editor;
    editor.setEntityInformation(getBasicEntityInformation());
    editor.setTitle(getName());
    // The content is read only on request; otherwise the editor gets its title and entity
    // information without loading the document.
    if (!request.getOverrideViewerContent())
        return editor;

    const uint64_t start = request.getNextChunkStartIndex();
    if (request.getLoadNextChunkOnly()) {
        editor.setNextChunk(getText(), start);
    } else {
        editor.setPlainText(getText().substr(start));
        editor.setIsChunk(start != 0);
    }
    return editor;
}

// The base class describes its fields first, then reference, type and extension follow under keys
// of their own.
void EntityBlockHierarchicalDocumentItem::describeFields(StoredFields& fields)
{
    EntityBlockHierarchicalBase::describeFields(fields);
    m_document.describeFields(fields, "DocumentID", "DocumentVersion");
    fields.required("DocumentType", m_type).required("DocumentExtension", m_extension);
}

} // namespace bv
