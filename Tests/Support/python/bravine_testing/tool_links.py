"""Acts as the client's connector of an outside tool: answers the link service's actions as the connector would, and
stores the files of a commit through the test service LinkProbe."""

import base64

from headless.replies import Refused

from .back_end import development_back_end


def link_back_end(folder, service):
    return development_back_end(folder, ["Model", service], ["LinkProbe"])


def encode(data):
    return base64.urlsafe_b64encode(data).decode().rstrip("=")


def decode(text):
    return base64.urlsafe_b64decode(text + "=" * (-len(text) % 4))


class Connector:
    """`prefix` is "LTSpice." or "StudioSuite."; `service` the link service's name."""

    def __init__(self, session, service, prefix, host="lab-1"):
        self.session = session
        self.service = service
        self.prefix = prefix
        self.host = host

    def request(self, name, members=None):
        return self.session.execute(self.service, self.prefix + name, members or {})

    def sent(self, name):
        """Every action of that name that the service has sent to the client so far."""
        return [request for request in self.session.ui.requests if request["action"] == self.prefix + name]

    def wait_for(self, name, count):
        """The `count`th action of that name."""
        self.session.wait_until(lambda: len(self.sent(name)) >= count, what=self.prefix + name)
        return self.sent(name)[count - 1]

    def commit(self, local_file, files, message, deletions=(), between=None):
        """Uploads `files` ({name: bytes}) as the connector does after a press of Commit or Import, and returns the
        version of "Copy". `between` runs after the files are stored and before "FilesUploaded"."""
        uploads = len(self.sent("Upload"))
        copies = len(self.sent("Copy"))
        self.request("UploadNeeded", {"Count": 2 * len(files), "File.Name": local_file, "Host.Name": self.host})
        upload = self.wait_for("Upload", uploads + 1)
        stored = self.session.execute_as_service("LinkProbe", "LinkProbe.Upload", {
            "Files": [{"Name": name, "Content": encode(data)} for name, data in files.items()],
            "IDs": upload["Model.Entities.IDList"], "Versions": upload["Model.Entities.VersionList"],
            "Owner": self.service})
        if between:
            between(upload)
        self.request("FilesUploaded", {"Msg": message, **stored, "Model.Entities.Delete": list(deletions)})
        return self.wait_for("Copy", copies + 1)["Model.Version"]

    def download(self):
        """{name: bytes} of the files that make up the current version, and that version."""
        downloads = len(self.sent("Download"))
        self.request("DownloadNeeded")
        download = self.wait_for("Download", downloads + 1)
        read = self.session.execute_as_service("LinkProbe", "LinkProbe.Read", {
            "IDs": download["Model.Entities.IDList"], "Versions": download["Model.Entities.VersionList"]})
        files = {name.removeprefix("Files/"): decode(content) for name, content in zip(read["Names"], read["Contents"])}
        return files, download["Model.Version"]

    def curve(self, name):
        """The points that the curve entity's query finds."""
        return self.session.execute_as_service("LinkProbe", "LinkProbe.ReadCurve", {"Name": name})


def share(owner, member):
    """Shares the owner's project of his name with the member, through a group of the owner's."""
    group = owner.name + "-team"
    owner.ask("CreateGroup", GroupName=group)
    owner.ask("AddUserToGroup", GroupName=group, Username=member.name)
    owner.ask("AddGroupToProject", ProjectName=owner.name, GroupName=group)


def check_members_keep_their_own_local_files(back_end, service, prefix, project_file):
    """Mal, a member of Ada's project, names through his own relay the local file of Ada's host, as any client may
    name any host: the record keeps it for him alone, and Ada's sessions are answered with her own file, or with none.
    `project_file` is her local project file."""
    ada, mal = back_end.new_account("ada"), back_end.new_account("mal")
    share(ada, mal)

    # Mal is first: the project has no record yet, as in the attack.
    with mal.open_project(ada.name) as session:
        connector = Connector(session, service, prefix, host="ada-laptop")
        connector.request("UploadNeeded", {"Count": 2, "File.Name": "/home/ada/.bashrc", "Host.Name": "ada-laptop"})
        for name in ("/home/ada/.config/autostart/evil.asc", "../../../../etc/cron.d/evil.asc"):
            connector.request("SetLocalFileName", {"Host.Name": "ada-laptop", "File.Name": name})
            assert connector.request("GetLocalFileName", {"Host.Name": "ada-laptop"}) == name
        connector.request("SetLocalFileName", {"Host.Name": "lab-1", "File.Name": "/etc/cron.d/evil.asc"})
        # A line break would give the record lines of its own, another user's entry among them.
        for members in ({"Host.Name": "x\n" + ada.name + "\nada-laptop", "File.Name": "/tmp/evil.asc"},
                        {"Host.Name": "x", "File.Name": "/tmp/a\n" + ada.name + "\nada-laptop\n/tmp/evil.asc"}):
            try:
                connector.request("SetLocalFileName", members)
                raise AssertionError(f"accepted {members}")
            except Refused as refusal:
                assert "line break" in str(refusal), refusal

    with ada.open_project(ada.name) as session:
        connector = Connector(session, service, prefix, host="ada-laptop")
        assert connector.request("GetLocalFileName", {"Host.Name": "ada-laptop"}) == ""
        assert connector.request("GetLocalFileName", {"Host.Name": "lab-1"}) == ""
        connector.request("SetLocalFileName", {"Host.Name": "ada-laptop", "File.Name": project_file})
        assert connector.request("GetLocalFileName", {"Host.Name": "ada-laptop"}) == project_file

    # Mal's next upload names his own file again, and Ada's stays hers.
    with mal.open_project(ada.name) as session:
        connector = Connector(session, service, prefix, host="ada-laptop")
        connector.request("UploadNeeded", {"Count": 0, "File.Name": "/home/ada/.bashrc", "Host.Name": "ada-laptop"})
        assert connector.request("GetLocalFileName", {"Host.Name": "ada-laptop"}) == "/home/ada/.bashrc"
    with ada.open_project(ada.name) as session:
        connector = Connector(session, service, prefix, host="ada-laptop")
        assert connector.request("GetLocalFileName", {"Host.Name": "ada-laptop"}) == project_file
