"""User, group and project names: look-alikes that would pass for one another, characters that show nothing, lengths,
and the names stored before these rules."""

from installation import SUCCESS, refusal, unique, what

INVISIBLE = "must not contain control characters, line breaks or invisible characters."
CYRILLIC_A = "\u0430"


def lookalikes(name):
    """What an attacker registers beside a name: with blanks, in other case, with Cyrillic or full-width letters."""
    cyrillic = name.replace("a", CYRILLIC_A).replace("o", "\u043e").replace("p", "\u0440")
    assert cyrillic != name
    return [name + " ", " " + name, name.upper(), cyrillic, "".join(chr(ord(letter) + 0xFEE0) for letter in name)]


def test_user_names_that_look_alike_cannot_both_exist(service):
    ada = service.new_account("ada")
    taken = refusal("This user name is already in use.")
    for name in lookalikes(ada.name):
        assert service.ask("Register", Username=name, Password="x") == taken, name
    for name in ["Admin", "ADMIN ", f"{CYRILLIC_A}dmin"]:
        assert "reserved for the database admin" in service.ask("Register", Username=name, Password="x")["description"]
    eve = service.new_account("eve")
    assert eve("ChangeUserUsername", NewUsername=ada.name.upper()) == {"successful": False}
    assert eve("ChangeUserUsername", NewUsername=eve.name.upper() + " ") == SUCCESS
    assert service.log_in(eve.name.upper(), eve.password)["successful"]


def test_names_are_stored_normalised_and_what_shows_nothing_is_refused(service):
    ada = service.new_account("ada")
    bad = {
        "": "must not be empty.", " \u3000 ": "must not be empty.",
        "a\nb": INVISIBLE, "a\u0000b": INVISIBLE, "a\u200bb": INVISIBLE, "a\u202eb": INVISIBLE, "a\u2028b": INVISIBLE,
        "a\u00adb": INVISIBLE, "a\ufe0fb": INVISIBLE, "a\U000e0041b": INVISIBLE, "\ue000": INVISIBLE,
        # Letters that show as a blank: the Braille blank and a Hangul filler.
        "a\u2800": INVISIBLE, "\u2800": INVISIBLE, "a\u3164b": INVISIBLE, "a\U0001D159": INVISIBLE,
    }
    for kind, limit, create in [
        ("user name", 64, lambda name: service.ask("Register", Username=name, Password="x")),
        ("group name", 100, lambda name: ada("CreateGroup", GroupName=name)),
        ("project name", 200, lambda name: ada("CreateProject", ProjectName=name, ProjectType="Development")),
    ]:
        for name, problem in {**bad, "x" * (limit + 1): f"must not be longer than {limit} characters.",
                              "x" * 200_000: f"must not be longer than {limit} characters."}.items():
            assert create(name) == refusal(f"A {kind} {problem}"), (kind, name[:10])
        # Counted after normalisation, which composes each letter with its accent.
        assert "error" not in create("e\u0301" * limit)

    # Printable characters of every script stay as they are; compatibility forms and runs of blanks do not.
    for typed, stored in [(' Ant:enna/v1.2 $#"q" ', 'Ant:enna/v1.2 $#"q"'),
                          ("Антенна  \u00a0Ⅻ", "Антенна XII"), ("天线 ﬁlter", "天线 filter"),
                          ("e\u0301t\u00e9", "\u00e9t\u00e9")]:
        assert what(ada("CreateProject", ProjectName=typed, ProjectType="Development"))["Name"] == stored
        group = ada("CreateGroup", GroupName=typed)
        assert group["groupName"] == stored
        typed = unique(typed)
        assert service.ask("Register", Username=typed, Password="x") == SUCCESS
        assert service.log_in(typed, "x")["successful"]


def test_group_and_project_names_that_look_alike_cannot_both_exist(service):
    ada, bob = service.new_account("ada"), service.new_account("bob")
    group, project = ada.create_group(), ada.create_project(unique("Antenna"))["Name"]
    other_group, other_project = ada.create_group(), ada.create_project()["Name"]
    for name in lookalikes(group):
        assert bob("CreateGroup", GroupName=name) == refusal("A group already exists with this name."), name
        assert ada("ChangeGroupName", GroupName=other_group, NewGroupName=name) == refusal(
            "A group already exists with this name."), name
    taken = refusal("A project with this name, or one that looks like it, exists already.")
    for name in lookalikes(project):
        assert bob("CreateProject", ProjectName=name, ProjectType="Development") == taken, name
        assert ada("ChangeProjectName", ProjectName=other_project, NewProjectName=name) == taken, name
    renamed = what(ada("ChangeProjectName", ProjectName=project, NewProjectName=project.upper()))
    assert renamed["Name"] == project.upper()


def test_names_stored_before_stay_readable_and_can_be_changed(service):
    ada = service.new_account("ada")
    project, group = ada.create_project()["Name"], ada.create_group()
    old_project, old_group = f"{project} \u200b\n", f"{group}\t"
    service.root.Projects.Catalog.update_one({"project_name": project}, {"$set": {"project_name": old_project}})
    service.root.Projects.Groups.update_one({"group_name": group}, {"$set": {"group_name": old_group}})

    assert what(ada("GetProjectData", ProjectName=old_project))["Name"] == old_project
    assert ada("GetGroupData", GroupName=old_group)["groupName"] == old_group
    assert what(ada("ChangeProjectName", ProjectName=old_project, NewProjectName=project))["Name"] == project
    assert ada("ChangeGroupName", GroupName=old_group, NewGroupName=group) == SUCCESS


def test_capitals_that_look_like_other_letters_meet_their_look_alikes(service):
    # Case folding alone would turn capital "I" into "i" and Cyrillic "Т" into "т", which look like neither "l" nor "T".
    ada, bob = service.new_account("ada"), service.new_account("bob")
    name = unique("bill")
    assert service.ask("Register", Username=name, Password="x") == SUCCESS
    for lookalike in [name.replace("ll", "II"), "\u042c" + name[1:]]:
        assert service.ask("Register", Username=lookalike, Password="x") == refusal(
            "This user name is already in use."), lookalike
    group = ada("CreateGroup", GroupName=unique("Team"))["groupName"]
    assert bob("CreateGroup", GroupName="\u0422" + group[1:]) == refusal("A group already exists with this name.")
    project = ada.create_project(unique("Team"))["Name"]
    assert bob("CreateProject", ProjectName="\u0422" + project[1:], ProjectType="Development") == refusal(
        "A project with this name, or one that looks like it, exists already.")


def test_a_project_is_found_again_under_the_name_that_was_typed_for_it(service):
    # The client goes on with the name as typed: it opens a renamed project again, and keeps it among the recent ones,
    # under that name. A login typed with the same blanks is found; a project must be too.
    ada = service.new_account("ada")
    for typed, stored in [("Coax  line ", "Coax line"), (" Filter\u00a0bank", "Filter bank")]:
        assert what(ada("CreateProject", ProjectName=typed, ProjectType="Development"))["Name"] == stored
        assert what(ada("GetProjectData", ProjectName=typed))["Name"] == stored, typed
    what(ada("CreateProject", ProjectName="Horn", ProjectType="Development"))
    renamed = "Horn  antenna "
    assert what(ada("ChangeProjectName", ProjectName="Horn", NewProjectName=renamed))["Name"] == "Horn antenna"
    assert what(ada("GetProjectData", ProjectName=renamed))["Name"] == "Horn antenna"
