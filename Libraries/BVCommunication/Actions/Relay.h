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

} // namespace bv::keys::relay
