#pragma once

#include "BVToolLink/Application/LinkApplication.h"

namespace bv::spiceLink {

/// The LTspice link service of a session. A commit stores the uploaded files first, then imports the results of the
/// project's RAW file, and makes both one version.
class Application : public toolLink::LinkApplication {
public:
    static Application& instance();

private:
    Application();

    void storeCommit(const std::string& message) override;
};

} // namespace bv::spiceLink
