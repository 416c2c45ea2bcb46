#include "Bravine/Network/WorkerThread.h"

#include "BVSystem/Threads/DetachedThread.h"
#include "Bravine/Text/Console.h"

namespace bv::host {

void startWorkerThread(std::function<void()> work)
{
    // Geometry and meshing recurse deeply. Pages that are never touched cost only address space.
    constexpr size_t StackBytes = 64 * 1024 * 1024;

    startDetachedThread(StackBytes, [work = std::move(work)] {
        try {
            work();
        } catch (...) {
            printError("Error handling request: " + describeCurrentException());
        }
    });
}

} // namespace bv::host
