/*
 * Builds the requests that a table view sends, and on the receiving side unpacks them again for
 * the virtual methods, whose reply goes back unchanged. Each create method has a handle method
 * that reads the same key, so the two must change together.
 */
#include "BVGuiAPI/Handlers/TableActionHandler.h"

#include "BVCommunication/Actions/Ui.h"
#include "BVGuiAPI/Handlers/EventDocument.h"

namespace bv {

TableActionHandler::TableActionHandler(ActionDispatcherBase* dispatcher) : m_actionHandler(dispatcher)
{
    m_actionHandler.connectAction(actions::uiEvent::TableSaveRequested, this,
                                  &TableActionHandler::handleTableSaveRequested);
    m_actionHandler.connectAction(actions::uiEvent::TableColumnFilterChanged, this,
                                  &TableActionHandler::handleTableColumnFilterChanged);
}

JsonDocument TableActionHandler::createTableSaveRequestDocument(const TableCfg& table)
{
    JsonDocument request;
    // The whole table configuration travels under the configuration key, not as an event, so the
    // handler must read it with json::get and not with readEvent.
    request.add(keys::Action, actions::uiEvent::TableSaveRequested).add(keys::ui::Config, table);
    return request;
}

JsonDocument TableActionHandler::createTableColumnFilterChangeRequestDocument(const TableFilterChangeEvent& event)
{
    return intern::createEventDocument(actions::uiEvent::TableColumnFilterChanged, event);
}

ReturnMessage TableActionHandler::tableSaveRequested(const TableCfg&)
{
    // A service that does not override this tells the client that nothing was saved, instead of
    // letting the request pass as done.
    return ReturnMessage::failed("Unhandled save request");
}

ReturnMessage TableActionHandler::tableColumnFilterChanged(const TableFilterChangeEvent&)
{
    return ReturnMessage::failed("Unhandled column filter changed event");
}

ReturnMessage TableActionHandler::handleTableSaveRequested(JsonDocument& request)
{
    return tableSaveRequested(json::get<TableCfg>(request, keys::ui::Config));
}

ReturnMessage TableActionHandler::handleTableColumnFilterChanged(JsonDocument& request)
{
    return tableColumnFilterChanged(intern::readEvent<TableFilterChangeEvent>(request));
}

} // namespace bv
