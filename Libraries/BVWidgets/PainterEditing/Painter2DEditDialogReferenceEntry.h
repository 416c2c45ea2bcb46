#pragma once

#include "BVGui/Dialogs/Painter2DDialogFilter.h"
#include "BVWidgets/Base/OwnedWidget.h"
#include "BVWidgets/Controls/ComboBox.h"
#include "BVWidgets/PainterEditing/Painter2DEditDialogEntry.h"

namespace bv {

/// The page for an entry of the colour style, out of those that the filter offers.
class BV_WIDGETS_EXPORT Painter2DEditDialogReferenceEntry : public Painter2DEditDialogEntry {
    Q_OBJECT

public:
    Painter2DEditDialogReferenceEntry(const Painter2DDialogFilter& filter, const Painter2D* painter, QWidget* parent);

    DialogEntryType getEntryType() const override { return StyleReference; }
    QWidget* getRootWidget() const override { return m_names.get(); }
    std::unique_ptr<Painter2D> createPainter() const override;

private:
    OwnedWidget<ComboBox> m_names;
};

} // namespace bv
