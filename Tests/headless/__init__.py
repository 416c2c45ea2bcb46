"""A client without a window. It speaks the protocol of docs/protocol.md, and shares no code with the system."""

from .client import Account, Client, Refused
from .session import Session, SessionLost

__all__ = ["Account", "Client", "Refused", "Session", "SessionLost"]
