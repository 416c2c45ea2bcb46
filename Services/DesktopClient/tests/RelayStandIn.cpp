/*
 * Runs the Python relay of a test as a child process for as long as the object lives. The
 * constructor returns after the script's first output, so that a client can be sent to address()
 * at once.
 */
#include "RelayStandIn.h"

#include "Support/Sandbox/Folders.h"
#include "Support/Sandbox/Ports.h"

#include <gtest/gtest.h>

RelayStandIn::RelayStandIn(const std::string& scenario, const bv::test::Certificates& certificates)
    : m_port(bv::test::reservePort())
{
    const auto script = bv::test::sourceFolder() / "Services/DesktopClient/tests/relay_stand_in.py";
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start("/usr/bin/python3", {QString::fromStdString(script.string()), "--port", QString::number(m_port),
                                         "--certificate", QString::fromStdString(certificates.certificate.string()),
                                         "--key", QString::fromStdString(certificates.key.string()), "--secret",
                                         c_secret, "--scenario", QString::fromStdString(scenario)});
    EXPECT_TRUE(m_process.waitForReadyRead(30'000)) << "The relay stand-in did not start";
}

RelayStandIn::~RelayStandIn()
{
    // A script that reads its standard input sees the end of it here and can leave by itself;
    // after five seconds it is killed.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(5'000))
        m_process.kill();
    m_process.waitForFinished();
}
