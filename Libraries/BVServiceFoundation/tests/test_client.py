"""What the desktop client receives from a service."""

import json
import threading

import pytest

from bravine_testing.host import wait_until
from bravine_testing.peers import request_text, status


def summarise(requests):
    """The actions in order, those of a compound request as a list."""
    return [summarise(one["Prefetch.Documents"]) if one["action"] == "Compound" else one["action"] for one in requests]


def take(ui):
    requests, ui.requests = ui.requests, []
    return requests


def select(sample, *ids):
    entities = [{"EntityID": id, "EntityVersion": 1, "EntityName": "a", "EntityType": "X"} for id in ids]
    assert request_text(sample.service, "Model.Event.SelectionChanged", {"Model.EntityInfo": entities}) == ""


def states(request):
    return request["UI.Object.EnabledList"], request["UI.Object.DisabledList"]


@pytest.fixture
def ui(sample):
    client = sample.join("UI")
    [compound] = take(client)
    client.setup = compound["Prefetch.Documents"]
    return client


def test_the_tool_bar_arrives_at_once_and_follows_the_selection(sample, ui):
    assert summarise(ui.setup) == [
        "UI.AddSettingsData", "UI.TTB.AddPage", "UI.TTB.AddGroup", "UI.TTB.AddToolButton", "UI.TTB.AddToolButton",
        "UI.EnableDisableControls", "UI.Service.SetupCompleted"]
    assert ui.setup[3] == {
        "action": "UI.TTB.AddToolButton", "Service.ID": 7, "UI.TTB.Page.Name": "Sample", "UI.TTB.Group.Name": "Work",
        "UI.Object.Name": "Solve", "UI.Object.Text": "Solve", "UI.Cfg.IconName": "Run.png",
        "UI.Cfg.IconFolder": "Icons/Solver", "UI.Element.LockTypes": ["All"]}
    assert ui.setup[4]["UI.Cfg.IconFolder"] == "Default"
    assert states(ui.setup[5]) == ([], ["Sample:Work:Solve"])

    select(sample, 5)
    select(sample, 5, 6)
    assert [states(request) for request in ui.requests] == [(["Sample:Work:Solve"], []), ([], [])]
    assert set(ui.routes) == {"queue"}
    assert sample.join("UI").requests == []


def test_the_projects_template_hides_buttons(create_sample):
    with create_sample() as sample:
        client = sample.database.connect()
        client.Projects[sample.collection].insert_one({"SchemaType": "DefaultTemplate", "TemplateName": "Plain"})
        client.ProjectTemplates.Plain.insert_one({"Category": "UI Configuration", "Sample:Work::Heal": False})
        sample.initialize()
        setup = sample.join("UI").requests[0]["Prefetch.Documents"]
        assert [request["UI.Object.Name"] for request in setup if "UI.Object.Name" in request] == ["Solve"]


def test_the_service_adds_to_the_clients_context_menu(sample):
    state, text = sample.request("UI.CreateStaticContextMenu", {"Event": {}})
    menus = {place: "Solver menu" in json.dumps(menu) for place, menu in json.loads(text).items()}
    assert (state, menus) == ("True", {"Prefix": False, "Suffix": True})


def test_a_setting_outlives_the_process(sample, ui):
    def with_threads(node, count):
        if isinstance(node, dict):
            changed = {"Value": count} if "Value" in node else {}
            return {**{key: with_threads(value, count) for key, value in node.items()}, **changed}
        return [with_threads(entry, count) for entry in node] if isinstance(node, list) else node

    for count in (4, 6):
        settings = with_threads(ui.setup[0]["Config"], count)
        assert sample.request("UI.SettingsData.ItemChanged", {"Config": settings})[0] == "Ok"
    assert ui.received("UI.AddSettingsData")[-1]["Config"] == settings
    [stored] = sample.database.connect().UserSettings[sample.collection].find()
    assert (stored["SettingName"], json.loads(stored["Data"])) == ("SampleServiceSettings", settings)

    sample.start()
    sample.initialize()
    assert json.loads(sample.request("Debug.Info.Get")[1])["CustomInformation"] == {"Threads": 6}

    user = sample.collection
    sample.database.connect().admin.command("createUser", user, pwd="p", roles=[{"role": "readWrite", "db": "Projects"}])
    sample.init_data.update(DatabaseUsername=user, DatabasePassword="p")
    sample.start()
    assert sample.initialize()[0] == "Ok"
    assert sample.request("UI.SettingsData.ItemChanged", {"Config": settings}) == ("Failed", "Failed to store settings")


def test_queuing_progress_and_typed_requests(sample, ui):
    sample.request("Logger.SetFlags", {"Flags": ["Warning"]})
    sample.request("Sample.Requests")
    log, compound, shown, *values, closed, pick, read, write, selection, dialog = ui.requests

    assert log["action"] == "UI.DisplayLogMessage" and "not held back" in log["Msg"].values()
    assert compound == {
        "action": "Compound", "Project.Name": "Project", "Prefetch.ID": [1, 3], "Prefetch.Version": [2, 4],
        "Prefetch.Documents": [{"action": "First"}, {"action": "Second"}, {"action": "Third"}]}
    assert (shown["Msg"], shown["UI.Cfg.Visible"], closed["UI.Cfg.Visible"]) == ("Counting", True, False)
    assert [value["Percentage"] for value in values] == [0, 38, 50]
    assert pick == {
        "action": "UI.VIEW.EnterEntitySelectionMode", "Service.ID": 7, "Model.ID": 9, "Model.ReplyTo": 4,
        "Model.Item.Selection.AllowMultipleSelection": True, "Model.Item.Selection.Filter": "f",
        "Model.Item.Selection.Message": "pick", "Model.Item.Selection.OptionNames": ["a", "b"],
        "Model.Item.Selection.OptionValues": ["1", "2"], "UI.Control.SelectionType": "SHAPE",
        "Model.Item.Selection.Action": "ALIGN_LCS_EDGE"}
    sender = {"Sender.URL": sample.service.url}
    assert read == {
        "action": "UI.RequestFileForReading", **sender, "CallbackAction": "Back", "UI.Dialog.Title": "Open",
        "File.Mask": "*.csv", "File.LoadMultiple": False, "File.LoadContent": True, "Info": "i"}
    assert write == {
        "action": "UI.SaveFileContent", **sender, "UI.Dialog.Title": "Save", "File.OriginalName": "a.txt",
        "File.Content": "eJw=", "File.Content.DataLength.Uncompressed": 5}
    assert selection == {
        "action": "UI.VIEW.Entity.Selected.Set", "IsSelected": True, "ExpandParents": True, "ClearSelection": False,
        "Model.Item.ID": [42]}
    assert dialog.pop("Config") and dialog == {"action": "UI.PropertyDialog", "CallbackAction": "Back", **sender}


def test_a_modal_command_cleans_up_after_itself(sample, ui):
    sample.press("Sample:Work:Heal")
    [shown] = take(ui)
    line_edit, activation, state = shown["Prefetch.Documents"][-3:]
    assert (line_edit["UI.Label.Text"], line_edit["UI.Object.Text"]) == ("Largest gap", "0.1")
    assert line_edit["UI.Element.LockTypes"] == ["ModelWrite"]
    assert (activation["UI.TTB.TabName"], states(state)) == ("Heal", ([], ["Sample:Work:Heal"]))

    select(sample)
    take(ui)
    sample.press("Heal:Run:Close")
    removed, activation = take(ui)
    removal, state = removed["Prefetch.Documents"]
    assert removal["UI.Object.Names"] == [
        "Heal:Run:Close", "Heal:Run:Options:Gap", "Heal:Run:Options:Sew", "Heal:Run:Options", "Heal:Run", "Heal"]
    assert (states(state), activation["UI.TTB.TabName"]) == ((["Sample:Work:Heal"], []), "Sample")

    select(sample, 5)
    assert sample.hooks == ["initialize", "command 0"]


@pytest.mark.parametrize("outcome, ending", [
    ("1", ["UI.DisplayMessage", "UI.Progressbar.SetVisibility"]),
    ("throw", ["UI.Progressbar.SetVisibility", "UI.ReportError"]),
])
def test_background_work_always_unlocks(sample, ui, outcome, ending):
    sample.join("Model", {"Model.Version.GetCurrent": outcome})
    sample.press("Sample:Work:Solve")
    assert ui.actions[0] == "UI.MasterLock.Enable"
    assert ui.wait_for("UI.MasterLock.Disable")["UI.Element.LockTypes"] == ["ModelWrite"]
    assert ui.actions[1:] == ["UI.Progressbar.SetVisibility", *ending, "UI.MasterLock.Disable"]


def test_the_client_may_leave_during_work_and_a_command(sample, ui):
    release = threading.Event()
    model = sample.join("Model", {"Model.Version.GetCurrent": lambda _: release.wait(120) and "1"})
    sample.press("Sample:Work:Heal")
    sample.press("Sample:Work:Solve")
    model.wait_for("Model.Version.GetCurrent")

    ui.stop()
    sample.leave(ui)
    release.set()
    wait_until(lambda: "solved" in sample.hooks)
    assert "UI.Service.SetupCompleted" in json.dumps(sample.join("UI").wait_for("Compound"))


def test_the_first_selection_waits_for_the_open_project(sample, ui):
    sample.request("Sample.Select")
    answers = iter([status("False"), status("False"), status("True")])
    model = sample.join("Model", {
        "Check.ProjectOpen": lambda _: next(answers),
        "Model.FolderItems.GetList": {"BaseTypes.List": ["Solvers/One", "Solvers/Two"]}})
    assert ui.wait_for("UI.VIEW.Entity.Selected.Set")["Name"] == "Solvers/One"
    assert model.actions == ["Check.ProjectOpen"] * 3 + ["Model.FolderItems.GetList"]
