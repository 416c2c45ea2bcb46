#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCore/Color/Color.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Tables/TableCfg.h"
#include "BVGui/Tables/TableRange.h"
#include "BVGui/Views/VisualisationCfg.h"
#include "BVWidgets/Conversion/QtFactory.h"
#include "BVWidgets/Tables/Table.h"
#include "BVWidgets/Views/TableView.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"

namespace keys = bv::keys::ui;

namespace {

std::list<bv::TableRange> ranges(const bv::JsonDocument& action)
{
    std::list<bv::TableRange> result;
    for (const bv::ConstJsonObject& object : bv::json::getObjectList(action, "Ranges")) {
        bv::TableRange range;
        range.setFromJsonObject(object);
        result.push_back(range);
    }
    return result;
}

bool optionalFlag(const bv::JsonDocument& action, const char* key)
{
    return bv::json::exists(action, key) && bv::json::getBool(action, key);
}

void select(bv::Table& table, const std::list<bv::TableRange>& selected)
{
    for (const bv::TableRange& range : selected)
        table.setRangeSelected(bv::QtFactory::toQTableRange(range, nullptr), true);
}

} // namespace

void ExternalServicesComponent::handleSetupTable(bv::JsonDocument& action)
{
    bv::VisualisationCfg visualisation;
    if (bv::json::exists(action, "Visualization.Config"))
        visualisation.setFromJsonObject(bv::json::getObject(action, "Visualization.Config"));
    bv::WidgetView::InsertFlags flags = visualisation.getSetAsActiveView()
                                            ? bv::WidgetView::InsertFlags(bv::WidgetView::QueueFocusUpdate)
                                            : bv::WidgetView::QueueFocusUpdate | bv::WidgetView::KeepCurrentTabs;
    const bool keepSelection = optionalFlag(action, "KeepCurrentEntitySelection");
    const AppBase::ViewHandlingFlags previous = m_owner.getViewHandling();
    AppBase::ViewHandlingFlags raised = previous;
    if (keepSelection)
        raised.set(AppBase::SkipEntitySelection);
    if (visualisation.getSupressViewHandling()) {
        raised.set(AppBase::SkipViewHandling);
        flags.set(bv::WidgetView::KeepCurrentTabs);
    }
    m_owner.setViewHandling(raised);

    bv::TableCfg config;
    config.setFromJsonObject(bv::json::getObject(action, keys::Config));
    const std::list<bv::UID> entities = visualisation.getVisualisingEntities();
    if (bv::TableView* view = m_owner.findTable(config.getEntityName(), entities)) {
        if (visualisation.getOverrideViewerContent()) {
            view->getTable()->setupFromConfig(config);
            if (!flags.has(bv::WidgetView::KeepCurrentTabs))
                m_owner.setAsCurrentViewTab(view, true);
            view->getTable()->setContentChanged(false);
        }
    } else
        m_owner.createNewTable(config, flags, entities);
    m_owner.setViewHandling(previous);
}

bv::TableView* ExternalServicesComponent::requireTable(const std::string& name, const char* missing,
                                                       const char* handler)
{
    bv::TableView* view = m_owner.findTable(name, {});
    if (!view)
        BV_LOG_AS(handler, bv::ERROR_LOG, "Table \"" + name + "\" " + missing);
    return view;
}

void ExternalServicesComponent::handleSetTableSaved(bv::JsonDocument& action)
{
    if (bv::TableView* view = requireTable(bv::json::getString(action, "Name"), "not found",
                                           "ExternalServicesComponent::handleSetTableSaved"))
        view->getTable()->setContentChanged(false);
}

void ExternalServicesComponent::handleSetTableModified(bv::JsonDocument& action)
{
    if (bv::TableView* view = requireTable(bv::json::getString(action, "Name"), "not found",
                                           "ExternalServicesComponent::handleSetTableModified"))
        view->getTable()->setContentChanged(true);
}

void ExternalServicesComponent::changeTableShape(bv::JsonDocument& action, TableChange change, const char* handler)
{
    bv::TableView* view = requireTable(bv::json::getString(action, "Name"), "not found", handler);
    if (!view)
        return;
    const int index = bv::json::getInt(action, "Index", 0);
    bv::Table& table = *view->getTable();
    switch (change) {
    case TableChange::RowAfter: table.insertRow(index + 1); break;
    case TableChange::RowBefore: table.insertRow(index); break;
    case TableChange::RemoveRow: table.removeRow(index); break;
    case TableChange::ColumnAfter: table.insertColumn(index + 1); break;
    case TableChange::ColumnBefore: table.insertColumn(index); break;
    case TableChange::RemoveColumn: table.removeColumn(index); break;
    }
    table.setContentChanged(true);
    m_owner.setAsCurrentViewTab(view, true);
}

void ExternalServicesComponent::handleInsertTableRowAfter(bv::JsonDocument& action)
{
    changeTableShape(action, TableChange::RowAfter, "ExternalServicesComponent::handleInsertTableRowAfter");
}

void ExternalServicesComponent::handleInsertTableRowBefore(bv::JsonDocument& action)
{
    changeTableShape(action, TableChange::RowBefore, "ExternalServicesComponent::handleInsertTableRowBefore");
}

void ExternalServicesComponent::handleRemoveTableRow(bv::JsonDocument& action)
{
    changeTableShape(action, TableChange::RemoveRow, "ExternalServicesComponent::handleRemoveTableRow");
}

void ExternalServicesComponent::handleInsertTableColumnAfter(bv::JsonDocument& action)
{
    changeTableShape(action, TableChange::ColumnAfter, "ExternalServicesComponent::handleInsertTableColumnAfter");
}

void ExternalServicesComponent::handleInsertTableColumnBefore(bv::JsonDocument& action)
{
    changeTableShape(action, TableChange::ColumnBefore, "ExternalServicesComponent::handleInsertTableColumnBefore");
}

void ExternalServicesComponent::handleRemoveTableColumn(bv::JsonDocument& action)
{
    changeTableShape(action, TableChange::RemoveColumn, "ExternalServicesComponent::handleRemoveTableColumn");
}

void ExternalServicesComponent::handleCloseTable(bv::JsonDocument& action)
{
    m_owner.closeTable(bv::json::getString(action, "Name"));
}

void ExternalServicesComponent::handleSetTableSelection(bv::JsonDocument& action)
{
    const std::string name = bv::json::getString(action, "Name");
    const std::list<bv::TableRange> selected = ranges(action);
    const bool clear = optionalFlag(action, keys::ClearSelection);
    bv::TableView* view = requireTable(name, "does not exist", "ExternalServicesComponent::handleSetTableSelection");
    if (!view)
        return;
    if (clear)
        view->getTable()->clearSelection();
    select(*view->getTable(), selected);
    m_owner.setAsCurrentViewTab(view, true);
}

void ExternalServicesComponent::handleGetTableSelection(bv::JsonDocument& action)
{
    const std::string name = bv::json::getString(action, "Name");
    const std::string url = bv::json::getString(action, keys::SenderUrl);
    const std::string callback = bv::json::getString(action, keys::CallbackAction);
    if (bv::TableView* view =
            requireTable(name, "does not exist", "ExternalServicesComponent::handleGetTableSelection"))
        sendTableSelectionInformation(url, callback, view);
}

void ExternalServicesComponent::handleSetCurrentTableSelectionBackground(bv::JsonDocument& action)
{
    const std::string name = bv::json::getString(action, "Name");
    bv::Color colour;
    colour.setFromJsonObject(bv::json::getObject(action, "Color"));
    const bool callback = optionalFlag(action, "RequestCallback");
    const std::string url = callback ? bv::json::getString(action, keys::SenderUrl) : std::string();
    const std::string callbackAction = callback ? bv::json::getString(action, keys::CallbackAction) : std::string();
    const bool clear = optionalFlag(action, keys::ClearSelection);
    const bool clearAfter = optionalFlag(action, "ClearSelectionAfter");
    BV_LOG_DETAILED("Set Table range background optionals: callback=" + std::to_string(callback) + " ,callback url=" +
                    url + " ,callback function=" + callbackAction + " ,clearSelection=" + std::to_string(clear) +
                    " ,clear selection after=" + std::to_string(clearAfter));
    const std::list<bv::TableRange> selected =
        bv::json::exists(action, "Ranges") ? ranges(action) : std::list<bv::TableRange>();
    bv::TableView* view = m_owner.findTable(name, {});
    // The callback tells the selection as it was when the request came.
    if (callback)
        sendTableSelectionInformation(url, callbackAction, view);
    if (!view) {
        BV_LOG_ERROR("Table \"" + name + "\" does not exist");
        return;
    }
    bv::Table& table = *view->getTable();
    if (clear)
        table.clearSelection();
    select(table, selected);
    table.setSelectedCellsBackground(colour);
    if (clearAfter)
        table.clearSelection();
    m_owner.setAsCurrentViewTab(view, true);
}

void ExternalServicesComponent::sendTableSelectionInformation(const std::string& url, const std::string& callback,
                                                              bv::TableView* view)
{
    bv::JsonDocument request;
    request.add(bv::keys::Action, callback);
    if (view) {
        const bv::WidgetViewBase& data = view->getViewData();
        request.add("Model.Entity.ID", data.getEntityID()).add("Model.Entity.Version", data.getEntityVersion());
        m_owner.appendInfoMessage("Loading table ranges.\n");
        bv::JsonValue list(rapidjson::kArrayType);
        for (const QTableWidgetSelectionRange& range : view->getTable()->selectedRanges()) {
            bv::JsonValue object(rapidjson::kObjectType);
            bv::QtFactory::toTableRange(range).addToJsonObject(object, request.GetAllocator());
            list.PushBack(object, request.GetAllocator());
        }
        request.AddMember("Ranges", list, request.GetAllocator());
    }
    std::string response;
    sendRelayedRequest(EXECUTE, url, request, response);
    if (response.starts_with("ERROR: "))
        BV_LOG_ERROR(response);
    else if (response.starts_with("WARNING: "))
        BV_LOG_WARNING(response);
}
