"""The commands of `./dev`. They use only the standard library, since they run before anything is installed."""
