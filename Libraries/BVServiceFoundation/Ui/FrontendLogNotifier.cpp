#include "BVServiceFoundation/Ui/FrontendLogNotifier.h"

#include "BVCore/Guards/FunctionRAII.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Logging/LogDispatcher.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Ui/UiComponent.h"

namespace bv {

namespace {

/// Set while this thread logs a text that it shows in the output itself.
thread_local bool isShownElsewhere = false;

} // namespace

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
    if (message.getFlags().hasAny(WARNING_LOG | ERROR_LOG | TEST_LOG) && !isShownElsewhere)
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

void logShownText(std::string_view functionName, LogFlag flag, const std::string& text)
{
    const FunctionRAII shown([] { isShownElsewhere = true; }, [] { isShownElsewhere = false; });
    BV_LOG_AS(functionName, flag, text);
}

} // namespace bv
