"""What the areas of the window have in common."""


def handles(*actions):
    """Makes a method of an area the handler of these requests."""
    def mark(method):
        method.actions = actions
        return method
    return mark


class Area:
    """Handlers run on the relay's thread with `session.changed` held, so they send only through `session.react`."""

    def __init__(self, session):
        self.session = session

    @property
    def ui(self):
        return self.session.ui

    def handlers(self):
        return {action: getattr(self, name)
                for name, member in vars(type(self)).items() for action in getattr(member, "actions", ())}
