#pragma once

#include "BVGui/Types/LockType.h"

#include <functional>
#include <string>

namespace bv {

/// How the user sees work that ApplicationBase::runInBackground or runLocked does.
struct BackgroundTask {
    /// What the user cannot touch meanwhile.
    LockTypes locks = LockType::ModelWrite;

    /// Shown with a progress bar unless it is empty.
    std::string progressText{};

    /// False gives the bar a percentage, which the work sets with UiComponent::setProgress.
    bool isProgressContinuous = true;

    /// Gets the text of whatever the work has thrown, in place of the error prompt that is shown without it.
    std::function<void(const std::string&)> onFailure{};
};

} // namespace bv
