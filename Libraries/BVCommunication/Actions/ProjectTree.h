#pragma once

// How entities announce themselves to the client's project tree.

namespace bv::actions::tree {

inline constexpr char AddContainer[] = "UI.View.Node.AddContainer";

} // namespace bv::actions::tree

namespace bv::keys::tree {

/// An EntityTreeItem.
inline constexpr char Item[] = "Tree.Item";
/// A VisualisationTypes.
inline constexpr char VisualizationTypes[] = "VisualizationTypes";

} // namespace bv::keys::tree
