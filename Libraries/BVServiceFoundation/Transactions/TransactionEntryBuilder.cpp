/*
 * Keeps the current operation in one process-wide object: initiate empties both entity lists, the
 * add functions fill them, and log passes them on without emptying them.
 */
#include "BVServiceFoundation/Transactions/TransactionEntryBuilder.h"

#include <stdexcept>

namespace bv {

TransactionEntryBuilder& TransactionEntryBuilder::INSTANCE()
{
    // Never deleted, so it stays usable while static objects are destroyed at exit.
    static TransactionEntryBuilder* const builder = new TransactionEntryBuilder;
    return *builder;
}

void TransactionEntryBuilder::initiate(const std::string& projectCollection, const std::string& userName)
{
    if (!m_collection) {
        m_collection.emplace(projectCollection);
        m_userName = userName;
    }
    m_from.clear();
    m_to.clear();
}

void TransactionEntryBuilder::log() const
{
    // Tested before the collection, so a call without entities returns quietly even if initiate
    // never ran.
    if (m_from.empty() || m_to.empty())
        return;
    if (!m_collection)
        throw std::runtime_error("A transaction cannot be logged before it is initiated");
    m_collection->log({m_userName, m_type, m_description, m_from, m_to});
}

} // namespace bv
