#pragma once

#include "BVCommunication/Dispatch/ActionHandler.h"
#include "BVGui/Events/TableFilterChangeEvent.h"
#include "BVGui/Tables/TableCfg.h"
#include "BVGuiAPI/Export.h"

namespace bv {

/// The base of the one class of a service that owns table views.
class BV_GUI_API_EXPORT TableActionHandler {
public:
    /// Null stands for the process's dispatcher.
    explicit TableActionHandler(ActionDispatcherBase* dispatcher = nullptr);
    virtual ~TableActionHandler() = default;

    static JsonDocument createTableSaveRequestDocument(const TableCfg& table);
    static JsonDocument createTableColumnFilterChangeRequestDocument(const TableFilterChangeEvent& event);

protected:
    /// Both fail by default.
    virtual ReturnMessage tableSaveRequested(const TableCfg& table);
    virtual ReturnMessage tableColumnFilterChanged(const TableFilterChangeEvent& event);

private:
    ReturnMessage handleTableSaveRequested(JsonDocument& request);
    ReturnMessage handleTableColumnFilterChanged(JsonDocument& request);

    ActionHandler m_actionHandler;
};

} // namespace bv
