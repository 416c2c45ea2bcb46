#pragma once

#include "BVCommunication/Dispatch/ActionHandler.h"

namespace bv {

struct FMNewProjectInfo;

/// Answers the file project service's actions while it lives.
///
/// The handlers are static, because the project may be closed, and this object end, while a dialog or a worker runs.
class FileManager {
public:
    FileManager();

private:
    static ReturnMessage handleInitializeNewProject();
    static ReturnMessage handleCommit();
    static ReturnMessage handleCheckout();

    /// Releases the lock that its handler took.
    static void workerInitializeNewProject(FMNewProjectInfo info);

    ActionHandler m_actions;
};

} // namespace bv
