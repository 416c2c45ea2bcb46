#pragma once

#include "BVToolkitAPI/Tool.h"
#include "BVToolkitAPI/ToolWidgets.h"

class ToolManager;

/// The registry's record of one tool: the tool, which the registry owns, and what the tool handed back at its start.
class ToolRuntimeHandler {
public:
    ToolRuntimeHandler(bvtoolkit::Tool* tool, ToolManager* manager) : m_manager(manager), m_tool(tool) {}
    virtual ~ToolRuntimeHandler() = default;

    bvtoolkit::Tool* getTool() const { return m_tool; }
    bvtoolkit::ToolWidgets& getToolWidgets() { return m_widgets; }

    void notifyDataChanged();

private:
    ToolManager* m_manager;
    bvtoolkit::Tool* m_tool;
    bvtoolkit::ToolWidgets m_widgets;
};
