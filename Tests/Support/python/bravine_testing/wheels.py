"""Python packages for tests of custom environments, written by hand so that a test needs no build tools and no
index."""

import base64
import hashlib
import zipfile


def make_wheel(folder, name, version, module_text):
    """A pure wheel of one module, in the folder; its path. The folder becomes readable for every account, as a machine's
    folder of packages is: a sandbox that root starts is another account."""
    folder.chmod(0o755)
    distribution = f"{name}-{version}"
    files = {f"{name}.py": module_text.encode(),
             f"{distribution}.dist-info/METADATA": f"Metadata-Version: 2.1\nName: {name}\nVersion: {version}\n".encode(),
             f"{distribution}.dist-info/WHEEL": b"Wheel-Version: 1.0\nGenerator: test\nRoot-Is-Purelib: true\n"
                                                b"Tag: py3-none-any\n"}
    record = ""
    for path, data in files.items():
        digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
        record += f"{path},sha256={digest},{len(data)}\n"
    record += f"{distribution}.dist-info/RECORD,,\n"
    path = folder / f"{distribution}-py3-none-any.whl"
    with zipfile.ZipFile(path, "w") as wheel:
        for name_in_wheel, data in files.items():
            wheel.writestr(name_in_wheel, data)
        wheel.writestr(f"{distribution}.dist-info/RECORD", record)
    return path
