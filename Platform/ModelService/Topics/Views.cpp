/*
 * Answers the client's requests to show entities, and writes edited texts, tables and filters
 * back. Showing runs through a map from the kind of view to a presenter: show picks the presenter
 * by the kind in the request, and the presenter sends the message that sets up the view. Kinds
 * besides text and table join through addKind. Edits go the other way: the entity is found by
 * name, changed through its interface and then committed.
 */
#include "ModelService/Topics/Views.h"

#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCommunication/Actions/UiEvents.h"
#include "BVCommunication/Actions/Views.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/DataStructures/GenericDataStructMatrix.h"
#include "BVCore/Text/String.h"
#include "BVDataStorage/Connection/StorageNames.h"
#include "BVDataStorage/GridFS/DocumentAPI.h"
#include "BVDataStorage/GridFS/GridFSFileInfo.h"
#include "BVGui/Events/TableFilterChangeEvent.h"
#include "BVGui/Views/VisualisationCfg.h"
#include "BVModelEntities/Interfaces/IVisualisationTable.h"
#include "BVModelEntities/Interfaces/IVisualisationText.h"
#include "BVModelEntities/Storage/DataBase.h"

namespace bv::modelService {

namespace {

void describeView(WidgetViewBase& view, const EntityBase& entity, const VisualisationCfg& request)
{
    view.setEntityInformation(entity.getBasicEntityInformation());
    // Without flags in the request, the view keeps those that came with the entity's
    // configuration.
    if (request.getCustomViewFlags())
        view.setViewFlags(*request.getCustomViewFlags());
}

} // namespace

Views::Views(Model& model) : Topic(model)
{
    model.onClient(actions::modelSession::GetVisualisationData, this, &Views::showRequested);
    model.onClient(actions::modelSession::GetTextData, this, &Views::provideText);
    model.onClient(actions::uiEvent::TextEditorSaveRequested, this, &Views::saveText);
    model.onClient(actions::uiEvent::TableSaveRequested, this, &Views::saveTable);
    model.onClient(actions::uiEvent::TableColumnFilterChanged, this, &Views::filterTable);

    addKind(actions::views::SetupTextEditor, std::bind_front(&Views::showText, this));
    addKind(actions::views::SetupTable, std::bind_front(&Views::showTable, this));
}

void Views::showRequested(const Request& request)
{
    // The named object lives until the function returns, so it covers both finding the entity and
    // showing it.
    const auto looking = m_model.tree().onlyLook();
    show(m_model.tree().require(request.id(keys::model::EntityID)),
         request.record<VisualisationCfg>(keys::modelSession::VisualizationConfig));
}

void Views::show(EntityBase& entity, const VisualisationCfg& request)
{
    // Looked up with find, because operator[] would insert an empty presenter for an unknown kind.
    const auto presenter = m_presenters.find(request.getVisualisationType());
    if (presenter == m_presenters.end())
        throw std::invalid_argument("There is no view of the kind \"" + request.getVisualisationType() + '"');
    presenter->second(entity, request);
}

void Views::showIfOpen(UID id)
{
    m_model.client().send(
        makeRequest(actions::modelSession::RequestVisualizationIfNeeded).add(keys::model::EntityID, id));
}

JsonDocument Views::createAnswer(const VisualisationCfg& request)
{
    JsonDocument answer;
    // The kind of view is also the action of the answer, the same string under which addKind
    // registered the presenter.
    answer.add(keys::Action, request.getVisualisationType()).add(keys::modelSession::VisualizationConfig, request);
    return answer;
}

void Views::showText(EntityBase& entity, const VisualisationCfg& request)
{
    auto& source = viewAs<IVisualisationText>(entity);
    // When the source declines, the client gets no message at all.
    if (!source.visualiseText())
        return;
    TextEditorCfg editor = source.getTextConfig(request);
    describeView(editor, entity, request);
    m_model.client().send(createAnswer(request).add(keys::model::Config, editor));
}

void Views::showTable(EntityBase& entity, const VisualisationCfg& request)
{
    auto& source = viewAs<IVisualisationTable>(entity);
    if (!source.visualiseTable())
        return;
    TableCfg table = source.getTableConfig(request.getOverrideViewerContent());
    describeView(table, entity, request);
    m_model.client().send(createAnswer(request).add(keys::model::Config, table));
}

/// A long text goes through the database instead of the relay. The client deletes the file when it has read it.
ReturnMessage Views::provideText(const Request& request)
{
    const size_t start = request.has(keys::uiEvent::Index) ? request.id(keys::uiEvent::Index) : 0;
    const std::string text =
        m_model.tree().require<IVisualisationText>(request.text(keys::model::EntityName)).getText();
    // Covers an empty text and one that the client has in full already; the reply then names no
    // file. For 1000 bytes, an index of 400 goes on with the last 600, and an index of 1000 ends
    // here.
    if (start >= text.size())
        return ReturnMessage::ok();

    const std::string packed = String::compressBase64(std::string_view(text).substr(start));
    GridFSFileInfo file;
    file.setCollectionName(DataBase::instance().getCollectionName());
    // The size before packing, not that of the stored data: 600 for the index 400 above.
    file.setFileCompressed(text.size() - start);
    file.setDocumentId(DataStorageAPI::DocumentAPI::InsertBinaryDataUsingGridFs(
                           reinterpret_cast<const uint8_t*>(packed.data()), packed.size(), file.getCollectionName(),
                           DataStorageAPI::c_projectsDatabase)
                           .toString());
    return ReturnMessage::ok(file.toJson());
}

void Views::saveText(const Request& request)
{
    const std::string name = request.text(keys::uiEvent::TextEditorName);
    std::string text = request.text(keys::uiEvent::TextEditorText);
    const size_t unloadedFrom = request.has(keys::uiEvent::Index) ? request.id(keys::uiEvent::Index) : 0;
    auto& target = m_model.tree().require<IVisualisationText>(name);

    // The editor had only the start of a long text, so the part that it never loaded is joined on
    // again. With 1000 stored bytes, of which the first 400 were loaded and edited into 450, the
    // last 600 are appended, which makes 1050.
    if (unloadedFrom != 0) {
        const std::string former = target.getText();
        // An index equal to the size appends nothing. A larger one would make append throw
        // std::out_of_range, so it is turned into a refusal that names the text.
        if (unloadedFrom > former.size())
            throw Refusal("The text \"" + name + "\" has changed since it was opened.");
        text.append(former, unloadedFrom);
    }
    target.setText(text);
    m_model.commit("Edited " + name);
}

void Views::saveTable(const Request& request)
{
    const auto table = request.record<TableCfg>(keys::model::Config);
    m_model.tree().require<IVisualisationTable>(table.getEntityName()).setTable(table.createMatrix());
    m_model.commit("Edited " + table.getEntityName());
}

void Views::filterTable(const Request& request)
{
    const auto event = request.record<TableFilterChangeEvent>(keys::uiEvent::Event);
    const std::string name = event.getTableInformation().getEntityName();
    // This changes the entity and not only the view, so a commit follows as after an edit.
    m_model.tree().require<IVisualisationTable>(name).setActiveFilters(event.getFilterDescriptions());
    m_model.commit("Filtered " + name);
}

} // namespace bv::modelService
