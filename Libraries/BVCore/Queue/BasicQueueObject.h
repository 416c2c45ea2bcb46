#pragma once

#include "BVCore/Export.h"

#include <cstdint>
#include <string>

namespace bv {

/// A piece of work for a BasicQueue.
class BV_CORE_EXPORT BasicQueueObject {
public:
    enum InsertOrder : std::int32_t { Back, Front };

    /// What pushing a unique object does while another with its key is waiting. The loser is deleted without running.
    enum UniqueInsertBahavior : std::int32_t {
        KeepQueued,     ///< The waiting object stays.
        ReplaceInPlace, ///< The new object takes its place.
        Reinsert,       ///< The new object is inserted by its own order.
    };

    explicit BasicQueueObject(InsertOrder insertOrder = Back) : m_insertOrder(insertOrder) {}
    virtual ~BasicQueueObject() = default;

    virtual std::string getClassName() const = 0;

    /// Does the work. A result that is negative, or 500 and above, ends the queue's run.
    virtual int exec() = 0;

    /// For owners that can interrupt the work. The queue itself never calls it.
    virtual void stopQueueObjectExecution() {}

    /// Without a key, the class name serves as one. Returns this object.
    BasicQueueObject* makeQueueUnique(const std::string& key, UniqueInsertBahavior behavior = Reinsert);
    BasicQueueObject* makeQueueUnique(UniqueInsertBahavior behavior = Reinsert);

    InsertOrder getInsertOrder() const { return m_insertOrder; }
    bool isQueueObjectUnique() const { return m_isUnique; }
    UniqueInsertBahavior getUniqueInsertBehavior() const { return m_behavior; }
    std::string getQueueObjectKey() const { return m_key.empty() ? getClassName() : m_key; }

private:
    InsertOrder m_insertOrder;
    bool m_isUnique = false;
    std::string m_key;
    UniqueInsertBahavior m_behavior = Reinsert;
};

} // namespace bv
