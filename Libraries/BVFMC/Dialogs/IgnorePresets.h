#pragma once

#include <string>

namespace bv {

/// The text of an ignore file that leaves out what editors, compilers and package managers generate.
std::string programmingIgnorePatterns();

} // namespace bv
