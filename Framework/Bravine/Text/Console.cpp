#include "Bravine/Text/Console.h"

#include <cstdio>
#include <exception>

namespace bv::host {
namespace {

void writeLine(std::FILE* stream, std::string line)
{
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);
}

} // namespace

void printLine(std::string line)
{
    writeLine(stdout, std::move(line));
}

void printError(std::string line)
{
    writeLine(stderr, std::move(line));
}

std::string describeCurrentException()
{
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace bv::host
