/*
 * Checks the conversions between enum values and their names. expectNamesReadBack takes the values
 * of an enum to text and back, and the tests after it deal with input beyond those names: further
 * accepted spellings, conversions that log and fall back, and conversions that log and throw. The
 * rest covers flag sets, directions, key sequences and file extensions. A log capture stands
 * beside the name checks, because a fallback could otherwise pass unnoticed.
 */
#include "BVGui/Drawing/Grid.h"
#include "BVGui/Plots/Plot1DCurveCfg.h"
#include "BVGui/Style/ColorMap.h"
#include "BVGui/Style/ColorStyleFileEntry.h"
#include "BVGui/Style/ColorStyleTypes.h"
#include "BVGui/Types/Alignment.h"
#include "BVGui/Types/ConnectionDirection.h"
#include "BVGui/Types/DocumentSyntax.h"
#include "BVGui/Types/FileExtension.h"
#include "BVGui/Types/FontFamily.h"
#include "BVGui/Types/GradientSpread.h"
#include "BVGui/Types/KeySequence.h"
#include "BVGui/Types/LockType.h"
#include "BVGui/Types/Orientation.h"
#include "BVGui/Types/PathBrowseMode.h"
#include "BVGui/Types/SelectionHandlingEvent.h"
#include "BVGui/Types/SelectionOrigin.h"
#include "BVGui/Types/SizePolicy.h"
#include "BVGui/Types/SortOrder.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

#include <functional>

namespace bv {

namespace {

using testing::ElementsAre;

// Casts the numbers from 0 to count - 1 to the enum, so its values must be consecutive from zero.
// Getting the same number back also proves that no two of them share a name. lastName pins the end
// of the range and labels a failure. A value added behind it stays untested until count grows.
template <typename Enum>
void expectNamesReadBack(Enum (*fromText)(std::string_view), int count, const char* lastName)
{
    const test::LogCapture log;
    for (int number = 0; number < count; ++number)
        EXPECT_EQ(static_cast<int>(fromText(toString(static_cast<Enum>(number)))), number) << lastName;
    EXPECT_EQ(toString(static_cast<Enum>(count - 1)), lastName);
    // A value that took a logging fallback shows up here, even if it happened to read back right.
    EXPECT_THAT(log.getTexts(), ElementsAre());
}

// Joins origin and text, so that a message logged under the wrong function fails the comparison as
// well.
std::vector<std::string> originsAndTexts(const test::LogCapture& log)
{
    std::vector<std::string> lines;
    for (const LogMessage& message : log.getMessages())
        lines.push_back(message.getFunctionName() + ": " + message.getText());
    return lines;
}

TEST(TypeNames, EveryValueHasANameOfItsOwn)
{
    // The enum is deduced from the conversion function. A count of 9 tries the numbers 0 to 8, and
    // 8 must be called AlignTopLeft.
    expectNamesReadBack(stringToAlignment, 9, "AlignTopLeft");
    expectNamesReadBack(stringToBasicKey, 61, "F12");
    expectNamesReadBack(stringToConnectionDirection, 7, "In");
    expectNamesReadBack(stringToDocumentSyntax, 4, "HTML");
    expectNamesReadBack(stringToFontFamily, 11, "Verdana");
    expectNamesReadBack(stringToGradientSpread, 3, "Reflect");
    expectNamesReadBack(stringToImageFileFormat, 3, "svg");
    expectNamesReadBack(stringToOrientation, 2, "Vertical");
    expectNamesReadBack(stringToPathBrowseMode, 3, "Directory");
    expectNamesReadBack(stringToSelectionOrigin, 3, "Custom");
    expectNamesReadBack(stringToSizePolicy, 2, "Dynamic");
    expectNamesReadBack(stringToSortOrder, 2, "Descending");
    expectNamesReadBack(stringToLineStyle, 6, "Dash Dot Dot");
    expectNamesReadBack(stringToCapStyle, 3, "Round");
    expectNamesReadBack(stringToJoinStyle, 4, "SvgMiter");
    expectNamesReadBack(stringToColorMapPreset, 8, "Rainbow");
    expectNamesReadBack(stringToColorStyleName, 3, "Blue");
    expectNamesReadBack(stringToColorStyleBaseFileMacro, 4, "double");
    expectNamesReadBack(stringToColorStyleFileKey, 6, "sheet:");
    expectNamesReadBack(stringToColorStyleFileMacro, 1, "%root%");
    expectNamesReadBack(stringToColorStyleFileValue, 3, "Value");
    expectNamesReadBack(stringToColorStyleIntegerEntry, 2, "Splitter Border Radius");
    expectNamesReadBack(stringToColorStyleDoubleEntry, 4, "ToolTip Opacity");
    expectNamesReadBack(stringToColorStyleFileEntry, 92, "Log In Background Image");
    expectNamesReadBack(stringToColorStyleValueEntry, 115, "Sequence Message Arrow");
}

TEST(TypeNames, OtherStoredSpellingsAreReadSilently)
{
    const test::LogCapture log;
    // Texts stored with these spellings must keep their meaning, and being accepted, they leave no
    // log entry.
    EXPECT_EQ(stringToColorStyleValueEntry("Header Foregorund"), ColorStyleValueEntry::HeaderForeground);
    EXPECT_EQ(stringToImageFileFormat("jpg"), ImageFileFormat::JPEG);
    EXPECT_EQ(stringToJoinStyle("Milter"), LineJoinStyle::Miter);
    EXPECT_TRUE(log.isEmpty());
}

TEST(TypeNames, UnknownInputIsLoggedUnderTheConversionAndFallsBack)
{
    const test::LogCapture log;
    // The fallback need not be the first value: Custom is the last of three.
    EXPECT_EQ(stringToSelectionOrigin("user"), SelectionOrigin::Custom);
    EXPECT_EQ(stringToColorStyleDoubleEntry("x"), ColorStyleDoubleEntry::BorderRadiusBig);
    EXPECT_EQ(stringToPathBrowseMode("WriteFile"), PathBrowseMode::ReadFile);
    // Numbers outside the enum are handled as well, and the result is then the name of the
    // fallback.
    EXPECT_EQ(toString(static_cast<LineStyle>(-6)), "Solid");
    EXPECT_EQ(toString(static_cast<ImageFileFormat>(7)), "PNG");
    EXPECT_EQ(Grid::toString(static_cast<Grid::GridFlag>(3)), "null");
    EXPECT_EQ(Plot1DCurveCfg::stringToSymbol("circle"), Plot1DCurveCfg::Symbol::None);
    // The messages come in the order of the calls above. For a static member the origin includes
    // its class, and the browse mode message does not repeat the rejected text.
    EXPECT_THAT(originsAndTexts(log),
                ElementsAre(R"(bv::stringToSelectionOrigin: Unknown selection origin "user")",
                            R"(bv::stringToColorStyleDoubleEntry: Unknown ColorStyleDoubleEntry "x")",
                            "bv::stringToPathBrowseMode: Unknown browse mode", "bv::toString: Unknown line style (-6)",
                            "bv::toString: Unknown image format (7)", "bv::Grid::toString: Invalid grid flag (3)",
                            R"(bv::Plot1DCurveCfg::stringToSymbol: Unknown plot curve symbol "circle")"));
}

TEST(TypeNames, LayoutNamesHaveNoFallback)
{
    // The lambdas drop the returned value, so that conversions in both directions fit one function
    // type. Orientation and SizePolicy have the values 0 and 1, so 2 is the first number beyond
    // them.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { stringToAlignment("aligncenter"); }, R"(Unknown Alignment provided: "aligncenter")"},
        {[] { toString(static_cast<Orientation>(2)); }, R"(Unknown Orientation provided: "2")"},
        {[] { stringToConnectionDirection(""); }, R"(Unknown connection direction "")"},
        {[] { stringToFontFamily("Sans"); }, R"(Unknown font family provided: "Sans")"},
        {[] { stringToGradientSpread("pad"); }, R"(Unknown gradient spread "pad")"},
        {[] { toString(static_cast<SizePolicy>(2)); }, "Unknown size policy"},
    };
    test::LogCapture log;
    for (const auto& [convert, text] : cases) {
        EXPECT_THROW(convert(), std::runtime_error) << text;
        // The exception comes in addition to the log entry. takeTexts empties the log, so each
        // case is compared with its own message.
        EXPECT_THAT(log.takeTexts(), ElementsAre(text));
    }
}

TEST(TypeNames, FlagSetsTravelAsListsOfNames)
{
    const test::LogCapture log;
    // All is listed as a flag of its own: it is named beside ViewWrite, neither replacing it nor
    // being split up.
    EXPECT_THAT(toStringList(LockType::All | LockType::ViewWrite), ElementsAre("ViewWrite", "All"));
    // ViewWrite and ModelRead supply the two bits of 0x9, which is 8 + 1. None adds no bit and no
    // message, while Nothing is logged and skipped without spoiling the rest.
    EXPECT_EQ(stringListToLockTypes({"ViewWrite", "None", "Nothing", "ModelRead"}).toUnderlying(), 0x9u);
    EXPECT_EQ(getAllLockTypes(), getAllSetFlags(LockTypes(0xff)));
    // 0x5 is 0x1 plus 0x4, hence two names.
    EXPECT_THAT(toStringList(SelectionHandlingResult(0x5)),
                ElementsAre("NewViewRequested", "ActiveViewChangeRequested"));
    EXPECT_THAT(log.getTexts(), ElementsAre(R"(Unknown lock type flag "Nothing")"));
}

TEST(TypeNames, InvertingADirectionTwiceRestoresIt)
{
    for (const ConnectionDirection direction : getAllConnectionDirections()) {
        EXPECT_EQ(inversedConnectionDirection(inversedConnectionDirection(direction)), direction);
        // Both sides are booleans, so this demands that Any is its own inverse and that no other
        // direction is.
        EXPECT_EQ(inversedConnectionDirection(direction) == direction, direction == ConnectionDirection::Any);
    }
}

TEST(KeySequence, JoinsKeyNames)
{
    EXPECT_EQ(std::string(KeySequence()), "");
    // Keys are joined in the order given, and Digit0 appears as plain 0.
    EXPECT_EQ(std::string(KeySequence(BasicKey::Ctrl, BasicKey::Shift, BasicKey::Digit0)), "Ctrl+Shift+0");
}

TEST(FileExtension, EveryKindIsFoundByItsExtensionAndListedInItsFilter)
{
    using enum FileExtension::DefaultFileExtension;
    // Kinds whose extension does not lead back to themselves: CppFiles and STLSurface end up at
    // another kind, Touchstone and MDF4 at Unknown. A new kind that shares its extension with
    // another may need an entry here.
    const std::map<int, int> exceptions{
        {CppFiles, CppSource}, {Touchstone, Unknown}, {MDF4, Unknown}, {STLSurface, STL}};
    // Walks the kinds by number, so they must have no gaps. A kind numbered above 78 is not
    // covered until the limit is raised.
    for (int number = Text; number <= 78; ++number) {
        const auto kind = static_cast<FileExtension::DefaultFileExtension>(number);
        const std::string extension = FileExtension::toString(kind);
        EXPECT_EQ(FileExtension::stringToFileExtension(extension),
                  exceptions.contains(number) ? exceptions.at(number) : number);
        // Holds for the four exceptions too, since the filter is asked for by kind and not by
        // extension.
        EXPECT_THAT(FileExtension::toFilterString(kind), testing::HasSubstr("*." + extension));
    }
    EXPECT_EQ(FileExtension::stringToFileExtension("jiff"), JPEG);
    // Neither a leading dot nor capitals are tolerated, so callers have to strip and lower the
    // extension first.
    for (const char* text : {"", "*", "PNG", ".png"})
        EXPECT_EQ(FileExtension::stringToFileExtension(text), Unknown) << text;
}

TEST(FileExtension, FiltersAreJoinedAndImagesMapped)
{
    using enum FileExtension::DefaultFileExtension;
    EXPECT_EQ(FileExtension::toFilterString({Text, Python}), "Text Files (*.txt);;Python Scripts (*.py)");
    // A number without a kind gives the filter for all files instead of an empty text.
    EXPECT_EQ(FileExtension::toFilterString({static_cast<FileExtension::DefaultFileExtension>(99)}), "All Files (*.*)");

    bool success = false;
    // success starts as false, so the inner call has to set it. The format it returns must then
    // lead back to SVG.
    EXPECT_EQ(FileExtension::fromImageFileFormat(FileExtension::toImageFileFormat(SVG, success)), SVG);
    EXPECT_TRUE(success);
    // success is still true from the call before, so it has to be cleared for ICO, which has no
    // image format to map to.
    FileExtension::toImageFileFormat(ICO, success);
    EXPECT_FALSE(success);
}

} // namespace

} // namespace bv
