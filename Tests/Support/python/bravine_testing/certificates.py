"""Certificates for tests, made by the script that makes those of a real installation."""

import ssl
import subprocess
from pathlib import Path

from .sandbox import SOURCE_FOLDER

SCRIPT = SOURCE_FOLDER / "scripts" / "create-certificates.sh"


class Certificates:
    """The certificate files of an installation in the given folder, valid for localhost, 127.0.0.1 and the names."""

    def __init__(self, folder, *names):
        self.folder = Path(folder)
        subprocess.run([SCRIPT, self.folder, *names], check=True, stdout=subprocess.DEVNULL)
        self.ca = self.folder / "ca.pem"
        self.certificate = self.folder / "server.pem"
        self.key = self.folder / "server-key.pem"
        self.certificate_and_key = self.folder / "certificateKeyFile.pem"

    @property
    def variables(self):
        """The environment variables through which Bravine's programs find the files."""
        return {
            "BRAVINE_CA_CERT": str(self.ca),
            "BRAVINE_SERVER_CERT": str(self.certificate),
            "BRAVINE_SERVER_CERT_KEY": str(self.key),
            "BRAVINE_CERT_KEY": str(self.certificate_and_key),
        }

    def client_context(self, with_certificate=True):
        context = ssl.create_default_context(cafile=self.ca)
        if with_certificate:
            context.load_cert_chain(self.certificate, self.key)
        return context

    def server_context(self):
        """Asks for a client certificate without insisting on one, as the service host does."""
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH, cafile=self.ca)
        context.verify_mode = ssl.CERT_OPTIONAL
        context.load_cert_chain(self.certificate, self.key)
        return context
