#pragma once

#include "BVCore/Service/ServiceBase.h"

/// The client's record of one service of the open session.
class ServiceDataUi : public bv::ServiceBase {
public:
    ServiceDataUi(const std::string& name, const std::string& type, const std::string& url, bv::ServiceID id)
        : bv::ServiceBase(name, type, url, id)
    {}

    bool isUiSetupCompleted() const { return m_uiSetupCompleted; }
    void setUiSetupCompleted(bool completed) { m_uiSetupCompleted = completed; }

private:
    bool m_uiSetupCompleted = false;
};
