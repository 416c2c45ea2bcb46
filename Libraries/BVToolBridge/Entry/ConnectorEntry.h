#pragma once

#include "BVToolBridge/Export.h"

#include <functional>
#include <string>

namespace bv {
class JsonDocument;
}

namespace bv::toolBridge {

class ProjectManager;

/// The actions of a link service's family as the client hands them over, on its main thread: asks the user what is
/// needed, takes the lock of the chain and starts the manager's step on a worker thread.
class BV_TOOL_BRIDGE_EXPORT ConnectorEntry {
public:
    explicit ConnectorEntry(ProjectManager& manager) : m_manager(manager) {}

    /// Any other name does nothing.
    void processAction(const std::string& action, const JsonDocument& message, const std::string& projectName);

    /// The local file recorded at the link service for this computer, or empty.
    std::string requestLocalFileName(const std::string& url) const;
    std::string requestSimpleFileName(const std::string& url) const;
    void setAndStoreLocalFileName(const std::string& fileName, const std::string& url);

    /// Runs the step on a detached thread that lets nothing escape.
    static void startWorker(const char* name, std::function<void()> step);

private:
    void importProject(const JsonDocument& message, const std::string& projectName);
    void commitProject(const JsonDocument& message, const std::string& projectName);
    void getProject(const JsonDocument& message, const std::string& projectName);
    void showInformation(const JsonDocument& message, const std::string& projectName);
    void setLocalFile(const JsonDocument& message, const std::string& projectName);
    /// The stored or requested local file, when it passes the check; else empty.
    std::string resolveLocalFileName(const std::string& projectName, const std::string& url, bool fileMustExist);
    /// The stored name, or the one the link service records, stored unchecked.
    std::string knownLocalFileName(const std::string& url);
    /// Whether the connector may write the project's files beside the local file: one that the user chose, or that
    /// holds this project's cache, or else one that the user accepts now. Remembered as chosen when it may.
    bool confirmLocalFile(const std::string& fileName, const std::string& projectName);
    /// Starts the first step of a chain, which holds the lock that is taken here.
    void startLockedWorker(const char* name, const std::string& title, std::function<void()> step);

    ProjectManager& m_manager;
};

} // namespace bv::toolBridge
