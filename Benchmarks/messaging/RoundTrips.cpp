// Prints, for each "host:port" argument, the median time of a small request on a kept connection, in microseconds.

#include "BVCommunication/Sending/Send.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <vector>

namespace {

constexpr int Rounds = 40;
constexpr int RequestsPerRound = 500;

double timeRequest(const std::string& receiver)
{
    static const std::string request = R"({"action":"Ping"})";
    std::string reply;
    const auto start = std::chrono::steady_clock::now();
    const bool isSent = bv::msg::send("", receiver, bv::MessageType::Execute, request, reply);
    const std::chrono::duration<double, std::micro> time = std::chrono::steady_clock::now() - start;
    if (!isSent || reply != request)
        throw std::runtime_error("Wrong reply from " + receiver + ": " + reply + bv::msg::getLastError());
    return time.count();
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> receivers(argv + 1, argv + argc);
    std::vector<std::vector<double>> times(receivers.size());

    // The receivers take turns, so that a change in the machine's load meets them alike.
    for (int round = 0; round < Rounds; ++round) {
        for (size_t index = 0; index < receivers.size(); ++index) {
            for (int request = 0; request < RequestsPerRound; ++request)
                times[index].push_back(timeRequest(receivers[index]));
        }
    }

    for (std::vector<double>& series : times) {
        std::ranges::sort(series);
        std::cout << series[series.size() / 2] << '\n';
    }
}
