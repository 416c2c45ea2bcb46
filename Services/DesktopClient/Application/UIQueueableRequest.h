#pragma once

#include "BVCore/Queue/BasicQueueObject.h"

#include <memory>
#include <string>

/// The base of the client's own requests that wait for the end of the blocks of the queueable-object handler.
class UIQueueableRequest : public bv::BasicQueueObject {
public:
    explicit UIQueueableRequest(InsertOrder insertOrder = Back) : bv::BasicQueueObject(insertOrder) {}

    /// Also the request's key in the queue when it has no other.
    virtual std::string getQueueObjectName() const = 0;
    virtual int runQueueObject() = 0;

    std::string getClassName() const final { return getQueueObjectName(); }
    int exec() final { return runQueueObject(); }

    /// Runs the request at once, or keeps it until the application's handler is no longer blocked.
    static void runOrQueue(std::unique_ptr<UIQueueableRequest> request);
};

/// Handles the navigation tree's selection again, as the user's, once several views have closed.
class UIRunUserSelectionHandlingRequest : public UIQueueableRequest {
public:
    using UIQueueableRequest::UIQueueableRequest;

    std::string getQueueObjectName() const override { return "UIRunUserSelectionHandlingRequest"; }
    int runQueueObject() override;
};

/// A unique request replaces the one that waits, and queues by its own order.
void queueUserSelectionHandling(bool unique, bv::BasicQueueObject::InsertOrder insertOrder);
