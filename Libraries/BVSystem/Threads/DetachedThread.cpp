/*
 * Starts a detached POSIX thread, since std::thread offers no choice of stack size. The work
 * travels as a heap object through the thread's single pointer argument.
 */
#include "BVSystem/Threads/DetachedThread.h"

#include <pthread.h>

#include <memory>
#include <system_error>

namespace bv {
namespace {

using Work = std::function<void()>;

// The temporary owner lives until the call returns, so the work and its captures are destroyed on
// the new thread.
void* runAndDelete(void* work)
{
    (*std::unique_ptr<Work>(static_cast<Work*>(work)))();
    return nullptr;
}

} // namespace

void startDetachedThread(size_t stackBytes, Work work)
{
    Work* const handedOver = new Work(std::move(work));

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_attr_setstacksize(&attributes, stackBytes);
    pthread_t thread;
    const int error = pthread_create(&thread, &attributes, runAndDelete, handedOver);
    pthread_attr_destroy(&attributes);

    if (error != 0) {
        // No thread has taken ownership in this case.
        delete handedOver;
        throw std::system_error(error, std::generic_category(), "Cannot start a thread");
    }
}

} // namespace bv
