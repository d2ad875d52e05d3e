"""The QEMU command line of the reference board."""

SCREEN_SIZE = (1024, 768)
DEBUG_LOG = "debug.log"
SERIAL_LOG = "serial.log"  # Processor exceptions are reported here.
DEBUG_PORT = 0x402


def _escaped(path):
    return str(path).replace(",", ",,")


def command(folder, sticks=(), disks=(), pointer="usb-tablet", screen_size=SCREEN_SIZE, keyboard="usb-kbd"):
    """The machine whose flash is code.fd and vars.fd in `folder`, where it writes its logs. It has no network card.

    Like every q35 it has a PS/2 keyboard, which QEMU's input reaches only when there is no `keyboard` on the USB.
    """
    folder = _escaped(folder)
    words = ["qemu-system-x86_64", "-nodefaults", "-machine", "q35", "-m", "512"]
    for flash in ("code.fd", "vars.fd"):
        words += ["-drive", f"if=pflash,format=raw,file={folder}/{flash}"]
    words += ["-device", "VGA,xres={},yres={}".format(*screen_size)]
    words += ["-device", "qemu-xhci,p2=8,p3=8"]
    if keyboard:
        words += ["-device", f"{keyboard},id=keyboard"]
    if pointer:
        words += ["-device", f"{pointer},id=pointer"]
    for index, stick in enumerate(sticks):
        words += ["-drive", f"if=none,id=stick{index}-medium,format=raw,file={_escaped(stick)}"]
        words += ["-device", f"usb-storage,id=stick{index},drive=stick{index}-medium,removable=on"]
    for index, disk in enumerate(disks):
        words += ["-drive", f"if=none,id=disk{index}-medium,format=raw,file={_escaped(disk)}"]
        words += ["-device", f"ide-hd,id=disk{index},drive=disk{index}-medium,bus=ide.{index}"]
    words += ["-chardev", f"file,id=debug,path={folder}/{DEBUG_LOG}"]
    words += ["-device", f"isa-debugcon,iobase={DEBUG_PORT},chardev=debug"]
    words += ["-chardev", f"file,id=serial,path={folder}/{SERIAL_LOG}", "-serial", "chardev:serial"]
    return words


def network_card(backend, index=0, model="virtio-net-pci", option_rom=False):
    """A card on a QEMU network back end such as "tap,ifname=...". The platform has its own driver for virtio-net.

    Cards of other indices sit beside it, in slots and with MAC addresses that follow the order of the command line.
    With its `option_rom` the card brings QEMU's default ROM, whose UEFI driver drives it ("e1000" needs one).
    """
    name = f"network{index}" if index else "network"
    rom = "" if option_rom else ",romfile="
    return ["-netdev", f"{backend},id={name}", "-device", f"{model},netdev={name}{rom}"]


def user_network(restricted=True, cards=1):
    """A network with a DHCP server and, unless asked otherwise, no way out; each card is on a network of its own."""
    backend = "user,restrict=on" if restricted else "user"
    return [word for index in range(cards) for word in network_card(backend, index)]
