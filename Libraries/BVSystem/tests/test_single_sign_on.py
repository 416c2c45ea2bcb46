"""Single sign-on against a real Kerberos realm."""

import base64

import pytest
from bravine_testing.kerberos import REALM, Realm, SignOnPeer


@pytest.fixture(scope="module")
def realm(tmp_path_factory):
    with Realm(tmp_path_factory.mktemp("realm")) as running:
        yield running


@pytest.fixture(scope="module")
def ada(realm):
    return realm.add_user("ada")


def first_step(role, variables, token=""):
    with SignOnPeer(role, variables) as peer:
        return peer.step(token)


def tampered(token):
    data = bytearray(base64.b64decode(token, validate=True))
    data[-10] ^= 1
    return base64.b64encode(data).decode()


def assert_refused(step, status):
    assert step.status.startswith(status)
    assert (step.token, step.user) == ("", "")


def test_both_ends_complete_and_name_the_principal(realm, ada):
    with SignOnPeer("client", ada) as client:
        request = client.step()
        assert request.status == "SEC_I_CONTINUE_NEEDED: Token exchange not yet complete"
        reply = first_step("server", realm.server_variables, request.token)
        end = client.step(reply.token)

    assert reply.status == end.status == "SEC_E_OK: Operation completed successfully"
    assert reply.user == end.user == f"ada@{REALM}"
    assert (reply.package, reply.groups, end.token) == ("Kerberos", (), "")


def test_a_principal_with_a_local_account_has_its_groups(realm):
    request = first_step("client", realm.add_user("daemon") | {"BRAVINE_SSO_SERVICE": "bravine@localhost"})
    assert first_step("server", realm.server_variables, request.token).groups == ("daemon",)


def test_no_exchange_starts_without_ticket_or_keytab(realm):
    assert_refused(first_step("client", realm.variables), "AcquireCredentialsHandle failed")
    assert_refused(first_step("server", realm.variables), "AcquireCredentialsHandle inbound failed")


def test_the_server_refuses_what_proves_nothing(realm, ada):
    used = first_step("client", ada).token
    assert first_step("server", realm.server_variables, used).user

    realm.add_service("other/localhost")
    for_another_service = first_step("client", ada | {"BRAVINE_SSO_SERVICE": "other/localhost"}).token
    for token, status in [
        (used, "SEC_E_OUT_OF_SEQUENCE"),
        (tampered(first_step("client", ada).token), "SEC_E_MESSAGE_ALTERED"),
        (for_another_service, "SEC_E_WRONG_PRINCIPAL"),
        (base64.b64encode(f"ada@{REALM}".encode()).decode(), "SEC_E_INVALID_TOKEN"),
        ("not base64!", "CryptStringToBinaryA size query failed"),
    ]:
        assert_refused(first_step("server", realm.server_variables, token), status)
    assert first_step("server", realm.server_variables, "").user == ""


def test_the_client_refuses_an_unknown_or_unproven_server(realm, ada):
    unknown = first_step("client", ada | {"BRAVINE_SSO_SERVICE": "unknown/localhost"})
    assert (unknown.token, unknown.status) == ("", "SEC_E_TARGET_UNKNOWN: Target unknown")

    with SignOnPeer("client", ada) as client:
        reply = first_step("server", realm.server_variables, client.step().token)
        assert client.step(tampered(reply.token)).status.startswith("SEC_E_MESSAGE_ALTERED")
