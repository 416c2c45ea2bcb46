#pragma once

#include "BVCore/Objects/ObjectWithDestroyNotifier.h"

namespace bv {

/// A node in a tree of objects. When it ends, it deletes in their order the children that it owns (which must have
/// been created with new), and leaves the others as roots.
class BV_CORE_EXPORT BVObject : public ObjectWithDestroyNotifier {
public:
    explicit BVObject(BVObject* parent = nullptr);
    ~BVObject() override;

    BVObject* getParentBVObject() { return m_parent; }
    const BVObject* getParentBVObject() const { return m_parent; }

    /// Makes the object the last child of another parent, or a root.
    void setParentBVObject(BVObject* parent);

    const std::list<BVObject*>& getChildBVObjects() const { return m_children; }

    /// Whether the parent owns this object, as it does at first.
    bool getDestroyByParent() const { return m_destroyByParent; }
    void setDestroyByParent(bool destroyByParent) { m_destroyByParent = destroyByParent; }

private:
    void registerChildObject(BVObject* child);
    void forgetChildObject(BVObject* child);

    BVObject* m_parent = nullptr;
    bool m_destroyByParent = true;
    std::list<BVObject*> m_children;
};

} // namespace bv
