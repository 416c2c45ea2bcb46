/*
 * Keeps the two ends of each parent-child link in step. A change of parent goes through
 * setParentBVObject, which leaves the old list before it joins the new one. A dying node leaves
 * its parent first and then releases its children.
 */
#include "BVCore/Objects/BVObject.h"

#include "BVCore/Logging/Log.h"

#include <algorithm>

namespace bv {

BVObject::BVObject(BVObject* parent)
{
    setParentBVObject(parent);
}

BVObject::~BVObject()
{
    setParentBVObject(nullptr);

    // One at a time, since a child may delete its siblings.
    while (!m_children.empty()) {
        BVObject* const child = m_children.front();
        // Unlinked before the delete, so that the child's own destructor finds no parent and
        // leaves this list alone.
        child->setParentBVObject(nullptr);
        if (child->m_destroyByParent)
            delete child;
    }
}

void BVObject::setParentBVObject(BVObject* parent)
{
    if (parent == m_parent)
        return;
    if (m_parent)
        m_parent->forgetChildObject(this);
    m_parent = parent;
    if (m_parent)
        m_parent->registerChildObject(this);
}

void BVObject::registerChildObject(BVObject* child)
{
    if (std::ranges::find(m_children, child) != m_children.end())
        BV_LOG_ERROR("Child object already registered");
    else
        m_children.push_back(child);
}

void BVObject::forgetChildObject(BVObject* child)
{
    // The child must be in the list, since erasing end() is undefined.
    m_children.erase(std::ranges::find(m_children, child));
}

} // namespace bv
