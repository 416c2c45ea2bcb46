#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Long texts, which the model service hands over as a temporary file in the database. Any thread may call these.

namespace bv::viewer {

/// Reads the file and deletes it. Empty when there is nothing to load, and after a failure, which is logged under the
/// function's name. `loadedUpTo` only informs the service: the text is always the whole.
std::optional<std::string> fetchWholeText(const char* function, const std::string& entityName,
                                          std::optional<uint64_t> loadedUpTo = std::nullopt);

/// Locks the client and shows the activity in its progress bar, or ends both.
void setClientBusy(const char* activity, bool busy);

} // namespace bv::viewer
