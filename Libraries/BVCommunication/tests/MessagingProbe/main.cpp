// Reads one command from each line of its input, and answers it with one line:
//
//   send RECEIVER TYPE FLAGS TIMEOUT MESSAGE   "ok <reply>" or "failed <last error>"
//   async RECEIVER COUNT                       "done"
//   logger URL                                 the URL in force
//   log THREADS                                "done", after each thread has logged one error
//   log-long COUNT                             "done", after logging COUNT times "€"
//   timeout                                    the global time limit

#include "BVCommunication/Logging/ServiceLogNotifier.h"
#include "BVCommunication/Sending/Send.h"
#include "BVCommunication/Sending/TimeoutManager.h"
#include "BVCore/Logging/Log.h"

#include <iostream>
#include <thread>
#include <vector>

namespace {

using namespace bv;

template <typename Value>
Value read()
{
    Value value{};
    std::cin >> value;
    return value;
}

std::string send()
{
    const auto receiver = read<std::string>();
    const MessageType type = stringToMessageTypeFlag(read<std::string>());
    const msg::RequestFlags flags(read<int>());
    const int timeout = read<int>();
    std::string reply;
    const bool isSent = msg::send("", receiver, type, read<std::string>(), reply, timeout, flags);
    return isSent ? "ok " + reply : "failed " + msg::getLastError();
}

std::string sendAsync()
{
    const auto receiver = read<std::string>();
    for (int count = read<int>(); count > 0; --count)
        msg::sendAsync("", receiver, MessageType::Queue, "{}");
    return "done";
}

std::string logOnThreads()
{
    std::vector<std::jthread> threads;
    for (int number = read<int>(); number > 0; --number)
        threads.emplace_back([number] { BV_LOG_ERROR("record " << number); });
    BV_USER_LOG_ERROR("for the user");
    return "done";
}

std::string logLong()
{
    std::string text;
    for (int count = read<int>(); count > 0; --count)
        text += "\u20ac";
    BV_LOG_ERROR(text);
    return "done";
}

std::string answer(const std::string& command)
{
    if (command == "send")
        return send();
    if (command == "async")
        return sendAsync();
    if (command == "log")
        return logOnThreads();
    if (command == "log-long")
        return logLong();
    if (command == "logger")
        return ServiceLogNotifier::initialize("Probe", read<std::string>()).loggingServiceURL();
    return std::to_string(intern::TimeoutManager::getTimeout());
}

} // namespace

int main()
{
    for (std::string command; std::cin >> command;)
        std::cout << answer(command) << std::endl;
}
