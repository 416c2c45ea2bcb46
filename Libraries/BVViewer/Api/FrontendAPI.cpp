/*
 * Keeps the borrowed pointer to the viewer's client and supplies a do-nothing object while none is
 * registered.
 */
#include "BVViewer/Api/FrontendAPI.h"

#include "BVCore/Queue/BasicQueueObject.h"

#include <atomic>

namespace bv::viewer {

namespace {

// Atomic because worker threads make some of the calls to the client.
std::atomic<FrontendAPI*> registeredFrontend = nullptr;

} // namespace

FrontendAPI* FrontendAPI::instance()
{
    return registeredFrontend;
}

void FrontendAPI::setInstance(FrontendAPI* frontend)
{
    registeredFrontend = frontend;
}

FrontendAPI& FrontendAPI::client()
{
    // Created once and never deleted, so references to it stay valid until the process ends.
    static auto* const absent = new FrontendAPI;
    // Read once, so that the null check and the dereference see the same pointer.
    FrontendAPI* const frontend = instance();
    return frontend ? *frontend : *absent;
}

FrontendAPI::~FrontendAPI() = default;

// The request is taken over and destroyed without being run.
void FrontendAPI::runOrQueueRequest(std::unique_ptr<BasicQueueObject>)
{}

} // namespace bv::viewer
