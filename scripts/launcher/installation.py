"""The data folder: certificates, the embedded database, its administrator's password, and the logs."""

import json
import os
import secrets
import shutil
import ssl
import subprocess
import urllib.request
from pathlib import Path

from . import LaunchError, machine_environment

CERTIFICATE_SCRIPT = Path(__file__).resolve().parents[1] / "create-certificates.sh"

CERTIFICATE_FILES = {
    "BRAVINE_CA_CERT": "ca.pem",
    "BRAVINE_SERVER_CERT": "server.pem",
    "BRAVINE_SERVER_CERT_KEY": "server-key.pem",
    "BRAVINE_CERT_KEY": "certificateKeyFile.pem",
}


def default_folder():
    return Path(os.environ.get("XDG_DATA_HOME") or Path.home() / ".local/share") / "bravine"


def write_private(path, text):
    """Replaces the file as a whole by one that only its owner can read."""
    draft = path.with_name(path.name + ".new")
    with open(draft, "w", opener=lambda name, flags: os.open(name, flags, 0o600)) as file:
        file.write(text)
        file.flush()
        os.fsync(file.fileno())
    draft.replace(path)


class Installation:
    def __init__(self, folder):
        self.folder = Path(folder).resolve()
        self.certificates = self.folder / "certificates"
        self.client_files = self.folder / "client"
        self.logs = self.folder / "logs"
        self.database_configuration = self.folder / "database.cfg"
        self.password_file = self.folder / "administrator-password"
        for each in (self.folder, self.logs):
            each.mkdir(mode=0o700, parents=True, exist_ok=True)

    @property
    def certificate_variables(self):
        return {variable: str(self.certificates / name) for variable, name in CERTIFICATE_FILES.items()}

    def create_certificates(self, address):
        """Keeps those that are there and still good. Without the authority's key they are used as they are."""
        if self.has_certificates() and not (self.certificates / "ca-key.pem").exists():
            return
        result = subprocess.run([CERTIFICATE_SCRIPT, self.certificates, address], capture_output=True, text=True)
        if result.returncode != 0:
            raise LaunchError(f"The certificates could not be created: {result.stderr.strip()}")

    def create_client_files(self):
        """The database wants a certificate from clients too. Theirs signs itself, so no service accepts it."""
        self.client_files.mkdir(mode=0o700, exist_ok=True)
        shutil.copyfile(self.certificates / "ca.pem", self.client_files / "ca.pem")
        if (self.client_files / "certificateKeyFile.pem").exists():
            return
        result = subprocess.run(
            ["openssl", "req", "-x509", "-newkey", "rsa:2048", "-noenc", "-keyout", "-", "-days", "3650",
             "-subj", "/CN=Bravine database client", "-addext", "basicConstraints=critical,CA:FALSE",
             "-addext", "extendedKeyUsage=clientAuth"], capture_output=True, text=True)
        if result.returncode != 0:
            raise LaunchError(f"The clients' certificate could not be created: {result.stderr.strip()}")
        write_private(self.client_files / "certificate.pem", result.stdout[result.stdout.index("-----BEGIN CERTIFICATE"):])
        write_private(self.client_files / "certificateKeyFile.pem", result.stdout)

    def has_certificates(self):
        return all(Path(path).exists() for path in self.certificate_variables.values())

    def administrator_password(self):
        """Of the embedded database. The first call chooses it."""
        if not self.password_file.exists():
            write_private(self.password_file, secrets.token_urlsafe(24) + "\n")
        return self.password_file.read_text().strip()

    def configure_database(self, address, port):
        def quoted(value):
            return json.dumps(str(value), ensure_ascii=False)

        variables = self.certificate_variables
        trusted = self.folder / "database-trusted.pem"
        per_user = machine_environment.look_up("BRAVINE_DATABASE_CONNECTIONS_PER_USER")
        write_private(trusted, "".join((self.client_files / name).read_text() for name in ("ca.pem", "certificate.pem")))
        write_private(self.database_configuration, "\n".join([
            "storage:",
            f"  dbPath: {quoted(self.folder / 'database')}",
            "security:",
            "  authorization: enabled",
            "net:",
            f"  bindIp: {','.join(dict.fromkeys(['127.0.0.1', address]))}",
            f"  port: {port}",
            *([f"  maxConnectionsPerUser: {quoted(per_user)}"] if per_user else []),
            "  tls:",
            "    mode: requireTLS",
            f"    CAFile: {quoted(trusted)}",
            f"    certificateKeyFile: {quoted(variables['BRAVINE_CERT_KEY'])}",
            "",
        ]))

    def ensure_database_administrator(self, port):
        """False while the embedded database does not answer."""
        import pymongo

        variables = self.certificate_variables
        options = {"tls": True, "tlsCAFile": variables["BRAVINE_CA_CERT"], "serverSelectionTimeoutMS": 200,
                   "tlsCertificateKeyFile": variables["BRAVINE_CERT_KEY"]}
        password = self.administrator_password()
        try:
            try:
                # While its data folder is empty, the database lets this machine create the first administrator without
                # a login. A login before then could only fail, and the database would log the failure.
                with pymongo.MongoClient("127.0.0.1", port, **options) as client:
                    client.admin.command("createUser", "admin", pwd=password, roles=["root"])
            except pymongo.errors.OperationFailure:
                with pymongo.MongoClient("127.0.0.1", port, username="admin", password=password, **options) as client:
                    client.admin.command("ping")
        except pymongo.errors.OperationFailure as error:
            raise LaunchError(f"The database refuses the password in {self.password_file}") from error
        except pymongo.errors.ConnectionFailure:
            return False
        return True

    def ask(self, url, action, members=None):
        """The text of a service's reply to the back end, or None when the service cannot be reached."""
        variables = self.certificate_variables
        context = ssl.create_default_context(cafile=variables["BRAVINE_CA_CERT"])
        context.load_cert_chain(variables["BRAVINE_CERT_KEY"])
        opener = urllib.request.build_opener(urllib.request.ProxyHandler({}), urllib.request.HTTPSHandler(context=context))
        body = json.dumps({"action": action, **(members or {})}).encode()
        try:
            request = urllib.request.Request(f"https://{url}/execute", body, {"Content-Type": "application/json"})
            with opener.open(request, timeout=30) as reply:
                return reply.read().decode()
        except OSError:
            return None
