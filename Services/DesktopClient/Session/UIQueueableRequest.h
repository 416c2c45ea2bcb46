#pragma once

#include "BVCore/Queue/BasicQueueObject.h"

/// The base of the client's own requests that wait for the end of the blocks of the queueable-object handler.
class UIQueueableRequest : public bv::BasicQueueObject {
public:
    explicit UIQueueableRequest(InsertOrder insertOrder = Back) : bv::BasicQueueObject(insertOrder) {}
};
