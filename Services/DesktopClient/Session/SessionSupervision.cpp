#include "DesktopClient/Session/SessionSupervision.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Sending/Send.h"
#include "BVCore/Logging/Log.h"

using namespace std::chrono_literals;

SessionSupervision::SessionSupervision(std::string sessionServiceUrl, std::function<void()> lost)
    : m_url(std::move(sessionServiceUrl)), m_lost(std::move(lost))
{
    m_task.emplace(
        "sessionServiceHealthChecker", [this] { return check(); }, bv::scaledPeriod(20s));
}

SessionSupervision::~SessionSupervision()
{
    m_running = false;
    m_task.reset();
}

bv::PeriodicTask::Pause SessionSupervision::check()
{
    if (!m_running)
        return bv::PeriodicTask::UntilWoken;
    bool alive = false;
    try {
        std::string response;
        alive = bv::msg::send({}, m_url, bv::MessageType::ExecuteOneWayTls, R"({"action":"Ping"})", response,
                              bv::msg::NoticeTimeout, bv::msg::LogRequest) &&
                response == bv::actions::Ping;
    } catch (const std::exception& error) {
        BV_LOG_AS("sessionServiceHealthChecker", bv::ERROR_LOG, error.what());
    }
    if (alive || !m_running)
        return alive ? bv::scaledPeriod(20s) : bv::PeriodicTask::UntilWoken;
    m_lost();
    return bv::PeriodicTask::UntilWoken;
}
