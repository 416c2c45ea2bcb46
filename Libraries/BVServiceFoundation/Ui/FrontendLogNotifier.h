#pragma once

#include "BVCore/Logging/AbstractLogNotifier.h"
#include "BVCore/Logging/LogFlag.h"
#include "BVServiceFoundation/Export.h"

#include <string>
#include <string_view>

namespace bv {

class ApplicationBase;

/// Shows the process's warnings, errors and records for the user in the client, while one is connected.
class FrontendLogNotifier : public AbstractLogNotifier {
public:
    /// Receives records for as long as it lives.
    explicit FrontendLogNotifier(ApplicationBase* application);
    ~FrontendLogNotifier() override;

    void log(const LogMessage& message) override;
    void userLog(const LogMessage& message) override;

private:
    ApplicationBase* m_application;
};

/// Logs a record whose text the caller shows in the client's output itself: the log collector receives it, and the
/// client does not receive it a second time.
BV_SERVICE_FOUNDATION_EXPORT void logShownText(std::string_view functionName, LogFlag flag, const std::string& text);

} // namespace bv
