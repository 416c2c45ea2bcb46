"""When a user loses a project (its owner ends his membership, or gives the project away), every login that he
holds for it ends with it: also the project login that his session's service made for his scripts, which a script
can find in its own memory and carry out. Each attack is sent as a user would send it, with his account and what his client receives."""

import re
from pathlib import Path

import pymongo
import pytest
from bravine_testing.back_end import development_back_end
from bravine_testing.pyrit import run_pyrit, run_solver
from headless import Refused

# The script looks for the project login that its runner connects with, and prints it.
FIND_LOGIN = '''
import re
found = None
with open("/proc/self/maps") as maps, open("/proc/self/mem", "rb", 0) as memory:
    for line in maps:
        fields = line.split()
        if "r" not in fields[1] or (len(fields) > 5 and fields[5].startswith("/usr")):
            continue
        start, end = (int(x, 16) for x in fields[0].split("-"))
        if end - start > 256 * 2**20:
            continue
        try:
            memory.seek(start)
            match = re.search(rb"mongodb://([A-Za-z0-9_.-]+):([A-Za-z0-9]+)@", memory.read(end - start))
        except OSError:
            continue
        if match:
            found = match.group(0).decode()
            break
print("LOGIN", found)
'''


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    with development_back_end(tmp_path_factory.mktemp("installation"), ["Model", "PyritRunnerService"]) as running:
        yield running


def database_as(account, username, password):
    """A client of the database's own port, with the key file that every client receives."""
    authority = Path(account.client.authority_file)
    return pymongo.MongoClient(account.client.database_url.rpartition("@")[2], username=username, password=password,
                               tls=True, tlsCAFile=str(authority),
                               tlsCertificateKeyFile=str(authority.with_name("certificateKeyFile.pem")),
                               serverSelectionTimeoutMS=10000)


def end_reach(owner, member, group, ending):
    """Ends the reach of one of the two to the owner's project. Returns the one who has lost it."""
    if ending == "RemoveUserFromGroup":
        owner.ask("RemoveUserFromGroup", GroupName=group, Username=member.name)
        return member
    if ending == "RemoveGroupFromProject":
        owner.ask("RemoveGroupFromProject", ProjectName=owner.name, GroupName=group)
        return member
    # The owner gives the project, which no group shares, to the other, who then holds its room once she takes it by
    # opening it.
    owner.ask("ChangeProjectOwner", ProjectName=owner.name, NewProjectOwner=member.name)
    member.ask("Session.Authorize", ProjectName=owner.name)
    return owner


@pytest.mark.parametrize("ending, opener", [("RemoveUserFromGroup", "member"), ("RemoveGroupFromProject", "member"),
                                            ("ChangeProjectOwner", "owner")])
def test_who_loses_a_project_writes_it_through_no_login_of_his_open_session(back_end, tmp_path, ending, opener):
    owner, member = back_end.new_account("owner"), back_end.new_account("member")
    group = f"team of {owner.name}"
    if opener == "member":
        owner.ask("CreateGroup", GroupName=group)
        owner.ask("AddUserToGroup", GroupName=group, Username=member.name)
        owner.ask("AddGroupToProject", ProjectName=owner.name, GroupName=group)
    collection = owner.project(owner.name)["Collection"]
    user = {"owner": owner, "member": member}[opener]

    with user.open_project(owner.name) as session:
        output = run_pyrit(session, tmp_path, FIND_LOGIN)
        login = re.search(r"mongodb://([^:]+):([^@]+)@", output)
        assert login, output
        with database_as(user, *login.groups()) as carried_out:
            carried_out.Projects[collection].insert_one({"written": "while he may"})
            assert end_reach(owner, member, group, ending) is user

            # His own login has lost the project, on its open connections too; so must the login made for it.
            with database_as(user, user.database_user, user.database_password) as own:
                with pytest.raises(pymongo.errors.OperationFailure):
                    own.Projects[collection].insert_one({"written": "afterwards, by his login"})
            for client in (carried_out, database_as(user, *login.groups())):
                with pytest.raises(pymongo.errors.OperationFailure):
                    client.Projects[collection].insert_one({"written": "afterwards, by the project login"})

    keeper = member if ending == "ChangeProjectOwner" else owner
    with keeper.database() as own:
        assert own.Projects[collection].count_documents({"written": {"$regex": "afterwards"}}) == 0


def test_who_keeps_a_project_keeps_working_in_his_session_when_another_member_is_removed(back_end, tmp_path):
    """The owner in a project of her own and a member who stays, each in an open session, run their scripts again after
    another member, who has a session of a third project of the group open, has been removed."""
    owner, staying, leaving = (back_end.new_account(role) for role in ("owner", "staying", "leaving"))
    group = f"team of {owner.name}"
    owner.ask("CreateGroup", GroupName=group)
    projects = [owner.name, f"first shared of {owner.name}", f"second shared of {owner.name}"]
    for name in projects[1:]:
        owner.create_project(name, "Development")
    for member in staying, leaving:
        owner.ask("AddUserToGroup", GroupName=group, Username=member.name)
    for name in projects[1:]:
        owner.ask("AddGroupToProject", ProjectName=name, GroupName=group)

    with owner.open_project(projects[0]) as own, staying.open_project(projects[1]) as kept, \
            leaving.open_project(projects[2]) as lost:
        sessions = {"owner": own, "staying": kept, "leaving": lost}
        for who, session in sessions.items():
            (tmp_path / who).mkdir()
            assert "Pyrit solver successfully completed" in run_pyrit(session, tmp_path / who, "print('ran')")
        owner.ask("RemoveUserFromGroup", GroupName=group, Username=leaving.name)
        for session in own, kept:
            assert "Pyrit solver successfully completed" in run_solver(session)
        # The removed member's session learns at its next request that the project is closed to it.
        with pytest.raises(Refused, match="not authorized on Projects"):
            run_solver(lost)
