#include "DesktopClient/Application/SessionInterface.h"

namespace {

SessionInterface::Factory& factory()
{
    static SessionInterface::Factory installed = nullptr;
    return installed;
}

} // namespace

void SessionInterface::setFactory(Factory created)
{
    factory() = created;
}

std::unique_ptr<SessionInterface> SessionInterface::create(AppBase& application)
{
    return factory() ? factory()(application) : nullptr;
}
