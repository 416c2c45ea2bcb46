#pragma once

#include "BVToolkitAPI/APIInterface.h"

#include <QString>

#include <string>

namespace debugswitch {

/// Writes to the toolkit's output under the tool's sender word.
void report(bvtoolkit::APIInterface::LogType type, const QString& text);

/// Sends a request of one action, with a member when a key is given, to the route "execute", with the short limit of
/// notices. False when no reply came.
bool send(const std::string& url, const std::string& action, std::string& reply, const char* key = nullptr,
          const std::string& value = {});

} // namespace debugswitch
