#pragma once

#include <string>

/// "Bravine - Build <Mmm dd yyyy> - <hh:mm:ss>" and an empty line: the first text of the output window. The date and
/// time are those of the compiler, kept in one small source so that only it changes from build to build.
const std::string& getBuildInformationText();
