"""A relay of our own for the client's websocket: it speaks the frames, and misbehaves as a scenario asks.

Started by the client's tests with a port, a certificate and the session's secret. It writes "ready" when it listens.
"""

import argparse
import asyncio
import json
import ssl
import sys

import websockets


def frame(kind, receiver, id, payload):
    return f"{kind}\n{receiver}\n{id}\n{payload}"


class Scenario:
    def __init__(self, name, socket):
        self.name = name
        self.socket = socket
        self.held = None
        self.received = []
        self.payloads = []
        self.replies = {}

    async def on_frame(self, text):
        kind, receiver, id, payload = text.split("\n", 3)
        self.received.append(kind)
        if kind == "queue" and self.name == "record":
            try:
                self.payloads.append({"receiver": receiver, "kind": kind, **json.loads(payload)})
            except ValueError:
                pass
        if kind != "execute":
            return
        try:
            request = json.loads(payload)
        except ValueError:
            request = {}
        if request.get("action") == "Recorded":
            await self.reply(receiver, id, json.dumps(self.received))
        elif request.get("action") == "Payloads":
            await self.reply(receiver, id, json.dumps(self.payloads))
        elif request.get("action") == "Respond":
            # What the services send to the client before their reply ("Queue") comes ahead of it, as from a service.
            self.replies[(request.get("Receiver"), request["For"])] = (request["With"], request.get("Queue", []))
            await self.reply(receiver, id, "")
        elif self.name == "record":
            self.payloads.append({"receiver": receiver, "kind": kind, **request})
            action = request.get("action")
            answer, queued = self.replies.get((receiver, action), self.replies.get((None, action), ("", [])))
            for payload in queued:
                await self.socket.send(frame("queue", receiver, 0, json.dumps(payload)))
            await self.reply(receiver, id, answer)
        elif self.name == "out-of-order" and self.held is None:
            # The first request waits until a second one has been answered.
            self.held = (receiver, id, payload)
        elif self.name == "out-of-order":
            await self.reply(receiver, id, "second:" + payload)
            first_receiver, first_id, first_payload = self.held
            await self.reply(first_receiver, first_id, "first:" + first_payload)
        elif self.name == "ping-during-wait":
            await self.socket.send(frame("execute", "relay", 77, json.dumps({"action": "Ping"})))
            await self.socket.send(frame("execute", "relay", 78, json.dumps({"action": "Shutdown"})))
            answers = {}
            while len(answers) < 2:
                answer = await self.socket.recv()
                answer_kind, _, answer_id, answer_payload = answer.split("\n", 3)
                if answer_kind == "response":
                    answers[answer_id] = answer_payload
            await self.reply(receiver, id, json.dumps(answers))
        elif self.name == "flood":
            for index in range(250):
                await self.socket.send(frame("queue", "service:1", 0, json.dumps({"action": "Flood", "Index": index})))
            await self.reply(receiver, id, "flooded")
        elif self.name == "drop":
            for index in range(3):
                await self.socket.send(frame("queue", "service:1", 0, json.dumps({"action": "Flood", "Index": index})))
            self.socket.transport.abort()
        else:
            await self.reply(receiver, id, "echo:" + payload)

    async def reply(self, receiver, id, payload):
        await self.socket.send(frame("response", receiver, id, payload))


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--certificate", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--secret", required=True)
    parser.add_argument("--scenario", default="echo")
    arguments = parser.parse_args()

    tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    tls.load_cert_chain(arguments.certificate, arguments.key)

    async def serve(socket, _path):
        if socket.request_headers.get("Bravine-Session-Secret") != arguments.secret:
            await socket.close(1008, "secret")
            return
        scenario = Scenario(arguments.scenario, socket)
        try:
            async for text in socket:
                await scenario.on_frame(text)
        except websockets.ConnectionClosed:
            pass

    async with websockets.serve(serve, "127.0.0.1", arguments.port, ssl=tls, max_size=None, ping_interval=None):
        print("ready", flush=True)
        # Ends with the test, which closes the standard input.
        await asyncio.get_running_loop().run_in_executor(None, sys.stdin.read)


asyncio.run(main())
