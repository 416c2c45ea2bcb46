"""A throwaway Kerberos realm, and the two ends of single sign-on. Tests that use an end run the target SignOnPeer."""

import os
import subprocess
import threading
from dataclasses import dataclass
from pathlib import Path

from .sandbox import TESTS_FOLDER, reserve_port

REALM = "BRAVINE.TEST"
SERVICE = "bravine/localhost"

_CONFIGURATION = """
[libdefaults]
    default_realm = {realm}
    dns_lookup_kdc = false
    dns_lookup_realm = false
    dns_canonicalize_hostname = false
    qualify_shortname = ""
    udp_preference_limit = 1
[realms]
    {realm} = {{
        kdc = 127.0.0.1:{port}
        kdc_listen = 127.0.0.1:{port}
        kdc_tcp_listen = 127.0.0.1:{port}
        database_name = {folder}/principals
        key_stash_file = {folder}/stash
    }}
[logging]
    kdc = STDERR
"""


class Realm:
    """A real key distribution centre on loopback that keeps everything in the given folder. Use it in a `with`."""

    def __init__(self, folder):
        self.folder = Path(folder)
        self.folder.mkdir(parents=True, exist_ok=True)
        configuration = self.folder / "krb5.conf"
        configuration.write_text(_CONFIGURATION.format(realm=REALM, port=reserve_port(), folder=self.folder))

        #: The environment of a process that knows the realm, but has neither a ticket nor a keytab.
        self.variables = {
            "KRB5_CONFIG": str(configuration),
            "KRB5_KDC_PROFILE": str(configuration),
            "KRB5CCNAME": f"FILE:{self.folder}/no-ticket",
            "KRB5_KTNAME": f"FILE:{self.folder}/no-keytab",
            "KRB5_CLIENT_KTNAME": f"FILE:{self.folder}/no-keytab",
            "KRB5RCACHEDIR": str(self.folder),
            "BRAVINE_SSO_SERVICE": SERVICE,
        }
        self._run("/usr/sbin/kdb5_util", "create", "-s", "-W", "-P", os.urandom(16).hex())
        #: The environment of a server that accepts the realm's users.
        self.server_variables = self.add_service(SERVICE)
        self._centre = None

    def __enter__(self):
        self._centre = subprocess.Popen(
            ["/usr/sbin/krb5kdc", "-n"], env=os.environ | self.variables, stderr=subprocess.PIPE, text=True
        )
        log = ""
        while "commencing operation" not in log:
            line = self._centre.stderr.readline()
            if not line:
                raise RuntimeError(f"The key distribution centre did not start:\n{log}")
            log += line
        threading.Thread(target=self._centre.stderr.read, daemon=True).start()
        return self

    def __exit__(self, *_):
        self._centre.kill()
        self._centre.wait()

    def add_service(self, principal):
        """Returns the environment of a server whose keytab holds this principal alone."""
        return self.variables | {"KRB5_KTNAME": f"FILE:{self._add_principal(principal)}"}

    def add_user(self, name):
        """Returns the environment of a process in which name@BRAVINE.TEST holds a ticket."""
        ticket = f"FILE:{self.folder}/{name}.ticket"
        self._run("kinit", "-k", "-t", self._add_principal(name), "-c", ticket, name)
        return self.variables | {"KRB5CCNAME": ticket}

    def _add_principal(self, principal):
        keytab = self.folder / f"{principal.replace('/', '-')}.keytab"
        self._run("/usr/sbin/kadmin.local", "add_principal", "-randkey", principal)
        self._run("/usr/sbin/kadmin.local", "ktadd", "-k", keytab, principal)
        return keytab

    def _run(self, *command):
        subprocess.run(command, env=os.environ | self.variables, check=True, stdout=subprocess.DEVNULL)


@dataclass
class Step:
    token: str
    status: str
    user: str = ""
    package: str = ""
    groups: tuple = ()


class SignOnPeer:
    """The "client" or "server" end of one exchange, in a process with the given variables. Use it in a `with`."""

    def __init__(self, role, variables):
        self._process = subprocess.Popen(
            [TESTS_FOLDER / "SignOnPeer", role],
            env=os.environ | variables,
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            text=True,
        )

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self._process.communicate()
        assert self._process.returncode == 0

    def step(self, token=""):
        """Takes the other end's base64 token; the client's first step takes none."""
        print(token, file=self._process.stdin, flush=True)
        fields = self._process.stdout.readline().rstrip("\n").split("\t")
        return Step(*fields[:4], groups=tuple(fields[4:]))
