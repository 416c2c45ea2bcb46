/*
 * A small program that exposes JSON conversion and logging to a process that starts it. Without
 * the argument "log" it reads a request from standard input, converts numbers both ways and prints
 * the reply; with it, several threads log long records at once.
 */
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"

#include <bit>
#include <clocale>
#include <iostream>
#include <iterator>
#include <locale>
#include <thread>

using namespace bv;

namespace {

/// Answers "Doubles" with their bits and "Bits" with their doubles, and returns "Echo" as it was read.
int convertJson(bool pretty)
{
    // Takes the environment's locale, decimal point included, which the reply reports so that its
    // effect on the numbers can be judged.
    std::locale::global(std::locale(""));

    JsonDocument request;
    if (!request.fromJson(std::string(std::istreambuf_iterator<char>(std::cin), {})))
        return 1;

    std::vector<std::uint64_t> bits;
    // The bit patterns allow an exact comparison, free of any rounding in decimal text.
    for (const double number : json::getDoubleVector(request, "Doubles"))
        bits.push_back(std::bit_cast<std::uint64_t>(number));
    std::vector<double> doubles;
    for (const std::uint64_t pattern : json::getUInt64Vector(request, "Bits"))
        doubles.push_back(std::bit_cast<double>(pattern));

    JsonDocument reply;
    reply.add("Bits", bits).add("Doubles", doubles).add("Echo", json::find(request, "Echo"));
    reply.add("DecimalPoint", std::localeconv()->decimal_point);
    std::cout << (pretty ? json::toPrettyString(reply) : reply.toJson());
    return 0;
}

void logEveryFlag()
{
    for (int round = 0; round < 25; ++round) {
        // Walks through the flags by doubling, so each record carries a single bit.
        for (std::uint64_t bit = INFORMATION_LOG; bit <= TEST_LOG; bit <<= 1)
            BV_LOG(static_cast<LogFlag>(bit), std::string(5000, 'x'));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "log")
        return convertJson(mode == "pretty");

    LogDispatcher::initialize("Probe", true);
    std::vector<std::jthread> threads;
    // The threads are joined when the vector is destroyed at the end of main.
    for (int count = 0; count < 4; ++count)
        threads.emplace_back(logEveryFlag);
}
