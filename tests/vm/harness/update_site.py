"""The files of an update server: the board's index, and a zip archive for each version."""

import subprocess
import tempfile
import zipfile
from pathlib import Path

HOST = "upload.firmware.example"
ALIAS = "mirror.firmware.example"
INDEX = "pub/VORN/mb/idx/DO4/private/ORLAN-K7-BOARD.idx"


class UpdateSite:
    def __init__(self, root):
        self.root = Path(root)
        self.index = self.root / INDEX
        self.index.parent.mkdir(parents=True)

    def archive(self, version, folder="files"):
        return self.root / f"pub/{folder}/BOARD-{version}.zip"

    def publish(self, version, content=None, name=None, folder="files", streamed=False):
        """Lists a version. Without `content` the index names an archive that is not there. A `streamed` archive is
        written by Info-ZIP into a pipe, which leaves the sizes and CRC of the local header unknown."""
        archive = self.archive(version, folder)
        path = "\\" + "\\".join(archive.relative_to(self.root).parts)
        with open(self.index, "a", newline="\r\n") as index:
            index.write(f"<version> {version}\n<release-date> 17/6/2019\n<path> {path}\n")
        if content is None:
            return
        archive.parent.mkdir(exist_ok=True)
        name = name or f"BOARD-{version}.CAP"
        if streamed:
            with tempfile.TemporaryDirectory() as folder:
                (Path(folder) / name).write_bytes(content)
                zipped = subprocess.run(["zip", "-q", "-", name], cwd=folder, stdout=subprocess.PIPE, check=True)
            archive.write_bytes(zipped.stdout)
            return
        with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED, compresslevel=1) as file:
            file.writestr(name, content)
