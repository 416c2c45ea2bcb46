#pragma once

#include <string>

namespace bv::host {

/// Writes a whole line to the standard output at once, so that the lines of several threads never mix.
void printLine(std::string line);

/// The same for the error output.
void printError(std::string line);

/// The text of the exception that is being handled.
std::string describeCurrentException();

} // namespace bv::host
