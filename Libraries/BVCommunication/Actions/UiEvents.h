#pragma once

// What the desktop client reports to the service that owns a control or a view. Keys that its requests have too are
// in Ui.h.

namespace bv::actions::uiEvent {

/// With ui::Name.
inline constexpr char ButtonPressed[] = "Button.Pressed";
/// With ui::Name and ui::ObjectText.
inline constexpr char LineEditChanged[] = "LineEdit.Changed";
/// With ui::KeySequence.
inline constexpr char KeySequenceActivated[] = "KeySequence.Activated";
/// With the changed properties as ui::Config.
inline constexpr char SettingsChanged[] = "UI.SettingsData.ItemChanged";
/// With the table as ui::Config.
inline constexpr char TableSaveRequested[] = "UI.Table.SaveRequest";
/// With TextEditorName, TextEditorText and Index.
inline constexpr char TextEditorSaveRequested[] = "UI.TextEditor.SaveRequest";

// With Event.
inline constexpr char CreateContextMenu[] = "UI.CreateContextMenu";
inline constexpr char CreateStaticContextMenu[] = "UI.CreateStaticContextMenu";
inline constexpr char TableColumnFilterChanged[] = "UI.Table.ColumnFilterChanged";
inline constexpr char GraphicsItemRequested[] = "UI.GraphicsEditor.Item.Add";
inline constexpr char GraphicsItemClicked[] = "UI.GraphicsEditor.ItemClicked";
inline constexpr char GraphicsItemDoubleClicked[] = "UI.GraphicsEditor.ItemDoubleClicked";
inline constexpr char GraphicsConnectionRequested[] = "UI.GraphicsEditor.Connection.Add";
inline constexpr char GraphicsChanged[] = "UI.GraphicsEditor.ChangeEvent";

} // namespace bv::actions::uiEvent

namespace bv::keys::uiEvent {

/// The GuiEvent.
inline constexpr char Event[] = "Event";

inline constexpr char TextEditorName[] = "TextEditor.Name";
inline constexpr char TextEditorText[] = "TextEditor.Text";
inline constexpr char Index[] = "Index";

// The answer to CreateStaticContextMenu: the MenuCfg before the client's own entries, and the one after them.
inline constexpr char MenuPrefix[] = "Prefix";
inline constexpr char MenuSuffix[] = "Suffix";

} // namespace bv::keys::uiEvent
