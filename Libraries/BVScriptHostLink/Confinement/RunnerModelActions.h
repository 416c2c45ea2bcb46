#pragma once

#include "BVCommunication/Actions/Model.h"

#include <algorithm>
#include <string_view>

namespace bv::scripthost {

/// The model service's actions that a confined ScriptHost may have its service send for it: those that ScriptHost's
/// own code sends, to read the model and to add to it. The service sends them to its session's model only.
inline constexpr std::string_view RunnerModelActions[] = {
    actions::model::GetInformationFromName, actions::model::GetInformationFromID, actions::model::GetFolderItems,
    actions::model::AddEntities, actions::model::UpdatePropertyGrid,
};

inline bool isRunnerModelAction(std::string_view action)
{
    return std::ranges::find(RunnerModelActions, action) != std::end(RunnerModelActions);
}

} // namespace bv::scripthost
