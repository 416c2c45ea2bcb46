#include "BVServiceFoundation/Ui/FrontendLogNotifier.h"

#include "BVCore/Guards/FunctionRAII.h"
#include "BVCore/Logging/LogDispatcher.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Ui/UiComponent.h"

namespace bv {

FrontendLogNotifier::FrontendLogNotifier(ApplicationBase* application) : m_application(application)
{
    setCustomDeleteLogNotifier(true);
    LogDispatcher::instance().addReceiver(this);
}

FrontendLogNotifier::~FrontendLogNotifier()
{
    LogDispatcher::instance().forgetReceiver(this);
}

void FrontendLogNotifier::log(const LogMessage& message)
{
    if (message.getFlags().hasAny(WARNING_LOG | ERROR_LOG | TEST_LOG))
        userLog(message);
}

void FrontendLogNotifier::userLog(const LogMessage& message)
{
    // A request that cannot be sent is logged, and that record would come back here without end.
    thread_local bool isSending = false;
    const components::UiComponent* const ui = m_application->getUiComponent();
    if (!ui || isSending)
        return;

    const FunctionRAII sending([] { isSending = true; }, [] { isSending = false; });
    ui->displayLogMessage(message);
}

} // namespace bv
