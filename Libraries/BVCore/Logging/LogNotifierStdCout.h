#pragma once

#include "BVCore/Logging/AbstractLogNotifier.h"

namespace bv {

/// Writes each record as a whole line to standard output.
class BV_CORE_EXPORT LogNotifierStdCout : public AbstractLogNotifier {
public:
    void log(const LogMessage& message) override;
    void userLog(const LogMessage& message) override { log(message); }
};

} // namespace bv
