#include "BVModelEntities/Files/EntityFileText.h"

#include "BVCommunication/Actions/Views.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Text/EncodingConverters.h"
#include "BVCore/Text/String.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/EntityObserver.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Library/LibraryElement.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/State/ModelState.h"
#include "BVModelEntities/State/NewModelStateInfo.h"

#include <algorithm>
#include <stdexcept>

BV_REGISTER_ENTITY(EntityFileText);
static const EntityFactoryRegistrar<EntityFileText> registrarOfTextExtensions{
    bv::FileExtension::Text, bv::FileExtension::Markdown, bv::FileExtension::JSON};

namespace {

constexpr char encodingProperty[] = "Text Encoding";
constexpr char syntaxProperty[] = "Syntax Highlight";

} // namespace

EntityFileText::EntityFileText(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : EntityFile(id, parent, observer, modelState)
{
    addDefaultVisualizationTypes(bv::VisualisationTypes::Text);
}

EntityFileText::Encoding EntityFileText::getTextEncoding() const
{
    const auto* property = getProperties().getProperty<EntityPropertiesSelection>(encodingProperty);
    return property ? bv::TextEncoding::getType(property->getValue()) : bv::TextEncoding::UNKNOWN;
}

void EntityFileText::setTextEncoding(Encoding encoding)
{
    m_encoding = encoding;

    auto* property = getProperties().getProperty<EntityPropertiesSelection>(encodingProperty);
    if (!property)
        throw std::runtime_error("Property \"Text Encoding\" could not be loaded");
    property->setValue(bv::TextEncoding::getString(encoding));
    property->setNeedsUpdate();
}

void EntityFileText::setText(const std::string& text)
{
    const std::shared_ptr<EntityBinaryData> data = getDataEntity();
    if (!data)
        return;
    data->setData(text.data(), text.size());

    // Read in its former encoding, the new UTF-8 content would be garbled.
    const Encoding former = getTextEncoding();
    if (former != bv::TextEncoding::UTF8 && former != bv::TextEncoding::UTF8_BOM &&
        former != bv::TextEncoding::UNKNOWN) {
        setTextEncoding(bv::TextEncoding::UTF8);
        getProperties().require(encodingProperty).resetNeedsUpdate();
        getProperties().checkWhetherUpdateNecessary();
    }

    ModelState* modelState = getModelState();
    if (!modelState) {
        setModified();
        return;
    }

    data->setParent(this);
    data->storeToDataBase();
    setDataEntity(*data);
    modelState->modifyEntityVersion(data->getEntityID(), data->getEntityStorageVersion());
    storeToDataBase();
    modelState->modifyEntityVersion(getEntityID(), getEntityStorageVersion());
}

bv::TextEditorCfg EntityFileText::getTextConfig(const bv::VisualisationCfg& request)
{
    bv::TextEditorCfg editor;
    editor.setEntityName(getName());
    editor.setTitle(getName());
    editor.setFileExtensionFilter(getFileFilter());

    if (request.getOverrideViewerContent()) {
        const std::string& text = getDecodedText();
        const uint64_t start = request.getNextChunkStartIndex();
        if (request.getLoadNextChunkOnly()) {
            editor.setNextChunk(text, start);
        } else {
            editor.setPlainText(text.substr(std::min<size_t>(start, text.size())));
            editor.setIsChunk(start != 0);
        }
    }

    if (const auto* syntax = getProperties().getProperty<EntityPropertiesSelection>(syntaxProperty, textGroup))
        editor.setDocumentSyntax(bv::stringToDocumentSyntax(syntax->getValue()));
    return editor;
}

void EntityFileText::setLibraryElement(const bv::LibraryElement& element, bv::NewModelStateInfo& newState)
{
    storeLibraryContent(element, newState);
    setFileProperties({}, {}, {});
    setTextEncoding(bv::TextEncoding::UTF8);
    getProperties().updateVisibility({"Path", "Filename", "FileType"}, false, fileGroup);
    getProperties().updateVisibility({encodingProperty, syntaxProperty}, false, textGroup);
}

EntityVersions EntityFileText::getDataEntities() const
{
    if (getDataEntityID() == bv::invalidUID || getDataEntityVersion() == bv::invalidUID)
        return {};
    return {{getDataEntityID(), getDataEntityVersion()}};
}

bool EntityFileText::checkIfLibraryElementContentMatches(const bv::LibraryElement& element)
{
    return getDecodedText() == element.getData();
}

bool EntityFileText::updateFromProperties()
{
    m_requiresDataUpdate = needsUpdate(encodingProperty, textGroup);
    const bool editorChanges = m_requiresDataUpdate || needsUpdate(syntaxProperty, textGroup);

    setModified();
    if (editorChanges && getObserver()) {
        bv::VisualisationCfg request;
        request.setVisualisationType(bv::actions::views::SetupTextEditor);
        request.setOverrideViewerContent(m_requiresDataUpdate);
        request.setAsActiveView(true);
        getObserver()->requestVisualisation(getEntityID(), request);
    }
    getProperties().forceResetUpdateForAllProperties();
    return false;
}

void EntityFileText::describeFields(StoredFields& fields)
{
    EntityFile::describeFields(fields);

    std::string encoding = bv::TextEncoding::getString(m_encoding);
    fields.required("TextEncoding", encoding);
    m_encoding = bv::TextEncoding::getType(encoding);
}

void EntityFileText::setSpecializedProperties()
{
    using bv::TextEncoding;

    std::vector<std::string> encodings;
    for (const Encoding encoding : {TextEncoding::ISO88591, TextEncoding::UTF8, TextEncoding::UTF8_BOM,
                                    TextEncoding::UTF16_BE_BOM, TextEncoding::UTF16_LE_BOM, TextEncoding::UNKNOWN})
        encodings.push_back(TextEncoding::getString(encoding));
    const bool isPython = bv::String::toLower(getFileType()) == "py";

    const PropertyDefiner text(getProperties(), textGroup, "default");
    text.addSelection(encodingProperty, encodings, TextEncoding::getString(m_encoding));
    text.addSelection(syntaxProperty, bv::getSupportedDocumentSyntaxStringList(),
                      bv::toString(isPython ? bv::DocumentSyntax::Python : bv::DocumentSyntax::Plain));
}

const std::string& EntityFileText::getDecodedText()
{
    const Encoding encoding = getTextEncoding();
    if (!m_decoded || m_decoded->encoding != encoding)
        m_decoded = DecodedText{encoding, decode(encoding)};
    return m_decoded->text;
}

void EntityFileText::storeLibraryContent(const bv::LibraryElement& element, bv::NewModelStateInfo& newState)
{
    EntityBinaryData data(createEntityUID(), this, nullptr, getModelState());
    data.setData(element.getData().data(), element.getData().size());
    data.storeToDataBase();
    setDataEntity(data);
    newState.addDataEntity(*this, data);
}

bool EntityFileText::needsUpdate(std::string_view name, std::string_view group) const
{
    const EntityPropertiesBase* property = getProperties().getProperty(name, group);
    return property && property->needsUpdate();
}

std::string EntityFileText::decode(Encoding encoding)
{
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

    const bv::ByteView bytes = getBytes();
    switch (encoding) {
    case bv::TextEncoding::UTF8: break;
    case bv::TextEncoding::UTF8_BOM:
        return std::string(bytes.substr(bytes.starts_with(byteOrderMark) ? byteOrderMark.size() : 0));
    case bv::TextEncoding::ISO88591: return bv::EncodingConverter_ISO88591ToUTF8()(bytes);
    case bv::TextEncoding::UTF16_LE_BOM:
    case bv::TextEncoding::UTF16_BE_BOM:
        return bytes.empty() ? std::string() : bv::EncodingConverter_UTF16ToUTF8()(encoding, bytes);
    case bv::TextEncoding::UNKNOWN:
        BV_LOG_AS("EntityFileText::getText", bv::WARNING_LOG,
                  "Unable to determine the encoding of text file " << getName() << ".");
        break;
    }
    return std::string(bytes);
}
