/*
 * Carries the choices of an item export as a copyable value: the export dialog fills its inputs
 * from one and builds a fresh one to generate the item.
 */
#pragma once

#include "BVItemDesigner/Export.h"
#include "BVSystem/Types/Flags.h"

#include <QString>

/// The settings of an item export: where it goes and whether the items are moved to (0, 0).
class BV_ITEM_DESIGNER_EXPORT GraphicsItemDesignerExportConfig {
public:
    enum ExportFlag : uint64_t { NoFlags = 0, AutoAlign = 0x1 };
    friend BV_FLAG_OPERATORS(ExportFlag)
    using ExportFlags = bv::Flags<ExportFlag>;

    GraphicsItemDesignerExportConfig() = default;
    GraphicsItemDesignerExportConfig(const GraphicsItemDesignerExportConfig&) = default;
    GraphicsItemDesignerExportConfig& operator=(const GraphicsItemDesignerExportConfig&) = default;
    virtual ~GraphicsItemDesignerExportConfig() = default;

    const QString& getFileName() const { return m_fileName; }
    void setFileName(const QString& fileName) { m_fileName = fileName; }
    ExportFlags getFlags() const { return m_flags; }
    void setExportConfigFlag(ExportFlag flag, bool active = true) { m_flags.set(flag, active); }

private:
    QString m_fileName;
    // Alignment is on in a new config, so turning it off takes a call to setExportConfigFlag with
    // active set to false.
    ExportFlags m_flags = AutoAlign;
};
