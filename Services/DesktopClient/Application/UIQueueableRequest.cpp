#include "DesktopClient/Application/UIQueueableRequest.h"

#include "DesktopClient/Application/AppBase.h"

void UIQueueableRequest::runOrQueue(std::unique_ptr<UIQueueableRequest> request)
{
    AppBase::instance().getQueueableObjectHandler().runOrQueue(std::move(request));
}

int UIRunUserSelectionHandlingRequest::runQueueObject()
{
    AppBase::instance().runSelectionHandling(bv::SelectionOrigin::User);
    return 0;
}

void queueUserSelectionHandling(bool unique, bv::BasicQueueObject::InsertOrder insertOrder)
{
    auto request = std::make_unique<UIRunUserSelectionHandlingRequest>(insertOrder);
    if (unique)
        request->makeQueueUnique(bv::BasicQueueObject::Reinsert);
    UIQueueableRequest::runOrQueue(std::move(request));
}
