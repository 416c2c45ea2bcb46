#pragma once

#include "BVToolBridge/Entry/ConnectorEntry.h"
#include "BVToolBridge/Project/ProjectManager.h"
#include "BVToolBridge/Project/ToolProject.h"

#include <memory>
#include <string>
#include <utility>

namespace bv::toolBridge {

/// What a connector library's exported functions reach: its tool, the tool's one project manager and the entry of
/// the actions of the tool's family. Each connector library keeps one, made on the first call of any of its exports
/// and ended when the library is unloaded.
struct Connector {
    explicit Connector(std::unique_ptr<ToolProject> project) : tool(std::move(project)) {}

    std::unique_ptr<ToolProject> tool;
    ProjectManager manager{*tool};
    ConnectorEntry entry{manager};
};

} // namespace bv::toolBridge

/// Defines, in the namespace where it stands, the exported functions that every connector library has in the same
/// form, on the `bv::toolBridge::Connector&` that the expression `connector` yields. The functions whose arguments
/// differ from tool to tool, and the one that names the tool's link service, each library writes itself.
#define BV_CONNECTOR_EXPORTS(connector)                                                                                \
    std::string processAction(std::string action, JsonDocument& message, std::string projectName)                      \
    {                                                                                                                  \
        (connector).entry.processAction(action, message, projectName);                                                 \
        return {};                                                                                                     \
    }                                                                                                                  \
                                                                                                                       \
    void openProject()                                                                                                 \
    {                                                                                                                  \
        (connector).manager.resetState();                                                                              \
    }                                                                                                                  \
                                                                                                                       \
    void getProject(std::string fileName, std::string projectName, std::string version)                                \
    {                                                                                                                  \
        (connector).manager.getProject(fileName, projectName, version);                                                \
    }                                                                                                                  \
                                                                                                                       \
    void downloadFiles(std::string fileName, std::string projectName, std::list<uint64_t> ids,                         \
                       std::list<uint64_t> versions, std::string version)                                              \
    {                                                                                                                  \
        (connector).manager.downloadFiles(fileName, projectName, std::move(ids), std::move(versions), version);        \
    }                                                                                                                  \
                                                                                                                       \
    void copyFiles(std::string version)                                                                                \
    {                                                                                                                  \
        (connector).manager.copyFiles(version);                                                                        \
    }                                                                                                                  \
                                                                                                                       \
    std::string getCurrentVersion(std::string fileName, std::string projectName)                                       \
    {                                                                                                                  \
        return (connector).manager.getCurrentVersion(fileName, projectName);                                           \
    }                                                                                                                  \
                                                                                                                       \
    bool checkValidLocalFile(std::string fileName, std::string projectName, bool fileMustExist, std::string& message)  \
    {                                                                                                                  \
        return (connector).manager.checkValidLocalFile(fileName, projectName, fileMustExist, message);                 \
    }                                                                                                                  \
                                                                                                                       \
    std::string getLocalFileName()                                                                                     \
    {                                                                                                                  \
        return (connector).manager.getLocalFileName();                                                                 \
    }                                                                                                                  \
                                                                                                                       \
    void setLocalFileName(std::string fileName)                                                                        \
    {                                                                                                                  \
        (connector).manager.setLocalFileName(std::move(fileName));                                                     \
    }                                                                                                                  \
                                                                                                                       \
    void setAndStoreLocalFileName(std::string fileName, const std::string& url)                                        \
    {                                                                                                                  \
        (connector).entry.setAndStoreLocalFileName(fileName, url);                                                     \
    }
