/*
 * Checks how colour styles are parsed, switched, serialised and resolved, and how icons, SVG data
 * and imported images are found and painted. The tests write input into a scratch folder or build
 * it in memory, hand it to shared managers or fresh objects, and then compare results, painted
 * pixels and logged messages. Taking the log texts also empties the log, so a later check sees
 * just what came after the previous one. Because the managers are reached through shared instances
 * or static calls, registration has to come before the lookup that relies on it.
 */
#include "BVCore/Json/Json.h"
#include "BVGui/Painters/FillPainter2D.h"
#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVSystem/Files/FileSystem.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVWidgets/Conversion/QtFactory.h"
#include "BVWidgets/Images/ImagePainterManager.h"
#include "BVWidgets/Images/SvgImagePainter.h"
#include "BVWidgets/Style/BVSVGDataParser.h"
#include "BVWidgets/Style/GlobalColorStyle.h"
#include "BVWidgets/Style/IconManager.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Widgets/WidgetTest.h"

#include <QFrame>
#include <QPainter>
#include <QXmlStreamReader>

namespace bv {

class Styles : public test::WidgetTest {
protected:
    // Starts from a transparent square canvas, so alpha 0 in the result marks a pixel that the
    // image left untouched. The callers rely on this to find the empty bands around a wide image.
    static QImage paint(const ImagePainter& image, bool keepAspectRatio)
    {
        QImage canvas(40, 40, QImage::Format_ARGB32);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        image.paintImage(&painter, canvas.rect(), keepAspectRatio);
        return canvas;
    }

    // Writes the file and then registers the scratch folder as a search path, so the name can
    // afterwards be looked up without its folder.
    void addIconFile(const std::string& name, const std::string& content)
    {
        FileSystem::replaceFile(folder.getPath() / name, content);
        IconManager::addSearchPath(folder.getPath().c_str());
    }

    GlobalColorStyle& styles = GlobalColorStyle::instance();
    ScratchFolder folder{"styles"};
    // Declared last, so it is constructed after the scratch folder exists and destroyed before the
    // folder goes.
    test::LogCapture log;
};

TEST_F(Styles, AFileIsReadResolvedAndApplied)
{
    std::filesystem::create_directory(folder.getPath() / "Mine");
    // The input mixes both kinds of line end, repeats one integer key, and puts %root% inside a
    // style sheet comment, where the inserted path cannot affect drawing.
    FileSystem::replaceFile(
        folder.getPath() / "Mine/any.bvcsf",
        "name:Mine\r\n"
        R"(doubles:[{"Name":"ToolTip Opacity","Value":0.85},{"Name":"Border Width","Value":2}])"
        "\r\n"
        R"(integers:[{"Name":"Splitter Handle Width","Value":4},{"Name":"Splitter Handle Width","Value":5}])"
        "\n"
        R"(files:[{"Name":"Arrow Up Icon","Path":"/up.png"}])"
        "\n"
        "sheet:\nQFrame { background: #102030; } /* %root% */");
    // The search path is the parent of "Mine", so the scan has to descend one level to reach the
    // style file.
    ASSERT_TRUE(styles.addStyleRootSearchPath(folder.getPath().c_str()));
    styles.scanForStyleFiles();
    // The first of two equal keys wins: 4 is kept, as checked below, and the 5 is reported.
    EXPECT_THAT(log.takeTexts(), testing::ElementsAre("Integer for key \"Splitter Handle Width\" already exists"));

    QSignalSpy switches(&styles, &GlobalColorStyle::currentStyleChanged);
    // Selecting the current style again succeeds but emits no second signal, and names are
    // case-sensitive, so three calls leave the spy with one entry.
    EXPECT_TRUE(styles.setCurrentStyle("Mine") && styles.setCurrentStyle("Mine"));
    EXPECT_FALSE(styles.setCurrentStyle("mine"));
    EXPECT_EQ(switches.size(), 1);

    const ColorStyle& style = styles.getCurrentStyle();
    EXPECT_EQ(style.getDouble(ColorStyleDoubleEntry::ToolTipOpacity), 0.85);
    EXPECT_EQ(style.getDouble(ColorStyleDoubleEntry::BorderWidth), 2.0);
    EXPECT_EQ(style.getInteger(ColorStyleIntegerEntry::SplitterHandleWidth), 4);
    // Despite its leading slash, "/up.png" is resolved against the folder that holds the style
    // file.
    EXPECT_EQ(style.getFile(ColorStyleFileEntry::ArrowUpIcon).toStdString(), folder.getPath() / "Mine/up.png");
    EXPECT_TRUE(style.styleSheet().contains((folder.getPath() / "Mine").c_str()));

    QFrame frame;
    const QByteArray red = "name:Mine\nsheet:\nQFrame { background: red; }";
    // With false, a style whose name is already taken leaves the existing one in force; with true
    // it replaces it, and the frame turns red without another call to setCurrentStyle.
    styles.addStyle(red, false);
    EXPECT_EQ(frame.grab().toImage().pixelColor(5, 5), QColor("#102030"));
    styles.addStyle(red, true);
    EXPECT_EQ(frame.grab().toImage().pixelColor(5, 5), QColor(Qt::red));
}

TEST_F(Styles, BrokenFilesAreRefused)
{
    // Pairs input with the exact messages expected. Empty data, and data ending right after
    // "sheet:" without a line end, are refused silently. Keys are case-sensitive and reported with
    // their colon, while a line without a colon is reported as an empty key.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", {}},
        {"name:A\nsheet:", {}},
        {"name:A", {"ColorStyle file broken"}},
        {"\nsheet:\n", {"ColorStyle file key broken"}},
        {"Name:A\nsheet:\n", {"Unknown color style file key \"Name:\""}},
        {"no colon\n", {"Unknown color style file key \"\""}},
        {"integers:[\nsheet:\n", {"Failed to parse integer document"}},
        {"painter:3\nsheet:\n", {"Failed to parse values document"}}};
    for (const auto& [data, errors] : cases) {
        EXPECT_FALSE(ColorStyle().setupFromFile(data)) << data;
        EXPECT_EQ(log.takeTexts(), errors) << data;
    }
    // The accepted counterpart: an empty object will do for the integers, the sheet may be empty
    // once its line is ended, and no name is required.
    EXPECT_TRUE(ColorStyle().setupFromFile("integers:{}\nsheet:\n"));
}

TEST_F(Styles, TheJsonFormKeepsEverything)
{
    const ColorStyle& original = styles.getCurrentStyle();
    ColorStyle copy;
    // The temporary document lives until the end of this statement, so its object can still be
    // read while the copy is filled.
    copy.setFromJsonObject(JsonDocument::of(original).getConstObject());
    EXPECT_EQ(copy.styleSheet(), original.styleSheet());
    EXPECT_EQ(std::tie(copy.getFiles(), copy.getIntegers(), copy.getDoubles()),
              std::tie(original.getFiles(), original.getIntegers(), original.getDoubles()));
    // Values hold their painters through pointers, so they are compared by content with isEqualTo
    // and not by address.
    for (const auto& [entry, value] : original.getValues())
        EXPECT_TRUE(value.painter()->isEqualTo(copy.getValue(entry).painter())) << toString(entry);
}

TEST_F(Styles, ReferencesAreFollowedButNotInCircles)
{
    using enum ColorStyleValueEntry;
    ColorStyle style;
    style.setColorStyleName("References");
    style.addValue({Rainbow0, std::make_unique<FillPainter2D>(1, 2, 3)});
    // Rainbow1 leads to the plain colour in Rainbow0, while Rainbow2 and Rainbow3 point at each
    // other and form a circle.
    for (const auto& [from, to] : {std::pair(Rainbow1, Rainbow0), {Rainbow2, Rainbow3}, {Rainbow3, Rainbow2}})
        style.addValue({from, std::make_unique<StyleRefPainter2D>(to)});
    styles.addStyle(style);
    // The free-standing painters below carry no style of their own, so the style must be current
    // for their references to be looked up in it.
    useStyle("References");
    // Drops whatever the switch logged, leaving just the two messages about failed references for
    // the last check.
    log.takeTexts();

    EXPECT_EQ(style.getValue(Rainbow1).toBrush(), QBrush(QColor(1, 2, 3)));
    for (const StyleRefPainter2D& painter : {StyleRefPainter2D(Rainbow2), StyleRefPainter2D(HeaderForeground)})
        EXPECT_EQ(QtFactory::toQBrush(&painter).style(), Qt::NoBrush);
    EXPECT_THAT(log.takeTexts(),
                testing::ElementsAre(testing::HasSubstr("itself"), testing::EndsWith("not found (14)")));
}

TEST_F(Styles, AnSvgWithPlaceholdersTakesTheColoursOfEachStyle)
{
    // The commented-out tag and the ">" inside the id are traps for a plain text search for the
    // root element or its end.
    addIconFile("Logo.svg", R"svg(<!-- <svg> --><svg xmlns="http://www.w3.org/2000/svg" id="a>b" width="20" height="10">
        <rect width="20" height="10" fill="$(color:Title Background)" rx="$(double:Border Width)"/></svg>)svg");
    for (const char* name : {"Dark", "Blue"}) {
        useStyle(name);
        const QByteArray svg = IconManager::getParsedSvgData("Logo.svg");
        EXPECT_TRUE(svg.contains("rx=\"1\""));
        QXmlStreamReader xml(svg);
        // The reader notices malformed XML only as it advances, so the data is read through first;
        // atEnd also turns true on an error, which ends the loop.
        while (!xml.atEnd())
            xml.readNext();
        EXPECT_FALSE(xml.hasError());

        // The 20x10 drawing is doubled to 40x20 and centred, covering rows 10 to 29: row 20 shows
        // the title colour and row 5 stays transparent.
        const QImage image = paint(SvgImagePainter(svg), true);
        EXPECT_EQ(image.pixelColor(20, 20),
                  styles.getCurrentStyle().getValue(ColorStyleValueEntry::TitleBackground).toColor());
        EXPECT_EQ(image.pixelColor(20, 5).alpha(), 0);
    }
    EXPECT_TRUE(log.isEmpty());

    // With an empty style, a missing integer becomes 0 without a message, while a missing colour
    // keeps its placeholder and is reported. The unclosed placeholder also stays; it starts at
    // index 48, after 28 + 1 + 18 + 1 characters.
    EXPECT_EQ(BVSVGDataParser::parse("$(int:Splitter Handle Width) $(color:Plot Axis) $(int:", ColorStyle()),
              "0 $(color:Plot Axis) $(int:");
    EXPECT_THAT(log.takeTexts(), testing::ElementsAre(testing::EndsWith("position 48: Closing bracket missing"),
                                                      testing::HasSubstr("\"Plot Axis\" not found")));
}

TEST_F(Styles, IconsAreFoundOnceAndMissingOnesAreSoughtAgain)
{
    // Equal addresses show that both spellings share one stored icon. The suffix is optional here,
    // but getPixmap below finds nothing without it.
    EXPECT_EQ(&IconManager::getIcon("Button/Edit"), &IconManager::getIcon("Button/Edit.svg"));
    EXPECT_FALSE(IconManager::getIcon("Button/Edit").pixmap(16).isNull());
    EXPECT_EQ(IconManager::getPixmap("Button/Remove.png").size(), QSize(64, 64));
    EXPECT_TRUE(log.isEmpty());

    EXPECT_TRUE(IconManager::getIcon("Late").isNull());
    EXPECT_TRUE(IconManager::getPixmap("Button/Edit").isNull());
    EXPECT_THAT(log.takeTexts(),
                testing::ElementsAre(testing::StartsWith("Icon not found"), testing::StartsWith("Asset not found")));
    // The failed lookup of "Late" must not be remembered, or the file added now would stay unseen.
    addIconFile("Late.svg", IconManager::getSvgData("Button/Edit.svg").toStdString());
    EXPECT_FALSE(IconManager::getIcon("Late").isNull());
}

TEST_F(Styles, ImportedImagesAreCentredOrStretched)
{
    QImage wide(8, 4, QImage::Format_RGB32);
    wide.fill(Qt::red);
    wide.save((folder.getPath() / "Wide.png").c_str());
    addIconFile("Wide.svg", "not a drawing");

    ImagePainterManager& images = ImagePainterManager::instance();
    // Four imports give two messages: repeating "Wide" is silent, the broken SVG is refused, and
    // "Absent" matches no file.
    for (const char* path : {"Wide", "Wide", "Wide.svg", "Absent"})
        images.importFromFile(path);
    EXPECT_THAT(log.takeTexts(), testing::ElementsAre("Invalid svg data", testing::StartsWith("Failed to determine")));
    EXPECT_FALSE(images.contains("Wide.svg"));

    const std::unique_ptr<ImagePainter> image = images.removeImagePainter("Wide", false);
    ASSERT_TRUE(image);
    // Scaled by 5, the 8x4 image becomes 40x20 and starts at row 10, so row 9 is still clear.
    // Without the aspect ratio it fills the canvas from the first pixel.
    EXPECT_EQ(paint(*image, true).pixelColor(0, 9).alpha(), 0);
    EXPECT_EQ(paint(*image, true).pixelColor(0, 10), QColor(Qt::red));
    EXPECT_EQ(paint(*image, false).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_FALSE(ImagePainterManager::createFromRawData(std::vector<char>{'x'}, ImageFileFormat::PNG));
}

} // namespace bv
