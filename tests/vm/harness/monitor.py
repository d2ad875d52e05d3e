"""A client of QEMU's machine protocol."""

import json


class Monitor:
    def __init__(self, connection):
        self._stream = connection.makefile("rw")
        self._stream.readline()  # The greeting.
        self.events = []
        self.execute("qmp_capabilities")

    def execute(self, command, **arguments):
        self._stream.write(json.dumps({"execute": command, "arguments": arguments}) + "\n")
        self._stream.flush()
        for line in self._stream:
            reply = json.loads(line)
            if "event" in reply:
                self.events.append(reply["event"])
            elif "error" in reply:
                raise RuntimeError(f"{command}: {reply['error']['desc']}")
            else:
                return reply["return"]
        raise ConnectionError("QEMU has ended")
