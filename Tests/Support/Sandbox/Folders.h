#pragma once

#include <filesystem>

namespace bv::test {

/// The root of the checkout.
std::filesystem::path sourceFolder();

/// The deployment: programs, libraries and assets.
std::filesystem::path binFolder();

/// Where the test executables, test programs and test services lie.
std::filesystem::path testsFolder();

} // namespace bv::test
