#pragma once

#include "BVWidgets/GraphicsContainers/GraphicsGroupItem.h"
#include "BVWidgets/SequenceDiagrams/SequenceDiaGraphicsItem.h"

namespace bv {

/// The titled column of one participant. Its graphics item belongs to whoever puts it into a scene.
class BV_WIDGETS_EXPORT SequenceDiaLifeLine : public SequenceDiaGraphicsItem {
public:
    explicit SequenceDiaLifeLine(const std::string& name);

    GraphicsItem* getGraphicsItem() const override { return m_group; }
    QRectF getBoundingRect() const override { return m_group->boundingRect(); }

private:
    GraphicsGroupItem* m_group;
};

} // namespace bv
