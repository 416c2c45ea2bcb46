"""The tiers of the client's folders, from the ground up, as docs/architecture.md draws them; a tier of several rows is
ordered within too. A folder may use only the folders of the rows below its own."""

TIERS = [
    ["Accounts", "Navigation", "Plots"],  # ground
    ["Application"],  # the window interface
    ["Projects"],  # projects
    ["Commands"],
    ["MainWindow", "Shortcuts"],  # the window's parts
    ["Viewer"],
    ["Editors", "Scripting", "Settings"],
    ["Session"],  # the session and its relay
    ["StartUp"],  # start-up
]
TIER = {folder: tier for tier, folders in enumerate(TIERS) for folder in folders}
