/*
 * Finds out whether a freshly started process is ready and brings it into service, by asking it
 * over its URL. tryToInitialize makes one round and reports Initialized, NotYet or Failed; the
 * caller repeats it and must raise iniAttempt between rounds, since the count is only read here.
 * awaitRelay instead blocks until the relay confirms its start or its limits run out. dismiss ends
 * a service that is no longer wanted.
 */
#include "SiteDirectoryService/Processes/Handshake.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Lifecycle.h"
#include "BVCommunication/Actions/Relay.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/ReturnMessage.h"
#include "SiteDirectoryService/Processes/ServiceLogText.h"

#include <thread>

namespace bv::sitedirectory {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A process gives no sign when it starts to listen, so it is asked.
constexpr auto PollPause = 20ms;
// With a 20 ms pause after each unanswered ping, a round holds at most about 25 pings.
constexpr auto PingRound = 500ms;
constexpr auto RelayStartLimit = 10s;

// Twenty silent rounds of 500 ms give a service about 10 seconds, much like the relay's limit. The
// warning in tryToInitialize spells out the 20 and has to change with it.
constexpr uint32_t MaxSilentRounds = 20;
constexpr uint32_t MaxWrongAnswers = 3;

JsonDocument makeRequestWithInitData(std::string_view action, const Service& service)
{
    JsonDocument request = makeRequest(action);
    request.add(keys::lifecycle::IniData, service.initData);
    return request;
}

std::optional<std::string> pingForOneRound(const Service& service)
{
    const JsonDocument ping = makeRequest(actions::Ping);
    // A dead process ends the round early. The result is empty then, just as for silence; the
    // alive check at the start of the next round tells the two apart.
    for (const auto end = Clock::now() + PingRound; Clock::now() < end && service.checkAlive().isOk();) {
        if (std::optional<std::string> answer = executeUnlogged(service.getUrl(), ping))
            return answer;
        std::this_thread::sleep_for(PollPause);
    }
    return std::nullopt;
}

bool sendInitializeMessage(const Service& service)
{
    // The service logs in at the database and confirms itself at its session service before it answers.
    constexpr int limit = 4 * msg::NoticeTimeout;
    // No answer within the limit and an answer that reports an error both come back as false; only
    // the log tells them apart.
    const std::optional<std::string> replyText =
        executeUnlogged(service.getUrl(), makeRequestWithInitData(actions::lifecycle::Initialize, service), limit);
    if (!replyText) {
        BV_LOG_WARNING("Failed to send initialize message to service " << progressLogText(service));
        return false;
    }

    const ReturnMessage reply = ReturnMessage::fromJson(*replyText);
    if (!reply.isOk()) {
        BV_LOG_WARNING("Service initialize failed for service " << progressLogText(service)
                                                                << " with error message: " << reply.getWhat());
    }
    return reply.isOk();
}

} // namespace

HandshakeResult tryToInitialize(const Service& service)
{
    BV_LOG_DETAILED("Initialising service: " << progressLogText(service));
    // Checked before pinging, because a process that has already exited would otherwise use up
    // round after round as merely silent.
    if (const RunResult alive = service.checkAlive(); !alive.isOk()) {
        BV_LOG_ERROR("Service check alive failed during initialization: " << resultLogText(alive, service, "AppError"));
        const RunResult ended = service.shutdown();
        BV_LOG_INFO("Service shutdown after crash completed with error code: "
                    << ended.getErrorCode() << " and Message: " << ended.getErrorMessage());
        return HandshakeResult::Failed;
    }

    BV_LOG_DETAILED("Pinging service " << progressLogText(service));
    const std::optional<std::string> answer = pingForOneRound(service);
    const uint32_t round = service.counters.iniAttempt;
    // A service proves itself by echoing the action's name. An empty optional never equals it, so
    // silence falls through to the end.
    if (answer == actions::Ping) {
        BV_LOG_DETAILED("Service ping success " << progressLogText(service));
        // A failed initialize message is final: the result is Failed and not NotYet, so the same
        // process is not asked again.
        return sendInitializeMessage(service) ? HandshakeResult::Initialized : HandshakeResult::Failed;
    }
    if (answer) {
        BV_LOG_WARNING("Invalid response from service " << progressLogText(service));
        // The round number is compared, not a count of wrong answers: one in round 3 gives NotYet,
        // while one in round 4 fails even if it is the first.
        return round <= MaxWrongAnswers ? HandshakeResult::NotYet : HandshakeResult::Failed;
    }

    BV_LOG_DETAILED("Failed to ping service (attempt " << round << "/" << service.counters.maxStartupRestarts
                                                       << "): " << progressLogText(service));
    // Round 20 still gives NotYet, and silence in round 21 fails.
    if (round <= MaxSilentRounds)
        return HandshakeResult::NotYet;
    BV_LOG_WARNING("Failed to ping service 20 times. Moving service back to restart { " << serviceLogText(service)
                                                                                        << " }");
    return HandshakeResult::Failed;
}

bool awaitRelay(const Service& relay)
{
    BV_LOG_DETAILED("Checking relay startup completed for relay service at \"" << relay.getUrl() << "\"");
    const JsonDocument check = makeRequestWithInitData(actions::relay::CheckStartupCompleted, relay);

    uint32_t wrongAnswers = 0;
    // Three things end the wait without success: 10 seconds gone, three wrong answers, or the
    // death of the relay. Silence counts only against the time.
    for (const auto end = Clock::now() + RelayStartLimit; Clock::now() < end && wrongAnswers < MaxWrongAnswers;) {
        if (const std::optional<std::string> replyText = executeUnlogged(relay.getUrl(), check)) {
            const ReturnMessage reply = ReturnMessage::fromJson(*replyText);
            if (reply.isTrue())
                return true;
            // False is a proper answer that means the relay is still starting. Only a reply that
            // is neither true nor false counts as wrong.
            if (!reply.isFalse()) {
                ++wrongAnswers;
                BV_LOG_ERROR("Failed to check relay startup completed { \"Response\": \""
                             << reply.getWhat() << "\", " << serviceLogText(relay) << " }");
            }
        }

        std::this_thread::sleep_for(PollPause);
        if (const RunResult alive = relay.checkAlive(); !alive.isOk()) {
            BV_LOG_ERROR("Relay service died while trying to check if it is alive. "
                         << resultLogText(alive, relay, "Exit"));
            break;
        }
    }
    return false;
}

void dismiss(const Service& service)
{
    // Any answer counts as delivered, whatever it says. The process is shut down directly only
    // when the message gets no answer.
    if (executeUnlogged(service.getUrl(), makeRequest(actions::lifecycle::EmergencyShutdown)))
        return;
    BV_LOG_ERROR("Failed to send shutdown message to service { " << serviceLogText(service) << " }");
    service.shutdown();
}

} // namespace bv::sitedirectory
