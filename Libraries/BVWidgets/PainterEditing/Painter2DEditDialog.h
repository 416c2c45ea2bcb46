#pragma once

#include "BVGui/Dialogs/Painter2DDialogFilter.h"
#include "BVWidgets/Dialogs/Dialog.h"
#include "BVWidgets/PainterEditing/Painter2DEditDialogEntry.h"

class QVBoxLayout;

namespace bv {

class ComboBox;
class Label;
class Painter2DPreview;

/// Edits a copy of a painter, with a preview. Confirming it ends with `Ok` after a change and `Cancel` otherwise.
class BV_WIDGETS_EXPORT Painter2DEditDialog : public Dialog {
    Q_OBJECT

public:
    /// Offers the kinds that the filter allows, and that of the painter. Null stands for a default fill.
    Painter2DEditDialog(const Painter2DDialogFilter& filter, const Painter2D* painter, QWidget* parent = nullptr);

    /// Null while the dialog holds a painter of a kind that it cannot edit.
    std::unique_ptr<Painter2D> createPainter() const { return m_entry ? m_entry->createPainter() : nullptr; }

    const Painter2D* currentPainter() const { return m_painter.get(); }

    bool hasChanged() const { return m_changed; }
    void setHasChanged(bool changed = true) { m_changed = changed; }

Q_SIGNALS:
    void painterChanged();

private Q_SLOTS:
    void slotTypeChanged();
    void slotUpdate();
    /// A field that holds a refused text keeps the dialog open, with the reason under it.
    void slotConfirm();

private:
    void createWidgets();
    void offerKinds();

    /// Replaces the page by one that shows the painter.
    void applyPainter(const Painter2D& painter);

    void previewEntry();

    Painter2DDialogFilter m_filter;
    std::unique_ptr<Painter2D> m_painter;
    std::unique_ptr<Painter2DEditDialogEntry> m_entry;
    bool m_changed = false;
    ComboBox* m_kindSelector = nullptr;
    Painter2DPreview* m_preview = nullptr;
    Label* m_refusal = nullptr;
    QVBoxLayout* m_contentLayout = nullptr;
};

} // namespace bv
