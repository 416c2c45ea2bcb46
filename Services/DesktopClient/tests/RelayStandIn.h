#pragma once

#include "Support/Certificates/Certificates.h"

#include <QProcess>
#include <string>

inline constexpr char c_secret[] = "the-secret-of-this-session";

/// The relay of a test: a websocket server in Python, which the client has never seen.
class RelayStandIn {
public:
    RelayStandIn(const std::string& scenario, const bv::test::Certificates& certificates);
    ~RelayStandIn();

    std::string address() const { return "127.0.0.1:" + std::to_string(m_port); }

private:
    uint16_t m_port;
    QProcess m_process;
};
