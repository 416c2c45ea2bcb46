/*
 * Runs work under a UI lock with optional progress display, either on the calling thread or on a
 * detached one, and reports what it throws. Both ways share runAndReport, which ends the progress
 * display before it reports a failure. The lock outlasts the report in both cases.
 */
#include "BVServiceFoundation/Application/ApplicationBase.h"

#include "BVCore/Guards/CatchAll.h"
#include "BVServiceFoundation/Ui/ProgressUpdater.h"
#include "BVServiceFoundation/Ui/UILockWrapper.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "BVSystem/Threads/DetachedThread.h"

namespace bv {

namespace {

/// Geometry kernels and meshers recurse deeply. Pages that are never touched cost nothing.
constexpr size_t WorkerStackBytes = size_t{64} << 20;

std::optional<std::string> runAndReport(components::UiComponent* ui, const std::function<void()>& work,
                                        const BackgroundTask& task)
{
    constexpr char function[] = "bv::ApplicationBase::runLocked";
    const std::optional<std::string> failure = catchAll(function, [&] {
        const ProgressUpdater progress(task.progressText.empty() ? nullptr : ui, task.progressText,
                                       task.isProgressContinuous);
        work();
    });

    // The handler is guarded as well, because an exception that escapes a detached thread would
    // end the process.
    if (failure && task.onFailure)
        catchAll(function, [&] { task.onFailure(*failure); });
    else if (failure && ui)
        ui->displayErrorPrompt(*failure);
    return failure;
}

} // namespace

// Blocks until the work is done and returns the text of a failure, or nothing on success.
std::optional<std::string> ApplicationBase::runLocked(const std::function<void()>& work, const BackgroundTask& task)
{
    components::UiComponent* const ui = getUiComponent();
    const UILockWrapper lock(task.locks ? ui : nullptr, task.locks);
    return runAndReport(ui, work, task);
}

void ApplicationBase::runInBackground(std::function<void()> work, BackgroundTask task)
{
    // Locking before the handler returns leaves no moment in which the user could start the work a second time.
    components::UiComponent* const ui = getUiComponent();
    // Shared ownership lets the lock outlive this call and travel with the thread.
    auto lock = std::make_shared<UILockWrapper>(task.locks ? ui : nullptr, task.locks);

    startDetachedThread(WorkerStackBytes,
                        [ui, lock = std::move(lock), work = std::move(work), task = std::move(task)]() mutable {
                            runAndReport(ui, work, task);
                            // Releasing it explicitly ties the unlock to the end of the report and
                            // not to the moment the thread's function object is destroyed.
                            lock.reset();
                        });
}

} // namespace bv
