/*
 * Holds the two blocks that end a pipeline in something readable: one shows its input as formatted
 * JSON, the other stores it as a text file in the model. Both look up their input port when
 * executed and report missing data as a message instead of throwing. The file writer collects its
 * text in a buffer first, and createFile then turns the buffer into stored entities.
 */
#include "PipelineService/Blocks/BlockHandlerDisplay.h"

#include "BVBlockEntities/Pipelines/EntityBlockDisplay.h"
#include "BVBlockEntities/Pipelines/EntityBlockFileWriter.h"
#include "BVCore/Json/JsonText.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Text/EncodingGuesser.h"
#include "BVCore/Text/EntityName.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Files/EntityFileText.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "PipelineService/Application/Application.h"
#include "PipelineService/Execution/SolverReport.h"

#include <stdexcept>

namespace bv::pipeline {

namespace {

std::string noDataText(const std::string& blockName)
{
    return blockName + " failed to execute  because no data was set in the incomming pipeline.";
}

} // namespace

BlockHandlerDisplay::BlockHandlerDisplay(const EntityBlockDisplay& block, BlockHandlers* blockHandlers)
    : BlockHandler(block, blockHandlers), m_inputConnector(EntityBlockDisplay::getConnectorInput()),
      m_description(block.getDescription()), m_showData(block.showData()), m_showMetadata(block.showMetadata())
{}

bool BlockHandlerDisplay::executeSpecialized()
{
    std::string text = m_description + "\n\n";
    // A null pointer means that the port has no data; the message then replaces the whole text,
    // description included, and the pipeline goes on.
    if (PipelineData* const data = findPortData(m_inputConnector.getConnectorName())) {
        if (m_showData)
            text += "Data: \n" + json::toPrettyString(data->getData());
        if (m_showMetadata)
            text += "\nMetadata:\n" + json::toPrettyString(data->getMetadata());
        show(text + "\n");
    } else {
        show(noDataText(m_blockName) + "\n");
    }
    return true;
}

BlockHandlerFileWriter::BlockHandlerFileWriter(const EntityBlockFileWriter& block, BlockHandlers* blockHandlers)
    : BlockHandler(block, blockHandlers), m_inputConnector(EntityBlockFileWriter::getConnectorInput()),
      m_headline(block.getHeadline()), m_fileName(block.getFileName()), m_fileType(block.getFileType())
{
    // A block without a file name lends its own: the sub-name if there is one, else the full block
    // name.
    if (m_fileName.empty())
        m_fileName = EntityName::getSubName(block.getName()).value_or(block.getName());
}

bool BlockHandlerFileWriter::executeSpecialized()
{
    if (!m_headline.empty())
        m_textBuffer << m_headline << "\n";
    // Missing data does not prevent the file: it is still created, with the headline alone or with
    // no text at all.
    if (PipelineData* const data = findPortData(m_inputConnector.getConnectorName()))
        m_textBuffer << json::toJson(data->getData());
    else
        report(noDataText(m_blockName) + "\n");
    createFile();
    return true;
}

void BlockHandlerFileWriter::createFile()
{
    Application& application = Application::instance();
    components::ModelComponent* const model = getModelComponent();
    if (!model)
        throw std::runtime_error("The model service is not connected.");
    // The report carries the name of the running solver, which Application sets before it starts
    // the blocks.
    const std::string folder = SolverReport::instance().getName() + "/Text Files";
    // Finds a name that is still free, so a repeated run adds a file beside the earlier one. The
    // properties set below keep the plain m_fileName.
    const std::string name = createNewUniqueTopologyName(folder, m_fileName, 1, false);

    EntityFileText file(model->createEntityUID());
    file.setName(name);
    file.registerCallbacks(EntityCallbackBase::defaultCallbacks, application.getServiceName());
    file.setFileProperties("", m_fileName, m_fileType);

    EntityBinaryData data(model->createEntityUID());
    // str() returns a new string each time, so it is kept here; the pointers given to the guesser
    // and to setData must refer to text that is still alive.
    const std::string text = m_textBuffer.str();
    const TextEncoding::EncodingStandard encoding = EncodingGuesser()(text.data(), text.size());
    file.setTextEncoding(encoding);
    if (encoding != TextEncoding::UTF8)
        BV_LOG_AS("BlockHandlerFileWriter::createFile", DETAILED_LOG,
                  "FileWriter Block: Detected non-UTF-8 encoding for written text file.");
    // The bytes are stored before the file entity that refers to them, so a stored file does not
    // point at data that was never written.
    data.setData(text.data(), text.size());
    data.storeToDataBase();
    file.setDataEntity(data);
    file.storeToDataBase();

    // Storing alone does not make the file part of the model; this call announces both entities
    // with their versions, and a refusal ends the run.
    if (!ModelServiceAPI::addEntitiesToModel({file.getEntityID()}, {file.getEntityStorageVersion()}, {false},
                                             {data.getEntityID()}, {data.getEntityStorageVersion()},
                                             {file.getEntityID()}, "Created text file.", true, true, true))
        throw std::runtime_error("The model service did not take the text file \"" + name + "\".");
}

} // namespace bv::pipeline
