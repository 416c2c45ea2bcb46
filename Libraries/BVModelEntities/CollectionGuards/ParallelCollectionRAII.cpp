/*
 * Changes the current collection name of the one DataBase instance and puts the earlier name back.
 * The name to return to is read once, at construction, and the state records which side is active.
 * Both switches check that state first, so repeated calls do nothing.
 */
#include "BVModelEntities/CollectionGuards/ParallelCollectionRAII.h"

#include "BVModelEntities/Storage/DataBase.h"

#include <utility>

namespace bv {

ParallelCollectionRAII::ParallelCollectionRAII(std::string otherCollection, ConstructionFlags flags)
    : m_resetOnDestruction(flags.has(ResetOnDestruction)),
      m_initialCollection(DataBase::instance().getCollectionName()), m_otherCollection(std::move(otherCollection))
{
    if (flags.has(SwitchOnConstruction))
        switchToOther();
}

// The source ends in MovedFrom, where both switches return early, so its destructor cannot reset
// the collection that the new guard now looks after.
ParallelCollectionRAII::ParallelCollectionRAII(ParallelCollectionRAII&& other) noexcept
    : m_state(std::exchange(other.m_state, State::MovedFrom)), m_resetOnDestruction(other.m_resetOnDestruction),
      m_initialCollection(std::move(other.m_initialCollection)), m_otherCollection(std::move(other.m_otherCollection))
{}

ParallelCollectionRAII::~ParallelCollectionRAII()
{
    if (m_resetOnDestruction)
        switchToInitial();
}

void ParallelCollectionRAII::switchToOther()
{
    // With equal names the state stays OnInitial, so the destructor has nothing to undo either.
    if (m_state != State::OnInitial || m_otherCollection == m_initialCollection)
        return;
    DataBase::instance().setCollectionName(m_otherCollection);
    m_state = State::OnOther;
}

void ParallelCollectionRAII::switchToInitial()
{
    if (m_state != State::OnOther)
        return;
    DataBase::instance().setCollectionName(m_initialCollection);
    m_state = State::OnInitial;
}

} // namespace bv
