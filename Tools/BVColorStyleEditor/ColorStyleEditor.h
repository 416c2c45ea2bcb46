#pragma once

#include "BVColorStyleEditor/Export.h"
#include "BVColorStyles/ColorStyleDefinition.h"
#include "BVGui/Style/ColorStyleTypes.h"
#include "BVToolkitAPI/Tool.h"

#include <QObject>

#include <optional>

namespace bv {
class PropertyGrid;
class TabWidget;
class TextEditor;
class WidgetView;
} // namespace bv

/// Makes the colour styles of the system's widgets: a grid of every named value of a style, the style sheet base with
/// its macros, and the colour style file generated from both, which can be applied at once or exported.
class BV_COLOR_STYLE_EDITOR_EXPORT ColorStyleEditor : public QObject, public bvtoolkit::Tool {
    Q_OBJECT

public:
    /// The base file below the developer root.
    static constexpr const char* developerBasePath = "/Tools/BVToolkit/data/StyleSheetBase.bvssb";

    QString getToolName() const override { return "Color Style Editor"; }
    bool runTool(QMenu* rootMenu, bvtoolkit::ToolWidgets& content) override;
    void restoreToolSettings(QSettings&) override {}
    bool prepareToolShutdown(QSettings&) override { return true; }

    /// Replaces every entry and the name with those of a built-in style.
    void loadBuiltInStyle(bv::ColorStyleName name);
    /// Adds an entry, of default value, for each macro of the base that has none.
    void parseStyleSheetBaseFile();
    void updatePropertyGrid();
    /// The colour style file of the values that the grid shows. Nothing, with the reason logged, on a fault.
    std::optional<std::string> generateFile() const;

    void initializeStyleSheetBase();
    void selectStyleSheetBaseFile();

    /// Write without asking; false, with the reason logged, when the file was not written whole.
    bool exportColorStyle(const QString& path);
    bool exportBase(const QString& path);

    const bv::ColorStyleDefinition& getEntries() const { return m_entries; }
    bv::PropertyGrid* getPropertyGrid() const { return m_propertyGrid; }
    bv::TabWidget* getTabs() const { return m_tabs; }
    bv::TextEditor* getBaseEditor() const { return m_baseEditor; }
    bv::TextEditor* getGeneratedEditor() const { return m_generatedEditor; }

public Q_SLOTS:
    void slotBright() { loadBuiltInStyleAndBase(bv::ColorStyleName::Bright); }
    void slotDark() { loadBuiltInStyleAndBase(bv::ColorStyleName::Dark); }
    void slotBlue() { loadBuiltInStyleAndBase(bv::ColorStyleName::Blue); }
    void slotGenerate();
    void slotApplyAsCurrent();
    void slotGenerateAndApply();
    void slotExport();
    void slotImportBase();
    void slotBaseChanged();
    bool slotExportBase();

private:
    void loadBuiltInStyleAndBase(bv::ColorStyleName name);

    QString m_baseFilePath;
    bv::WidgetView* m_view = nullptr;
    bv::PropertyGrid* m_propertyGrid = nullptr;
    bv::TabWidget* m_tabs = nullptr;
    bv::TextEditor* m_baseEditor = nullptr;
    bv::TextEditor* m_generatedEditor = nullptr;
    /// The values of the last built-in style load, with the entries that parsing the base added. The grid shows them
    /// and holds the user's edits.
    bv::ColorStyleDefinition m_entries;
};
