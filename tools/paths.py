"""Where the sources are and where the build leaves things."""

from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BUILD = ROOT / "build"

CODE_IMAGE = BUILD / "image" / "code.fd"
EMPTY_VARIABLES = BUILD / "image" / "vars.fd"
STICK_FILES = BUILD / "image" / "stick"  # What `./dev run` puts on the USB stick.
DEVELOPMENT_KEY = BUILD / "keys" / "development.pem"
MODULES = BUILD / "firmware" / "modules"  # NAME.efi and NAME.ffs of every driver and application.

PLATFORM_CODE = Path("/usr/share/OVMF/OVMF_CODE_4M.fd")
PLATFORM_VARIABLES = Path("/usr/share/OVMF/OVMF_VARS_4M.fd")
