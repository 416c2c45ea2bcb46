/*
 * Names the orders by which services build and steer the client's window, and the members that
 * those orders carry. A service puts up its tool bar, reports messages and progress, opens
 * dialogs, and asks for picks or rubberbands. Where an order needs an answer, it names in the
 * request where that answer should go, and the client replies later with a request of its own.
 * Many orders can travel together in one compound request. The constants hold no state, but both
 * sides must agree on each text, and some member names are shared with other headers.
 */
#pragma once

// Requests of services to the desktop client, which UiComponent and Frontend build. Most carry the sender's ID under
// ThisService::idKey.

namespace bv::actions::ui {

/// Several requests in one, with ProjectName, Documents, PrefetchIDs and PrefetchVersions.
inline constexpr char Compound[] = "Compound";
/// Ends what a service sends when the client joins.
inline constexpr char SetupCompleted[] = "UI.Service.SetupCompleted";
inline constexpr char AddSettings[] = "UI.AddSettingsData";

// The tool bar.
inline constexpr char AddPage[] = "UI.TTB.AddPage";
inline constexpr char AddGroup[] = "UI.TTB.AddGroup";
// The tool bar nests page, group and subgroup, and PageName, GroupName and SubgroupName below say
// where in it an element belongs.
inline constexpr char AddSubgroup[] = "UI.TTB.AddSubgroup";
inline constexpr char AddButton[] = "UI.TTB.AddToolButton";
inline constexpr char AddCheckBox[] = "UI.TTB.AddToolCheckBox";
// The text says "AddMenuLineEdit", where the other elements have "AddToolButton" and
// "AddToolCheckBox", so it can't be derived from a common pattern.
inline constexpr char AddLineEdit[] = "UI.TTB.AddMenuLineEdit";
inline constexpr char ActivateTab[] = "UI.TTB.ActivateTab";
inline constexpr char SwitchTab[] = "UI.TTB.SwitchTab";
inline constexpr char SetCheckBoxValues[] = "UI.TTB.SetCheckBoxValues";
inline constexpr char SetLineEditValues[] = "UI.TTB.SetLineEditValues";
inline constexpr char SetToolTip[] = "UI.OBJ.SetToolTip";
inline constexpr char AddShortcut[] = "UI.Shortcut.Add";
inline constexpr char RemoveElements[] = "UI.RemoveElements";
// One order for both directions: EnabledList and DisabledList below keep the two sets of controls
// apart.
inline constexpr char EnableDisableControls[] = "UI.EnableDisableControls";

// Messages, progress and locks.
inline constexpr char DisplayMessage[] = "UI.DisplayMessage";
inline constexpr char DisplayStyledMessage[] = "UI.DisplayStyledMessage";
inline constexpr char DisplayLogMessage[] = "UI.DisplayLogMessage";
inline constexpr char DisplayStateMessage[] = "UI.DisplayStateMessage";
inline constexpr char ReportError[] = "UI.ReportError";
inline constexpr char ReportWarning[] = "UI.ReportWarning";
inline constexpr char ReportInformation[] = "UI.ReportInformation";
inline constexpr char SetProgressVisibility[] = "UI.Progressbar.SetVisibility";
// Progress takes two orders, one for whether the bar shows and one for how far it is. Visible and
// Continuous below describe the bar, Percentage its value.
inline constexpr char SetProgressValue[] = "UI.Progressbar.SetValue";
// Mind the sense of the texts: Lock enables the master lock and Unlock disables it, so "Enable"
// here is the opposite of enabling controls.
inline constexpr char Lock[] = "UI.MasterLock.Enable";
inline constexpr char Unlock[] = "UI.MasterLock.Disable";

// Dialogs. The user's answer goes to the CallbackAction at the SenderUrl.
inline constexpr char PromptInformation[] = "UI.PromptInformation";
inline constexpr char PropertyDialog[] = "UI.PropertyDialog";
// Asks for a file to read. An answer such as modeller::ImportSTEPFile brings either a path that
// the service can open or an upload, told apart by modeller::FileMode, so its handler has to deal
// with both.
inline constexpr char RequestFileForReading[] = "UI.RequestFileForReading";
// Asks only where to store, and the choice comes back as an action such as
// modeller::ExportCADFile. SaveFileContent below is the order that is named for the content
// itself.
inline constexpr char SelectFileForStoring[] = "UI.SelectFileForStoring";
inline constexpr char SaveFileContent[] = "UI.SaveFileContent";

// Views and selection.
inline constexpr char CreateRubberband[] = "UI.VIEW.CreateRubberband";
// The picks come back as picks::EntitiesSelected, in a separate request, together with the options
// that the service gave here.
inline constexpr char EnterEntitySelectionMode[] = "UI.VIEW.EnterEntitySelectionMode";
inline constexpr char SetEntitySelected[] = "UI.VIEW.Entity.Selected.Set";
inline constexpr char FreezeView[] = "UI.View.Freeze";
inline constexpr char RefreshViews[] = "UI.View.Refresh";
inline constexpr char RefreshSelection[] = "UI.View.RefreshSelection";
inline constexpr char SelectObject[] = "UI.View.SelectObject";
/// Hide or show the shapes of one branch of the model tree, with ModelID and ItemBranch.
inline constexpr char HideBranch[] = "UI.VIEW.OBJ.Shapes.HideBranch";
inline constexpr char ShowBranch[] = "UI.VIEW.OBJ.Shapes.ShowBranch";
inline constexpr char RegisterForModelEvents[] = "UI.ModelView.Events.Register";
// Takes back what RegisterForModelEvents set up. The two texts differ only in their last word.
inline constexpr char DeregisterForModelEvents[] = "UI.ModelView.Events.Deregister";

} // namespace bv::actions::ui

namespace bv::keys::ui {

// A compound request: its requests, and the stored entities that they will need.
inline constexpr char ProjectName[] = "Project.Name";
// Holds the requests themselves, although its text begins with "Prefetch" like those of the two
// lists below, which name stored entities.
inline constexpr char Documents[] = "Prefetch.Documents";
inline constexpr char PrefetchIDs[] = "Prefetch.ID";
// Belongs with PrefetchIDs: a stored entity is named by its ID and version together, so the two
// lists have to be filled in step.
inline constexpr char PrefetchVersions[] = "Prefetch.Version";

/// The description of what is to be shown.
inline constexpr char Config[] = "Config";
// A very general text, shared with model::Name, resultViews::PlotName and python::PortName. What
// it names depends on the action of the request.
inline constexpr char Name[] = "Name";

// The tool bar.
inline constexpr char PageName[] = "UI.TTB.Page.Name";
inline constexpr char GroupName[] = "UI.TTB.Group.Name";
inline constexpr char SubgroupName[] = "UI.TTB.Subgroup.Name";
inline constexpr char TabName[] = "UI.TTB.TabName";
inline constexpr char ObjectName[] = "UI.Object.Name";
// Differs from ObjectName by one letter, in the constant and in the text. The wrong one still
// compiles, but the receiver finds no such member.
inline constexpr char ObjectNames[] = "UI.Object.Names";
inline constexpr char ObjectText[] = "UI.Object.Text";
inline constexpr char LabelText[] = "UI.Label.Text";
inline constexpr char IconName[] = "UI.Cfg.IconName";
inline constexpr char IconFolder[] = "UI.Cfg.IconFolder";
inline constexpr char Checked[] = "UI.Cfg.Checked";
inline constexpr char Error[] = "UI.Cfg.Error";
inline constexpr char KeySequence[] = "UI.KeySequence";
inline constexpr char LockTypes[] = "UI.Element.LockTypes";
inline constexpr char EnabledList[] = "UI.Object.EnabledList";
inline constexpr char DisabledList[] = "UI.Object.DisabledList";

// Messages and progress.
inline constexpr char Message[] = "Msg";
inline constexpr char Detailed[] = "Detailed";
// Also the text of modelSession::Zone, so one request can't carry both meanings.
inline constexpr char Text[] = "Text";
inline constexpr char Timeout[] = "Timeout";
inline constexpr char Visible[] = "UI.Cfg.Visible";
inline constexpr char Continuous[] = "UI.Cfg.Continuous";
inline constexpr char Percentage[] = "Percentage";

// Dialogs and files.
inline constexpr char SenderUrl[] = "Sender.URL";
// The action under which the answer arrives at SenderUrl. The sender needs a handler for it, and
// since the relay marks each request of its client with relay::Client, that handler can check that
// the answer comes from the client that was asked.
inline constexpr char CallbackAction[] = "CallbackAction";
inline constexpr char Info[] = "Info";
inline constexpr char DialogTitle[] = "UI.Dialog.Title";
inline constexpr char FileMask[] = "File.Mask";
inline constexpr char LoadMultiple[] = "File.LoadMultiple";
inline constexpr char LoadContent[] = "File.LoadContent";
// "File.OriginalName", not the "File.Name" of modeller::FilePath and toolLinks::FileName, which is
// a different member.
inline constexpr char FileName[] = "File.OriginalName";
inline constexpr char FileContent[] = "File.Content";
// The length of FileContent before compression, not the length of the text that is sent.
// toolLinks::ContentLength has the same text.
inline constexpr char FileUncompressedLength[] = "File.Content.DataLength.Uncompressed";

// Views and selection.
inline constexpr char ModelID[] = "Model.ID";
inline constexpr char ItemBranch[] = "Model.Item.Branch";
inline constexpr char BooleanState[] = "UI.Cfg.BooleanState";
// Comes back with the finished rubberband in modeller::CreateFromRubberband, so the service can
// tell from it what the drawing was for.
inline constexpr char RubberbandNote[] = "View.Rubberband.Note";
// Goes out with the request. The points that the user has drawn come back under another text,
// modeller::RubberbandPoints.
inline constexpr char RubberbandDocument[] = "View.Rubberband.Document";
inline constexpr char IsSelected[] = "IsSelected";
inline constexpr char ExpandParents[] = "ExpandParents";
inline constexpr char ClearSelection[] = "ClearSelection";
inline constexpr char ReplyTo[] = "Model.ReplyTo";
inline constexpr char SelectionType[] = "UI.Control.SelectionType";
// Not the same text as picks::Action: the request says "Model.Item.Selection.Action", the answer
// "Model.Selection.Action".
inline constexpr char SelectionAction[] = "Model.Item.Selection.Action";
inline constexpr char SelectionAllowMultiple[] = "Model.Item.Selection.AllowMultipleSelection";
inline constexpr char SelectionFilter[] = "Model.Item.Selection.Filter";
inline constexpr char SelectionMessage[] = "Model.Item.Selection.Message";
inline constexpr char SelectionOptionNames[] = "Model.Item.Selection.OptionNames";
// Goes with SelectionOptionNames, entry by entry. For picks::PortAction, for example, the name
// "colorR" has a value from 0 to 255.
inline constexpr char SelectionOptionValues[] = "Model.Item.Selection.OptionValues";

} // namespace bv::keys::ui
