/*
 * Imports raw bytes as text, image, CSV and Python entities and compares what they hand back after
 * storing, editing and reloading. importFile links stored bytes to a new file entity, and the test
 * then picks the encoding or format before it stores that entity through its TestProject. Encoded
 * input comes from iconv, so the decoders are measured against another implementation. The
 * CsvFormat tests need no project: they parse and write plain strings, and toRows turns the
 * resulting matrix into nested vectors that can be compared.
 */
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Files/EntityFileCSV.h"
#include "BVModelEntities/Files/EntityFileImage.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Library/LibraryElement.h"
#include "BVModelEntities/Scripts/EntityPythonManifest.h"
#include "BVModelEntities/Scripts/EntityPythonScript.h"
#include "BVModelEntities/State/NewModelStateInfo.h"
#include "BVSystem/Exceptions/Exception.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Project/TestProject.h"
#include "UserEdits.h"

#include <gmock/gmock.h>

#include <iconv.h>

namespace bv::test {
namespace {

using testing::ElementsAre;
using CsvRows = std::vector<std::vector<std::string>>;

// The bytes are stored before the file is linked to them, so the link refers to an entity that is
// already in the database. The file itself is returned unstored, which lets the caller set its
// encoding or format first.
template <class File>
std::unique_ptr<File> importFile(TestProject& project, const std::string& bytes, const std::string& type)
{
    auto data = project.create<EntityBinaryData>();
    data->setData(bytes.data(), bytes.size());
    data->storeToDataBase();

    auto file = project.create<File>("Files/One");
    file->setFileProperties("C:\\Data\\One." + type, "One", type);
    file->setDataEntity(*data);
    return file;
}

// Takes the text by value because iconv wants a non-const input pointer. Four output bytes per
// UTF-8 byte are more than the encodings used here need: "ä" has 2 bytes, gets a buffer of 8 and
// fills 1 in ISO-8859-1.
std::string encodeWithIconv(std::string text, const char* encoding)
{
    std::string bytes(4 * text.size(), '\0');
    char* in = text.data();
    char* out = bytes.data();
    size_t inLeft = text.size();
    size_t outLeft = bytes.size();
    const iconv_t converter = iconv_open(encoding, "UTF-8");
    // iconv returns 0 only if every character had an exact counterpart. It also lowers outLeft by
    // what it wrote, from which the final length is computed.
    EXPECT_EQ(iconv(converter, &in, &inLeft, &out, &outLeft), 0u) << encoding;
    iconv_close(converter);
    return bytes.substr(0, bytes.size() - outLeft);
}

// Every row gets the column count of the whole matrix, so a short line of a file shows up padded
// with empty strings. A matrix without rows gives an empty list.
CsvRows toRows(const GenericDataStructMatrix& table)
{
    CsvRows rows(table.getNumberOfRows());
    for (uint32_t row = 0; row < rows.size(); ++row) {
        for (uint32_t column = 0; column < table.getNumberOfColumns(); ++column)
            rows[row].push_back(table.getValue({row, column}).getString());
    }
    return rows;
}

TEST(TextFile, EveryEncodingReadsAsUtf8BeforeAndAfterAnEdit)
{
    // These characters all exist in ISO-8859-1. The wide text adds two that do not, and the last
    // one lies above U+FFFF, so UTF-16 needs a surrogate pair for it.
    const std::string latin = "Größe: 5 µm ± 1°\n";
    const std::string wide = latin + "Ω 𝜀";
    // iconv writes no byte order mark when the encoding name states the byte order, so the mark is
    // put in front by hand. The expected text lacks it, because getText has to strip it.
    const std::string mark = "\uFEFF";
    const std::tuple<TextEncoding::EncodingStandard, std::string, std::string> files[] = {
        {TextEncoding::UTF8, wide, wide},
        {TextEncoding::UTF8_BOM, mark + wide, wide},
        {TextEncoding::ISO88591, encodeWithIconv(latin, "ISO-8859-1"), latin},
        {TextEncoding::UTF16_LE_BOM, encodeWithIconv(mark + wide, "UTF-16LE"), wide},
        {TextEncoding::UTF16_BE_BOM, encodeWithIconv(mark + wide, "UTF-16BE"), wide},
    };
    TestProject project;
    for (const auto& [encoding, bytes, text] : files) {
        SCOPED_TRACE(TextEncoding::getString(encoding));
        auto file = importFile<EntityFileText>(project, bytes, "txt");
        file->setTextEncoding(encoding);
        const auto imported = project.storeAndReload(*file);
        EXPECT_EQ(file->getText(), text);

        // The new text does not fit ISO-8859-1, so for that file the edit can only read back
        // intact if it is not written in the imported encoding. No store call follows: setText has
        // to reach the database and the model state by itself.
        file->setText(wide + " geändert");
        EXPECT_EQ(file->getText(), wide + " geändert");
        EXPECT_EQ(project.reload(*file)->getText(), wide + " geändert");
        EXPECT_EQ(project.modelState.getCurrentEntityVersion(file->getEntityID()), file->getEntityStorageVersion());
        EXPECT_EQ(imported->getText(), text) << "An earlier version never changes";
    }
}

TEST(TextFile, TheEditorGetsChunksAndFollowsTheEncoding)
{
    TestProject project;
    // The last byte is "ä" in ISO-8859-1 but an incomplete sequence in UTF-8, so the text depends
    // on the encoding chosen later.
    auto file = importFile<EntityFileText>(project, std::string(250'000, 'x') + "\xE4", "PY");
    file->setTextEncoding(TextEncoding::UTF8);
    file = project.storeAndReload(*file);
    // The size counts bytes. Dropping the invalid byte would give 250,000, and a U+FFFD in its
    // place 250,003.
    EXPECT_EQ(file->getText().size(), 250'001u);

    choose(*file, "Text Encoding", "ISO 8859-1");
    file->updateFromProperties();
    choose(*file, "Syntax Highlight", "Markdown");
    file->updateFromProperties();
    // Each of the two updates notifies the viewer once. A new encoding changes the text, so the
    // viewer must replace its content; a new highlighting leaves the text alone.
    ASSERT_EQ(project.observer.visualisations.size(), 2u);
    EXPECT_TRUE(project.observer.visualisations[0].second.getOverrideViewerContent());
    EXPECT_FALSE(project.observer.visualisations[1].second.getOverrideViewerContent());

    VisualisationCfg request;
    request.setLoadNextChunkOnly(true);
    const TextEditorCfg first = file->getTextConfig(request);
    EXPECT_TRUE(first.getHasMore());
    EXPECT_EQ(first.getDocumentSyntax(), DocumentSyntax::Markdown);

    // Without the chunk limit the reply holds everything from the start index on. Joined to the
    // first chunk it must give the whole text, with no gap or overlap at the seam.
    request.setLoadNextChunkOnly(false);
    request.setNextChunkStartIndex(first.getNextChunkStartIndex());
    EXPECT_EQ(first.getPlainText() + file->getTextConfig(request).getPlainText(), std::string(250'000, 'x') + "ä");
    // A start index beyond the end yields empty text instead of an error.
    request.setNextChunkStartIndex(1'000'000);
    EXPECT_EQ(file->getTextConfig(request).getPlainText(), "");
}

TEST(FileEntity, AnImageKeepsItsBytesAndMissingOnesAreNamed)
{
    // The length is passed explicitly because the bytes contain NUL, at which a plain C string
    // would end after two bytes. NUL, CR LF and 0x1A would also expose any handling as text.
    const std::string bytes("\xFF\xD8\0\r\n\x1A\0", 7);
    TestProject project;
    auto image = importFile<EntityFileImage>(project, bytes, "jpg");
    image->setImageFormat(ImageFileFormat::JPEG);
    image = project.storeAndReload(*image);
    EXPECT_THAT(image->getImage(), testing::ElementsAreArray(bytes));
    EXPECT_EQ(image->getImageFormat(), ImageFileFormat::JPEG);
    EXPECT_EQ(EntityFactory::instance().create(FileExtension::SVG)->getClassName(), "EntityFileImage");

    const std::shared_ptr<EntityBinaryData> kept = image->getDataEntity();
    project.observer.removed.clear();
    // No entity has this ID and version. Setting the link succeeds all the same, and the failure
    // appears only when getImage needs the bytes. The former data entity is detached from its
    // parent but not reported as removed.
    image->setDataEntity(12, 3);
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_THAT([&] { image->getImage(); },
                testing::ThrowsMessage<ObjectNotFoundException>(testing::HasSubstr(R"({ "ID": 12, "Version": 3 })")));
    EXPECT_THAT(project.observer.removed, testing::IsEmpty());
}

TEST(CsvFormat, SplitsOutsideQuotesAndEvaluatesEscapesOnce)
{
    // Blank lines are skipped and short rows padded. Quotes go from cells that need them, while
    // "kept", which holds nothing special, retains its own. Escapes are evaluated in a single
    // pass: C:\\new becomes C:\new, and a second pass would turn its \n into a line break. Empty
    // text has no rows at all.
    const std::tuple<const char*, bool, CsvRows> cases[] = {
        {"a;b\n\nc", false, {{"a", "b"}, {"c", ""}}},
        {"a;\r\n\r\nb;c\r\n", false, {{"a", ""}, {"b", "c"}}},
        {"\"a;b\";\"two\nlines\";\"5\"\" disk\";\"kept\"", false, {{"a;b", "two\nlines", "5\" disk", "\"kept\""}}},
        {R"(C:\\new;a\nb)", false, {{R"(C:\\new)", R"(a\nb)"}}},
        {R"(C:\\new;a\nb)", true, {{R"(C:\new)", "a\nb"}}},
        {"", false, {}},
    };
    for (const auto& [text, evaluateEscapes, rows] : cases)
        EXPECT_EQ(toRows(CsvFormat{.evaluateEscapes = evaluateEscapes}.parse(text)), rows) << text;
}

TEST(CsvFormat, TheColumnDelimiterIsGuessedFromTheFirstLine)
{
    // Leading blank lines are passed over, and a semicolon inside quotes does not count. With one
    // comma and one semicolon the semicolon wins, and it is also the answer when the first line
    // has no delimiter. A tab is returned in its escaped form, as backslash and t.
    const std::pair<const char*, const char*> cases[] = {
        {"Frequency [Hz],Gain [dB]\n100,-0.04\n", ","},
        // Decimal commas in the rows below a header with semicolons.
        {"Time [s];Voltage[V]\r\n0;1,5\r\n", ";"},
        {"\n\nf\tS11\n1\t0,5\n", "\\t"},
        {"\"a;b\",c\n", ","},
        {"a,b;c\n", ";"},
        {"single\n1;2;3\n", ";"},
        {"", ";"},
    };
    for (const auto& [text, delimiter] : cases)
        EXPECT_EQ(CsvFormat::guessColumnDelimiter(text), delimiter) << text;
}

TEST(CsvFormat, EveryShortCellReadsBackAsWritten)
{
    std::vector<std::string> cells{""};
    // Extends each shorter cell by each of the seven characters until the first cell of length 4
    // comes up. That gives 1 + 7 + 49 + 343 + 2401 = 2801 cells. The letter n is included because
    // it forms an escape after a backslash.
    for (size_t shorter = 0; cells[shorter].size() < 4; ++shorter) {
        for (const char character : std::string_view("n;\"\\\n\r\t"))
            cells.push_back(cells[shorter] + character);
    }
    for (const char* delimiter : {";", "\t", ";;"}) {
        for (const bool evaluateEscapes : {false, true}) {
            // With a single column an empty cell would be written as a blank line, which parse
            // skips, so the writer has to mark it in some way. The second column stays empty
            // throughout.
            for (const uint32_t columns : {1, 2}) {
                GenericDataStructMatrix table(static_cast<uint32_t>(cells.size()), columns, "");
                for (uint32_t row = 0; row < cells.size(); ++row)
                    table.setValue({row, 0}, cells[row]);

                const CsvFormat format{.columnDelimiter = delimiter, .evaluateEscapes = evaluateEscapes};
                EXPECT_TRUE(toRows(format.parse(format.write(table))) == toRows(table))
                    << delimiter << evaluateEscapes << columns;
            }
        }
    }
}

TEST(CsvFile, FollowsItsDelimitersAndKeepsEditsAndFilters)
{
    TestProject project;
    auto file = importFile<EntityFileCSV>(project, "f,S\xB5\n1,2\n", "csv");
    file->setTextEncoding(TextEncoding::ISO88591);
    file->setActiveFilters({{"f", ">", "1", "double", "Hz"}});
    file = project.storeAndReload(*file);
    // The comma does not split anything until it is set as the delimiter below.
    EXPECT_EQ(file->getTable().getNumberOfColumns(), 1u);

    file->setColumnDelimiter(",");
    // Decimal character and column delimiter are now both a comma, so the writer must quote
    // 1,5e-09 to keep it in one cell.
    choose(*file, "Decimal point character", ",");
    file->updateFromProperties();
    EXPECT_THAT(project.observer.visualisationsIfNeeded, ElementsAre(file->getEntityID()));
    EXPECT_EQ(file->getTableConfig(true).getColumnHeader(1)->getText(), "Sµ");

    GenericDataStructMatrix table = file->getTable();
    table.setValue({1, 0}, 42);
    table.setValue({1, 1}, 1.5e-9);
    file->setTable(table);
    EXPECT_EQ(file->getText(), "f,Sµ\n42,\"1,5e-09\"");

    const auto reloaded = project.reload(*file);
    EXPECT_EQ(toRows(reloaded->getTable()), (CsvRows{{"f", "Sµ"}, {"42", "1,5e-09"}}));
    EXPECT_EQ(reloaded->getActiveFilters().front().getComparator(), ">");

    LogCapture log;
    // Replaces the stored filters with text that is not valid JSON. Reloading must still succeed,
    // with no filters and a log entry that names the entity.
    project.updateDocument(*file, bson::document("$set", bson::document("ActiveFilters", "{")));
    EXPECT_THAT(project.reload(*file)->getActiveFilters(), testing::IsEmpty());
    EXPECT_TRUE(log.contains("Files/One"));
}

TEST(PythonScript, TakesItsFileAndDescriptionFromTheShelf)
{
    LibraryElement element;
    // The slash divides the name: "a" joins the folder to give the path "Scripts/a", and "b"
    // becomes the file name "b.py".
    element.setName("a/b");
    element.setNewEntityFolder("Scripts");
    element.setData("print('ä')\n");
    // Both sources carry a description, and the metadata takes precedence over the additional
    // info.
    element.addMetaData("Description", "Prints");
    element.addAdditionalInfo("Description", "Second choice");

    TestProject project;
    auto script = project.create<EntityPythonScript>("Scripts/b");
    NewModelStateInfo created;
    script->setLibraryElement(element, created);
    script = project.storeAndReload(*script);

    EXPECT_EQ(script->getPath() + ' ' + script->getFileName(), "Scripts/a b.py");
    EXPECT_TRUE(script->checkIfLibraryElementContentMatches(element));
    EXPECT_EQ(PropertyHelper::getStringPropertyValue(script.get(), "Description", "Library Info"), "Prints");
    EXPECT_EQ(PropertyHelper::getSelectionPropertyValue(script.get(), "Syntax Highlight"), "Python");
    // The caller's state info receives the data entity that setLibraryElement created, with the
    // script as its parent.
    EXPECT_THAT(created.getDataEntityIDs(), ElementsAre(script->getDataEntities().front().first));
    EXPECT_THAT(created.getDataEntityParentIDs(), ElementsAre(script->getEntityID()));
}

TEST(PythonManifest, ItsIdChangesOnlyWithThePackages)
{
    TestProject project;
    auto manifest = project.create<EntityPythonManifest>("Python/Manifests/Base");
    // Blank and comment lines vanish, and so do spaces around the operators, while the space
    // inside the path stays. A # starts a comment only at the line start or after white space, so
    // "#egg" belongs to the path.
    manifest->setText("# tools\r\n numpy == 1.26 # pinned\r\n\n  # more\nown @ /opt/my tools/own#egg \r\nscipy");
    EXPECT_THAT(*manifest->getManifestPackages(), ElementsAre("numpy==1.26", "own@/opt/my tools/own#egg", "scipy"));

    const UID id = manifest->getManifestID();
    manifest = project.storeAndReload(*manifest);
    // The same packages with other spacing, comments and line ends, so the ID must stay, even
    // across a reload.
    manifest->setText("numpy==1.26\nown@/opt/my tools/own#egg\nscipy\t# any\n");
    EXPECT_EQ(manifest->getManifestID(), id);
    manifest->setText("numpy==1.27\nown@/opt/my tools/own#egg\nscipy");
    EXPECT_NE(manifest->getManifestID(), id);
}

} // namespace
} // namespace bv::test
