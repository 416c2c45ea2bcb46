#pragma once

#include "BVWidgets/Export.h"

#include <QRectF>

namespace bv {

class GraphicsItem;

/// A part of a sequence diagram.
class BV_WIDGETS_EXPORT SequenceDiaGraphicsItem {
public:
    virtual ~SequenceDiaGraphicsItem() = default;

    virtual GraphicsItem* getGraphicsItem() const = 0;
    virtual void stretchToIdeal() {}
    virtual QRectF getBoundingRect() const = 0;
};

} // namespace bv
