#pragma once

#include "BVItemDesigner/Export.h"
#include "BVItemDesigner/Export/GraphicsItemDesignerExportConfig.h"
#include "BVWidgets/Dialogs/Dialog.h"

class GraphicsItemDesigner;

namespace bv {
class CheckBox;
class PathBrowseEdit;
} // namespace bv

/// Asks for the file and the alignment of an item export, and writes the file; it closes with Ok once written.
class BV_ITEM_DESIGNER_EXPORT GraphicsItemDesignerExportDialog : public bv::Dialog {
    Q_OBJECT

public:
    GraphicsItemDesignerExportDialog(GraphicsItemDesigner* designer, QWidget* parent);

    GraphicsItemDesignerExportConfig createExportConfig() const;
    bv::PathBrowseEdit* getPathInput() const { return m_path; }
    bv::CheckBox* getAutoAlignBox() const { return m_autoAlign; }

public Q_SLOTS:
    void slotExport();
    void slotCancel();

protected:
    void showEvent(QShowEvent* event) override;

private:
    GraphicsItemDesigner* m_designer;
    bv::PathBrowseEdit* m_path;
    bv::CheckBox* m_autoAlign;
};
