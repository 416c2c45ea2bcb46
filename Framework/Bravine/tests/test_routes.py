"""Every answer and refusal of the service's port, as curl (HTTP/1.1) and nghttp (HTTP/2) see it."""

import json
import random
import re
from urllib.parse import quote

import pytest
from clients import curl, nghttp

from bravine_testing.host import HostedService, wait_until
from bravine_testing.sandbox import TESTS_FOLDER

TEXT = "text/plain; charset=utf-8"
QUEUED = re.escape('{"Status":"Ok","What":"queue action called","ReturnValues":{}}')
NO_JSON = "Request body deserialize error: .+"
ORIGIN = "origin: https://pages.example"
ASKS_POST = "access-control-request-method: POST"

# Method, path, headers, body; then whether it needs a certificate, the status, and a pattern for the answer.
CASES = [
    ("GET", "/", [], None, False, 200, r"Bravine Microservice \(EchoService\)"),
    ("DELETE", "/?a=b", [], None, False, 200, r"Bravine Microservice \(EchoService\)"),
    ("POST", "/execute", [], b'"call"', True, 200, r"performAction 127\.0\.0\.1:\d+"),
    ("POST", "/execute/more?a", [], b'{"b": 1,\n"a": [ ]}', True, 200, r'\{"a":\[\],"b":1\}'),
    ("POST", "/execute", ["content-type: Application/JSON; charset=utf-8"], b"[]", True, 200, r"\[\]"),
    ("POST", "/execute-one-way-tls", [], b'"call"', False, 200, r"performActionOneWayTLS 127\.0\.0\.1:\d+"),
    ("POST", "/queue", [], b"{}", True, 200, QUEUED),
    ("POST", "/Execute", [], b"{}", False, 404, ""),
    ("GET", "/open/more?uri=bravine:", [], None, False, 404, ""),
    ("GET", "/execute", [], None, False, 405, "HTTP method not allowed"),
    ("GET", "/shutdown", [], None, False, 405, "HTTP method not allowed"),
    ("POST", "/open?uri=bravine:", [], b"{}", False, 405, "HTTP method not allowed"),
    ("POST", "/queue", ["content-type: text/plain"], b"{}", True, 415, "The request's content-type is not supported"),
    ("POST", "/shutdown", [], b"", True, 400, NO_JSON),
    ("POST", "/execute", [], b"{} {}", True, 400, NO_JSON),
    ("POST", "/execute-one-way-tls", [], b'"\xff"', False, 400, NO_JSON),
    ("GET", "/open", [], None, False, 400, "Invalid query string"),
    ("GET", "/open?uri=bravine:a&uri=bravine:b", [], None, False, 400, "Invalid query string"),
    ("GET", "/open?uri=javascript:alert(1)", [], None, False, 400, "Invalid query string"),
    ("GET", "/open?uri=https://other.example", [], None, False, 400, "Invalid query string"),
    ("OPTIONS", "/execute", [], None, False, 405, "HTTP method not allowed"),
    ("OPTIONS", "/execute", [ORIGIN], None, False, 403, "CORS request forbidden: request-method not allowed"),
    ("OPTIONS", "/execute", [ORIGIN, "access-control-request-method: PUT"], None, False, 403,
     "CORS request forbidden: request-method not allowed"),
    ("OPTIONS", "/execute", [ORIGIN, ASKS_POST, "access-control-request-headers: Referer, Cookie"], None, False, 403,
     "CORS request forbidden: header not allowed"),
]


@pytest.fixture(params=[curl, nghttp])
def ask(request, host, certificates):
    def ask(path, method="GET", headers=(), body=None, identity=certificates, service=host):
        return request.param(f"https://{service.url}{path}", method, headers, body, certificates.ca, identity)

    return ask


@pytest.mark.parametrize("has_certificate", [True, False])
def test_answers_and_refusals(ask, certificates, has_certificate):
    for method, path, headers, body, needs_certificate, status, pattern in CASES:
        if needs_certificate and not has_certificate:
            status, pattern = 500, "Missing request extension"
        answer = ask(path, method, headers, body, certificates if has_certificate else None)
        assert (answer.status, answer.headers.get("content-type")) == (status, TEXT if pattern else None), (path, body)
        assert re.fullmatch(pattern, answer.body.decode()), (path, body)


def test_a_foreign_certificate_gets_no_answer_at_all(ask, host, foreign_certificates):
    paths = ["/", "/execute", "/execute-one-way-tls", "/queue", "/open", "/shutdown"]
    for path in paths:
        assert ask(path, "POST", body=b"{}", identity=foreign_certificates) is None
    wait_until(lambda: host.errors.count("Problem accepting TLS connection: ") >= len(paths))
    assert host.post('"queued"') == "0"


def test_cross_origin_headers_go_with_preflights_and_answers_but_not_refusals(ask):
    preflight = ask("/execute", "OPTIONS", [ORIGIN, ASKS_POST, "access-control-request-headers: Content-Type,referer"])
    assert (preflight.status, preflight.body) == (200, b"")
    assert preflight.headers["access-control-allow-methods"] == "GET, POST"
    assert "sec-fetch-mode" in preflight.headers["access-control-allow-headers"]

    answers = [preflight, ask("/", headers=[ORIGIN]), ask("/execute", headers=[ORIGIN]), ask("/")]
    origins = [answer.headers.get("access-control-allow-origin") for answer in answers]
    assert origins == ["https://pages.example", "https://pages.example", None, None]


def test_the_launch_page_carries_the_link_as_a_harmless_literal(ask, host):
    uri = 'bravine://run?name="ü" </script><script>alert(1)'
    answer = ask("/open?other=1&uri=" + quote(uri, safe="").replace("%20", "+"), identity=None)
    page = answer.body.decode()
    assert (answer.status, answer.headers["content-type"]) == (200, "text/html; charset=utf-8")
    assert json.loads(re.search("const uri = (.*);", page)[1]) == uri
    assert page.count("<script") == page.count("</script") == 1
    assert f"Open URI: {uri}\n" in host.output


def test_shutdown_ends_the_process_without_an_answer(ask, host):
    assert ask("/shutdown", "POST", body=b"{}") is None
    assert host.process.wait(60) == 0


def test_a_failing_library_loses_the_request_and_no_reply_leaks(ask, host):
    assert ask("/execute", "POST", body=b'"garble"') is None
    assert ask("/execute", "POST", body=b'"throw"') is None
    ask("/queue", "POST", body=b"{}")
    wait_until(lambda: "not valid UTF-8" in host.errors)
    assert (host.post('"queued"'), host.post('"unfreed"')) == ("1", "0")


def test_a_missing_export_fails_only_its_route(ask, certificates):
    with HostedService(TESTS_FOLDER / "MinimalService.so", certificates) as minimal:
        assert ask("/execute-one-way-tls", "POST", body=b"1", service=minimal) is None
        assert ask("/execute", "POST", body=b"1", service=minimal).body == b"1"
        wait_until(lambda: "performActionOneWayTLS" in minimal.errors)


def random_value(choose, depth):
    def text():
        return "".join(choose.choices('ab"\\/,:}\n\x00\x1f\x7fü€😀', k=choose.randrange(4)))

    makers = [lambda: choose.choice([None, True, False, 1.0, -0.5, 2**64 - 1, -(2**63)]), text, choose.random,
              lambda: [random_value(choose, depth - 1) for _ in range(choose.randrange(4))],
              lambda: {text(): random_value(choose, depth - 1) for _ in range(choose.randrange(6))}]
    return choose.choice(makers if depth else makers[:3])()


def test_the_library_receives_what_python_calls_sorted_and_compact(host):
    choose = random.Random(1)
    value = [random_value(choose, 5) for _ in range(300)]
    expected = json.dumps(value, sort_keys=True, separators=(",", ":"), ensure_ascii=False)
    assert host.post(json.dumps(value, indent=1)) == expected


def test_numbers_repeated_names_and_broken_texts(host):
    for body, message in [('{"a":1,"b":2,"a":3}', '{"a":3,"b":2}'), ('{"a":1,"a":{"z":0,"z":1}}', '{"a":{"z":1}}'),
                          ("[1e2,1.50,-0.0,5e-324,1e-999]", "[100.0,1.5,-0.0,5e-324,0.0]"),
                          ("18446744073709551616", "18446744073709551616.0"),
                          ("1.7976931348623157e308", "1.7976931348623157e+308")]:
        assert host.post(body) == message
    for body in ["2e308", "NaN", "[1,]", "{}\0", r'"\udc00"', r'"\ud800"', "[" * 100_000 + "]" * 100_000]:
        assert re.fullmatch(NO_JSON, host.post(body)), body[:20]


def test_a_body_beyond_the_limit_of_its_route_is_refused_unread(ask, host, certificates):
    large = json.dumps("x" * (1 << 20)).encode()
    for path, identity, limit in [("/execute-one-way-tls", None, 1 << 20), ("/execute", None, 16 * 1024),
                                  ("/open", certificates, 16 * 1024)]:
        answer = ask(path, "POST", body=large, identity=identity)
        assert (answer.status, answer.body.decode()) == (413, f"The request's body is larger than the {limit} bytes "
                                                              "allowed here"), path
    assert ask("/execute", "POST", body=large).body == large
    assert ask("/execute-one-way-tls", "POST", body=large[:-10] + b'"', identity=None).status == 200

    # Announced, as an attacker without a certificate sent four: answered before a byte of the body arrives.
    for _ in range(4):
        connection = host.connect(with_certificate=False)
        connection.putrequest("POST", "/execute-one-way-tls")
        for name, value in (("Content-Type", "application/json"), ("Content-Length", str(200 * 1000 * 1000))):
            connection.putheader(name, value)
        connection.endheaders()
        assert connection.getresponse().status == 413
        connection.close()
    assert host.post('"call"', "execute-one-way-tls").startswith("performActionOneWayTLS")


def test_objects_nested_deep_with_their_members_out_of_order_are_sorted_at_every_level(host):
    # Each level repeats a name before and after the deeper one, so the first of the two must go, with what it holds.
    text = json.dumps("bulk " * 1000)
    for level in range(500):
        text = (f'{{"z":{{"dropped":[{level}]}},"y":{text},"m{level % 7}":[{level},{{"b":1,"a":2}}],"a":{level},'
                f'"m":null,"z":{level}}}')
    expected = json.loads(text)
    assert host.post(text) == json.dumps(expected, sort_keys=True, separators=(",", ":"), ensure_ascii=False)
