"""The launcher behind scripts/backend."""


class LaunchError(Exception):
    """Something that the user must put right. Its text says what."""
