#pragma once

namespace bv::actions::relay {

/// From whoever started the relay, with IniData. Answered with True once the websocket listens.
inline constexpr char CheckStartupCompleted[] = "Relay.CheckStartupCompleted";

/// From the site session service, with Receivers.
inline constexpr char SetReceivers[] = "Relay.SetReceivers";

/// The whole payload of a control frame, with which a client asks not to be cut off when it is silent.
inline constexpr char NoInactivityCheck[] = "noinactivitycheck";

} // namespace bv::actions::relay

namespace bv::keys::relay {

inline constexpr char WebsocketUrl[] = "Websocket.URL";

/// Every service, besides the site session service, that the client may address: objects with the service's "host:port"
/// as service::Url and its name as service::Name, by which the relay knows what the client may send it.
inline constexpr char Receivers[] = "Relay.Receivers";

/// The header of the websocket handshake that carries the session's secret.
inline constexpr char SecretHeader[] = "Bravine-Session-Secret";

/// Set by the relay on every request of its client, in place of any that the client wrote: the relay's own address,
/// at which the session's client receives what services send it. Only the relay has a client without a certificate,
/// so a request with this member has come from that client, and one without it from the back end. A service that
/// answers a client's dialog checks that the answer comes from the client that it asked.
inline constexpr char Client[] = "Relay.Client";

} // namespace bv::keys::relay
