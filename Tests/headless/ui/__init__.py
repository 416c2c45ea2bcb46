"""The areas of the window. Each keeps what the services have put there, and does what a user can do with it."""
