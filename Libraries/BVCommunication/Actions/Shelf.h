#pragma once

// The shelf service, which keeps reusable elements such as scripts and circuit models.

namespace bv::actions::shelf {

/// With a LibraryElementSelectionCfg. Lets the user choose an element.
inline constexpr char CreateConfig[] = "SFS.Config.Create";
/// With a LibraryElementRequest. The text of the reply holds the element.
inline constexpr char RequestElement[] = "SFS.Element.Request";

/// With an array of UserLibraryElement, the login and the client's "Service.URL". The shelf reports in the client.
inline constexpr char AddUserElements[] = "SFS.UserElement.AddNew";

/// To the service that has asked for a dialog, with a LibraryElement. It has no content when the user cancels.
inline constexpr char ElementChosen[] = "Model.ModelDialog.Confirmed";
inline constexpr char ChoiceCancelled[] = "Model.ModelDialog.Canceled";

} // namespace bv::actions::shelf

namespace bv::keys::shelf {

inline constexpr char Config[] = "Config";

} // namespace bv::keys::shelf
