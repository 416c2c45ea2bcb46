#pragma once

#include <exception>
#include <string>

namespace bv::test {

/// The message of the exception that the action throws. An exception of another class passes through.
template <typename Exception = std::exception, typename Action>
std::string getErrorText(Action action)
{
    try {
        action();
    } catch (const Exception& error) {
        return error.what();
    }
    return "(nothing was thrown)";
}

} // namespace bv::test
