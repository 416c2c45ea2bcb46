#pragma once

// The views that the client opens for entities. A VisualisationCfg names its view by the action that sets it up.

namespace bv::actions::views {

inline constexpr char SetupTextEditor[] = "UI.TextEditor.Setup";
inline constexpr char SetupTable[] = "UI.Table.Setup";

} // namespace bv::actions::views
