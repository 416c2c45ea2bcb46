#pragma once

namespace bv::test {

/// Starts an X server, unless this process has done so before, and makes it the process's DISPLAY. It ends with the
/// calling thread, which should therefore be the main one. Throws std::runtime_error when it does not come up. The
/// first call chooses the size of the screen.
void useVirtualDisplay(int width = 1600, int height = 1000);

} // namespace bv::test
