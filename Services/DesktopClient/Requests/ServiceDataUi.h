#pragma once

#include "BVCore/Service/ServiceBase.h"

/// The client's record of one service of the session.
class ServiceDataUi : public bv::ServiceBase {
public:
    ServiceDataUi(std::string name, std::string type, std::string url, bv::ServiceID id)
        : bv::ServiceBase(std::move(name), std::move(type), std::move(url), id)
    {}

    /// Set when the service reports that its part of the user interface is complete.
    bool isUiSetupCompleted() const { return m_uiSetupCompleted; }
    void setUiSetupCompleted(bool completed) { m_uiSetupCompleted = completed; }

private:
    bool m_uiSetupCompleted = false;
};
