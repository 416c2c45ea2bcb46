#pragma once

#include "BVCore/Logging/AbstractLogNotifier.h"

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

} // namespace bv
