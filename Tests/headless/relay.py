"""The websocket to a session's relay."""

import asyncio
import concurrent.futures
import contextlib
import itertools
import json
import threading

import websockets

LIMIT_SECONDS = 240


class SessionLost(Exception):
    """The relay has closed the connection."""


class Relay:
    """Hands the services' requests to `on_request`, and then calls `on_closed`, both on a thread of its own."""

    def __init__(self, url, tls, secret, on_request, on_closed):
        self._on_request = on_request
        self._on_closed = on_closed
        self._ids = itertools.count(1)
        self._waiting = {}
        self._loop = asyncio.new_event_loop()
        self._thread = threading.Thread(target=self._loop.run_forever, daemon=True)
        self._thread.start()
        self._run(self._connect(url, tls, secret))
        self.send("control", "", "noinactivitycheck")

    def execute(self, receiver, message):
        """The text of the receiver's reply."""
        return self._run(self._execute(receiver, message))

    def send(self, kind, receiver, text, id=0):
        self._run(self._socket.send(f"{kind}\n{receiver}\n{id}\n{text}"))

    def close(self, abruptly=False):
        if not self._loop.is_closed():
            self._run(self._close(abruptly))
            self._loop.call_soon_threadsafe(self._loop.stop)
            self._thread.join()
            self._loop.close()

    def _run(self, coroutine):
        try:
            return asyncio.run_coroutine_threadsafe(coroutine, self._loop).result(LIMIT_SECONDS)
        except (websockets.ConnectionClosed, concurrent.futures.CancelledError) as error:
            raise SessionLost() from error

    async def _connect(self, url, tls, secret):
        self._socket = await websockets.connect(
            f"wss://{url}", ssl=tls, extra_headers={"Bravine-Session-Secret": secret}, max_size=None,
            ping_interval=None, open_timeout=None, close_timeout=1)
        self._reader = asyncio.create_task(self._read())

    async def _execute(self, receiver, message):
        id = str(next(self._ids))
        reply = self._waiting[id] = self._loop.create_future()
        await self._socket.send(f"execute\n{receiver}\n{id}\n{json.dumps(message)}")
        return await reply

    async def _read(self):
        try:
            async for frame in self._socket:
                kind, _, id, text = frame.split("\n", 3)
                if kind == "response":
                    self._waiting.pop(id).set_result(text)
                else:
                    self._on_request(json.loads(text))
        except websockets.ConnectionClosed:
            pass
        finally:
            for reply in self._waiting.values():
                reply.cancel()
            self._on_closed()

    async def _close(self, abruptly):
        if abruptly:
            self._socket.transport.abort()
        else:
            with contextlib.suppress(websockets.ConnectionClosed):
                await self._socket.close()
        await self._reader
