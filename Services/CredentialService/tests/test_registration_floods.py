"""Registrations without number, which anyone may send, against the logins of the accounts that are in use."""

from installation import HASH_SLOTS, SUCCESS, Service, log_in_during_flood, unique


def test_a_used_account_logs_in_before_the_registrations_of_a_flood_that_wait(database_server):
    # The owner has logged in before; the service has been restarted since, so his password is hashed again.
    with Service(database_server) as service:
        owner = service.new_account("owner")
    with Service(database_server) as service:
        # The attack as it was made: many registrations at once, 20 from each address of networks of the attacker's
        # own, so that no budget of registrations stops any of them. Each writes its account, its role and its grants.
        count = 400

        def register(n):
            name = unique("flood")
            return service.ask_from(f"127.3.{n // 20}.1", "Register", Username=name, Password=f"pass of {name}")

        def log_in():
            return service.ask_from("127.4.0.1", "Login", Username=owner.name, Password=owner.password)

        flood = log_in_during_flood(count, register, log_in)
        assert flood.login["successful"] and flood.replies == [SUCCESS] * count
        # The owner waits for the request that holds the service and for a slot for his hash; meanwhile only the
        # registrations whose hashes were running, or run beside his own, are answered, not all those that wait.
        print(f"The owner logged in in {flood.seconds:.2f} s during {count} registrations, which had "
              f"{flood.answered_meanwhile} answers meanwhile, on {HASH_SLOTS} slots for hashes")
        assert flood.answered_meanwhile <= 4 * HASH_SLOTS, flood.answered_meanwhile
        assert flood.answered_after >= 100, "the registrations had ended before the owner"
