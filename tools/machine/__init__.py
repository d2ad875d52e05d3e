"""The emulated machine and its media, shared by `./dev run` and the journeys."""
