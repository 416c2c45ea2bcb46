"""Passwords, access tokens and single sign-on, and the attacks on them."""

import base64
import hashlib
import json
import os
import re
import subprocess
import time
import uuid
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import pytest
from bravine_testing.database import ADMIN_PASSWORD
from bravine_testing.kerberos import REALM, Realm, SignOnPeer
from installation import (NO_SUCCESS, NOT_AUTHENTICATED, SUCCESS, Account, Caller, Service, permitted, refusal, unique,
                          what)

RESERVED = "This user name is reserved for the database admin and cannot be used for a regular user!"
BAD_NAME = "A user name must not contain control characters, line breaks or invisible characters."
NEEDS_PASSWORD = "To %s, log in with the account's own user name and current password."
THROTTLED = "Too many failed logins"
INVALID_TOKEN = "The provided authentication token is invalid. Please logout and attempt to log in again."
WRONG_PASSWORD = NO_SUCCESS | {"LogMessage": "Failed MongoDB authentication"}


def base64url(data):
    return base64.urlsafe_b64encode(data).decode().rstrip("=")


class Key:
    """An Ed25519 key pair that the openssl program makes and uses."""

    def __init__(self, folder):
        self.file = folder / unique("key")
        self._openssl("genpkey", "-algorithm", "ed25519", "-out", self.file)
        self.public = base64url(self._openssl("pkey", "-in", self.file, "-pubout", "-outform", "DER"))

    def answer(self, service, token):
        """The members of the second request of a login."""
        challenge = service.ask("Login", Token=token)
        text = self.file.with_suffix(".challenge")
        text.write_text(challenge["Challenge"])
        signature = self._openssl("pkeyutl", "-sign", "-rawin", "-inkey", self.file, "-in", text)
        return {"Token": token, "ChallengeID": challenge["ChallengeID"], "Signature": base64url(signature)}

    @staticmethod
    def _openssl(*arguments):
        return subprocess.run(["openssl", *arguments], check=True, stdout=subprocess.PIPE).stdout


@pytest.fixture(scope="module")
def realm(tmp_path_factory):
    with Realm(tmp_path_factory.mktemp("realm")) as running:
        yield running


@pytest.fixture(scope="module")
def service(database_server, realm):
    with Service(database_server, realm.server_variables) as running:
        yield running


def sign_on(service, user, action="Login"):
    with SignOnPeer("client", user) as client:
        return service.ask(action, **{"SSO.Start": True, "PROCESS.ID": "", "AuthToken": client.step().token})


def test_malformed_requests_are_answered(service):
    for body, reply in [
        ('{"action": "Ping"}', "Ping"),
        ("[]", "ERROR: Received message is not an JSON object"),
        ("{}", "ERROR: Received JSON Object does not contain the action member"),
        ('{"action": 1}', "ERROR: Received JSON Object's action member is not a string"),
        ('{"action": "Login"}', '{"error":1,"description":"No valid login mode provided"}'),
    ]:
        assert service.post(body) == reply
    assert service.ask("Unheard") == refusal(NOT_AUTHENTICATED)
    assert service.administrator("Unheard") == "ERROR: Unknown action"


def test_a_login_yields_a_database_user_and_the_scrambled_password(service):
    ada = service.new_account()
    assert re.fullmatch("[A-Za-z0-9]{30}", ada.session_password)
    assert permitted(lambda: ada.database.Projects.Catalog.find_one())

    scrambled = {"LoggedInUserPassword": ada.login["Password"], "EncryptedPassword": True}
    data = {"username": ada.name, "settingsCollectionName": ada.entry["settings_collection_name"]}
    assert service.ask("GetUserData", Username=ada.name, LoggedInUsername=ada.name, **scrambled) == data
    assert data in map(json.loads, ada.session("GetAllUsers")["users"])
    assert service.log_in(ada.name, ada.login["Password"], EncryptedPassword=True)["DB.Username"] != ada.session_name

    assert ada("ChangeUserPassword", Password=ada.password) == NO_SUCCESS
    assert ada("ChangeUserPassword", Password="another") == SUCCESS
    assert ada("GetAllUserCount") == refusal(NOT_AUTHENTICATED)
    assert service.administrator("ChangePassword", Username=ada.name, NewPassword="a third") == SUCCESS
    assert [service.log_in(ada.name, text)["successful"] for text in ("another", "a third")] == [False, True]


def test_passwords_are_stored_as_salted_scrypt_and_old_forms_are_replaced(service):
    ada = service.new_account()
    catalogue, account = service.root.User.Catalog, {"user_name": ada.name}
    catalogue.update_one(account, {"$set": {"user_pwd": str(uuid.uuid3(uuid.NAMESPACE_X500, "öld"))}})

    assert service.log_in(ada.name, "other") == WRONG_PASSWORD
    assert service.log_in(ada.name, "öld")["successful"]
    method, salt, key = catalogue.find_one(account)["user_pwd"].split("$")
    expected = hashlib.scrypt("öld".encode(), salt=salt.encode(), n=2**15, r=8, p=1, maxmem=2**26, dklen=32)
    assert (method, key) == ("scrypt", expected.hex())
    assert salt not in ada.entry["user_pwd"]


def test_attacks_on_logins_are_refused(service, realm):
    ada, eve = service.new_account(), service.new_account()
    # A single sign-on account, which has the empty password.
    no_password = sign_on(service, realm.add_user(unique("passwordless")))["Username"]
    scrambled = {"EncryptedPassword": True}

    def request_as(name, password, **members):
        return service.ask("GetAllUserCount", LoggedInUsername=name, LoggedInUserPassword=password, **members)

    def refresh(password):
        return service.ask("RefreshSession", **{"DB.Username": ada.session_name, "DB.Password": password})

    stranger = refusal(NOT_AUTHENTICATED)
    attacks = {
        "a line feed": (service.ask("Register", Username=f"{ada.name}\nx", Password="y"), refusal(BAD_NAME)),
        "its password": (service.log_in(ada.name, "x\ny"), WRONG_PASSWORD),
        "renaming to such a name": (eve("ChangeUserUsername", NewUsername=f"{ada.name}\nx"), refusal(BAD_NAME)),
        "a name in use": (service.ask("Register", Username=ada.name, Password="y"),
                          refusal("This user name is already in use.")),
        "renaming to one": (eve("ChangeUserUsername", NewUsername=ada.name), NO_SUCCESS),
        "registering admin": (service.ask("Register", Username="admin", Password="y"), refusal(RESERVED)),
        "renaming to admin": (eve("ChangeUserUsername", NewUsername="admin"), refusal(RESERVED)),
        "a guess at admin": (request_as("admin", eve.password), stranger),
        "a guess at LoginAdmin": (service.ask("LoginAdmin", Username="admin", Password=""), NO_SUCCESS),
        "the empty password": (service.log_in(no_password, ""), NO_SUCCESS),
        "scrambled": (service.log_in(no_password, "AAAAAAA=", **scrambled), NO_SUCCESS),
        "scrambled, in a request": (request_as(no_password, "?", **scrambled), stranger),
        "padded with a zero": (service.log_in(no_password, "\0")["successful"], False),
        "giving up the own password": (eve("ChangeUserPassword", Password=""), NO_SUCCESS),
        "no token": (service.ask("GetAllUsers", LoggedInUsername=no_password, AuthToken=""), refusal(INVALID_TOKEN)),
        "a guess at a session": (request_as(ada.session_name, eve.session_password), stranger),
        "a login from a session": (service.log_in(ada.session_name, ada.session_password), WRONG_PASSWORD),
        "refreshing another's session": (refresh(eve.session_password), stranger),
        "deleting another": (eve("DeleteUser", UsernameToDelete=ada.name), NO_SUCCESS),
        "log flags": (service.ask("Logger.SetGlobal", Flags=[]), refusal("This action needs a client certificate.")),
    }
    assert {name: reply for name, (reply, expected) in attacks.items() if reply != expected} == {}
    assert refresh(ada.session_password) == ""
    assert service.post('{"action": "Logger.SetGlobal", "Flags": []}') == "OK"


def test_a_new_password_is_a_text_of_bounded_length_and_registering_needs_one(service):
    ada = service.new_account()
    longest = "\u00e9" * 1024
    name = unique("new")
    cases = {
        "no password": ({"Username": name}, "The member Password must be a text"),
        "the empty one": ({"Username": name, "Password": ""}, "The member Password must not be empty"),
        "a list": ({"Username": name, "Password": ["a"]}, "The member Password must be a text"),
        "a number": ({"Username": name, "Password": 12345678}, "The member Password must be a text"),
        "900,000 characters": ({"Username": name, "Password": "x" * 900_000},
                               "The member Password holds a password longer than 1024 characters"),
        "1025 characters": ({"Username": name, "Password": longest + "x"},
                            "The member Password holds a password longer than 1024 characters"),
    }
    for case, (members, description) in cases.items():
        assert service.ask("Register", **members) == refusal(description), case
    assert not service.root.User.Catalog.find_one({"user_name": name})
    # Refusals cost the address none of its registrations.
    assert service.ask("Register", Username=name, Password=longest) == SUCCESS
    assert service.log_in(name, longest)["successful"]

    for password, description in ((["a"], "The member Password must be a text"),
                                  ("x" * 900_000, "The member Password holds a password longer than 1024 characters")):
        assert ada("ChangeUserPassword", Password=password) == refusal(description)
        assert service.administrator("ChangePassword", Username=ada.name, NewPassword=password) == refusal(
            description.replace("Password", "NewPassword", 1))
    assert service.administrator("ChangePassword", Username=ada.name, NewPassword="") == NO_SUCCESS
    assert service.log_in(ada.name, ada.password)["successful"]


def test_an_account_that_is_called_admin_is_no_administrator(service):
    eve = service.new_account()
    service.root.User.Catalog.update_one({"user_name": eve.name}, {"$set": {"user_name": "admin"}})
    assert "not an admin user" in eve.session("GetAllGroups")["description"]
    assert service.administrator("DeleteUser", UsernameToDelete="admin") == SUCCESS


def test_a_session_follows_its_account_and_ends_with_it(service, tmp_path):
    eve, key = service.new_account(), Key(tmp_path)
    token = what(eve("Token.Generate", Key=key.public, Validity=3600))["Token"]
    project = eve.create_project()
    eve.database.UserSettings[eve.entry["settings_collection_name"]].insert_one({})

    renamed = unique("renamed")
    assert eve("ChangeUserUsername", NewUsername=renamed) == SUCCESS
    assert eve("GetAllUserCount") == refusal(NOT_AUTHENTICATED)
    assert service.ask("Register", Username=eve.name, Password="successor") == SUCCESS
    with Service(service.server) as restarted:
        for running in service, restarted:
            assert Caller(running, **eve.session.proof).create_project()["UserName"] == renamed

    assert eve.session("DeleteUser", UsernameToDelete=renamed) == refusal(NEEDS_PASSWORD % "remove the account")
    assert Caller(service, LoggedInUsername=renamed, LoggedInUserPassword=eve.password)(
        "DeleteUser", UsernameToDelete=renamed) == SUCCESS
    assert eve.session("GetAllUserCount") == refusal(NOT_AUTHENTICATED)
    # The account's tokens went with it, so they are not even challenged.
    assert service.ask("Login", Token=token) == NO_SUCCESS
    assert not eve.can_read(project)
    assert service.root.admin.command("usersInfo", eve.session_name)["users"] == []
    assert service.root.admin.command("rolesInfo", eve.entry["user_role_name"])["roles"] == []
    assert eve.entry["settings_collection_name"] not in service.root.UserSettings.list_collection_names()


def test_a_new_password_needs_the_current_one_and_ends_the_other_logins_and_tokens(service, tmp_path):
    ada, key = service.new_account(), Key(tmp_path)
    elsewhere = Account(service, ada.name, ada.password)
    token = what(ada("Token.Generate", Key=key.public, Validity=3600))["Token"]

    # What every service of a session is given, and a user's script can find, proves the login, not the account: it
    # neither makes a login that lasts nor gives the account's things away.
    project, group, bob = ada.create_project()["Name"], ada.create_group(), service.new_account()
    for change, action, members in [("change the password", "ChangeUserPassword", {"Password": "taken over"}),
                                    ("change the user name", "ChangeUserUsername", {"NewUsername": unique("taken")}),
                                    ("remove the account", "DeleteUser", {"UsernameToDelete": ada.name}),
                                    ("issue an access token", "Token.Generate", {"Key": key.public, "Validity": 3600}),
                                    ("give a project away", "ChangeProjectOwner",
                                     {"ProjectName": project, "NewProjectOwner": bob.name}),
                                    ("remove a project", "RemoveProject", {"ProjectName": project}),
                                    ("give a group away", "ChangeGroupOwner",
                                     {"GroupName": group, "NewGroupOwnerUsername": bob.name}),
                                    ("remove a group", "RemoveGroup", {"GroupName": group}),
                                    ("rename a project", "ChangeProjectName",
                                     {"ProjectName": project, "NewProjectName": unique("taken")}),
                                    ("share a project", "AddGroupToProject",
                                     {"ProjectName": project, "GroupName": group}),
                                    ("rename a group", "ChangeGroupName",
                                     {"GroupName": group, "NewGroupName": unique("g")}),
                                    ("add a member to a group", "AddUserToGroup",
                                     {"GroupName": group, "Username": bob.name})]:
        assert ada.session(action, **members) == refusal(NEEDS_PASSWORD % change)
    assert service.log_in(ada.name, ada.password)["successful"]
    assert ada("GetProjectData", ProjectName=project)["Status"] == "Ok"
    assert ada("GetGroupData", GroupName=group).get("groupName") == group

    assert ada("ChangeUserPassword", Password="the new one", **{"DB.Username": ada.session_name}) == SUCCESS
    assert elsewhere.session("GetAllUserCount") == refusal(NOT_AUTHENTICATED)
    assert not permitted(elsewhere.database.Projects.Catalog.find_one)
    fresh = service.server.connect(elsewhere.session_name, elsewhere.session_password)
    assert not permitted(fresh.User.list_collection_names)
    assert service.ask("Login", **key.answer(service, token)) == NO_SUCCESS
    assert ada("GetAllUserCount") == refusal(NOT_AUTHENTICATED)
    assert service.log_in(ada.name, ada.password) == WRONG_PASSWORD

    # The login from which the change was made goes on.
    assert permitted(ada.database.Projects.Catalog.find_one)
    assert ada.session("GetAllUserCount").isdigit()
    again = Account(service, ada.name, "the new one")

    assert service.administrator("ChangePassword", Username=ada.name, NewPassword="the administrator's") == SUCCESS
    for login in ada, again:
        assert login.session("GetAllUserCount") == refusal(NOT_AUTHENTICATED)
        assert not permitted(login.database.Projects.Catalog.find_one)


def test_an_account_holds_sixteen_logins_and_one_more_ends_the_one_unused_longest(service):
    ada, bob = service.new_account(), service.new_account()
    logins = [ada] + [Account(service, ada.name, ada.password) for _ in range(15)]
    sessions = service.root.User.Sessions
    # The first login made is in use, and the second has gone longest without a refresh.
    now = int(time.time())
    for number, login in enumerate(logins):
        sessions.update_one({"session_name": login.session_name},
                            {"$set": {"time_stamp": now - {0: 0, 1: 7200}.get(number, 3600)}})
    unused = logins[1]

    newcomer = Account(service, ada.name, ada.password)
    assert unused.session("GetAllUserCount") == refusal(NOT_AUTHENTICATED)
    assert not permitted(unused.database.Projects.Catalog.find_one)
    assert service.root.admin.command("usersInfo", unused.session_name)["users"] == []
    for login in [newcomer, ada] + logins[2:]:
        assert login.session("GetAllUserCount").isdigit()
    assert sessions.count_documents({"user_id": ada.entry["user_id"]}) == 16
    # Another account's login does not count for her.
    assert bob.session("GetAllUserCount").isdigit()


def test_a_project_login_reaches_its_project_alone_and_ends_with_its_session(service):
    """What a session's service hands the code of users that it runs, in place of the session's own login."""
    ada, bob = service.new_account(), service.new_account()
    own, other = ada.create_project(), ada.create_project()
    strangers = bob.create_project()
    shared = bob.create_project()
    assert bob("AddGroupToProject", ProjectName=shared["Name"], GroupName=bob.create_group(ada)) == SUCCESS

    def ask(action, proof=ada.session.proof, **members):
        reply = service.post(json.dumps({"action": action, **proof, **members}))
        return json.loads(reply) if reply.startswith("{") else reply

    def create(project, **proof):
        return ask("ProjectLogin.Create", proof or ada.session.proof, ProjectName=project["Name"],
                   Collection=project["Collection"])

    # Only a service asks, for the login of a session, and only for a project that the session's user may open.
    assert service.ask("ProjectLogin.Create", **ada.session.proof, ProjectName=own["Name"],
                       Collection=own["Collection"]) == refusal("This action needs a client certificate.")
    assert create(own, **ada.proof) == refusal("A project login is made only for the database user of a login")
    assert create(strangers) == refusal("The logged in user has no access to this Project!")
    assert ask("ProjectLogin.Create", ProjectName=own["Name"], Collection=other["Collection"]) == refusal(
        "The project's collection is not the one named")

    logins = {}
    for project in own, shared:
        granted = what(create(project))
        logins[project["Name"]] = (granted["DB.Username"], granted["DB.Password"],
                                   service.server.connect(granted["DB.Username"], granted["DB.Password"]))
    name, password, database = logins[own["Name"]]
    for suffix in ("", ".files", ".results"):
        assert permitted(lambda: database.Projects[own["Collection"] + suffix].insert_one({"Written": True}))
    assert permitted(lambda: database.Libraries.list_collection_names())
    for refused in (lambda: database.Projects[other["Collection"]].find_one(),
                    lambda: database.Projects[other["Collection"]].delete_many({}),
                    lambda: database.Projects[strangers["Collection"]].find_one(),
                    lambda: database.Projects.Catalog.find_one(),
                    lambda: database.User.Catalog.find_one(),
                    lambda: database.UserSettings[ada.entry["settings_collection_name"]].find_one(),
                    lambda: database.Libraries.Elements.insert_one({})):
        assert not permitted(refused)
    assert permitted(lambda: logins[shared["Name"]][2].Projects[shared["Collection"]].find_one())
    # It proves nothing to this service, so it can ask for nothing more, nor for another project login.
    project_proof = {"LoggedInUsername": name, "LoggedInUserPassword": password}
    assert Caller(service, **project_proof)("GetAllUserCount") == refusal(NOT_AUTHENTICATED)
    assert service.ask("RefreshSession", **{"DB.Username": name, "DB.Password": password}) == refusal(
        NOT_AUTHENTICATED)
    assert create(own, **project_proof) == refusal(NOT_AUTHENTICATED)

    # Ended by the session that it was made for, not by another; and with the session, when the password changes.
    assert ask("ProjectLogin.End", proof=bob.session.proof, **{"DB.Username": name}) == refusal(
        "The project login is not one of this login")
    assert ask("ProjectLogin.End", **{"DB.Username": name})["Status"] == "Ok"
    assert service.root.admin.command("usersInfo", name)["users"] == []
    assert not permitted(lambda: service.server.connect(name, "any").Projects[own["Collection"]].find_one())
    kept = logins[shared["Name"]][0]
    assert service.root.admin.command("usersInfo", kept)["users"] != []
    assert ada("ChangeUserPassword", Password="the new one") == SUCCESS
    assert service.root.admin.command("usersInfo", kept)["users"] == []


def share(owner, project, *members):
    group = owner.create_group(*members)
    assert owner("AddGroupToProject", ProjectName=project["Name"], GroupName=group) == SUCCESS
    return group


@pytest.mark.parametrize("ending", ["RemoveUserFromGroup", "RemoveGroupFromProject", "RemoveGroup",
                                    "ChangeProjectOwner", "ChangeProjectOwner by the administrator"])
def test_a_project_login_reaches_no_further_than_its_account(service, ending):
    """Who loses a project loses it in the project logins of his open logins as well, on their open connections;
    who keeps it, as its owner or through another group, keeps them."""
    def new_account():
        # From an address of their own, so that the other tests' registrations are not throttled.
        name = unique("user")
        assert service.ask_from("127.0.35.1", "Register", Username=name, Password=f"pass of {name}") == SUCCESS
        return Account(service, name, f"pass of {name}")

    owner, member, keeper = new_account(), new_account(), new_account()
    project = owner.create_project()
    lasting = share(owner, project, keeper)
    if ending.startswith("ChangeProjectOwner"):
        # Who shares a project is a member of the group, which would keep it for him.
        assert owner("RemoveUserFromGroup", GroupName=lasting, Username=owner.name) == SUCCESS
        loser, others = owner, [keeper]
    else:
        # The keeper loses this group's share too, and keeps the project through the first.
        group, loser, others = share(owner, project, member, keeper), member, [owner, keeper]
    theirs = loser.create_project()

    def project_login(account, target):
        granted = what(json.loads(service.post(json.dumps({
            "action": "ProjectLogin.Create", **account.session.proof, "ProjectName": target["Name"],
            "Collection": target["Collection"]}))))
        return granted["DB.Username"], granted["DB.Password"]

    def writes(login, target):
        return permitted(lambda: login.Projects[target["Collection"]].insert_one({"written": "by a project login"}))

    logins = {account.name: project_login(account, project) for account in [loser, *others]}
    connected = {name: service.server.connect(*login) for name, login in logins.items()}
    own = service.server.connect(*project_login(loser, theirs))
    assert all(writes(login, project) for login in connected.values())

    {
        "RemoveUserFromGroup": lambda: owner("RemoveUserFromGroup", GroupName=group, Username=member.name),
        "RemoveGroupFromProject": lambda: owner("RemoveGroupFromProject", ProjectName=project["Name"],
                                                GroupName=group),
        "RemoveGroup": lambda: owner("RemoveGroup", GroupName=group),
        "ChangeProjectOwner": lambda: owner("ChangeProjectOwner", ProjectName=project["Name"],
                                            NewProjectOwner=member.name),
        "ChangeProjectOwner by the administrator": lambda: service.administrator(
            "ChangeProjectOwner", ProjectName=project["Name"], NewProjectOwner=member.name),
    }[ending]()
    taken_later = ending == "ChangeProjectOwner"
    if taken_later:
        # A project given away stays the giver's, and what he writes counts for him, until its new owner takes it.
        assert writes(connected[loser.name], project)
        what(member("Session.Authorize", ProjectName=project["Name"]))

    assert not loser.can_read(project)
    for login in (connected[loser.name], service.server.connect(*logins[loser.name])):
        assert not writes(login, project)
        assert not permitted(lambda: login.Projects[project["Collection"]].find_one())
    # What else his logins reach, they keep.
    assert writes(own, theirs) and permitted(lambda: connected[loser.name].Libraries.list_collection_names())
    for account in others:
        for login in (connected[account.name], service.server.connect(*logins[account.name])):
            assert writes(login, project), account.name
    written = service.root.Projects[project["Collection"]].count_documents({"written": "by a project login"})
    assert written == 1 + len(others) * 3 + taken_later


def guessing(service, address, names, action="Login"):
    """Sends a wrong password for each name at once, from the address, and gives the replies."""
    with ThreadPoolExecutor(len(names)) as pool:
        return list(pool.map(lambda name: service.ask_from(address, action, Username=name, Password="a guess"), names))


def test_an_address_registers_only_so_many_accounts(service):
    address = "127.0.0.9"
    # Refused registrations do not count.
    assert service.ask_from(address, "Register", Username="admin", Password="y") == refusal(RESERVED)
    for _ in range(30):
        assert service.ask_from(address, "Register", Username=unique("many"), Password="x") == SUCCESS
    late = unique("late")
    refused = service.ask_from(address, "Register", Username=late, Password="x")
    assert re.fullmatch(r"Too many registrations from this address\. Please wait \d+ seconds before the next "
                        r"attempt\.", refused["description"]), refused
    assert service.ask_from("127.0.0.10", "Register", Username=late, Password="x") == SUCCESS
    assert service.log_in(late, "x")["successful"]


def test_guesses_are_throttled_by_name_and_by_address_and_hold_up_no_other_login(database_server):
    with Service(database_server) as service:
        victim, bystander = unique("victim"), unique("bystander")
        for name in victim, bystander:
            assert service.ask("Register", Username=name, Password=f"pass of {name}") == SUCCESS

        # 200 guesses at once, from another program, as an attacker sends them.
        body = json.dumps({"action": "Login", "Username": victim, "Password": "a guess"})
        attack = subprocess.Popen(
            ["curl", "--silent", "--parallel", "--parallel-immediate", "--parallel-max", "200", "--interface",
             "127.0.0.2", "--cacert", service.certificates.ca, "--header", "Content-Type: application/json",
             "--data", body, *[f"https://127.0.0.1:{service.port}/execute-one-way-tls"] * 200], stdout=subprocess.PIPE)
        time.sleep(0.5)
        start = time.monotonic()
        login = service.log_in(bystander, f"pass of {bystander}")
        took = time.monotonic() - start
        replies = attack.communicate(timeout=300)[0].decode()
        # Before, the guesses held every request for half a minute. Here it takes 0.2 to 0.6 s; the bound is loose,
        # because tests run side by side.
        print(f"A right login took {took:.3f} s during 200 parallel wrong ones")
        assert login["successful"] and took < 2
        assert replies.count('"successful":false') == 200
        assert replies.count(THROTTLED + " for this user name") >= 185

        # The owner is not heard from where the guesses came, by either check of passwords, but from elsewhere.
        from_there = service.ask_from("127.0.0.2", "Login", Username=victim, Password=f"pass of {victim}")
        assert from_there["LogMessage"].startswith(THROTTLED + " for this user name. Please wait ")
        checked = service.ask_from("127.0.0.2", "GetAllUserCount", LoggedInUsername=victim, LoggedInUserPassword="x")
        assert checked["description"].startswith(THROTTLED)
        # Nor under another way of writing the name that finds the same account.
        for written in (f" {victim}", f"{victim}  ", "\uff56" + victim[1:], "\U0001d42f" + victim[1:]):
            guess = service.ask_from("127.0.0.2", "Login", Username=written, Password=f"pass of {victim}")
            assert guess["LogMessage"].startswith(THROTTLED + " for this user name"), written
        assert service.ask_from("127.0.0.6", "Login", Username=victim, Password=f"pass of {victim}")["successful"]

        # An address that tries many names is throttled itself, and the others are not.
        replies = guessing(service, "127.0.0.3", [unique("nobody") for _ in range(40)])
        # 30 are heard, and a 31st only if the attempts took more than 2 s.
        refused = sum(reply.get("LogMessage", "").startswith(THROTTLED + " from this address") for reply in replies)
        assert refused in (9, 10)
        assert guessing(service, "127.0.0.4", [unique("nobody")]) == [WRONG_PASSWORD]
        replies = guessing(service, "127.0.0.5", ["admin"] * 40, "LoginAdmin")
        assert sum(THROTTLED + " for this user name" in reply.get("description", "") for reply in replies) >= 29


def test_guesses_from_many_addresses_leave_the_owner_heard_where_he_registered(database_server):
    with Service(database_server) as service:
        owner = unique("owner")
        assert service.ask_from("127.0.9.1", "Register", Username=owner, Password=f"pass of {owner}") == SUCCESS
        # The attack as it was made: a wrong password from each of 200 addresses, before the owner ever logged in.
        with ThreadPoolExecutor(50) as pool:
            replies = list(pool.map(lambda n: service.ask_from(f"127.0.{10 + n // 100}.{n % 100 + 1}", "Login",
                                                               Username=owner, Password="a guess"), range(200)))
        assert sum(reply.get("LogMessage", "").startswith(THROTTLED) for reply in replies) >= 170

        # Where he registered, the owner is heard; from an address that the name never used, the budget that bounds
        # guessing holds.
        elsewhere = service.ask_from("127.0.9.2", "Login", Username=owner, Password=f"pass of {owner}")
        assert elsewhere["LogMessage"].startswith(THROTTLED + " for this user name")
        assert service.ask_from("127.0.9.1", "Login", Username=owner, Password=f"pass of {owner}")["successful"]
        # A guesser there has a budget of his own, and it is soon spent.
        there = [service.ask_from("127.0.9.1", "Login", Username=owner, Password="a guess") for _ in range(8)]
        assert there[-1]["LogMessage"].startswith(THROTTLED + " for this user name"), there


@pytest.mark.parametrize("leaving", ["ChangeUserUsername", "DeleteUser"])
def test_the_addresses_of_a_name_do_not_pass_to_its_next_holder(database_server, leaving):
    with Service(database_server) as service:
        name = unique("target")
        # The squatter's addresses: where he registered, and 20 from which he logs in at once.
        squatter = [f"127.0.40.{n + 1}" for n in range(21)]
        assert service.ask_from(squatter[0], "Register", Username=name, Password="squatter's") == SUCCESS
        with ThreadPoolExecutor(20) as pool:
            logins = list(pool.map(lambda address: service.ask_from(address, "Login", Username=name,
                                                                    Password="squatter's"), squatter[1:]))
        assert all(login["successful"] for login in logins)
        proof = {"LoggedInUsername": name, "LoggedInUserPassword": "squatter's"}
        members = {"NewUsername": name + "x"} if leaving == "ChangeUserUsername" else {"UsernameToDelete": name}
        assert service.ask_from(squatter[0], leaving, **proof, **members) == SUCCESS
        assert service.ask_from("127.0.41.1", "Register", Username=name, Password="victim's") == SUCCESS

        # Guesses from elsewhere spend the name's budget, and the one more that clean addresses may overdraw; then his
        # addresses, like any other, are refused before a password is checked, where they had budgets of their own.
        spent = time.monotonic()
        guessing(service, "127.0.41.2", [name] * 30)
        for n in range(15):
            guessing(service, f"127.0.42.{n + 1}", [name])
        replies = [service.ask_from(address, "Login", Username=name, Password="a guess")
                   for address in squatter + ["127.0.42.99"] for _ in range(2)]
        # The name's budget gains an attempt every 6 s, which a loaded machine may reach before these are all sent;
        # the squatter's own budgets would have let through 5 from each of his 21 addresses.
        refilled = int((time.monotonic() - spent) / 6) + 1
        heard = [reply for reply in replies if not reply["LogMessage"].startswith(THROTTLED + " for this user name")]
        assert len(heard) <= refilled, replies
        assert service.ask_from("127.0.41.1", "Login", Username=name, Password="victim's")["successful"]


def test_wrong_passwords_that_no_throttle_stops_hold_up_no_other_login(database_server):
    with Service(database_server) as service:
        # Each guess comes from an address of its own, and each name has no more of them than its budget lets through,
        # so that every one of them has its password checked; each is sent by a program of its own. The checks cost
        # a tenth of a second of processor time each. The right login, whose name and address have not failed, takes
        # the next free slot for its check before the guesses that wait; it still waits for one check and shares the
        # processors with the others, so the time is printed, not bounded: it depends on the machine and its load.
        names = [unique("guessed") for _ in range(25)]
        bystander = unique("bystander")
        for name in [*names, bystander]:
            assert service.ask_from("127.0.20.1", "Register", Username=name, Password=f"pass of {name}") == SUCCESS
        attack = [subprocess.Popen(
            ["curl", "--silent", "--interface", f"127.0.{21 + n // 100}.{n % 100 + 1}", "--cacert",
             service.certificates.ca, "--header", "Content-Type: application/json", "--data",
             json.dumps({"action": "Login", "Username": names[n % len(names)], "Password": "a guess"}),
             f"https://127.0.0.1:{service.port}/execute-one-way-tls"], stdout=subprocess.PIPE) for n in range(200)]
        time.sleep(0.2)
        start = time.monotonic()
        login = service.ask_from("127.0.20.2", "Login", Username=bystander, Password=f"pass of {bystander}")
        took = time.monotonic() - start
        replies = [json.loads(guess.communicate(timeout=300)[0]) for guess in attack]
        checked = sum(reply == WRONG_PASSWORD for reply in replies)
        print(f"A right login took {took:.3f} s during 200 parallel wrong ones, {checked} of them checked, at a load "
              f"of {os.getloadavg()[0]:.0f} on {os.cpu_count()} processors")
        assert login["successful"], login
        assert all(reply == WRONG_PASSWORD or reply.get("LogMessage", "").startswith(THROTTLED) for reply in replies)
        assert checked >= 100


def resident_megabytes(process):
    status = Path(f"/proc/{process.pid}/status").read_text()
    return int(re.search(r"VmRSS:\s+(\d+) kB", status)[1]) / 1024


def test_long_names_of_failed_logins_are_not_kept(database_server):
    def guess_long_names(first_address):
        """A megabyte for each name, 300 of them from ten addresses, as many as these may try."""
        names = [f"{first_address}-{number}{'n' * 1_000_000}" for number in range(300)]
        with ThreadPoolExecutor(8) as pool:
            replies = list(pool.map(lambda number: service.ask_from(
                f"127.0.{first_address}.{number // 30 + 1}", "Login", Username=names[number], Password="a guess"),
                range(300)))
        assert replies == [WRONG_PASSWORD] * 300

    with Service(database_server) as service:
        # The first round leaves what the parsing of such requests keeps allocated for the next.
        guess_long_names(1)
        before = resident_megabytes(service.process)
        guess_long_names(2)
        # Each round kept its names: 340 MB more. Now less than one.
        assert resident_megabytes(service.process) - before < 50


def test_the_ways_of_writing_a_name_are_not_remembered_each(database_server):
    with Service(database_server) as service:
        eve = service.new_account()

        def ask_with_blanks(first):
            """Half a megabyte of blanks before the name, each time a few fewer."""
            with ThreadPoolExecutor(8) as pool:
                counts = list(pool.map(lambda number: service.ask(
                    "GetAllUserCount", LoggedInUsername=" " * (500_000 - number) + eve.name,
                    LoggedInUserPassword=eve.password), range(first, first + 100)))
            assert all(count.isdigit() for count in counts), counts[0]

        ask_with_blanks(0)
        before = resident_megabytes(service.process)
        ask_with_blanks(100)
        # Each was remembered under its own text: 50 MB more. Now less than one.
        assert resident_megabytes(service.process) - before < 25


def test_an_access_token_needs_a_fresh_signature_of_its_key(service, tmp_path):
    ada, key = service.new_account(), Key(tmp_path)
    issued, revoked, expired = (what(ada("Token.Generate", Key=key.public, Validity=3600)) for _ in range(3))
    service.root.User.AccessTokens.update_one({"token": revoked["Token"]}, {"$set": {"revocation_date": 1}})
    service.root.User.AccessTokens.update_one({"token": expired["Token"]}, {"$set": {"expiration_date": 1}})

    answer = key.answer(service, issued["Token"])
    login = service.ask("Login", **answer)
    assert login["successful"] and "Password" not in login
    assert permitted(service.server.connect(login["DB.Username"], login["DB.Password"]).Projects.Groups.find_one)

    # Challenges are kept without a login, so a token that nobody was issued gets none, and one token only a few.
    stale = key.answer(service, issued["Token"])
    newer = [key.answer(service, issued["Token"]) for _ in range(8)]
    for case, members in {
        "replayed": answer,
        "another key": Key(tmp_path).answer(service, issued["Token"]),
        "another token's challenge": key.answer(service, revoked["Token"]) | {"Token": issued["Token"]},
        "no signature": key.answer(service, issued["Token"]) | {"Signature": "?"},
        "expired": key.answer(service, expired["Token"]),
        "revoked": key.answer(service, revoked["Token"]),
        "unknown": {"Token": "x" * 500_000},
        "asked for before eight others": stale,
    }.items():
        assert service.ask("Login", **members) == NO_SUCCESS, case
    assert service.ask("Login", **newer[-1])["successful"]


def test_an_access_token_is_issued_only_for_an_ed25519_key_and_an_account_holds_only_a_few(service, tmp_path):
    ada, key = service.new_account(), Key(tmp_path)
    der = base64.urlsafe_b64decode(key.public + "==")
    x25519 = base64url(subprocess.run("openssl genpkey -algorithm x25519 | openssl pkey -pubout -outform DER",
                                      shell=True, check=True, stdout=subprocess.PIPE).stdout)
    for case, text in {"empty": "", "not a key": base64url(b"hello"), "raw 32 bytes": base64url(der[-32:]),
                       "trailing bytes": base64url(der + b"\0"), "an X25519 key": x25519,
                       "no base64url": "?!", "very long": "A" * 500_000}.items():
        reply = ada("Token.Generate", Key=text, Validity=3600)
        assert reply.get("Status") != "Ok", case
        assert case == "no base64url" or "must be an Ed25519 public key" in json.dumps(reply), (case, reply)
    assert service.root.User.AccessTokens.count_documents({"user_id": ada.entry["user_id"]}) == 0

    usable = [what(ada("Token.Generate", Key=key.public, Validity=3600))["Token"] for _ in range(16)]
    refused = ada("Token.Generate", Key=key.public, Validity=3600)
    assert refused.get("Status") != "Ok" and "at most 16 access tokens" in json.dumps(refused)
    # Tokens that can no longer log in make room, and are no longer kept.
    service.root.User.AccessTokens.update_one({"token": usable[0]}, {"$set": {"revocation_date": 1}})
    service.root.User.AccessTokens.update_one({"token": usable[1]}, {"$set": {"expiration_date": 1}})
    what(ada("Token.Generate", Key=key.public, Validity=3600))
    assert ada("Token.Generate", Key=key.public, Validity=3600).get("Status") == "Ok"
    assert service.root.User.AccessTokens.count_documents({"user_id": ada.entry["user_id"]}) == 16
    assert ada("Token.Generate", Key=key.public, Validity=3600).get("Status") != "Ok"
    assert service.ask("Login", **key.answer(service, usable[2]))["successful"]


def test_an_access_token_lives_as_long_as_asked_or_is_refused_naming_its_validity(service, tmp_path):
    ada, key = service.new_account(), Key(tmp_path)
    for validity in (1, 30 * 86400):
        asked = time.time()
        expires = what(ada("Token.Generate", Key=key.public, Validity=validity))["Expires"] / 1000
        assert asked + validity - 5 <= expires <= time.time() + validity + 5, validity
    # A token dead when made would count against the account's few; one shorter than asked for would stop unannounced.
    stored = service.root.User.AccessTokens.count_documents({"user_id": ada.entry["user_id"]})
    for case, members in {"none": {}, "zero": {"Validity": 0}, "negative": {"Validity": -3600},
                          "a second beyond 30 days": {"Validity": 30 * 86400 + 1}, "60 days": {"Validity": 60 * 86400},
                          "beyond 64 bits": {"Validity": 2**64}, "a fraction": {"Validity": 3600.5},
                          "a text": {"Validity": "3600"}}.items():
        reply = ada("Token.Generate", Key=key.public, **members)
        assert reply.get("Status") != "Ok", case
        assert "The validity of an access token must be a whole number of seconds from 1 to 2592000 (30 days)" in \
            reply.get("description", ""), (case, reply)
    assert service.root.User.AccessTokens.count_documents({"user_id": ada.entry["user_id"]}) == stored


def test_single_sign_on_registers_and_then_logs_in(service, realm):
    user, principal = realm.add_user("ada"), f"ada@{REALM}"
    first = sign_on(service, user)
    assert (first["successful"], first["Register"], first["Username"]) == (True, True, principal)
    assert "DB.Username" not in first

    login, refreshed = sign_on(service, user), sign_on(service, user, "SSO.Token.Refresh")
    assert set(refreshed) == {"successful", "SSO.Token.Continue", "AuthToken", "Username"}
    ada = Caller(service, LoggedInUsername=principal, AuthToken=refreshed["AuthToken"])
    collection = ada.create_project()["Collection"]
    service.server.connect(login["DB.Username"], login["DB.Password"]).Projects[collection].insert_one({})

    token = login["AuthToken"]
    assert [service.ask("SSO.Token.Validate", AuthToken=text) for text in (token, "other")] == [SUCCESS, NO_SUCCESS]
    assert service.ask("GetAllUsers", LoggedInUsername="admin", AuthToken=token) == refusal(INVALID_TOKEN)
    assert ada("ChangeUserUsername", NewUsername=f"bob@{REALM}") == NO_SUCCESS


def test_a_principal_cannot_be_taken_by_a_password_account_before_it_signs_on(service, realm):
    principal = f"carol@{REALM}"
    refused = refusal('A user name with "@" is that of a single sign-on account, which is registered by signing on '
                      "and has no password.")
    for name in (principal, "carol@bravine.test", "carol\uff20" + REALM, "host/x@EXAMPLE.ORG"):
        assert service.ask("Register", Username=name, Password="the squatter's password") == refused, name
    mal = service.new_account("mal")
    assert mal("ChangeUserUsername", NewUsername=principal) == refused
    first = sign_on(service, realm.add_user("carol"))
    assert (first["successful"], first["Register"], first["Username"]) == (True, True, principal)
    assert not service.log_in(principal, "the squatter's password")["successful"]


def test_a_principal_whose_name_a_password_account_took_before_the_rule_is_told_why_and_signs_on_once_it_is_renamed(
        service, realm):
    # Such accounts were registered like any other: here one of a plain name takes the principal's as it was stored.
    dave = unique("dave")
    principal = f"{dave}@{REALM}"
    ticket = realm.add_user(dave)
    taker = service.new_account("taker")
    project = taker.create_project()
    for written in (principal, principal.lower()):
        service.root.User.Catalog.update_one({"user_id": taker.entry["user_id"]}, {"$set": {"user_name": written}})
        reply = sign_on(service, ticket)
        assert reply == refusal(f'The user name "{written}" belongs to an account with a password, which was registered '
                                "before such names were kept for single sign-on, so this principal cannot sign on. The "
                                "administrator can rename that account, which then keeps its projects under the new "
                                "name, and the principal can sign on."), reply

    # The account and what it owns stay readable, under its name and then under the one that the administrator gives.
    assert service.log_in(written, taker.password)["successful"]
    renamed = unique("renamed")
    assert service.administrator("ChangeUsername", OldUsername=written, NewUsername=renamed) == SUCCESS
    owner = Account(service, renamed, taker.password)
    assert owner("GetProjectData", ProjectName=project["Name"])["Status"] == "Ok"
    assert owner.can_read(project)

    first = sign_on(service, ticket)
    assert (first["successful"], first["Register"], first["Username"]) == (True, True, principal)
    signed_on = sign_on(service, ticket)
    assert signed_on["successful"] and signed_on["Username"] == principal
    # A fresh account of its own, which reaches nothing of the account that held its name.
    database = service.server.connect(signed_on["DB.Username"], signed_on["DB.Password"])
    assert not permitted(lambda: database.Projects[project["Collection"]].find_one())


def test_single_sign_on_refuses_what_the_realm_did_not_issue(service, realm):
    with SignOnPeer("client", realm.add_user("eve")) as client:
        ticket = client.step().token
    assert service.ask("SSO.Token.Refresh", **{"SSO.Start": True, "AuthToken": ticket})["successful"]

    for members, reason in [
        ({"SSO.Start": True, "AuthToken": ticket}, "Server failed to process token. State: "),
        ({"SSO.Start": True, "AuthToken": "???"}, "Internal error: "),
        ({"SSO.Start": False, "AuthToken": ticket, "PROCESS.ID": "x"}, "Failed to assigning authentication process."),
    ]:
        reply = service.ask("Login", **members)
        assert not reply["successful"] and reply["LogMessage"].startswith(reason)


def test_no_password_or_token_is_logged(database_server, realm, tmp_path):
    with Service(database_server, realm.server_variables | {"BRAVINE_LOGGING_MODE": "ALL_LOG_FLAGS"}) as service:
        ada, key = service.new_account(), Key(tmp_path)
        token = what(ada("Token.Generate", Key=key.public, Validity=60))["Token"]
        by_token = service.ask("Login", **key.answer(service, token))
        signed_on = sign_on(service, realm.add_user("grace"))
        administrator = service.ask("LoginAdmin", Username="admin", Password=ADMIN_PASSWORD)
        service.ask("RefreshSession", **{"DB.Username": ada.session_name, "DB.Password": "a wrong one"})
        ada("ChangeUserPassword", Password="the new one")
        written = service.log + service.output + service.errors

    assert ada.session_name in written and "Token.Generate" in written
    secrets = [ADMIN_PASSWORD, administrator["Password"], ada.password, ada.login["Password"], ada.session_password]
    secrets += [token, by_token["DB.Password"], signed_on["AuthToken"], "a wrong one", "the new one"]
    assert [secret for secret in secrets if secret in written] == []
