"""Projects and groups, and the rights that the database enforces for them."""

import json
import re

import pytest
from bravine_testing.database import DatabaseServer
from installation import NO_SUCCESS, SUCCESS, Service, permitted, refusal, unique, what
from pymongo.errors import OperationFailure, WriteError

SUFFIXES = ["", ".files", ".chunks", ".results", ".transactions", ".transformed"]


@pytest.fixture
def ada(service):
    return service.new_account("ada")


@pytest.fixture
def bob(service):
    return service.new_account("bob")


def test_a_second_account_reads_a_project_only_while_it_is_shared(ada, bob):
    project, group = ada.create_project(), ada.create_group(bob)
    share = {"GroupName": group, "ProjectName": project["Name"]}
    membership = {"GroupName": group, "Username": bob.name}
    assert ada.can_read(project) and not bob.can_read(project)

    for action, members, shared in [
        ("AddGroupToProject", share, True),
        ("RemoveGroupFromProject", share, False),
        ("AddGroupToProject", share, True),
        ("RemoveUserFromGroup", membership, False),
        ("AddUserToGroup", membership, True),
        ("RemoveGroup", {"GroupName": group}, False),
    ]:
        assert ada(action, **members) == SUCCESS
        assert action == "RemoveGroup" or ada(action, **members) == NO_SUCCESS
        assert bob.can_read(project) == shared, action
        assert bob.projects() == [project["Name"]] * shared
        assert ("Status" in bob("Session.Authorize", ProjectName=project["Name"])) == shared

    assert ada.database.Projects.Catalog.find_one({"project_name": project["Name"]})["groups"] == []
    authorized = what(ada.session("Session.Authorize", ProjectName=project["Name"]))
    assert authorized == {"Username": ada.name, "Collection": project["Collection"], "ProjectType": project["Type"],
                          "settingsCollectionName": ada.entry["settings_collection_name"]}


def test_the_database_keeps_an_account_to_its_own_data(ada, bob):
    own, foreign = (account.entry["settings_collection_name"] for account in (bob, ada))
    own_project, foreign_project = (account.create_project()["Collection"] for account in (bob, ada))
    for account, project in [(bob, own_project), (ada, foreign_project)]:
        account.database.Projects[project].insert_one({})
    database, takeover = bob.database, {"$set": {"created_by": bob.entry["user_id"]}}
    cases = {
        "create the own settings": (lambda: database.UserSettings.create_collection(own), True),
        "write them": (lambda: database.UserSettings[own].insert_one({}), True),
        "read shared large data": (database.ProjectsLargeData.fs.files.find_one, True),
        "write shared large data": (lambda: database.ProjectsLargeData.fs.files.insert_one({}), False),
        "read the library": (database.Libraries.PythonScripts.find_one, True),
        "write the library": (lambda: database.Libraries.PythonScripts.insert_one({}), False),
        "write the templates": (lambda: database.ProjectTemplates.Metals.insert_one({}), False),
        "write the sites": (lambda: database.System.Sites.insert_one({}), False),
        "list projects": (database.Projects.list_collection_names, True),
        "list the own project's indexes": (database.Projects[own_project].index_information, True),
        "list another's project's indexes": (database.Projects[foreign_project].index_information, False),
        "list another's project's file indexes": (database.Projects[foreign_project].files.index_information, False),
        "list the own settings' indexes": (database.UserSettings[own].index_information, True),
        "list other settings' indexes": (database.UserSettings[foreign].index_information, False),
        "read other settings": (database.UserSettings[foreign].find_one, False),
        "write other settings": (lambda: database.UserSettings[foreign].insert_one({}), False),
        "take projects over": (lambda: database.Projects.Catalog.update_many({}, takeover), False),
        "join groups": (lambda: database.Projects.Groups.update_many({}, {"$push": {"users": "x"}}), False),
        "read password forms": (database.User.Catalog.find_one, False),
        "read access tokens": (database.User.AccessTokens.find_one, False),
    }
    assert [name for name, (operation, allowed) in cases.items() if permitted(operation) != allowed] == []


def test_only_owners_and_the_administrator_change_things(service, ada, bob):
    project, group, own_group = ada.create_project()["Name"], ada.create_group(bob), bob.create_group()
    members = {
        "ProjectName": project, "NewProjectName": "taken", "NewProjectOwner": bob.name, "Config": {"Name": project},
        "GroupName": group, "NewGroupName": "taken", "NewGroupOwnerUsername": bob.name, "Username": ada.name,
        "OldUsername": ada.name, "NewUsername": "taken", "NewPassword": "taken", "ProjectFilter": "",
    }
    for reason, actions in {
        "not an admin user": "ChangeUsername ChangePassword System.GetInformation GetAllGroups GetAllProjects",
        "not the owner of this group":
            "ChangeGroupName ChangeGroupOwner AddUserToGroup RemoveUserFromGroup RemoveGroup",
        "not the owner of this Project":
            "ChangeProjectName ChangeProjectOwner AddGroupToProject RemoveGroupFromProject RemoveProject",
        "no access to this Project": "UpdateAdditionalProjectInfo Session.Authorize",
    }.items():
        for action in actions.split():
            assert reason in bob(action, **members)["description"], action
    assert "not a member" in ada("AddGroupToProject", GroupName=own_group, ProjectName=project)["description"]
    assert "not the owner" in service.administrator("AddUserToGroup", **members)["description"]

    # The administrator has no account that could own anything.
    counts = ada("GetAllProjectCount"), ada("GetAllGroupCount")
    for action in "CreateProject", "CreateGroup":
        assert service.administrator(action, ProjectName="x", GroupName="x") == refusal("User not found")
    assert (ada("GetAllProjectCount"), ada("GetAllGroupCount")) == counts


def test_a_project_is_renamed_handed_over_and_removed(service, ada, bob):
    project, name = ada.create_project(kind="Pyrit"), unique("Renamed")
    assert (project["Type"], project["UserName"], project["Version"]) == ("Pyrit", ada.name, 1)
    assert bob("CreateProject", ProjectName=project["Name"], ProjectType="") == refusal(
        "A project with this name, or one that looks like it, exists already.")
    for suffix in SUFFIXES:
        ada.database.Projects[project["Collection"] + suffix].insert_one({})
    assert ada("Collection.Exists", CollectionName=project["Collection"]) == {"Collection.Exists": True}

    assert what(ada("ChangeProjectName", ProjectName=project["Name"], NewProjectName=name))["Name"] == name
    gone = ada("GetProjectData", ProjectName=project["Name"])
    assert (gone["Status"], gone["What"]) == ("Failed", "Project was not found")
    assert ada("UpdateAdditionalProjectInfo", Config=project) == refusal("Project was not found")
    assert ada("Project.OpenNew", ProjectName=name)["Status"] == "Ok"
    assert what(ada("GetProjectData", ProjectName=name))["LastAccessTime"] > project["LastAccessTime"]

    assert "error" in ada("ChangeProjectOwner", ProjectName=name, NewProjectOwner=ada.name)
    assert ada.can_read(project)
    assert what(ada("ChangeProjectOwner", ProjectName=name, NewProjectOwner=bob.name))["UserName"] == bob.name
    # It stays in her storage until he takes it, which opening it does.
    assert ada.can_read(project) and not bob.can_read(project)
    assert "Status" in bob("Session.Authorize", ProjectName=name)
    assert bob.can_read(project) and not ada.can_read(project)

    assert bob("RemoveProject", ProjectName=name) == SUCCESS
    assert not bob.can_read(project)
    left = set(service.root.Projects.list_collection_names())
    assert left.isdisjoint(project["Collection"] + suffix for suffix in SUFFIXES)


def test_what_a_removed_account_owned_can_be_listed_and_handed_over(service, ada, bob):
    project, group = ada.create_project(), ada.create_group(bob)
    unshared, own_group_only = ada.create_project(), ada.create_project()
    ada("AddGroupToProject", GroupName=group, ProjectName=project["Name"])
    ada("AddGroupToProject", GroupName=ada.create_group(), ProjectName=own_group_only["Name"])
    for each in (project, unshared, own_group_only):
        ada.database.Projects[each["Collection"] + ".results"].insert_one({"_id": "result", "value": 1.5})
    gift = bob.create_project()
    assert what(bob("ChangeProjectOwner", ProjectName=gift["Name"], NewProjectOwner=ada.name))["UserName"] == ada.name
    assert service.administrator("DeleteUser", UsernameToDelete=ada.name) == SUCCESS

    # What she was given and never took goes back to its giver.
    assert what(bob("GetProjectData", ProjectName=gift["Name"]))["UserName"] == bob.name
    assert "Status" in bob("Session.Authorize", ProjectName=gift["Name"]) and bob.can_read(gift)

    # What no other account reaches goes with hers.
    left = set(service.root.Projects.list_collection_names())
    for gone in (unshared, own_group_only):
        assert service.root.Projects.Catalog.find_one({"project_name": gone["Name"]}) is None
        assert gone["Collection"] + ".results" not in left
        assert service.root.admin.command("rolesInfo", gone["Collection"] + "_role")["roles"] == []
    [listed] = bob("GetAllGroupProjects", GroupName=group)["List"]
    assert (listed["Name"], listed["UserName"], listed["Groups"]) == (project["Name"], "", [group])
    assert bob("GetGroupData", GroupName=group) == {"groupName": group, "ownerUsername": "", "users": [bob.name]}

    # What a group still shares stays for its members to read, but counts for nobody, so it takes no more room until
    # the administrator hands it over, by whomever it is written.
    results = bob.database.Projects[project["Collection"] + ".results"]
    assert results.find_one()["value"] == 1.5
    for collection in (results, service.root.Projects[project["Collection"]]):
        with pytest.raises(WriteError, match="No account owns this collection any more"):
            collection.insert_one({"value": 2.5})

    heir, name = service.new_account(), unique("Inherited")
    assert service.administrator("ChangeGroupOwner", GroupName=group, NewGroupOwnerUsername=heir.name) == SUCCESS
    assert heir.can_read(project)
    assert heir("ChangeGroupName", GroupName=group, NewGroupName=name) == SUCCESS
    [text] = heir("GetAllUserGroups")["groups"]
    assert json.loads(text) == {"groupName": name, "ownerUsername": heir.name, "users": [bob.name, heir.name]}
    changed = service.administrator("ChangeProjectOwner", ProjectName=project["Name"], NewProjectOwner=heir.name)
    assert what(changed)["UserName"] == heir.name
    results.insert_one({"value": 2.5})


def test_listings_apply_access_filter_text_and_limit(service, ada, bob):
    group, foreign_group = bob.create_group(ada), bob.create_group()
    for owner, name, kind, tags, category in [
        (ada, "XA.BY", "Pyrit", ["hot", "new"], "Motors"),
        (ada, "axb", "Development", None, None),
        (bob, "shared", "Pyrit", ["new"], ""),
        (bob, "private", "Hierarchical", ["secret"], "Hidden"),
    ]:
        project = owner.create_project(name, kind)
        if tags:
            owner("UpdateAdditionalProjectInfo", Config=project | {"Tags": tags, "ProjectGroup": category})
    bob("AddGroupToProject", GroupName=group, ProjectName="shared")

    unfiltered = dict.fromkeys(["ProjectGroups", "ProjectTypes", "ProjectNames", "Tags", "Owners", "UserGroups"], [])
    for lists, text, expected in [
        ({}, "", "XA.BY axb shared"),
        ({}, "a.b", "XA.BY"),
        ({"ProjectTypes": ["Pyrit"]}, "SH", "shared"),
        ({"ProjectNames": ["axb", "private"]}, "", "axb"),
        ({"Tags": ["hot", ""]}, "", "XA.BY axb"),
        ({"ProjectGroups": [""]}, "", "axb shared"),
        ({"Tags": ["new"], "Owners": [ada.name]}, "", "XA.BY"),
        ({"Owners": [bob.name, "nobody"]}, "", "shared"),
        ({"Owners": ["nobody"]}, "", ""),
        ({"UserGroups": [group]}, "", "shared"),
        ({"UserGroups": [""]}, "", "XA.BY axb"),
        ({"UserGroups": [foreign_group]}, "", ""),
    ]:
        assert ada.projects(text, Config=unfiltered | lists) == expected.split(), (lists, text)
    assert ada.projects(ProjectLimit=2) == ["XA.BY", "axb"]

    assert {key: set(values) for key, values in what(ada("GetFilter")).items()} == {
        "ProjectGroups": {"Motors"}, "ProjectTypes": {"Pyrit", "Development"}, "Tags": {"hot", "new"},
        "ProjectNames": {"XA.BY", "axb", "shared"}, "Owners": {ada.name, bob.name}, "UserGroups": {group},
    }
    for text, count in ("A.B", 1), ("a.b", 0):
        assert len(service.administrator("GetAllProjects", ProjectFilter=text)["List"]) == count
    [found] = ada("GetAllProjectsInfo", ProjectNames=["XA.BY", "unknown"])["List"]
    assert (found["Tags"], found["ProjectGroup"]) == (["hot", "new"], "Motors")


def test_generated_names_have_fixed_widths_and_never_meet(ada, bob):
    """Many names within a few seconds: the times are padded and the random part is wide, so none repeats."""
    form = r"-\d{8}-\d{6}-[0-9a-f]{16}"
    collections = [ada.create_project()["Collection"] for _ in range(20)]
    groups = [ada.create_group() for _ in range(5)]
    catalog = ada.database.Projects.Groups
    group_ids = [catalog.find_one({"group_name": name})["group_id"] for name in groups]
    user_ids = [account.entry["user_id"] for account in (ada, bob)]
    for prefix, names in [("Data", collections), ("Group", group_ids), ("user", user_ids)]:
        assert all(re.fullmatch(prefix + form, name) for name in names), names
        assert len(set(names)) == len(names)


def test_an_account_owns_a_bounded_number_of_groups(database_server):
    with Service(database_server, {"BRAVINE_GROUPS_PER_ACCOUNT": "2"}) as service:
        ada, bob = service.new_account("ada"), service.new_account("bob")
        full = (f"The account \"{ada.name}\" owns 2 groups already, the most that BRAVINE_GROUPS_PER_ACCOUNT "
                "allows. Removing one, or giving it to another account, makes room.")
        first, second = ada.create_group(bob), ada.create_group()
        roles = len(service.root.admin.command("rolesInfo", 1)["roles"])
        assert ada("CreateGroup", GroupName=unique("Third")) == refusal(full)
        assert len(service.root.admin.command("rolesInfo", 1)["roles"]) == roles

        # A group given to an account counts for it, as those that it made do.
        bob.create_group(ada)
        assert ada("ChangeGroupOwner", GroupName=first, NewGroupOwnerUsername=bob.name) == SUCCESS
        assert ada("ChangeGroupOwner", GroupName=second, NewGroupOwnerUsername=bob.name) == refusal(
            full.replace(ada.name, bob.name))
        assert bob("GetGroupData", GroupName=second)["ownerUsername"] == ada.name
        ada.create_group()
        assert ada("RemoveGroup", GroupName=second) == SUCCESS
        ada.create_group()


def test_an_account_owns_a_bounded_number_of_projects_and_of_bytes(tmp_path, database_server):
    limits = {"BRAVINE_ACCOUNT_STORAGE_MIB": "1"}
    with DatabaseServer(tmp_path, database_server.certificates, limits) as server, \
            Service(server, {"BRAVINE_PROJECTS_PER_ACCOUNT": "2"}) as service:
        ada, bob = service.new_account("ada"), service.new_account("bob")
        full = (f"The account \"{ada.name}\" owns 2 projects already, the most that BRAVINE_PROJECTS_PER_ACCOUNT "
                "allows. Removing one makes room, and so does giving one to another account once she has taken it.")
        first, second = ada.create_project(), ada.create_project()
        assert ada("CreateProject", ProjectName=unique("Third"), ProjectType="Development") == refusal(full)
        bob.create_project()
        assert what(ada("ChangeProjectOwner", ProjectName=first["Name"], NewProjectOwner=bob.name))["UserName"] == bob.name
        # Until he takes it, it counts for her, so that she cannot give projects away and make new ones without end.
        assert ada("CreateProject", ProjectName=unique("Third"), ProjectType="Development") == refusal(full)
        assert "Status" in bob("Session.Authorize", ProjectName=first["Name"])
        assert ada("ChangeProjectOwner", ProjectName=second["Name"], NewProjectOwner=bob.name) == refusal(
            full.replace(ada.name, bob.name))
        assert ada("RemoveProject", ProjectName=second["Name"]) == SUCCESS
        project = ada.create_project()

        # The database counts her projects' collections and her settings together, whoever writes them.
        group = ada.create_group(bob)
        assert ada("AddGroupToProject", GroupName=group, ProjectName=project["Name"]) == SUCCESS
        piece = b"x" * 300_000
        writers = [ada.database.Projects[project["Collection"] + ".chunks"],
                   ada.database.UserSettings[ada.entry["settings_collection_name"]],
                   bob.database.Projects[project["Collection"] + ".results"]]
        for number, collection in enumerate(writers):
            collection.insert_one({"_id": number, "data": piece})
        with pytest.raises(WriteError, match="BRAVINE_ACCOUNT_STORAGE_MIB"):
            writers[-1].insert_one({"data": piece})
        bob.database.Projects[first["Collection"]].insert_one({"data": piece})
        assert ada("RemoveProject", ProjectName=project["Name"]) == SUCCESS
        ada.database.UserSettings[ada.entry["settings_collection_name"]].insert_one({"data": piece})


@pytest.fixture(scope="module")
def bounded(tmp_path_factory, database_server):  # noqa: F811
    """A credential service whose database holds each account to one MiB."""
    limits = {"BRAVINE_ACCOUNT_STORAGE_MIB": "1"}
    with DatabaseServer(tmp_path_factory.mktemp("bounded"), database_server.certificates, limits) as server, \
            Service(server) as service:
        yield service


def test_a_project_whose_owner_left_is_no_way_around_the_bound(bounded):
    # As an attacker sent it: a second account of his shares a project with him and deletes itself, which leaves the
    # project with nobody to count it for.
    mallory, puppet = bounded.new_account("mallory"), bounded.new_account("puppet")
    own = mallory.create_project()
    mallory.database.Projects[own["Collection"]].insert_one({"data": b"x" * 900_000})
    project, group = puppet.create_project(), puppet.create_group(mallory)
    assert puppet("AddGroupToProject", GroupName=group, ProjectName=project["Name"]) == SUCCESS
    assert puppet("DeleteUser", UsernameToDelete=puppet.name) == SUCCESS
    left = mallory.database.Projects[project["Collection"]]
    with pytest.raises(OperationFailure):
        for _ in range(8):
            left.insert_one({"data": b"x" * 300_000})


def test_nobody_fills_another_accounts_storage_by_giving_her_a_project(bounded):
    mallory, ada = bounded.new_account("mallory"), bounded.new_account("ada")
    mine = ada.database.Projects[ada.create_project()["Collection"]]
    mine.insert_one({"data": b"x" * 300_000})
    gift = mallory.create_project()
    mallory.database.Projects[gift["Collection"]].insert_one({"data": b"x" * 900_000})

    does_not_fit = refusal(
        f"The project does not fit in what the account \"{ada.name}\" may store: with it, the documents and indexes of "
        "its projects and settings would exceed what BRAVINE_ACCOUNT_STORAGE_MIB allows one account. The project stays "
        "with its owner.")
    for giver in (mallory, bounded.administrator):
        assert giver("ChangeProjectOwner", ProjectName=gift["Name"], NewProjectOwner=ada.name) == does_not_fit
    assert what(mallory("GetProjectData", ProjectName=gift["Name"]))["UserName"] == mallory.name
    assert not ada.can_read(gift)
    # The gift still counts for him, and her own work still fits in her bound.
    with pytest.raises(WriteError, match="BRAVINE_ACCOUNT_STORAGE_MIB"):
        mallory.database.Projects[gift["Collection"] + ".results"].insert_one({"data": b"x" * 300_000})
    mine.insert_one({"data": b"x" * 300_000})


def test_what_a_removed_account_gave_and_was_never_taken_goes_with_it(bounded):
    # As a reader sent it: a fresh account fills projects, gives them all to her and deletes itself, which would leave
    # its whole bound in the database for nobody, and its projects in her list, after every registration.
    mallory, ada, bob = bounded.new_account("mallory"), bounded.new_account("ada"), bounded.new_account("bob")
    gifts = [mallory.create_project() for _ in range(3)]
    for gift in gifts:
        mallory.database.Projects[gift["Collection"]].insert_one({"data": b"x" * 200_000})
    shared, group = gifts[2], mallory.create_group(bob)
    assert mallory("AddGroupToProject", GroupName=group, ProjectName=shared["Name"]) == SUCCESS
    for gift in gifts:
        assert what(mallory("ChangeProjectOwner", ProjectName=gift["Name"], NewProjectOwner=ada.name))["UserName"] \
            == ada.name
    assert mallory("DeleteUser", UsernameToDelete=mallory.name) == SUCCESS

    catalogue, left = bounded.root.Projects.Catalog, set(bounded.root.Projects.list_collection_names())
    for gone in gifts[:2]:
        assert catalogue.find_one({"project_name": gone["Name"]}) is None
        assert gone["Collection"] not in left
    assert ada.projects() == [shared["Name"]]
    # One that a group still shares stays for its members, as a project of a removed owner does, taking no more room.
    assert bob.can_read(shared)
    with pytest.raises(WriteError, match="No account owns this collection any more"):
        bob.database.Projects[shared["Collection"]].insert_one({"value": 2.5})


@pytest.mark.parametrize("filled", ["before he gives it", "through his group after he has given it"])
def test_a_project_that_fits_when_given_is_no_way_to_fill_the_receivers_storage(bounded, filled):
    # As an attacker sent it: he shares a project with a group of his own and gives it to her, so that what it holds,
    # or what he writes into it afterwards through the group, takes her room and leaves his own free.
    mallory, ada = bounded.new_account("mallory"), bounded.new_account("ada")
    mine = ada.database.Projects[ada.create_project()["Collection"]]
    gift = mallory.create_project()
    assert mallory("AddGroupToProject", GroupName=mallory.create_group(), ProjectName=gift["Name"]) == SUCCESS
    given = mallory.database.Projects[gift["Collection"]]
    if filled == "before he gives it":
        given.insert_one({"data": b"x" * 900_000})
    assert what(mallory("ChangeProjectOwner", ProjectName=gift["Name"], NewProjectOwner=ada.name))["UserName"] == ada.name
    if filled != "before he gives it":
        with pytest.raises(OperationFailure):
            for _ in range(8):
                given.insert_one({"data": b"x" * 300_000})
    # Her own work still fits in her bound.
    mine.insert_one({"data": b"x" * 300_000})


@pytest.mark.parametrize("taken_by", ["opening it", "sharing it"])
def test_a_project_handed_over_to_a_colleague_counts_for_her_once_she_takes_it(bounded, taken_by):
    lead, colleague, member = (bounded.new_account(name) for name in ("lead", "colleague", "member"))
    project = lead.create_project()
    assert lead("AddGroupToProject", GroupName=lead.create_group(colleague, member), ProjectName=project["Name"]) == SUCCESS
    teamwork = member.database.Projects[project["Collection"] + ".results"]
    teamwork.insert_one({"data": b"x" * 300_000})
    assert what(lead("ChangeProjectOwner", ProjectName=project["Name"], NewProjectOwner=colleague.name))[
        "UserName"] == colleague.name

    # The team works on, and until she takes the project, what it holds counts for the lead.
    teamwork.insert_one({"data": b"x" * 300_000})
    leads_own = lead.database.Projects[lead.create_project()["Collection"]]
    with pytest.raises(WriteError, match="BRAVINE_ACCOUNT_STORAGE_MIB"):
        leads_own.insert_one({"data": b"x" * 500_000})

    if taken_by == "opening it":
        assert "Status" in colleague("Session.Authorize", ProjectName=project["Name"])
    else:
        assert colleague("AddGroupToProject", GroupName=colleague.create_group(), ProjectName=project["Name"]) == SUCCESS
    teamwork.insert_one({"data": b"x" * 300_000})
    leads_own.insert_one({"data": b"x" * 500_000})
    with pytest.raises(WriteError, match="BRAVINE_ACCOUNT_STORAGE_MIB"):
        colleague.database.Projects[colleague.create_project()["Collection"]].insert_one({"data": b"x" * 300_000})


def test_a_given_project_that_no_longer_fits_is_not_taken(bounded):
    giver, receiver = bounded.new_account("giver"), bounded.new_account("receiver")
    gift = giver.create_project()
    giver.database.Projects[gift["Collection"]].insert_one({"data": b"x" * 500_000})
    assert what(giver("ChangeProjectOwner", ProjectName=gift["Name"], NewProjectOwner=receiver.name))[
        "UserName"] == receiver.name
    own = receiver.database.Projects[receiver.create_project()["Collection"]]
    own.insert_one({"data": b"x" * 600_000})

    refused = refusal(
        f"The project \"{gift['Name']}\" was given to your account and does not fit in what it may store: with it, the "
        "documents and indexes of its projects and settings would exceed what BRAVINE_ACCOUNT_STORAGE_MIB allows one "
        "account. Until you make room, or remove the project or give it back, it counts for the account that gave it, "
        "and you cannot open or share it.")
    assert receiver("Session.Authorize", ProjectName=gift["Name"]) == refused
    assert receiver("AddGroupToProject", GroupName=receiver.create_group(), ProjectName=gift["Name"]) == refused
    assert giver.can_read(gift) and not receiver.can_read(gift)

    # Given back, it is the giver's again at once; given anew once she has made room, she takes it by opening it.
    assert what(receiver("ChangeProjectOwner", ProjectName=gift["Name"], NewProjectOwner=giver.name))[
        "UserName"] == giver.name
    assert "Status" in giver("Session.Authorize", ProjectName=gift["Name"])
    own.delete_many({})
    giver("ChangeProjectOwner", ProjectName=gift["Name"], NewProjectOwner=receiver.name)
    assert "Status" in receiver("Session.Authorize", ProjectName=gift["Name"])
    assert receiver.can_read(gift) and not giver.can_read(gift)


def test_a_project_given_by_an_account_that_is_deleted_is_no_way_around_the_bound(bounded):
    # As an attacker sent it: each puppet fills its storage, gives the project to a user who never takes it, and deletes
    # itself. Nobody reaches the gift then, and if it stays it counts for nobody, so each new account would leave a whole
    # bound behind for good.
    ada = bounded.new_account("ada")
    for _ in range(2):
        puppet = bounded.new_account("puppet")
        gift = puppet.create_project()
        puppet.database.Projects[gift["Collection"]].insert_one({"data": b"x" * 900_000})
        assert what(puppet("ChangeProjectOwner", ProjectName=gift["Name"], NewProjectOwner=ada.name))[
            "UserName"] == ada.name
        assert puppet("DeleteUser", UsernameToDelete=puppet.name) == SUCCESS
        assert not ada.can_read(gift)
        left = bounded.root.Projects[gift["Collection"]].count_documents({})
        mine = ada.database.Projects[ada.create_project()["Collection"]]
        counted_for_her = not permitted(lambda: mine.insert_one({"data": b"x" * 300_000}))
        mine.delete_many({})
        assert left == 0 or counted_for_her, "the gift of a deleted account stays, counted for nobody"
