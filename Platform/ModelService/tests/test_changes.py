"""What services add, replace, delete and ask, and what becomes of it in the project's versions."""

import contextlib
import os
import random
import signal
import threading

from bravine_testing.host import wait_until
from bravine_testing.model import FOLDER, add, addition, items, snapshot, store, version
from headless import Refused, SessionLost
from headless.replies import content_of

MATERIAL = "EntityMaterial"


def shows_the_model(session):
    return session.ui.tree.names() == sorted(items(session))


def reopen(account, **options):
    wait_until(lambda: not account.is_open(account.name))
    return account.open_project(account.name, **options)


def test_entities_are_placed_by_name_and_replaced_by_id_or_name(account):
    with account.open_project(account.name) as session:
        assert {"Units", "Geometry", "Materials/Vacuum", "Coordinate Systems/Global", "Python/Scripts"} <= {*items(session)}
        child, first, second = add(session, ("A/B/Set/child", MATERIAL), ("A/first", MATERIAL), ("A/second", MATERIAL))
        assert items(session, "A") == ["A/first", "A/second", "A/B", "A/B/Set", "A/B/Set/child"]

        # A container that a service has read has no children, and must not lose those of the model.
        [group] = add(session, ("A/B/Set", FOLDER), save=False)
        add(session, ("A/Moved", FOLDER, {"ID": group}), save=False)
        [successor] = add(session, ("A/first", MATERIAL), save=False)
        assert version(session) == "2" and session.ui.tree.is_modified
        session.act_as_service("Model", "Model.OperationCompleted", {"Model.Description": "Three steps"})
        assert session.ui.versions.all["3"]["Description"] == "Three steps" and not session.ui.tree.is_modified
        assert items(session, "A") == ["A/second", "A/B", "A/Moved", "A/Moved/child", "A/first"]

        found = session.execute_as_service("Model", "Model.Entities.GetInformationFromID",
                                {"Model.Entities.IDList": [child, first, second, successor]})
        assert found["Model.Entities.NameList"] == ["A/Moved/child", "A/second", "A/first"]
        assert shows_the_model(session)
        before = snapshot(session)

    with reopen(account) as session:
        assert snapshot(session) == before and shows_the_model(session)


def test_deleting_takes_the_subtree_with_its_data_and_ignores_unknown_names(session):
    ids, versions = store(session, ("A/B/owner", MATERIAL), ("A/kept", MATERIAL), ("", "EntityBinaryData"))
    data = {"Model.Data.EntityID": ids[2:], "Model.Data.EntityVersion": versions[2:], "Model.Data.EntityParent": ids[:1]}
    session.act_as_service("Model", "Model.Entities.Add", addition(ids[:2], versions[:2]) | data)

    def known():
        return session.execute_as_service("Model", "Model.Entities.GetInformationFromID",
                               {"Model.Entities.IDList": ids})["Model.Entities.IDList"]

    assert known() == ids
    session.act_as_service("Model", "Model.Entities.Delete", {"Model.Entities.NameList": ["", "A/B", "None"], "Model.SaveModel": True})
    assert known() == ids[1:2] and items(session, "A") == ["A/kept"] and shows_the_model(session)


def test_an_entity_that_depends_on_itself_names_the_version_that_the_model_has(account, session):
    [mesh] = add(session, ("Meshes/mesh", FOLDER))
    add(session, ("Meshes/mesh/item", MATERIAL), save=False)
    _, versions = store(session, ("Meshes/mesh", FOLDER, {"ID": mesh, "Inputs": [5, mesh]}))
    session.act_as_service("Model", "Model.Entities.Topology.Update", {
        "Model.Topo.EntityID": [mesh], "Model.Topo.EntityVersion": versions, "Model.Item.Description": "Meshed",
        "Model.UpdateSelfDependencies": True})

    [current] = [stored for _, id, stored in snapshot(session) if id == mesh]
    with account.database() as database:
        document = database.Projects[session.collection].find_one({"EntityID": mesh, "Version": current})
    assert document["InputDependencyVersion"] == [1, current] and items(session, "Meshes/mesh") == ["Meshes/mesh/item"]


def test_queueing_holds_the_clients_messages_back_but_not_the_answers(session):
    for _ in range(2):
        session.act_as_service("Model", "Model.QueueMessages", {"Queue.Messages.Flag": True})
    add(session, ("A/late", MATERIAL))
    for is_shown in (False, True):
        assert items(session, "A") == ["A/late"]
        session.act_as_service("Model", "Model.QueueMessages", {"Queue.Messages.Flag": False})
        assert ("A/late" in session.ui.tree) == is_shown


def test_a_new_project_has_the_materials_of_its_template(back_end, account):
    with back_end.database() as database:
        database.ProjectTemplates.Metals.insert_one({"Category": "DefaultMaterial", "Name": "Copper", "Conductivity": 5.8e7})
        database.Projects[account.project(account.name)["Collection"]].insert_one(
            {"SchemaType": "DefaultTemplate", "TemplateName": "Metals"})
    with account.open_project(account.name) as session:
        assert items(session, "Materials") == ["Materials/Copper"]
        assert session.properties_of("Materials/Copper")["Conductivity"] == 5.8e7


def test_a_bad_request_is_refused_and_changes_nothing(session):
    [known] = add(session, ("A/known", MATERIAL))
    (new, data), (new_version, data_version) = store(session, ("B/new", MATERIAL), ("", "EntityBinaryData"))
    good = addition([new], [new_version]) | {"Model.Data.EntityID": [data], "Model.Data.EntityVersion": [data_version],
                                             "Model.Data.EntityParent": [new]}
    required = [key for key in good if key.startswith(("Model.Topo.", "Model.Data.", "Model.Item.Description"))]
    update = {"Model.Topo.EntityID": [new], "Model.Topo.EntityVersion": [new_version], "Model.Item.Description": ""}
    requests = [("Model.Entities.Add", {key: good[key] for key in good if key != missing}) for missing in required]
    requests += [("Model.Entities.Add", good | {key: good[key] * 2}) for key in required[:-1]]
    requests += [
        ("Model.Entities.Add", good | addition([new, 5], [new_version, 5])),
        ("Model.Entities.Add", good | {"Model.Topo.EntityVersion": [5]}),
        ("Model.Entities.Add", good | {"Model.Data.EntityVersion": [5]}),
        ("Model.Entities.Add", good | {"Model.Topo.EntityID": [str(new)]}),
        ("Model.Entities.Add", addition([new, data], [new_version, data_version])),
        ("Model.Entities.Topology.Update", update),
        ("Model.Entities.Delete", {"Model.SaveModel": True}),
        ("Model.Entities.Delete", {"Model.Entities.IDList": [known, 5], "Model.SaveModel": True}),
        ("Model.Entities.AddProperty", {"Model.Entities.IDList": [known, 5], "Config": {}}),
        ("Model.Properties.SetFromJSON", {"Model.Entities.IDList": [known]}),
        ("Model.Event.ItemRenamed", {"Model.ID": 5, "Model.Item.Name": "other"}),
        ("Model.ActivateVersion", {"Model.Version": "7"}),
        ("Model.FolderItems.GetList", {"Recursive": True}),
    ]
    for ([odd], [odd_version]) in (store(session, (name, MATERIAL)) for name in ("X/", "/X", "A//X")):
        requests.append(("Model.Entities.Add", good | addition([new, odd], [new_version, odd_version])))

    def state():
        table = content_of(session.execute_as_service("Model", "Debug.Info.Get"))["CustomInformation"]["ModelState"]
        return [table[key] for key in ("Entities", "AddedOrModifiedEntities", "StateModified")], snapshot(session)

    before = state()
    for action, members in requests:
        assert session.post_as_service("Model", {"action": action, **members}).startswith("ERROR: "), members
        assert state() == before, (action, members)
    session.act_as_service("Model", "Model.Entities.Add", good)
    assert version(session) == "3"


def test_undo_redo_and_a_branch_give_the_earlier_trees(account):
    with account.open_project(account.name) as session:
        trees = {"1": snapshot(session)}

        def note():
            trees[version(session)] = snapshot(session)

        def expect(name):
            assert session.ui.versions.active == name and snapshot(session) == trees[name] and shows_the_model(session)

        add(session, ("A/B/one", MATERIAL), ("A/two", FOLDER), ("A/two/three", MATERIAL))
        note()
        session.ui.tree.rename("A/two", "renamed")
        note()
        session.select("A/B")
        session.press("Model/Edit/Delete")
        note()
        assert items(session, "A") == ["A/renamed", "A/renamed/three"]
        session.wait_for_output('"A/B" is deleted.')

        for button, name in [("Undo", "3"), ("Undo", "2"), ("Undo", "1"), ("Redo", "2"), ("Redo", "3")]:
            session.press(f"Model/Edit/{button}")
            expect(name)
            # Each step says where it went, or the user would not know that anything happened.
            session.wait_for_output(f"{button}: version {name} is active.")
        session.press("Model/Create/Create Material")
        note()
        expect("3.1.1")
        assert not session.ui.tool_bar.is_enabled("Model/Edit/Redo")
        session.ui.versions.activate("4")
        expect("4")

    with reopen(account, version="3.1.1") as session:
        expect("3.1.1")
    with reopen(account) as session:
        expect("4")


def test_a_killed_service_loses_no_saved_version(back_end, account):
    saved = {}
    moments = random.Random(10)
    for attempt in range(6):
        back_end.wait_until_idle()
        with reopen(account) as session:
            assert saved.keys() <= session.ui.versions.all.keys()
            assert {*saved.values()} <= {*items(session)}
            # A version whose answer was cut off may exist as well, complete.
            session.ui.versions.activate(max(session.ui.versions.all, key=int))
            [model] = [pid for pid, name in back_end.session_processes().items() if name == "Model"]

            ids, versions = store(session, *[(f"Attempt {attempt}/{number}", MATERIAL) for number in range(400)])
            first = int(version(session)) + 1
            killer = threading.Timer(moments.uniform(0, 0.2), os.kill, (model, signal.SIGKILL))
            with contextlib.suppress(Refused, SessionLost):
                for number, (id, stored) in enumerate(zip(ids, versions)):
                    reply = session.execute_as_service("Model", "Model.Entities.Add", addition([id], [stored]))
                    if not isinstance(reply, dict):
                        break
                    saved[str(first + number)] = f"Attempt {attempt}/{number}"
                    if number == 0:
                        killer.start()
            session.wait_until_lost()

    with reopen(account) as session:
        for name in random.Random(1).sample(sorted(saved), 5):
            session.ui.versions.activate(name)
            assert saved[name] in items(session)


def test_the_save_button_says_what_became_of_the_changes(account):
    with account.open_project(account.name) as session:
        add(session, ("A/unsaved", MATERIAL), save=False)
        assert session.ui.tree.is_modified
        before = version(session)
        session.press("Model/Project/Save")
        saved = version(session)
        assert saved != before and not session.ui.tree.is_modified
        session.wait_for_output(f"The project is saved as version {saved}.")
        # Nothing new: the user still hears that the work is safe, and in which version.
        session.press("Model/Project/Save")
        assert version(session) == saved
        session.wait_for_output(f"The project is saved: every change is in version {saved} already.")

        # Undo drops what is in no version yet and says so.
        add(session, ("A/dropped", MATERIAL), save=False)
        session.press("Model/Edit/Undo")
        session.wait_for_output(f"Undo: the changes that were in no version are dropped; version {saved} is active.")
        assert "A/dropped" not in items(session) and version(session) == saved


def test_a_name_that_would_split_or_vanish_in_the_tree_is_refused_with_its_reason(account):
    with account.open_project(account.name) as session:
        add(session, ("A/kept", MATERIAL))
        saved = version(session)
        refusals = {
            "a/b": 'A name can neither be empty nor contain "/".',
            "   ": 'A name can neither be empty nor contain "/".',
            "\t": 'A name can neither be empty nor contain "/".',
            "two\nlines": "A name cannot contain a line break, a tab or another control character.",
            "tab\there": "A name cannot contain a line break, a tab or another control character.",
        }
        for name, reason in refusals.items():
            errors = len(session.ui.messages.errors)
            with contextlib.suppress(Refused):
                session.ui.tree.rename("A/kept", name)
            session.wait_until(lambda: len(session.ui.messages.errors) > errors, what=repr(name))
            assert session.ui.messages.errors[-1] == reason
            assert items(session, "A") == ["A/kept"] and version(session) == saved
        # Everything else that prints is a name: dots, quotes, colons, non-Latin letters.
        session.ui.tree.rename("A/kept", 'a: "b". Ωμέγα 漢字')
        session.wait_until(lambda: items(session, "A") == ['A/a: "b". Ωμέγα 漢字'], what="the rename")


def test_a_version_label_too_large_to_store_is_refused_by_name_and_leaves_the_version_as_it_was(session):
    versions = session.ui.versions
    name = versions.active
    before = dict(versions.all[name])
    versions.select(name)
    session.settle()
    try:
        session.ui.properties.edit({"Version/Label": "y" * 17_000_000})
        reason = ""
    except Refused as refused:
        reason = str(refused)
    session.settle()
    assert "Label" in reason and "cluster" not in reason, reason[:300]
    assert versions.all[name] == before

    # The refused label is not kept behind the graph, to fail every later change of the same version.
    versions.select(name)
    session.settle()
    session.ui.properties.edit({"Version/Description": "Checked"})
    session.settle()
    assert versions.all[name] == {**before, "Description": "Checked"}


def model_states(account, session):
    with account.database() as database:
        return sorted(state["Version"] for state in database.Projects[session.collection].find({"SchemaType": "ModelState"}))


def test_a_version_that_another_writer_has_stored_is_kept_and_the_change_takes_the_next_free_one(account):
    with account.open_project(account.name) as session:
        add(session, ("A/first", MATERIAL))
        parent = version(session)
        taken = str(int(parent) + 1)
        # Another writer with the project's rights stores the next version, as a relative state without a base state.
        with account.database() as database:
            states = database.Projects[session.collection]
            last = states.find_one({"SchemaType": "ModelState", "Version": parent})
            forged = {key: value for key, value in last.items() if key not in ("_id", "BaseState")}
            forged.update(Version=taken, ParentVersion=parent, Type="relative", Description="Another writer's")
            states.insert_one(forged)

        add(session, ("A/second", MATERIAL))
        mine = version(session)
        assert mine == f"{parent}.1.1"
        session.wait_for_output(f"WARNING: version {taken} has been stored meanwhile by another writer of the project; "
                                f"this change is version {mine}.")
        stored = model_states(account, session)
        assert len(stored) == len(set(stored)) and {taken, mine} <= set(stored)
        assert session.ui.versions.active == mine and {taken, mine} <= session.ui.versions.all.keys()

    with reopen(account) as session:
        assert version(session) == mine and sorted(items(session, "A")) == ["A/first", "A/second"] and shows_the_model(session)
        assert "WARNING" not in session.ui.output


def test_a_project_whose_newest_state_cannot_be_read_opens_at_the_one_before_and_says_so(account):
    with account.open_project(account.name) as session:
        add(session, ("A/kept", MATERIAL))
        kept = version(session)
        add(session, ("A/lost", MATERIAL))
        broken = version(session)
        # Whichever kind of state it is, it names no base state and no longer says whether it continues elsewhere.
        with account.database() as database:
            states = database.Projects[session.collection]
            state = states.find_one({"SchemaType": "ModelState", "Version": broken})
            states.replace_one({"_id": state["_id"]}, {key: value for key, value in state.items()
                                                       if key not in ("BaseState", "Extension")})

    with reopen(account) as session:
        session.wait_for_output(f"WARNING: version {broken} could not be read (")
        session.wait_for_output(f"); the project opened at version {kept}")
        assert version(session) == kept and items(session, "A") == ["A/kept"] and shows_the_model(session)
        add(session, ("A/after", MATERIAL))
        after = version(session)
        assert after == f"{kept}.1.1" and broken in model_states(account, session)

    with reopen(account) as session:
        assert version(session) == after and sorted(items(session, "A")) == ["A/after", "A/kept"]
        assert "WARNING" not in session.ui.output
