/*
 * Drives a complete designer and checks what its explorer, scene, property grid and files hold
 * afterwards. The fixture starts the tool with a settings file in a scratch folder, turns grid
 * snapping off and offers helpers that draw, look up and export items. Most drawings go straight
 * to the draw handler in scene coordinates; one test sends real mouse and key events through the
 * view instead. Exported files are read back by the designer, by the graphics editor's loader or,
 * for images, by a separate decoder. Log captures pin down the messages, so a changed log text
 * breaks tests here too.
 */
#include "BVCore/Json/JsonDocument.h"
#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"
#include "BVGui/GraphicsItems/GraphicsItemFileCfg.h"
#include "BVGui/GraphicsLayouts/GraphicsGroupItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsArcItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsEllipseItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsLineItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsPolygonItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsRectangularItemCfg.h"
#include "BVGui/Properties/PropertyDouble.h"
#include "BVGui/Properties/PropertyGroup.h"
#include "BVGui/Properties/PropertyInt.h"
#include "BVGui/Properties/PropertyString.h"
#include "BVItemDesigner/Designer/GraphicsItemDesigner.h"
#include "BVItemDesigner/Designer/GraphicsItemDesignerInfoOverlay.h"
#include "BVItemDesigner/Export/GraphicsItemDesignerExportDialog.h"
#include "BVItemDesigner/Export/GraphicsItemDesignerImageExportDialog.h"
#include "BVItemDesigner/Export/ItemFileWriting.h"
#include "BVItemDesigner/Items/WrappedItemFactory.h"
#include "BVItemDesigner/Items/WrappedItems.h"
#include "BVItemDesigner/Navigation/GraphicsItemDesignerNavigation.h"
#include "BVItemDesigner/Navigation/GraphicsItemDesignerNavigationRoot.h"
#include "BVItemDesigner/Scene/GraphicsItemDesignerPreview.h"
#include "BVItemDesigner/Scene/GraphicsItemDesignerScene.h"
#include "BVItemDesigner/Scene/GraphicsItemDesignerToolBar.h"
#include "BVItemDesigner/Scene/GraphicsItemDesignerView.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVToolkitAPI/ToolWidgets.h"
#include "BVWidgets/Controls/CheckBox.h"
#include "BVWidgets/Graphics/GraphicsItemFactory.h"
#include "BVWidgets/Graphics/GraphicsItemLoader.h"
#include "BVWidgets/Inputs/DoubleSpinBox.h"
#include "BVWidgets/Inputs/PathBrowseEdit.h"
#include "BVWidgets/Pictures/ImagePreview.h"
#include "BVWidgets/PropertyGrid/PropertyGrid.h"
#include "BVWidgets/Views/WidgetView.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Widgets/WidgetTest.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTest>

#include <filesystem>
#include <fstream>

namespace {

using Mode = GraphicsItemDesignerDrawHandler::DrawMode;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// Binary mode keeps line endings as they are, so two files can be compared byte for byte. A file
// that cannot be opened gives an empty string.
std::string readText(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The designer as the toolkit starts it, on a first start without stored settings.
class DesignerTest : public bv::test::WidgetTest {
protected:
    // Runs the start sequence in the order the tests rely on: the tool creates its widgets, then
    // the settings are restored, and after that snapping is switched off, so that the restore
    // cannot turn it on again.
    DesignerTest()
    {
        bvtoolkit::ToolWidgets content;
        // A constructor returns no value, so the fatal ASSERT macros do not compile here; a failed
        // start is recorded and the construction goes on.
        EXPECT_TRUE(designer.runTool(nullptr, content));
        for (bv::WidgetView* view : content.getViews()) {
            // The content hands out plain pointers; from here on the fixture owns the views, and
            // likewise the tool bar below.
            m_views.emplace_back(view);
        }
        m_toolBar.reset(content.getToolBar());
        QSettings settings(settingsFile(), QSettings::IniFormat);
        designer.restoreToolSettings(settings);
        // Without snapping the points stay as clicked, which keeps the expected geometry readable.
        scene().setGridSnapMode(bv::Grid::NoGridSnap);
    }

    GraphicsItemDesignerScene& scene() { return *designer.getView()->getDesignerScene(); }
    GraphicsItemDesignerNavigation& explorer() { return *designer.getNavigation(); }
    QString settingsFile() const { return path("settings.ini"); }
    // Names are relative to the scratch folder, so each test writes to a place of its own.
    QString path(const std::string& name) const { return QString::fromStdString((m_folder.getPath() / name).string()); }

    /// Clicks the points in turn, and presses Escape afterwards when asked.
    void draw(Mode mode, std::initializer_list<QPointF> clicks, bool escape = false)
    {
        // The request starts the mode; the clicks after it go to the draw handler directly,
        // without the view's mapping from pixels to scene coordinates.
        designer.slotDrawRequested(mode);
        for (const QPointF& click : clicks) {
            // Each click is preceded by a move to the same point, as it would be with a real
            // mouse.
            designer.getDrawHandler()->positionMoved(click);
            designer.getDrawHandler()->positionClicked(click);
        }
        // Needed for a polygon, which takes any number of points and so does not end by itself;
        // the two-point kinds and the text end with their last click.
        if (escape) {
            designer.getDrawHandler()->escapePressed();
        }
    }

    // Finds an item by its name in the explorer and returns the configuration that item holds. The
    // reference belongs to the item, so it must not be used after the item is removed or the
    // design is cleared.
    const bv::GraphicsItemCfg& configOf(const QString& name)
    {
        for (GraphicsItemDesignerItemBase* item : explorer().getDesignerItems()) {
            if (item->getGraphicsItem()->getGraphicsItemName() == name.toStdString()) {
                return *item->getGraphicsItem()->getConfiguration();
            }
        }
        ADD_FAILURE() << "no item " << name.toStdString();
        // A reference has to be returned even after the failure is recorded, hence a static
        // object. Callers that cast it to another kind, such as a line, then get a std::bad_cast.
        static bv::GraphicsRectangularItemCfg none;
        return none;
    }

    // The names come in the explorer's order, which is the order of drawing, so the tests can
    // compare whole lists.
    std::vector<std::string> names()
    {
        std::vector<std::string> result;
        for (GraphicsItemDesignerItemBase* item : explorer().getDesignerItems()) {
            result.push_back(item->getGraphicsItem()->getGraphicsItemName());
        }
        return result;
    }

    /// Writes the design through the export dialog, as the user does.
    void exportDesign(const QString& file, bool autoAlign = true)
    {
        // A dialog without a parent is driven through its own widgets and its export slot; it is
        // not shown.
        GraphicsItemDesignerExportDialog dialog(&designer, nullptr);
        dialog.getPathInput()->setPath(file);
        dialog.getAutoAlignBox()->setChecked(autoAlign);
        dialog.slotExport();
        // A fatal assertion leaves this helper but not the calling test, which goes on with a file
        // that may be missing.
        ASSERT_EQ(dialog.dialogResult(), bv::Dialog::Ok);
    }

    // Declared before the views and the tool bar, so it is destroyed after them.
    GraphicsItemDesigner designer;

private:
    bv::ScratchFolder m_folder{"item-designer"};
    std::vector<std::unique_ptr<bv::WidgetView>> m_views;
    std::unique_ptr<QToolBar> m_toolBar;
};

// Two clicks in any order span a box. The item's position is the top left corner of that box, and
// its own geometry is stored relative to that position.
TEST_F(DesignerTest, EachKindTakesItsGeometryFromTheBoxItsPointsSpan)
{
    draw(Mode::Rect, {{100, 50}, {40, 80}});
    // The box is 30 wide and 10 high. A circle takes the shorter side as its diameter, so the
    // radius is 5 and the position stays at (0, 0).
    draw(Mode::Circle, {{30, 10}, {0, 0}});
    // The box from (0, 10) to (10, 40) is 10 by 30; the shorter side gives a 10 by 10 square at
    // the top left corner.
    draw(Mode::Square, {{10, 10}, {0, 40}});
    draw(Mode::Line, {{50, 20}, {10, 60}});
    draw(Mode::Text, {{12, 7}});
    draw(Mode::Polygon, {{10, 10}, {30, 5}, {20, 40}}, true);
    draw(Mode::Arc, {{20, 30}, {60, 10}});
    draw(Mode::Ellipse, {{-20, 500}, {10, 20}}); // the first point is held inside the 300 by 200 area
    EXPECT_THAT(names(), ElementsAre("Rect", "Circle", "Square", "Line", "Text", "Polygon", "Arc", "Ellipse"));

    // Casting a reference checks the kind as well: a configuration of another type throws and
    // fails the test.
    const auto& rect = dynamic_cast<const bv::GraphicsRectangularItemCfg&>(configOf("Rect"));
    EXPECT_EQ(rect.getPosition(), bv::Point2DD(40, 50));
    EXPECT_EQ(rect.getSize(), bv::Size2DD(60, 30));
    const auto& circle = dynamic_cast<const bv::GraphicsEllipseItemCfg&>(configOf("Circle"));
    EXPECT_EQ(circle.getPosition(), bv::Point2DD(0, 0));
    EXPECT_EQ(circle.getRadiusX(), 5.0);
    EXPECT_EQ(circle.getRadiusY(), 5.0);
    const auto& square = dynamic_cast<const bv::GraphicsRectangularItemCfg&>(configOf("Square"));
    EXPECT_EQ(square.getPosition(), bv::Point2DD(0, 10));
    EXPECT_EQ(square.getSize(), bv::Size2DD(10, 10));
    const auto& line = dynamic_cast<const bv::GraphicsLineItemCfg&>(configOf("Line"));
    EXPECT_EQ(line.getPosition(), bv::Point2DD(10, 20));
    // The line keeps its direction: its start (50, 20) less the position (10, 20) is (40, 0), and
    // its end (10, 60) becomes (0, 40).
    EXPECT_EQ(line.getFrom(), bv::Point2DD(40, 0));
    EXPECT_EQ(line.getTo(), bv::Point2DD(0, 40));
    EXPECT_EQ(configOf("Text").getPosition(), bv::Point2DD(12, 7));
    const auto& polygon = dynamic_cast<const bv::GraphicsPolygonItemCfg&>(configOf("Polygon"));
    EXPECT_EQ(polygon.getPosition(), bv::Point2DD(10, 5));
    // The smallest x is 10 and the smallest y is 5, taken from different points, so no point needs
    // to lie at (0, 0). The first, (10, 10), becomes (0, 5).
    EXPECT_THAT(polygon.getPoints(), ElementsAre(bv::Point2DD(0, 5), bv::Point2DD(20, 0), bv::Point2DD(10, 35)));
    const auto& arc = dynamic_cast<const bv::GraphicsArcItemCfg&>(configOf("Arc"));
    EXPECT_EQ(arc.getPosition(), bv::Point2DD(20, 10));
    EXPECT_EQ(arc.getRect(), bv::RectD(bv::Point2DD(0, 0), bv::Point2DD(40, 20)));
    // Angles are in sixteenths of a degree, as in Qt, so 2880 is a half circle of 180 degrees.
    EXPECT_EQ(arc.getSpanAngle(), 2880.0);
    const auto& ellipse = dynamic_cast<const bv::GraphicsEllipseItemCfg&>(configOf("Ellipse"));
    // The first point is moved to (0, 200). Together with (10, 20) it spans 180 in height, which
    // gives the vertical radius of 90 checked below.
    EXPECT_EQ(ellipse.getPosition(), bv::Point2DD(0, 20));
    EXPECT_EQ(ellipse.getRadiusY(), 90.0);

    // Every drawing ended, so the tool bar is back, and each item got the next UID.
    EXPECT_TRUE(designer.getToolBar()->isEnabled());
    // Eight drawings on a fresh designer bring the counter to 8; the item of an unfinished drawing
    // would show up here.
    EXPECT_EQ(designer.getDrawHandler()->getUidCounter(), 8u);
}

// An abandoned drawing must leave nothing behind in the explorer or the scene, and the tool bar
// must come back once no mode is active.
TEST_F(DesignerTest, EscapeEndsADrawingThatCannotCompleteAndAShapeDrawing)
{
    // A new mode in the middle of a drawing replaces it and keeps the tool bar disabled.
    designer.slotDrawRequested(Mode::Rect);
    // One click leaves the rectangle waiting for its second corner when the next mode arrives.
    designer.getDrawHandler()->positionClicked({5, 5});
    designer.slotDrawRequested(Mode::Line);
    EXPECT_FALSE(designer.getToolBar()->isEnabled());
    designer.getDrawHandler()->positionClicked({10, 10});
    // The line has one of its two points, so Escape discards it instead of finishing it.
    designer.getDrawHandler()->escapePressed();
    EXPECT_TRUE(explorer().getDesignerItems().empty());
    // The explorer alone would not show a half-drawn item still lying in the scene, so the scene
    // is checked separately.
    EXPECT_TRUE(scene().items().isEmpty());
    EXPECT_TRUE(designer.getToolBar()->isEnabled());

    // The shape mode has no item of its own; before Escape ended it, the tool bar stayed disabled for good.
    designer.slotDrawRequested(Mode::Shape);
    EXPECT_FALSE(designer.getToolBar()->isEnabled());
    // Fatal, because the next line dereferences the overlay.
    ASSERT_NE(designer.getDrawHandler()->getInfoOverlay(), nullptr);
    EXPECT_EQ(designer.getDrawHandler()->getInfoOverlay()->getText(), "Draw Shape (Press ESC to finish)");
    designer.getDrawHandler()->positionClicked({10, 10});
    designer.getDrawHandler()->escapePressed();
    EXPECT_TRUE(designer.getToolBar()->isEnabled());
    EXPECT_EQ(designer.getDrawHandler()->getMode(), Mode::NoMode);
    // The overlay exists only while a mode is active; code that keeps its pointer across the end
    // of a drawing would hold a stale one.
    EXPECT_EQ(designer.getDrawHandler()->getInfoOverlay(), nullptr);
}

TEST_F(DesignerTest, AnExportedDesignLoadsInTheGraphicsEditor)
{
    // The three positions are (40, 30), (100, 10) and (60, 70). The smallest x and y are 40 and
    // 10, so the aligned export stores (0, 20), (60, 0) and (20, 60).
    draw(Mode::Rect, {{40, 30}, {80, 60}});
    draw(Mode::Ellipse, {{100, 10}, {120, 50}});
    draw(Mode::Text, {{60, 70}});
    const std::filesystem::path folder = path("library").toStdString();
    std::filesystem::create_directories(folder / "Designs");
    exportDesign(QString::fromStdString((folder / "Designs" / "Drawn.bv.json").string()));

    // Starts after the export, so that what it collects comes from the loading alone.
    bv::test::LogCapture log;
    // The reference below names its file relative to this folder, so the path has to be added
    // before the item is created.
    bv::GraphicsItemLoader::instance().addSearchPath(QString::fromStdString(folder.string()));
    bv::GraphicsView editor;
    auto reference = std::make_unique<bv::GraphicsItemFileCfg>("Designs/Drawn.bv.json");
    reference->setUid(7);
    reference->setPosition(200, 100);
    editor.addItem(bv::GraphicsItemFactory::itemFromConfig(reference.get(), true));
    // The item is found by the UID set on the reference, not by its name.
    bv::GraphicsItem* item = editor.getItem(7);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(log.isEmpty()) << testing::PrintToString(log.getTexts());

    // The three shapes, moved so that the top-left-most position is (0, 0), below the editor's item.
    std::vector<QPointF> positions;
    for (bv::GraphicsElement* child : item->getAllDirectChildElements()) {
        positions.push_back(dynamic_cast<bv::GraphicsItem&>(*child).getQGraphicsItem()->scenePos());
    }
    // The stored offsets plus the editor item's (200, 100): for the rectangle (0, 20) gives (200,
    // 120), for the text (20, 60) gives (220, 160).
    EXPECT_THAT(positions, ElementsAre(QPointF(200, 120), QPointF(260, 100), QPointF(220, 160)));
    editor.resize(400, 300);
    show(editor);
    editor.resetView();
    screenshot(editor, "designed-item-in-the-editor");
}

// Covers the way from a mouse event in the view to the draw handler, which the draw helper skips,
// and then a round trip through the file.
TEST_F(DesignerTest, NineShapesDrawnWithTheMouseComeBackFromTheirFileAsWritten)
{
    GraphicsItemDesignerView& view = *designer.getView();
    // The view is shown and reset before any click, since the mapping from scene to viewport
    // depends on its size and transformation.
    show(*view.window());
    view.resetView();
    const auto click = [&](const QPointF& point) {
        // The mapping rounds to whole pixels, so a point may come back slightly off. The test
        // therefore compares names and files, not exact coordinates.
        const QPoint at = view.mapFromScene(point);
        // Mouse events go to the viewport, the widget of a scroll area that receives them, whereas
        // the Escape key below goes to the view itself.
        QTest::mouseMove(view.viewport(), at);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    };
    struct Drawing {
        Mode mode;
        std::vector<QPointF> points;
    };
    const Drawing drawings[] = {{Mode::Line, {{10, 10}, {60, 40}}},
                                {Mode::Square, {{70, 10}, {100, 40}}},
                                {Mode::Rect, {{110, 10}, {170, 40}}},
                                {Mode::Circle, {{180, 10}, {210, 40}}},
                                {Mode::Ellipse, {{220, 10}, {280, 40}}},
                                {Mode::Arc, {{10, 60}, {60, 100}}},
                                {Mode::Triangle, {{70, 60}, {120, 100}}},
                                {Mode::Polygon, {{130, 60}, {170, 70}, {150, 100}}},
                                {Mode::Text, {{200, 80}}}};
    for (const Drawing& drawing : drawings) {
        designer.slotDrawRequested(drawing.mode);
        for (const QPointF& point : drawing.points) {
            click(point);
        }
        if (drawing.mode == Mode::Polygon) {
            // The polygon is the one drawing in the list that needs an explicit end; without it
            // the text's request would replace it.
            QTest::keyClick(&view, Qt::Key_Escape);
        }
    }
    EXPECT_THAT(names(),
                ElementsAre("Line", "Square", "Rect", "Circle", "Ellipse", "Arc", "Triangle", "Polygon", "Text"));
    EXPECT_TRUE(designer.getToolBar()->isEnabled());
    bv::PropertyGroup general("General");
    (*std::next(explorer().getDesignerItems().begin(), 2))
        ->propertyChanged(general.addProperty<bv::PropertyString>("Name", "Body"));
    // Written after the renaming, so the new name has to survive the file as well.
    exportDesign(path("drawn.bv.json"));

    // Import adds to the design, so without clearing it first the names would appear twice.
    designer.slotClearRequested();
    ASSERT_TRUE(designer.importFile(path("drawn.bv.json")));
    EXPECT_THAT(names(),
                ElementsAre("Line", "Square", "Body", "Circle", "Ellipse", "Arc", "Triangle", "Polygon", "Text"));
    exportDesign(path("again.bv.json"));
    // Equal bytes after import and export mean that the file loses nothing on its way through the
    // designer, though circles and squares return as other kinds.
    EXPECT_EQ(readText(path("again.bv.json")), readText(path("drawn.bv.json")));

    // The graphics editor makes one item of each.
    bv::test::LogCapture log;
    bv::GraphicsItemLoader::instance().addSearchPath(path(""));
    bv::GraphicsView editor;
    auto reference = std::make_unique<bv::GraphicsItemFileCfg>("drawn.bv.json");
    reference->setUid(3);
    editor.addItem(bv::GraphicsItemFactory::itemFromConfig(reference.get(), true));
    ASSERT_NE(editor.getItem(3), nullptr);
    EXPECT_EQ(editor.getItem(3)->getAllDirectChildElements().size(), 9u);
    EXPECT_TRUE(log.isEmpty()) << testing::PrintToString(log.getTexts());
}

// A design of one item is written as that item itself, several items as a group; both forms have
// to be importable.
TEST_F(DesignerTest, AOneItemDesignComesBackFromItsFileAndAGroupKeepsItsNames)
{
    draw(Mode::Line, {{50, 20}, {10, 60}});
    exportDesign(path("one.bv.json"));
    // The kind of the line stands in the file, as the marker that the importer uses to choose what
    // to create.
    EXPECT_THAT(readText(path("one.bv.json")), HasSubstr("\"GIType\":\"GraphicsLineItemCfg\""));
    designer.slotClearRequested();
    ASSERT_TRUE(designer.importFile(path("one.bv.json")));
    EXPECT_THAT(names(), ElementsAre("Line"));
    // Exported alone, the line lies at (0, 0) and keeps its direction.
    const auto& line = dynamic_cast<const bv::GraphicsLineItemCfg&>(configOf("Line"));
    EXPECT_EQ(line.getPosition(), bv::Point2DD(0, 0));
    // The line was drawn from (50, 20) to (10, 60). Alignment moves the position from (10, 20) to
    // (0, 0) and leaves the start relative to it at (40, 0).
    EXPECT_EQ(line.getFrom(), bv::Point2DD(40, 0));

    // The imported line stays, so the next export holds three items and takes the group form.
    draw(Mode::Circle, {{0, 0}, {20, 20}});
    draw(Mode::Square, {{30, 30}, {40, 40}});
    bv::PropertyGroup general("General");
    (*std::next(explorer().getDesignerItems().begin()))
        ->propertyChanged(general.addProperty<bv::PropertyString>("Name", "Head"));
    exportDesign(path("group.bv.json"));
    designer.slotClearRequested();
    ASSERT_TRUE(designer.importFile(path("group.bv.json")));
    // Circles and squares come back as ellipses and rectangles, under their stored names, with UIDs from 1.
    EXPECT_THAT(names(), ElementsAre("Line", "Head", "Square"));
    // The second entry was drawn as a circle. The file stores its ellipse configuration, from
    // which the factory makes an ellipse item.
    EXPECT_NE(dynamic_cast<WrappedEllipseItem*>(*std::next(explorer().getDesignerItems().begin())), nullptr);
    EXPECT_NE(dynamic_cast<WrappedRectItem*>(explorer().getDesignerItems().back()), nullptr);
    EXPECT_EQ(explorer().getDesignerItems().back()->getGraphicsItem()->getGraphicsItemUid(), 3u);
}

// A refused file must not touch the current design, so the rectangle drawn first has to be there
// after each attempt.
TEST_F(DesignerTest, FilesThatAreNoDesignAreRefusedAndLeaveTheDesign)
{
    draw(Mode::Rect, {{0, 0}, {10, 10}});
    struct Case {
        std::string content;
        std::string message;
    };
    const Case cases[] = {
        {"", "File is empty"},
        {"{\"GIType\":", "Failed to parse document"},
        {"[{\"GIType\":\"GraphicsLineItemCfg\"}]", "Failed to parse document: the root is no object"},
    };
    for (const Case& c : cases) {
        // The unnamed stream is destroyed at the end of the statement, which writes and closes the
        // file before the import reads it.
        std::ofstream(path("bad.bv.json").toStdString(), std::ios::binary) << c.content;
        // A new capture for each case keeps the message of one from satisfying the check of the
        // next.
        bv::test::LogCapture log;
        EXPECT_FALSE(designer.importFile(path("bad.bv.json"))) << c.message;
        EXPECT_THAT(log.takeTexts(), Contains(HasSubstr(c.message))) << c.content;
        EXPECT_THAT(names(), ElementsAre("Rect"));
    }
}

/// A group with an entry that no kind of the designer serves.
std::string groupWithANestedGroup()
{
    // The outer group holds a line, which the designer can edit, and an empty group, which it
    // cannot. The outer name and flags differ from what a plain design has.
    bv::GraphicsGroupItemCfg group;
    group.setName("Valve");
    group.setGraphicsItemFlags(bv::GraphicsItemCfg::Moveable | bv::GraphicsItemCfg::Connectable);
    auto line = std::make_unique<bv::GraphicsLineItemCfg>();
    line->setName("Stem");
    line->setTo(30, 40);
    line->setPosition(10, 10);
    // The group takes ownership, so the line has to be filled in before it is moved.
    group.addItem(std::move(line));
    group.addItem(std::make_unique<bv::GraphicsGroupItemCfg>());
    bv::JsonDocument document;
    group.addToJsonObject(document.getRoot(), document.GetAllocator());
    return document.toJson();
}

// Import may leave out an entry because the file stays as it is. An update overwrites the file, so
// a skipped entry would be lost, and it is refused.
TEST_F(DesignerTest, ImportSkipsWhatNoKindServesButUpdateRefusesToDropIt)
{
    const std::string original = groupWithANestedGroup();
    std::ofstream(path("valve.bv.json").toStdString(), std::ios::binary) << original;
    {
        bv::test::LogCapture log;
        EXPECT_TRUE(designer.importFile(path("valve.bv.json")));
        // The exact list shows that the nested group is reported and that the line raises no
        // message.
        EXPECT_THAT(log.takeTexts(), ElementsAre("Constructor \"GraphicsGroupItemCfg\" not found", "Factory failed"));
        EXPECT_THAT(names(), ElementsAre("Stem"));
        // Control points are in scene coordinates: the position (10, 10) plus the line's end (30,
        // 40) gives (40, 50).
        EXPECT_THAT(explorer().getDesignerItems().front()->getControlPoints(),
                    ElementsAre(QPointF(10, 10), QPointF(40, 50)));
    }
    bv::test::LogCapture log;
    EXPECT_FALSE(designer.updateFile(path("valve.bv.json")));
    EXPECT_THAT(log.takeTexts(), Contains(HasSubstr("Update refused: 1 entries could not be read")));
    // The refusal has to come before anything is written, so the file still has its original
    // bytes.
    EXPECT_EQ(readText(path("valve.bv.json")), original);
}

// An update replaces the items of an existing file but keeps the name and flags that the file's
// group already has.
TEST_F(DesignerTest, UpdateRewritesAGroupWithItsOwnNameAndFlags)
{
    draw(Mode::Rect, {{40, 30}, {60, 50}});
    draw(Mode::Line, {{100, 10}, {120, 20}});
    // Written without alignment, so the aligned positions checked at the end can come only from
    // the update.
    exportDesign(path("old.bv.json"), false);
    // A file from elsewhere: the group has a name and flags of its own.
    bv::JsonDocument document;
    ASSERT_TRUE(document.fromJson(readText(path("old.bv.json"))));
    auto stored = bv::GraphicsItemCfgFactory::create(document.getConstObject());
    stored->setName("Pump");
    stored->setGraphicsItemFlags(bv::GraphicsItemCfg::Connectable);
    // The changed group goes back to the file without passing through the designer, which
    // therefore does not know the new name or flags.
    ASSERT_TRUE(itemfile::write(*stored, path("old.bv.json"), "test"));

    ASSERT_TRUE(designer.updateFile(path("old.bv.json")));
    ASSERT_TRUE(document.fromJson(readText(path("old.bv.json"))));
    const auto updated = bv::GraphicsItemCfgFactory::create(document.getConstObject());
    const auto* group = dynamic_cast<const bv::GraphicsGroupItemCfg*>(updated.get());
    // Fatal, since the checks below use the pointer; an update that wrote another kind of item
    // would end here.
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->getName(), "Pump");
    EXPECT_EQ(group->getGraphicsItemFlags(), bv::GraphicsItemCfg::GraphicsItemFlags(bv::GraphicsItemCfg::Connectable));
    // The update aligns, whatever the file was written with.
    ASSERT_EQ(group->getItems().size(), 2u);
    // The items were at (40, 30) and (100, 10). Taking away the smallest x and y, 40 and 10, gives
    // (0, 20) and (60, 0).
    EXPECT_EQ(group->getItems().front()->getPosition(), bv::Point2DD(0, 20));
    EXPECT_EQ(group->getItems().back()->getPosition(), bv::Point2DD(60, 0));
}

// A repeated name gets the lowest free number as its suffix. Names have to be unique because the
// explorer finds and removes items by them.
TEST_F(DesignerTest, NamesStayUniqueAndFreedNamesAreTakenAgain)
{
    for (int i = 0; i < 3; ++i) {
        draw(Mode::Line, {{0, 0}, {10, 10}});
    }
    EXPECT_THAT(names(), ElementsAre("Line", "Line_1", "Line_2"));
    // Frees the number 1 between two used ones; the next line takes it but is added at the end of
    // the list.
    explorer().removeDesignerItems({"Line_1"});
    draw(Mode::Line, {{0, 0}, {10, 10}});
    EXPECT_THAT(names(), ElementsAre("Line", "Line_2", "Line_1"));

    bv::test::LogCapture log;
    // Even an item's present name counts as taken, so renaming an item to itself is refused and
    // logged.
    EXPECT_FALSE(explorer().updateItemName("Line", "Line"));
    EXPECT_THAT(log.takeTexts(), ElementsAre("Item already exists \"Line\""));

    // Both selected lines are duplicated. Since Line, Line_1 and Line_2 exist, the copies become
    // Line_3 and Line_4.
    explorer().setCurrentSelection({"Line", "Line_2"});
    designer.slotDuplicateRequested();
    EXPECT_THAT(names(), ElementsAre("Line", "Line_2", "Line_1", "Line_3", "Line_4"));
    designer.slotClearRequested();
    EXPECT_TRUE(names().empty());
    EXPECT_TRUE(scene().items().isEmpty());
    draw(Mode::Line, {{0, 0}, {10, 10}});
    // Clearing also resets the UID counter, so the first item afterwards gets 1 again.
    EXPECT_EQ(explorer().getDesignerItems().front()->getGraphicsItem()->getGraphicsItemUid(), 1u);
}

// An edit is matched by its group, its name and its value type. If one of them does not fit, the
// shape stays as it is and a message is logged.
TEST_F(DesignerTest, PropertyEditsReachTheShapeAndWrongOnesChangeNothing)
{
    draw(Mode::Arc, {{0, 0}, {40, 20}});
    draw(Mode::Square, {{0, 0}, {20, 20}});
    auto& arc = dynamic_cast<WrappedArcItem&>(*explorer().getDesignerItems().front());
    auto& square = dynamic_cast<WrappedSquareItem&>(*explorer().getDesignerItems().back());

    bv::PropertyGroup arcGroup("Arc");
    arc.propertyChanged(arcGroup.addProperty<bv::PropertyDouble>("Start Angle", 90.0));
    arc.propertyChanged(arcGroup.addProperty<bv::PropertyDouble>("Arc X", 10.0));
    // The grid works in degrees and the shape in sixteenths: 90 times 16 is 1440.
    EXPECT_EQ(arc.getStartAngle(), 1440.0);
    // Changing the x moves the rectangle and keeps its width of 40, so the right edge goes from 40
    // to 50.
    EXPECT_EQ(arc.getArcRect(), bv::RectD(bv::Point2DD(10, 0), bv::Point2DD(50, 20)));

    bv::PropertyGroup general("General");
    arc.propertyChanged(general.addProperty<bv::PropertyDouble>("Position X", 10.0));
    EXPECT_THAT(arc.getControlPoints(), ElementsAre(QPointF(10, 0), QPointF(50, 20)));

    // Starts before the valid size change too, so the list below also shows that this change logs
    // nothing.
    bv::test::LogCapture log;
    bv::PropertyGroup squareGroup("Square");
    bv::PropertyGroup rectangleGroup("Rectangle");
    square.propertyChanged(squareGroup.addProperty<bv::PropertyDouble>("Size", 30.0));
    // The square offers no such group, though its configuration is a rectangle's; accepting the
    // width would make the sides unequal.
    square.propertyChanged(rectangleGroup.addProperty<bv::PropertyDouble>("Width", 5.0));
    square.propertyChanged(squareGroup.addProperty<bv::PropertyInt>("Size", 7));
    square.propertyChanged(general.addProperty<bv::PropertyString>("Position Y", "12"));
    // One size sets both sides, and the later integer 7 has not replaced the 30.
    EXPECT_EQ(square.getRectangleSize(), bv::Size2DD(30, 30));
    // Three wrong edits give four messages: the text for Position Y first fails its cast and is
    // then also reported as unknown, because nothing has taken it.
    EXPECT_THAT(log.takeTexts(),
                ElementsAre("Unknown property { \"Property\": \"Width\", \"Group\": \"Rectangle\" }",
                            "Property cast failed { \"Property\": \"Size\", \"Group\": \"Square\" }",
                            "Property cast failed { \"Property\": \"Position Y\", \"Group\": \"General\" }",
                            "Unknown property { \"Property\": \"Position Y\", \"Group\": \"General\" }"));
}

// The image covers the bounds of the items plus the margins, not the whole item area.
TEST_F(DesignerTest, TheImageHoldsTheItemsAndTheMarginsOnATransparentGround)
{
    draw(Mode::Rect, {{20, 20}, {140, 100}});
    explorer().setCurrentSelection({"Rect"});
    // Works on the selection, so the rectangle has to be selected first.
    designer.slotMakeTransparentRequested();
    GraphicsItemDesignerImageExportConfig config;
    // Left, top, right and bottom: the image becomes 20 wider and 10 higher than the items.
    config.setMargins(QMarginsF(10, 5, 10, 5));
    // The bounds are asked from the scene instead of being taken as 120 by 80, since they may
    // include more than the drawn corners.
    const QRectF bounds = scene().itemsBoundingRect();
    const QImage image = scene().exportAsImage(config);
    EXPECT_EQ(image.size(), bounds.marginsAdded(config.getMargins()).size().toSize());
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    // The centre lies inside the rectangle, so a fill or a painted background would give it an
    // alpha above 0.
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2).alpha(), 0);

    designer.slotClearRequested();
    bv::test::LogCapture log;
    // An empty design yields a null image and a message, not an image made of margins.
    EXPECT_TRUE(scene().exportAsImage(config).isNull());
    EXPECT_THAT(log.takeTexts(), ElementsAre("Nothing to export"));
}

TEST_F(DesignerTest, SettingsStartAtTheirDefaultsAndComeBack)
{
    EXPECT_EQ(scene().getItemSize(), QSizeF(300, 200));
    EXPECT_EQ(scene().getGridStep().getX(), 10);
    EXPECT_TRUE(designer.getExportConfig().getFlags().has(GraphicsItemDesignerExportConfig::AutoAlign));
    scene().setItemSize({400.7, 300.2});
    // The scene rectangle drops the fractions, 400.7 becoming 400, while the item size keeps them,
    // as the restored value below shows.
    EXPECT_EQ(designer.getView()->sceneRect(), QRectF(0, 0, 400, 300));
    scene().setGridStep(20);
    scene().setGridSnapMode(bv::Grid::SnapCenter);
    {
        // The inner scope destroys the settings object, which writes the file before the second
        // designer reads it.
        QSettings settings(settingsFile(), QSettings::IniFormat);
        EXPECT_TRUE(designer.prepareToolShutdown(settings));
    }
    GraphicsItemDesigner restarted;
    bvtoolkit::ToolWidgets content;
    restarted.runTool(nullptr, content);
    // Owns the second designer's views; declared after that designer, so they are destroyed before
    // it.
    std::vector<std::unique_ptr<bv::WidgetView>> views(content.getViews().begin(), content.getViews().end());
    const std::unique_ptr<QToolBar> toolBar(content.getToolBar());
    QSettings settings(settingsFile(), QSettings::IniFormat);
    restarted.restoreToolSettings(settings);
    const GraphicsItemDesignerScene& restored = *restarted.getView()->getDesignerScene();
    // These values differ from the defaults of 300 by 200 and 10, so a restore that did nothing
    // would be noticed.
    EXPECT_EQ(restored.getItemSize(), QSizeF(400.7, 300.2));
    EXPECT_EQ(restored.getGridStep().getX(), 20);
    EXPECT_EQ(restored.getGridSnapMode(), bv::Grid::SnapCenter);
}

} // namespace

namespace {

/// A configuration that names the line's kind but is an ellipse's, which the line refuses.
class MislabelledConfig : public bv::GraphicsEllipseItemCfg {
public:
    // The factory chooses by this key, so it builds a line item, which is then given an ellipse's
    // configuration.
    std::string getFactoryKey() const override { return bv::GraphicsLineItemCfg::className(); }
    std::unique_ptr<bv::GraphicsItemCfg> createCopy() const override
    {
        // Copying must keep this type: a copy made as the base class would report the ellipse's
        // key and no longer be mislabelled.
        return std::make_unique<MislabelledConfig>(*this);
    }
};

TEST_F(DesignerTest, AnItemWhoseShapeRefusesItsConfigurationIsLeftOut)
{
    MislabelledConfig config;
    config.setName("Odd");
    bv::test::LogCapture log;
    // The result is null instead of a half-configured item, so callers have to check for it.
    EXPECT_EQ(WrappedItemFactory::createFromConfig(&config), nullptr);
    EXPECT_THAT(log.takeTexts(), Contains("Item refused its configuration { \"Name\": \"Odd\" }"));
}

} // namespace

namespace {

// The suffix of the path decides the image format. Without one, or with a folder that does not
// exist, nothing is written and the dialog does not end with Ok.
TEST_F(DesignerTest, TheImageDialogSavesByTheSuffixAndStaysOpenWhenItCannot)
{
    draw(Mode::Ellipse, {{10, 10}, {50, 30}});
    struct Case {
        std::string name;
        bool saved;
    };
    for (const Case& c : {Case{"design.png", true}, Case{"design", false}, Case{"missing/design.png", false}}) {
        GraphicsItemDesignerImageExportDialog dialog(&designer, nullptr);
        dialog.getMarginBox(0)->setValue(5.0);
        dialog.getPathInput()->setPath(path(c.name));
        // A successful save is logged as information, so that level is captured besides the
        // errors.
        bv::test::LogCapture log(bv::ERROR_LOG | bv::INFORMATION_LOG);
        dialog.slotExport();
        EXPECT_EQ(dialog.dialogResult() == bv::Dialog::Ok, c.saved) << c.name;
        EXPECT_EQ(QFileInfo::exists(path(c.name)), c.saved) << c.name;
        // Loading a file that was not written gives a null image, which is used only in the saved
        // case.
        const QImage image(path(c.name), "PNG");
        EXPECT_THAT(log.takeTexts(), Contains((c.saved ? "Image saved \"" : "Failed to save file \"") +
                                              path(c.name).toStdString() + "\""))
            << c.name;
        if (c.saved) {
            // The preview and the file have to agree in size, margins included.
            EXPECT_EQ(image.size(), dialog.getPreview()->getImage().size());
        }
    }
}

} // namespace

namespace {

/// Reads a PNG file with Python's own inflate, apart from Qt: its size, the rows and columns from each edge that hold
/// no visible pixel, and how many pixels are at least half opaque.
std::vector<int> readPngApart(const QString& file)
{
    // Walks the chunks, each 12 bytes plus its body, unpacks the image data and undoes the row
    // filters before it looks at the alpha bytes. It accepts 8-bit RGBA without interlacing;
    // anything else fails an assert. The output order is width, height, blank rows at the top and
    // bottom, blank columns at the left and right, and the opaque count.
    const char* script = R"(
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n'
at, packed = 8, b''
while at < len(data):
    length, kind = struct.unpack('>I4s', data[at:at + 8])
    body = data[at + 8:at + 8 + length]
    if kind == b'IHDR':
        width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
        assert depth == 8 and colour == 6 and interlace == 0, (depth, colour, interlace)
    elif kind == b'IDAT':
        packed += body
    at += 12 + length
raw, stride, rows, previous = zlib.decompress(packed), width * 4, [], bytearray(width * 4)
for y in range(height):
    kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - 4] if i >= 4 else 0
        b = previous[i]
        c = previous[i - 4] if i >= 4 else 0
        if kind == 1: line[i] = (line[i] + a) & 255
        elif kind == 2: line[i] = (line[i] + b) & 255
        elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append([line[x * 4 + 3] for x in range(width)])
    previous = line
seen = lambda values: any(v > 0 for v in values)
columns = [[rows[y][x] for y in range(height)] for x in range(width)]
def blank(lines):
    return next((n for n, values in enumerate(lines) if seen(values)), len(lines))
print(width, height, blank(rows), blank(rows[::-1]), blank(columns), blank(columns[::-1]),
      sum(v >= 128 for row in rows for v in row))
)";
    // Needs a python3 that can be found on the machine running the tests; if it cannot be started,
    // the wait below returns false.
    QProcess decoder;
    decoder.start("python3", {"-c", script, file});
    EXPECT_TRUE(decoder.waitForFinished(60000));
    // A failed assert in the script ends it with a non-zero code, and its error output is added to
    // the test's message.
    EXPECT_EQ(decoder.exitCode(), 0) << decoder.readAllStandardError().toStdString();
    std::vector<int> values;
    // Simplifying removes the line end, so the split gives seven words. Without output it gives a
    // single empty word, which the caller's size check catches.
    for (const QByteArray& word : decoder.readAllStandardOutput().simplified().split(' ')) {
        values.push_back(word.toInt());
    }
    return values;
}

TEST_F(DesignerTest, AnExportedImageHoldsTheCircleWithinItsMarginsForAnotherDecoder)
{
    constexpr double radius = 60;
    constexpr int margin = 7;
    // The circle spans (10, 10) to (130, 130), which fits in the 300 by 200 area, so no point is
    // moved.
    draw(Mode::Circle, {{10, 10}, {10 + 2 * radius, 10 + 2 * radius}});
    GraphicsItemDesignerImageExportDialog dialog(&designer, nullptr);
    for (int side = 0; side < 4; ++side) {
        dialog.getMarginBox(side)->setValue(margin);
    }
    dialog.getPathInput()->setPath(path("circle.png"));
    dialog.slotExport();
    ASSERT_EQ(dialog.dialogResult(), bv::Dialog::Ok);

    const std::vector<int> png = readPngApart(path("circle.png"));
    // Fatal, because the checks below index the values up to 6.
    ASSERT_EQ(png.size(), 7u);
    const QSize expected =
        scene().itemsBoundingRect().marginsAdded(QMarginsF(margin, margin, margin, margin)).size().toSize();
    EXPECT_EQ(png[0], expected.width());
    EXPECT_EQ(png[1], expected.height());
    // The margins are transparent, and the circle reaches into the pixel beside them on every side.
    for (int side = 2; side < 6; ++side) {
        EXPECT_GE(png[side], margin) << side;
        // One pixel of tolerance: with a margin of 7 the first visible row or column may be the
        // eighth or the ninth.
        EXPECT_LE(png[side], margin + 1) << side;
    }
    // A filled circle of radius 60 covers about 11310 pixels; 3 percent, about 339, allows for the
    // outline and the smoothed edge. An unfilled one would fall far short.
    EXPECT_NEAR(png[6], M_PI * radius * radius, 0.03 * M_PI * radius * radius);
}

// Follows a selection from the scene through the view to the explorer and from there to the
// property grid.
TEST_F(DesignerTest, ASelectionInTheSceneSelectsTheEntriesAndTheGridShowsASingleOne)
{
    draw(Mode::Line, {{0, 0}, {10, 10}});
    draw(Mode::Rect, {{20, 20}, {40, 40}});
    GraphicsItemDesignerItemBase* line = explorer().getDesignerItems().front();
    GraphicsItemDesignerItemBase* rect = explorer().getDesignerItems().back();

    // Selects the item in the scene; the view's slot then passes the selection on to the explorer.
    line->getGraphicsItem()->setGraphicsItemSelected(true);
    designer.getView()->slotSceneSelectionChanged();
    EXPECT_EQ(explorer().getCurrentDesignerSelection(), std::list{line});
    EXPECT_EQ(explorer().getCurrentHandler(), line);
    // Rows are looked up by group and name; a line's X1 appears while the line is the single
    // selected entry.
    EXPECT_NE(designer.getPropertyGrid()->findItem("Line", "X1"), nullptr);

    rect->getGraphicsItem()->setGraphicsItemSelected(true);
    designer.getView()->slotSceneSelectionChanged();
    EXPECT_EQ(explorer().getCurrentDesignerSelection().size(), 2u);
    // With two entries selected there is no single item to edit, so the handler is null and the
    // line's rows leave the grid.
    EXPECT_EQ(explorer().getCurrentHandler(), nullptr);
    EXPECT_EQ(designer.getPropertyGrid()->findItem("Line", "X1"), nullptr);

    // The root stands for the editor's own settings.
    explorer().clearSelection();
    explorer().getRootItem()->setSelected(true);
    EXPECT_NE(designer.getPropertyGrid()->findItem("Editor", "Grid step size"), nullptr);
    // Clearing the explorer's selection has to reach the scene as well, where the line was still
    // selected.
    EXPECT_FALSE(line->getGraphicsItem()->getGraphicsItemSelected());

    // Delete in the view removes what is selected there, from the scene and the explorer.
    rect->getGraphicsItem()->setGraphicsItemSelected(true);
    QTest::keyClick(designer.getView(), Qt::Key_Delete);
    EXPECT_THAT(names(), ElementsAre("Line"));
    // With the rectangle gone, the line is the one item left in the scene.
    EXPECT_EQ(scene().items().size(), 1);
}

} // namespace
