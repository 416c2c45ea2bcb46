/*
 * Shows a text in the project tree and the text viewer, while the text itself lives in a separate
 * data entity that is loaded or created when needed. setText writes to that entity and stores it;
 * getTextConfig hands the viewer the whole text or what follows a given position.
 */
#include "BVModelEntities/ResultTables/EntityResultText.h"

#include "BVCommunication/Actions/ProjectTree.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"

BV_REGISTER_ENTITY(EntityResultText);

EntityResultText::EntityResultText(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : TopologyEntity(id, parent, observer, modelState)
{
    setDefaultIcons("Default/TextVisible", "Default/TextHidden");
    addDefaultVisualizationTypes(bv::VisualisationTypes::Text);
}

bool EntityResultText::updateFromProperties()
{
    setModified();
    getProperties().forceResetUpdateForAllProperties();
    return false;
}

void EntityResultText::addVisualizationItem(bool /*initiallyHidden*/)
{
    bv::JsonDocument message = createViewerMessage(bv::actions::tree::AddSceneNode);
    sendToViewer(message);
}

void EntityResultText::setText(const std::string& text)
{
    getTextData().setText(text);
    storeTextData();
}

bv::TextEditorCfg EntityResultText::getTextConfig(const bv::VisualisationCfg& request)
{
    bv::TextEditorCfg editor;
    editor.setEntityName(getName());
    editor.setTitle(getName());
    editor.setDocumentSyntax(bv::DocumentSyntax::Plain);
    // Returns before the text is touched, so a request that does not replace the content loads no
    // data entity.
    if (!request.getOverrideViewerContent())
        return editor;

    const std::string& text = getTextData().getText();
    const uint64_t start = request.getNextChunkStartIndex();
    if (request.getLoadNextChunkOnly()) {
        editor.setNextChunk(text, start);
    } else {
        // With start 0 this is the whole text and no chunk; with 1000 it begins at byte 1000 and
        // is marked as one. A start beyond the end throws.
        editor.setPlainText(text.substr(start));
        editor.setIsChunk(start > 0);
    }
    return editor;
}

void EntityResultText::deleteTextData()
{
    m_textData.clear();
    setModified();
}

void EntityResultText::describeFields(StoredFields& fields)
{
    fields.reference("TextDataID", "TextDataVersion", m_textData);
}
