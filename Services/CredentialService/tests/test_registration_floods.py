"""Registrations without number, which anyone may send, against the logins of the accounts that are in use."""

import os
import time
from concurrent.futures import ThreadPoolExecutor

from bravine_testing.host import wait_until
from installation import SUCCESS, Service, unique


def test_a_used_account_logs_in_before_the_registrations_of_a_flood_that_wait(database_server):
    # The owner has logged in before; the service has been restarted since, so his password is hashed again.
    with Service(database_server) as service:
        owner = service.new_account("owner")
    with Service(database_server) as service:
        # The attack as it was made: many registrations at once, 20 from each address of networks of the attacker's
        # own, so that no budget of registrations stops any of them. Each writes its account, its role and its grants.
        count = 400
        answered = []

        def register(n):
            name = unique("flood")
            reply = service.ask_from(f"127.3.{n // 20}.1", "Register", Username=name, Password=f"pass of {name}")
            answered.append(time.monotonic())
            return reply

        with ThreadPoolExecutor(count) as pool:
            registrations = [pool.submit(register, n) for n in range(count)]
            wait_until(lambda: len(answered) >= 10)
            start = time.monotonic()
            assert service.ask_from("127.4.0.1", "Login", Username=owner.name, Password=owner.password)["successful"]
            end = time.monotonic()
            assert all(registration.result() == SUCCESS for registration in registrations)
        # The owner waits for the request that holds the service and for a slot for his hash; meanwhile only the
        # registrations whose hashes were running, or run beside his own, are answered, not all those that wait.
        slots = min(max(os.cpu_count() // 2, 2), 8)
        passing = sum(start < moment < end for moment in answered)
        print(f"The owner logged in in {end - start:.2f} s during {count} registrations, which had {passing} answers "
              f"meanwhile, on {slots} slots for hashes")
        assert passing <= 4 * slots, passing
        assert sum(moment > end for moment in answered) >= 100, "the registrations had ended before the owner"
