#pragma once

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Hub.h"
#include "BVCommunication/Actions/Lifecycle.h"
#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCommunication/Actions/Modeller.h"
#include "BVCommunication/Actions/Picks.h"
#include "BVCommunication/Actions/Shelf.h"
#include "BVCommunication/Actions/ToolLinks.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCommunication/Actions/UiEvents.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <utility>

// What the desktop client sends each kind of service through the relay in normal use. The relay lets a client send a
// service nothing else, besides the callbacks that services name in what they send the client, so that the actions
// that services send each other, such as the orders to run a script, never come from a client.
namespace bv::clientRequests {

/// The client's answers to the dialogs that a service opens with a CallbackAction of its own choice.
inline constexpr char MessageDialogValue[] = "UI.MessageDialogValue";
inline constexpr char ModelDialogConfirmed[] = "UI.ModelDialog.Confirmed";
inline constexpr char ModelDialogCanceled[] = "UI.ModelDialog.Canceled";

/// To every service that shows controls, views or the model in the client.
inline constexpr std::string_view ToEveryService[] = {
    actions::Ping,
    actions::uiEvent::ButtonPressed,
    actions::uiEvent::LineEditChanged,
    actions::uiEvent::KeySequenceActivated,
    actions::uiEvent::SettingsChanged,
    actions::uiEvent::TableSaveRequested,
    actions::uiEvent::TextEditorSaveRequested,
    actions::uiEvent::CreateContextMenu,
    actions::uiEvent::CreateStaticContextMenu,
    actions::uiEvent::TableColumnFilterChanged,
    actions::uiEvent::GraphicsItemRequested,
    actions::uiEvent::GraphicsItemClicked,
    actions::uiEvent::GraphicsItemDoubleClicked,
    actions::uiEvent::GraphicsConnectionRequested,
    actions::uiEvent::GraphicsChanged,
    actions::picks::EntitiesSelected,
    actions::modeller::CreateFromRubberband,
    actions::modeller::ImportSTEPFile,
    actions::modeller::ExportCADFile,
    actions::model::SelectionChanged,
    actions::modelSession::SaveProject,
    actions::modelSession::RequestUpdateVisEntity,
    actions::modelSession::PlotRangeShown,
    actions::modelSession::SetProperties,
    actions::modelSession::PreviewProperties,
    actions::modelSession::ClearPreview,
    actions::modelSession::DeleteProperty,
    actions::modelSession::ItemRenamed,
    actions::modelSession::GetModifiedState,
    actions::modelSession::SetVisualizationModel,
    actions::modelSession::GetViewsForType,
    MessageDialogValue,
    ModelDialogConfirmed,
    ModelDialogCanceled,
};

/// To the model service besides those: the project's versions, views and clipboard, and the questions about the
/// project that the client's scripts ask, which only read.
inline constexpr std::string_view ToModel[] = {
    actions::model::GetFolderItems,
    actions::model::GetPropertiesFromName,
    actions::model::GetCurrentVersion,
    actions::modelSession::ActivateVersion,
    actions::modelSession::VersionSelected,
    actions::modelSession::VersionDeselected,
    actions::modelSession::GetVersionGraph,
    actions::modelSession::GetVisualisationData,
    actions::modelSession::GetTextData,
    actions::modelSession::Copy,
    actions::modelSession::Paste,
};

/// The kinds of service that the session may hold, each with what the client sends it beyond ToEveryService.
enum class Kind {
    Model,
    /// A service of the system with controls or views of its own.
    WithControls,
    /// A service that serves other services only, such as the one that runs scripts: the client only pings it.
    ForServicesOnly,
    CstLink,
    SpiceLink,
    /// Any other, such as a service added to a session type later or a test's stand-in: a client sends it what it sends
    /// every service with controls, and nothing of its own, which other services send it.
    Other,
};

/// Actions that services send each other and that a client never sends to any of them, whatever the kind: the life
/// cycle, the orders to run scripts, the session's and the relay's own, the loggers', and what the shelf tells the
/// service that asked for an element. With them a client could end a service that all sessions share, run code in
/// the back end, or name any address as a service's peer and so have it called with the back end's certificate.
inline bool isReservedForServices(std::string_view action)
{
    using namespace actions::lifecycle;
    constexpr std::string_view prefixes[] = {"Python.", "Service.", "Session.", "Relay.", "Logger."};
    constexpr std::string_view exact[] = {Initialize,
                                          Run,
                                          Shutdown,
                                          actions::GetDebugInfo,
                                          actions::hub::NewShelfService,
                                          actions::shelf::ElementChosen,
                                          actions::shelf::ChoiceCancelled};
    return std::ranges::any_of(prefixes, [&](std::string_view prefix) { return action.starts_with(prefix); }) ||
           std::ranges::find(exact, action) != std::end(exact);
}

/// The kind of a service of the session, by its name.
inline Kind kindOf(std::string_view serviceName)
{
    constexpr std::pair<std::string_view, Kind> kinds[] = {
        {"Model", Kind::Model},
        {"ScriptHostService", Kind::ForServicesOnly},
        {"DebugService", Kind::ForServicesOnly},
        {"CstLinkService", Kind::CstLink},
        {"SpiceLinkService", Kind::SpiceLink},
        {"ShelfService", Kind::WithControls},
        {"GeometryModelerService", Kind::WithControls},
        {"VolumeMesherService", Kind::WithControls},
        {"OrthoGridService", Kind::WithControls},
        {"VisualDataService", Kind::WithControls},
        {"FdtdSolverService", Kind::WithControls},
        {"PyritRunnerService", Kind::WithControls},
        {"GetdpRunnerService", Kind::WithControls},
        {"ElmerRunnerService", Kind::WithControls},
        {"PhreecRunnerService", Kind::WithControls},
        {"TimeDomainService", Kind::WithControls},
        {"CircuitSolverService", Kind::WithControls},
        {"PipelineService", Kind::WithControls},
        {"DatasetImportService", Kind::WithControls},
        {"ProjectTreeService", Kind::WithControls},
        {"FileProjectService", Kind::WithControls},
    };
    const auto found = std::ranges::find(kinds, serviceName, &std::pair<std::string_view, Kind>::first);
    return found == std::end(kinds) ? Kind::Other : found->second;
}

inline bool isListed(std::span<const std::string_view> list, std::string_view action)
{
    return std::ranges::find(list, action) != list.end();
}

/// Whether the client may send the action to a service of that kind. A callback that a service has named to the
/// client is asked about separately.
inline bool mayClientSend(Kind kind, std::string_view action)
{
    if (isReservedForServices(action))
        return false;
    switch (kind) {
    case Kind::ForServicesOnly: return action == actions::Ping;
    case Kind::Model: return isListed(ToEveryService, action) || isListed(ToModel, action);
    case Kind::WithControls:
    case Kind::Other: return isListed(ToEveryService, action);
    case Kind::CstLink:
    case Kind::SpiceLink: {
        // The connector and its link service speak the actions of their tool's own prefix.
        const std::string_view prefix = kind == Kind::CstLink ? actions::toolLinks::Cst : actions::toolLinks::Spice;
        return isListed(ToEveryService, action) || action.starts_with(prefix);
    }
    }
    return false;
}

} // namespace bv::clientRequests
