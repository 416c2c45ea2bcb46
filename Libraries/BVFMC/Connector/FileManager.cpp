/*
 * Answers the file manager's actions with dialogs and carries out a project's initialisation in
 * the background. The constructor connects the handlers, whose replies go back as JSON. The user
 * interface stays locked from before the new-project dialog until the dialog is cancelled,
 * something throws, or the worker thread ends.
 */
#include "BVFMC/Connector/FileManager.h"

#include "BVCommunication/Actions/FileManager.h"
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Logging/Log.h"
#include "BVFMC/Dialogs/CommitDialog.h"
#include "BVFMC/Dialogs/FMNewProjectDialog.h"
#include "BVFrontendConnectorAPI/Interface/WindowAPI.h"
#include "BVSystem/Directories/DirectoryIterator.h"

#include <thread>

namespace bv {

FileManager::FileManager()
{
    // The inner lambda copies the handler pointer, as it outlives this call. The JSON that comes
    // with an action is not used.
    const auto connect = [this](const char* action, ReturnMessage (*handler)()) {
        m_actions.connectAction(action, [handler](JsonDocument&) { return handler().toJson(); });
    };
    connect(actions::fileManager::InitializeNewProject, &handleInitializeNewProject);
    connect(actions::fileManager::Commit, &handleCommit);
    connect(actions::fileManager::Checkout, &handleCheckout);
}

ReturnMessage FileManager::handleInitializeNewProject()
{
    WindowAPI::lockUI(true);
    try {
        FMNewProjectDialog dialog(WindowAPI::getRootWidget());
        if (dialog.showDialog() == Dialog::Ok) {
            // The worker owns a copy of the dialog's data, because the dialog is gone once this
            // function returns. The lock passes to the worker too, so this path must not unlock.
            std::thread([info = dialog.getNewProjectInfo()] {
                catchAll("bv::FileManager::workerInitializeNewProject", [&] { workerInitializeNewProject(info); });
            }).detach();
            // Says that the work has started, not that it has succeeded.
            return ReturnMessage::ok();
        }
    } catch (...) {
        // The dispatcher logs the failure and makes it the reply.
        WindowAPI::unlockUI();
        throw;
    }
    WindowAPI::unlockUI();
    return ReturnMessage::cancel();
}

void FileManager::workerInitializeNewProject(FMNewProjectInfo info)
{
    try {
        WindowAPI::setProgressBarVisibility("Initialize Project", true, false);
        WindowAPI::setProgressBarValue(0);
        WindowAPI::appendOutputMessage("Initializing new project at: " + info.rootDirectory + "\n");

        // Throws when the folder cannot be read.
        DirectoryIterator::getFiles(info.rootDirectory, true);

        WindowAPI::setProgressBarValue(100);
        WindowAPI::appendOutputMessage("Project initialization completed successfully.\n");
        WindowAPI::setProgressBarVisibility("Upload files", false, false);
    } catch (...) {
        // The exception ends here so that the unlock below is reached after a failure as well;
        // without it the interface would stay locked.
        BV_LOG_ERROR("Error occured while initializing new project: " + describeCurrentException());
    }
    WindowAPI::unlockUI();
}

ReturnMessage FileManager::handleCommit()
{
    // Runs without lockUI, and its reply depends just on how the dialog was closed.
    CommitDialog dialog(WindowAPI::getRootWidget());
    return dialog.showDialog() == Dialog::Ok ? ReturnMessage::ok() : ReturnMessage::cancel();
}

ReturnMessage FileManager::handleCheckout()
{
    return ReturnMessage::ok();
}

} // namespace bv
