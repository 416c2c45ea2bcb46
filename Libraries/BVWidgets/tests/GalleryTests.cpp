/*
 * Builds one main window filled with most of the widget kinds, switches the style after it is
 * shown and checks a single screenshot. The helper functions supply the table, the script and the
 * form, and the test puts them in a grid beside a tree and a JSON view. It runs once per style
 * name. Sampled pixels must have the new style's colours, visible text widgets must not be cut
 * off, and nothing may be logged from the first construction to the end. A new widget in the form
 * is covered by the clipping check if it is one of the classes named there.
 */
#include "BVCore/Color/Color.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVGui/Painters/FillPainter2D.h"
#include "BVGui/Style/ColorStyleValueEntry.h"
#include "BVGui/Tables/TableCfg.h"
#include "BVGui/Tables/TableHeaderItemCfg.h"
#include "BVGui/Tables/TableRange.h"
#include "BVGui/Types/DocumentSyntax.h"
#include "BVGui/Types/PathBrowseMode.h"
#include "BVGui/Views/TextEditorCfg.h"
#include "BVWidgets/Colors/ColorPickButton.h"
#include "BVWidgets/Colors/Painter2DEditButton.h"
#include "BVWidgets/Containers/ExpanderWidget.h"
#include "BVWidgets/Containers/GroupBox.h"
#include "BVWidgets/Controls/CheckBox.h"
#include "BVWidgets/Controls/ComboButton.h"
#include "BVWidgets/Controls/IndicatorWidget.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/MainWindow.h"
#include "BVWidgets/Controls/OnOffSlider.h"
#include "BVWidgets/Controls/Slider.h"
#include "BVWidgets/Controls/ToolButton.h"
#include "BVWidgets/Displays/DefaultStatusBar.h"
#include "BVWidgets/Inputs/DoubleSpinBox.h"
#include "BVWidgets/Inputs/PathBrowseEdit.h"
#include "BVWidgets/Inputs/PopupTextEdit.h"
#include "BVWidgets/Inputs/SpinBox.h"
#include "BVWidgets/Inputs/TagListWidget.h"
#include "BVWidgets/JsonTree/JsonTreeWidget.h"
#include "BVWidgets/Layouts/GridLayout.h"
#include "BVWidgets/Layouts/HBoxLayout.h"
#include "BVWidgets/Ribbon/TabToolBar.h"
#include "BVWidgets/Ribbon/TabToolBarGroup.h"
#include "BVWidgets/Style/GlobalColorStyle.h"
#include "BVWidgets/Style/IconManager.h"
#include "BVWidgets/Tables/Table.h"
#include "BVWidgets/TextEditor/TextEditor.h"
#include "BVWidgets/Trees/TreeWidget.h"
#include "BVWidgets/Trees/TreeWidgetFilter.h"
#include "BVWidgets/Trees/TreeWidgetItemInfo.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Widgets/WidgetTest.h"

#include <QFormLayout>
#include <QImage>
#include <QWidgetList>
#include <Qt>
#include <memory>

namespace bv::test {

namespace {

// Goes column by column because title and filter belong to a column, while the cell array is
// indexed by row first. The column counter lives in the loop header and is advanced by hand at the
// end of each pass.
TableCfg describeGalleryTable()
{
    const char* cells[][3] = {{"Coil", "Copper", "84.5"}, {"Yoke", "Steel", "41.2"}, {"Housing", "Aluminium", "22.0"}};
    TableCfg config(3, 3);
    for (int column = 0; const char* title : {"Part", "Material", "Temperature"}) {
        config.setColumnHeaderText(column, title);
        config.setColumnHeaderFilterBehavior(column, TableHeaderItemCfg::FilterBehavior::Text);
        for (int row = 0; row < 3; ++row)
            config.setCellText(row, column, cells[row][column]);
        ++column;
    }
    // The limits 20 and 90 enclose the three temperatures, 22.0 to 84.5. Only column 2 is
    // coloured, so the first column keeps the plain background that the test samples.
    config.addColoredRange(
        {TableRange(TableRangeType::Column, 2), Color(200, 225, 255), Color(200, 50, 40), 20.0, 90.0});
    return config;
}

TextEditorCfg describeGalleryScript()
{
    TextEditorCfg config;
    config.setDocumentSyntax(DocumentSyntax::Python);
    config.setPlainText(
        "import math\n\n\ndef skin_depth(frequency, sigma):\n    # In metres\n    omega = 2 * math.pi * frequency\n"
        "    return math.sqrt(2 / (omega * sigma * 4e-7 * math.pi))\n\nprint('copper', skin_depth(50, 58e6))\n");
    // Presents the text as the beginning of a longer document, so the editor is also shown in its
    // state with more to load.
    config.setHasMore(true);
    config.setRemainingSize(250'000);
    return config;
}

// The returned box has no parent, and the caller's layout takes it over. The path edit comes in by
// reference because the caller owns the object and only its widget goes into the form.
QWidget* createGalleryForm(PathBrowseEdit& path)
{
    auto* invalid = new LineEdit("12 apples");
    invalid->setInputErrorStateProperty();
    auto* on = new OnOffSlider;
    on->setChecked(true);
    auto* switches = new HBoxLayout;
    // These widgets have no parent yet. They get the box as parent when the finished row is added
    // to the form.
    for (QWidget* widget : QWidgetList{on, new OnOffSlider, new IndicatorWidget(true), new IndicatorWidget,
                                       new CheckBox(Qt::Checked, "Refine")})
        switches->addWidget(widget);
    switches->addStretch();
    auto* tags = new TagListWidget;
    tags->setTags({"motor", "thermal", "draft"});
    tags->setPlaceholderText("Add a tag");
    auto* expander = new ExpanderWidget("Advanced");
    expander->setWidget(new Slider);
    // Expanded so that its resize handle shows. The test waits for the last handle it finds, so
    // this expander has to stay behind the collapsed one in the form.
    expander->expand();

    auto* box = new GroupBox("Solver");
    auto* form = new QFormLayout(box);
    form->addRow("Voltage", invalid);
    form->addRow("Order", new SpinBox(1, 5, 2));
    form->addRow("Tolerance", new DoubleSpinBox(0.0, 1.0, 0.001, 4));
    form->addRow("Method", new ComboButton("Direct"));
    form->addRow("Colour", new ColorPickButton(QColor(47, 143, 230)));
    form->addRow("Fill", new Painter2DEditButton(std::make_unique<FillPainter2D>(229, 160, 35)));
    form->addRow("Mesh file", path.getQWidget());
    form->addRow("Notes", new PopupTextEdit("Checked by hand\nand again"));
    form->addRow("Options", switches);
    form->addRow(tags);
    form->addRow(new ExpanderWidget("Output"));
    form->addRow(expander);
    return box;
}

} // namespace

class Gallery : public WidgetTest, public testing::WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(All, Gallery, testing::Values("Bright", "Dark", "Blue"));

TEST_P(Gallery, TheWidgetsFollowAChangeOfStyleAndNoControlIsClipped)
{
    // Comes before any widget so that messages logged during construction are caught too.
    LogCapture log;
    MainWindow window;
    TabToolBar ribbon(&window);
    ribbon.addPage("Model");
    ribbon.addPage("View");
    // The group is handed over as a plain pointer and is owned here. Declared after the ribbon, it
    // is destroyed before it.
    const std::unique_ptr<TabToolBarGroup> group(ribbon.addGroup("Model", "Edit"));
    group->addToolButton("Button/Edit", "Rename");
    group->addToolButton("Button/Remove", "Delete");

    TreeWidgetFilter navigation;
    TreeWidgetItemInfo geometry("Geometry", IconManager::getIcon("Default/ContainerVisible"));
    for (const char* part : {"Coil", "Yoke"})
        geometry.addChildItem(part, IconManager::getIcon("Default/MaterialVisible"));
    navigation.getTreeWidget()->setHeaderHidden(true);
    // The item is expanded so that both parts are visible in the screenshot.
    navigation.getTreeWidget()->addItem(geometry)->setExpanded(true);

    JsonDocument settings;
    // Covers a string, a number, a boolean, a null and an array, so the tree shows a row for each
    // of these kinds.
    ASSERT_TRUE(settings.fromJson(R"({"name":"Motor","poles":8,"meshed":true,"result":null,"steps":[1,2]})"));
    auto* json = new JsonTreeWidget;
    json->setFromJsonDocument(settings);
    auto* table = new Table;
    table->setupFromConfig(describeGalleryTable());
    auto* editor = new TextEditor;
    editor->setupFromConfig(describeGalleryScript());
    // The tree filter and this edit are not widgets of the window themselves, only their inner
    // widgets are. Declared after the window, they are destroyed while it still exists.
    PathBrowseEdit path("motor.msh", PathBrowseMode::ReadFile);

    // The central widget has to exist before the grid, which is installed on it.
    window.setCentralWidget(new QWidget);
    auto* grid = new GridLayout(window.centralWidget());
    grid->addWidget(navigation.getQWidget(), 0, 0);
    grid->addWidget(json, 1, 0);
    grid->addWidget(table, 0, 1);
    grid->addWidget(editor, 1, 1);
    grid->addWidget(createGalleryForm(path), 0, 2, 2, 1);
    // With shares of 3, 6 and 3 the middle column gets half of the extra width for the table and
    // the editor.
    for (int column = 0; const int stretch : {3, 6, 3})
        grid->setColumnStretch(column++, stretch);
    auto* status = new DefaultStatusBar;
    status->showStateMessage("Project saved");
    status->showProgress("Meshing", 40);
    window.setStatusBar(status);
    window.resize(1250, 760);
    show(window);

    // Changed only after everything is built and shown, so a widget that reads its colours just
    // once, in its constructor, would keep the old ones.
    useStyle(GetParam());
    editor->setFocus();
    // Selects the first match, so the shortcut that follows meets an editor with a selection.
    editor->find("math");
    QTest::keyClick(editor, Qt::Key_F, Qt::ControlModifier);
    // Children are listed in the order they were added, so the last handle belongs to the expander
    // at the end of the form. The screenshot waits until it is visible, since expanding may take
    // some time.
    const auto* handle = window.findChildren<QWidget*>("BV_ExpanderWidgetResizeHandle").back();
    ASSERT_TRUE(waitUntil([&] { return handle->isVisible(); }));
    const QImage image = screenshot(window, QString("gallery-") + GetParam());

    const auto& style = GlobalColorStyle::instance().getCurrentStyle();
    // Converts a point of the widget to window coordinates and reads it from the screenshot taken
    // above. Anything changed after that picture is not seen here.
    const auto colorAt = [&](const QWidget* widget, const QPoint& point) {
        return image.pixelColor(widget->mapTo(&window, point));
    };
    EXPECT_EQ(colorAt(editor, {3, editor->height() - 5}),
              style.getValue(ColorStyleValueEntry::TitleBackground).toColor());
    // The point is in the corner of the first cell, clear of its text.
    EXPECT_EQ(colorAt(table->viewport(), {2, 2}), style.getValue(ColorStyleValueEntry::WidgetBackground).toColor());
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // Compares class names, including the namespace where there is one. Subclasses match as
        // well, but a plain QLineEdit inside another control does not.
        const bool showsText =
            widget->inherits("QPushButton") || widget->inherits("QLabel") || widget->inherits("bv::LineEdit");
        // A hidden widget has an empty visible region and would fail without being clipped.
        if (showsText && widget->isVisible()) {
            EXPECT_GE(widget->height(), widget->minimumSizeHint().height()) << widget->objectName().toStdString();
            // The visible region leaves out what a parent cuts off, so a widget reaching beyond
            // its container shows a smaller rectangle here even if its own height is sufficient.
            EXPECT_EQ(widget->visibleRegion().boundingRect(), widget->rect()) << widget->metaObject()->className();
        }
    }
    EXPECT_THAT(log.getTexts(), testing::IsEmpty());
}

} // namespace bv::test
