"""The three forms in which services refuse a request."""

import json


class Refused(Exception):
    """A service has refused a request. The text is its reason."""


def read_reply(text):
    """The reply as an object, or as text where it is no JSON. Raises Refused for a refusal."""
    if text.startswith("ERROR: "):
        raise Refused(text.removeprefix("ERROR: "))
    try:
        reply = json.loads(text)
    except ValueError:
        return text
    if isinstance(reply, dict):
        if reply.get("Status") == "Failed":
            raise Refused(reply["What"])
        if reply.get("error") or reply.get("successful") is False:
            raise Refused(reply.get("description", text))
    return reply


def content_of(reply):
    """The JSON that an envelope holds as its text."""
    return json.loads(reply["What"])
