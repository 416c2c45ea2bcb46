"""What the installation shares among all users (its sessions, and the budgets that throttle guessing) cannot be taken
by a few free accounts: each attack is sent as a user would send it, with nothing but accounts of his own."""

import concurrent.futures
import contextlib
import http.client
import json

import pytest
from bravine_testing.back_end import BackEnd
from headless.replies import Refused

SESSIONS_IN_ALL = 4


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    variables = {"BRAVINE_SESSIONS_IN_ALL": str(SESSIONS_IN_ALL), "BRAVINE_SESSIONS_PER_USER": "2"}
    with BackEnd(tmp_path_factory.mktemp("installation"), variables=variables) as running:
        yield running


def test_reservations_that_no_session_follows_keep_no_other_user_out(back_end):
    # Two free accounts send the hub's Session.New for two projects each, and never the site's: no service starts.
    # The hub may refuse some of them; what matters is that the others keep nobody out.
    attackers = [back_end.new_account("hoarder") for _ in range(SESSIONS_IN_ALL // 2)]
    for account in attackers:
        account.create_project(account.name + "b", "Development")
        for name in (account.name, account.name + "b"):
            client = account.client
            with contextlib.suppress(Refused):
                client.ask(client.hub_url, "Session.New", account.opening_members(account.project(name)))

    victim = back_end.new_account("victim")
    with victim.open_project(victim.name) as session:
        assert session.is_set_up


def test_a_names_earlier_holder_guesses_its_next_holders_password_no_faster_than_anybody(back_end):
    addresses = [f"127.2.0.{number}" for number in range(2, 32)]
    credentials_url = back_end.client().credentials_url

    def ask(body, address):
        client = back_end.client(address)
        connection = http.client.HTTPSConnection(credentials_url, context=client.tls, timeout=120,
                                                 source_address=(address, 0))
        try:
            connection.request("POST", "/execute-one-way-tls", json.dumps(body).encode())
            return json.loads(connection.getresponse().read())
        finally:
            connection.close()

    def login(name, password, address):
        return ask({"action": "Login", "Username": name, "Password": password, "EncryptedPassword": False}, address)

    def checked_guesses(name, sources):
        """Six wrong passwords from each address at once, as guessers send them: how many were checked."""
        with concurrent.futures.ThreadPoolExecutor(len(sources)) as pool:
            replies = pool.map(lambda address: [login(name, f"guess-{n}", address) for n in range(6)], sources)
            return sum("Too many" not in reply.get("LogMessage", "") for batch in replies for reply in batch)

    # The earlier holder logs in from each of his addresses at once, so that each login is checked and the name is
    # heard from there (the throttle may refuse those beyond the name's budget before the first are answered), and
    # then gives the name up.
    name, password = "squatter", "the squatter's password"
    assert ask({"action": "Register", "Username": name, "Password": password}, "127.2.1.1")["successful"]
    with concurrent.futures.ThreadPoolExecutor(len(addresses)) as pool:
        heard = [address for address, reply in zip(addresses, pool.map(lambda a: login(name, password, a), addresses))
                 if "DB.Username" in reply]
    assert len(heard) >= 10, heard
    renaming = {"action": "ChangeUserUsername", "LoggedInUsername": name, "LoggedInUserPassword": password,
                "NewUsername": name + "-gone"}
    assert ask(renaming, "127.2.1.1")["successful"]
    heir = back_end.client("127.2.1.2").register(name, "the heir's own password")

    control = back_end.new_account("control")
    unheard = [f"127.2.2.{number}" for number in range(2, 32)]
    assert checked_guesses(heir.name, heard) <= checked_guesses(control.name, unheard[:len(heard)])
