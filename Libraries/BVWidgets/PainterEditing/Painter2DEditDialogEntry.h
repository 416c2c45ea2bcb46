#pragma once

#include "BVGui/Painters/Painter2D.h"
#include "BVWidgets/Export.h"

#include <QObject>
#include <memory>

class QWidget;

namespace bv {

/// The page of the painter dialog for one kind of painter. It owns its root widget.
///
/// A page starts from the painter that it is given if that is of its kind, and from defaults otherwise.
class BV_WIDGETS_EXPORT Painter2DEditDialogEntry : public QObject {
    Q_OBJECT

public:
    enum DialogEntryType { Fill, LinearGradient, RadialGradient, StyleReference };

    virtual DialogEntryType getEntryType() const = 0;
    virtual QWidget* getRootWidget() const = 0;
    virtual std::unique_ptr<Painter2D> createPainter() const = 0;

Q_SIGNALS:
    void valueChanged();

public Q_SLOTS:
    void slotValueChanged() { Q_EMIT valueChanged(); }
};

} // namespace bv
