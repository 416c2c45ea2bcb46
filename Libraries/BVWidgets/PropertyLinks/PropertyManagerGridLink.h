#pragma once

#include "BVWidgets/PropertyGrid/PropertyGrid.h"
#include "BVWidgets/PropertyLinks/ManagedPropertyLink.h"

#include <QPointer>

namespace bv {

/// Shows the properties of a manager in a grid and writes the edits back. Edits of read-only, protected or hidden
/// properties are undone.
class BV_WIDGETS_EXPORT PropertyManagerGridLink : public ManagedPropertyLink {
    Q_OBJECT

public:
    using ManagedPropertyLink::ManagedPropertyLink;

    /// Fills the grid and follows it instead of any other.
    void visualizeAtGrid(PropertyGrid* grid);
    void forgetPropertyGrid();

private Q_SLOTS:
    void slotPropertiesChanged(const std::list<const bv::Property*>& properties);
    void slotPropertyDeleteRequested(const bv::Property* property);

private:
    QPointer<PropertyGrid> m_grid;
};

} // namespace bv
