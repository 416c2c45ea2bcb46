"""Guesses that every budget of the throttle lets through, as many as hashing can take and more."""

import time
from concurrent.futures import ThreadPoolExecutor

import pytest
from bravine_testing.host import wait_until
from installation import HASH_SLOTS, NO_SUCCESS, SUCCESS, Service, log_in_during_flood, unique

WRONG_PASSWORD = NO_SUCCESS | {"LogMessage": "Failed MongoDB authentication"}


def test_guesses_that_no_budget_stops_take_turns_with_other_networks(database_server):
    with Service(database_server) as service:
        # The attack as it was made: a wrong password for each of many names, each from an address of its own, so
        # that each guess looks as likely right as a newcomer's login and no budget stops any of them. They come
        # faster than they are hashed.
        count = 400
        names = [unique("spread") for _ in range(count)]
        with ThreadPoolExecutor(16) as pool:
            assert all(reply == SUCCESS for reply in pool.map(lambda n: service.ask_from(
                f"127.0.60.{n // 30 + 1}", "Register", Username=names[n], Password=f"pass of {names[n]}"), range(count)))

        answered = []

        def guess(n):
            reply = service.ask_from(f"127.0.{61 + n // 200}.{n % 200 + 1}", "Login", Username=names[n],
                                     Password="a guess")
            answered.append(time.monotonic())
            return reply

        with ThreadPoolExecutor(count) as pool:
            guesses = [pool.submit(guess, n) for n in range(count)]
            wait_until(lambda: len(answered) >= 10)
            # A newcomer from another network registers and logs in: each waits for a free slot, and then gets it
            # before the guesses that wait, however many they are. Meanwhile only the hashes that were running, and
            # those that run beside his own, are answered.
            newcomer = unique("newcomer")
            times = [time.monotonic()]
            assert service.ask_from("127.0.70.1", "Register", Username=newcomer, Password="newcomer's") == SUCCESS
            times.append(time.monotonic())
            assert service.ask_from("127.0.70.1", "Login", Username=newcomer, Password="newcomer's")["successful"]
            times.append(time.monotonic())
            assert all(guess.result() == WRONG_PASSWORD for guess in guesses)
        passing = [sum(start < moment < end for moment in answered) for start, end in zip(times, times[1:])]
        print(f"The newcomer registered in {times[1] - times[0]:.2f} s and logged in in {times[2] - times[1]:.2f} s "
              f"during {count} spread guesses, which had {passing} answers meanwhile, on {HASH_SLOTS} slots for hashes")
        assert max(passing) <= 4 * HASH_SLOTS, passing
        assert sum(moment > times[-1] for moment in answered) >= 100, "the guesses had ended before the newcomer"



@pytest.mark.parametrize("logged_in", [False, True], ids=["never logged in", "logged in once"])
def test_names_registered_for_a_flood_take_no_turn_before_an_account_used_earlier(database_server, logged_in):
    # The owner has logged in before; the service has been restarted since, so his password is hashed again.
    with Service(database_server) as service:
        owner = service.new_account("owner")
    count = 400
    names = [unique("registered") for _ in range(count)]
    with Service(database_server) as service:
        # The attack as it was made: names registered for it, 28 from each address, perhaps each logged in once from
        # there, and then a wrong password for each from an address of a network of its own, so that no budget stops
        # any of them, no network has had a turn, and each is the first that its name and address send.
        def register(n):
            address, password = f"127.1.{n // 28}.1", f"pass of {names[n]}"
            reply = service.ask_from(address, "Register", Username=names[n], Password=password)
            return reply == SUCCESS and (not logged_in or service.ask_from(
                address, "Login", Username=names[n], Password=password)["successful"])

        with ThreadPoolExecutor(16) as pool:
            assert all(pool.map(register, range(count)))

        def guess(n):
            return service.ask_from(f"127.{10 + n // 200}.{n % 200}.7", "Login", Username=names[n], Password="a guess")

        flood = log_in_during_flood(
            count, guess, lambda: service.ask_from("127.2.0.1", "Login", Username=owner.name, Password=owner.password))
        assert flood.login["successful"] and flood.replies == [WRONG_PASSWORD] * count
        print(f"The owner logged in in {flood.seconds:.2f} s during {count} guesses for registered names "
              f"({'logged in once' if logged_in else 'never logged in'}), which had {flood.answered_meanwhile} answers "
              f"meanwhile, on {HASH_SLOTS} slots for hashes")
        assert flood.answered_meanwhile <= 4 * HASH_SLOTS, flood.answered_meanwhile
        assert flood.answered_after >= 100, "the guesses had ended before the owner"
