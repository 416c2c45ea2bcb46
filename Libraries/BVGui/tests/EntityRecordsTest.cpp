/*
 * Checks records about entities and projects: clipboard contents, tree items and project
 * information with an image. Clipboard text is either read completely or kept whole as raw data.
 * Tree items mark what has changed since the last reset, and the image data must agree with a
 * declared length.
 */
#include "BVGui/Clipboard/CopyInformation.h"
#include "BVGui/Navigation/EntityTreeItem.h"
#include "BVGui/Projects/ExtendedProjectInformation.h"
#include "BVGui/tests/JsonForms.h"
#include "BVSystem/Exceptions/Exception.h"

namespace bv {

namespace {

TEST(CopyInformation, ReadsClipboardTextFieldByField)
{
    const std::string origin = WidgetViewBase("Scene", "Title", WidgetViewBase::ViewType::Graphics).toJson();
    const std::string destination = WidgetViewBase(WidgetViewBase::ViewType::Custom).toJson();
    // The first UID is the largest 64-bit value, which a detour through double would alter. The
    // keys stand in the order in which they are written, because the text is compared whole at the
    // end.
    const std::string text =
        R"({"CopyVersion":1,"Raw":"r","OriginProject":"A","DestinationProject":"B","OriginView":)" + origin +
        R"(,"DestinationView":)" + destination +
        R"(,"DestionationScenePos":{"x":1.5,"y":2.0},"DestionationScenePosSet":true,)"
        R"("Entities":[{"UID":18446744073709551615,"Name":"n","Data":"{}"},{"UID":1,"Name":"m","Data":""}]})";

    const CopyInformation copy = CopyInformation::fromRawString(text);
    EXPECT_EQ(copy.getOriginProjectName(), "A");
    EXPECT_EQ(copy.getOriginViewInfo().getEntityName(), "Scene");
    EXPECT_EQ(copy.getDestinationScenePos(), Point2DD(1.5, 2));
    EXPECT_EQ(copy.getEntities().front().getRawData(), "{}");
    EXPECT_EQ(copy.toJson(), text);
}

TEST(CopyInformation, AnyOtherTextBecomesRawData)
{
    JsonDocument wrongShape = JsonDocument::of(CopyInformation());
    // Makes an otherwise complete record unusable by turning its entity list into an object.
    wrongShape["Entities"].SetObject();
    // The last text nests 100,000 arrays, so a parser that recurses once per bracket could exhaust
    // the stack.
    for (const std::string& text :
         std::vector<std::string>{"hello", "", "[1]", "{}", wrongShape.toJson(), std::string(100'000, '[')}) {
        // The expected record is new except for its raw text, so a failed reading may leave no
        // partly filled fields behind.
        CopyInformation expected;
        expected.setRawData(text);
        EXPECT_EQ(CopyInformation::fromRawString(text).toJson(), expected.toJson());
    }
}

TEST(EntityTreeItem, MarksOnlyRealChanges)
{
    EntityTreeItem item(BasicEntityInformation("Box", 1, 2));
    const auto marks = [&item] {
        return std::tuple(item.getIconsChanged(), item.getIsEditableChanged(), item.getSelectChildsChanged());
    };
    // This and the next call set values that a new item already has, so they leave no mark. The
    // second setIsEditable changes nothing either, but must not remove the mark of the first.
    item.setHiddenIcon("");
    item.setSelectChilds(false);
    item.setIsEditable(true);
    item.setIsEditable(true);
    EXPECT_EQ(marks(), std::tuple(false, true, false));

    item.resetModified();
    item.setVisibleIcon("on");
    item.setHiddenIcon("off");
    EXPECT_EQ(marks(), std::tuple(true, false, false));

    EXPECT_EQ(test::readFrom<EntityTreeItem>(item.toJson()), item);
    test::expectJsonForm(
        item, R"({"EntityName":"Box","EntityID":1,"EntityVersion":2,"Icons":{"Visible":"on","Hidden":"off"},)"
              R"("IsEditable":true,"SelectChilds":false})");
}

TEST(ExtendedProjectInformation, ImageTravelsAsZlibInBase64)
{
    ExtendedProjectInformation project;
    EXPECT_TRUE(test::readFrom<ExtendedProjectInformation>(project.toJson()).getImageData().empty());

    project.setImageData({'x'}, ImageFileFormat::SVG);
    project.setDescription("# Title");
    project.setDescriptionSyntax(DocumentSyntax::Markdown);
    // Taken while the image is still 'x'; the two image fields are then replaced by data
    // compressed outside this program.
    JsonDocument document = JsonDocument::of(project);

    // From Python: base64.b64encode(zlib.compress(b"\x89P\0G"))
    document.getWriter().set("ImageData", "eJzrDGBwBwADXwEh").set("ImageDataLength", 4);
    const auto read = test::readFrom<ExtendedProjectInformation>(document.toJson());
    // The zero byte in the middle shows that the image is handled by length and not as a
    // terminated string.
    project.setImageData({'\x89', 'P', '\0', 'G'}, ImageFileFormat::SVG);
    EXPECT_EQ(read.getImageData(), project.getImageData());
    test::expectJsonForm(read, project.toJson());

    // The data still unpacks to four bytes, so a declared length of 3 is rejected.
    document.getWriter().set("ImageDataLength", 3);
    EXPECT_THROW(project.setFromJsonObject(document.getConstObject()), GeneralException);
}

} // namespace

} // namespace bv
