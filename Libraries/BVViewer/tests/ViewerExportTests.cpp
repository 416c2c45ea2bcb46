/*
 * Exercises the exports of open views: a plot as a Plotly HTML page, a plot as an image, and a
 * text of which the editor holds only the first chunk. Pages are checked through Python's own HTML
 * and JSON parsers, so the tests compare what a reader gets out of a page and not its raw
 * characters. For long texts, a file is stored in the database and the client's prepared reply
 * points to it; an export or a load then runs on its own, and the test has to wait for it to
 * finish before it checks anything.
 */
#include "BVCore/Service/ReturnMessage.h"
#include "BVCore/Text/String.h"
#include "BVDataStorage/GridFS/DocumentAPI.h"
#include "BVDataStorage/GridFS/GridFSFileInfo.h"
#include "BVGui/Views/TextEditorCfg.h"
#include "BVSystem/Files/FileSystem.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVViewer/Exports/PlotlyPage.h"
#include "BVViewer/Plots/PlotManagerView.h"
#include "BVWidgets/Plots/PlotDataset.h"
#include "BVWidgets/TextEditor/TextEditor.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "BVWidgets/Views/PlotView.h"
#include "BVWidgets/Views/TextEditorView.h"
#include "Support/Project/TestProject.h"
#include "ViewerTest.h"

#include <QProcess>

namespace bv::viewer::viewerTest {

class Export : public ModelTest {
protected:
    // The x values are fixed at 0 and 90, so y needs two values. The name goes in twice, as the
    // end of the dataset's path and as the label of its dependency, and so reaches both the
    // curve's name and its hover texts.
    static void addCurve(PlotBase& plot, const std::string& name, const std::vector<double>& y)
    {
        auto* curve = new PlotDataset(&plot, {1, 1, "Plot/" + name}, PlotDatasetData({0, 90}, y));
        DatasetDependencyInfo frequency;
        frequency.setLabel(name);
        frequency.setValue("10");
        frequency.setUnit("GHz");
        DatasetDependencyInfos dependencies;
        dependencies.addDependency(frequency);
        curve->setDependencyInfos(dependencies);
        plot.addDatasetToCache(curve);
        curve->attach();
    }

    /// What Python's readers find in a page: its title, its elements, and the data and layout of each plot.
    static JsonDocument readPage(const std::string& html)
    {
        QProcess python;
        // The parser turns entities in the title back into characters but leaves script content as
        // it stands, so an escaped curve name stays escaped. Text after the closing title tag
        // still counts as title until the next start tag, hence the stripping. In the pattern a
        // dot matches no line break, so each constant has to stand on one line of the page.
        python.start("/usr/bin/python3", {"-c", R"(
import html.parser, json, re, sys
found = {"title": "", "tags": [], "data": [], "layoutTemplate": []}
class Reader(html.parser.HTMLParser):
    def handle_starttag(self, tag, attributes):
        found["tags"].append(tag)
    def handle_data(self, text):
        if self.lasttag == "title":
            found["title"] += text.strip()
        for name, value in re.findall(r"const (data|layoutTemplate) = (.*);", text):
            found[name].append(json.loads(value))
Reader().feed(sys.stdin.buffer.read().decode())
print(json.dumps(found)))"});
        python.write(html.data(), static_cast<qint64>(html.size()));
        // Python reads its input to the end, so without this it would wait for more until the
        // timeout strikes.
        python.closeWriteChannel();
        // These are expectations and not assertions because a fatal assertion can't be used in a
        // function that returns a value.
        EXPECT_TRUE(python.waitForFinished(60'000));
        JsonDocument page;
        EXPECT_TRUE(page.fromJson(python.readAll().toStdString())) << python.readAllStandardError().toStdString();
        return page;
    }

    const ScratchFolder folder{"exports"};
};

TEST_F(Export, PlotlyPageKeepsHostileTextsAsTexts)
{
    // Closes the title and a script, opens an image and adds two strings that look like template
    // markers. All of it has to come back as the title, even after a second plot was appended.
    const std::string hostile =
        "</title></script><img src=x onerror=alert(1)> __PLOT_CONTENT__ <!-- NEXT_PLOT_HERE -->";
    PlotManagerView plotView;
    PlotManager& plot = *plotView.getPlotManager();
    Plot1DCfg config;
    config.setTitle(hostile);
    plot.setConfig(config);
    // Both curves carry the same ids, 1 and 1, and the page is expected to hold only the later
    // one.
    addCurve(plot, "Replaced", {0, 0});
    addCurve(plot, "<img>", {1.5, 2.5});
    const std::string first = PlotlyPage(plot).toHtml();

    // The same curve is appended as a polar plot, so its x values 0 and 90 become angles.
    config.setPlotType(Plot1DCfg::Polar);
    config.setPhaseInDeg(true);
    plot.setConfig(config);
    const JsonDocument page = readPage(PlotlyPage(plot).appendTo(first));

    EXPECT_EQ(json::getString(page, "title"), hostile);
    EXPECT_THAT(json::getStringVector(page, "tags"), testing::Not(testing::Contains("img")));
    ASSERT_EQ(page["data"].Size(), 2u);
    ASSERT_EQ(page["data"][0].Size(), 1u);
    const JsonValue& curve = page["data"][0][0];
    // Plotly reads simple markup in names and hover texts, so those are escaped, while the custom
    // data keeps the plain characters.
    EXPECT_EQ(json::getString(curve, "name"), "&lt;img&gt;");
    EXPECT_THAT(json::getDoubleVector(curve, "y"), ElementsAre(1.5, 2.5));
    EXPECT_THAT(curve["hovertext"][0].GetString(), testing::EndsWith("<br>&#8226; &lt;img&gt; = 10 GHz"));
    EXPECT_THAT(curve["customdata"][0].GetString(), testing::EndsWith("   |   <img> = 10 GHz"));

    const JsonValue& polar = page["data"][1][0];
    EXPECT_EQ(json::getString(polar, "thetaunit"), "degrees");
    EXPECT_THAT(json::getDoubleVector(polar, "theta"), ElementsAre(0, 90));
    // The second point lies at 90 degrees, which is 90 * pi / 180 = 1.5708 in radians.
    EXPECT_THAT(polar["customdata"][1].GetString(), HasSubstr("1.57"));
    EXPECT_EQ(json::getString(page["layoutTemplate"][1]["polar"]["angularaxis"], "thetaunit"), "degrees");
}

TEST_F(Export, PlotImageGetsItsSuffixAndFailuresAreReported)
{
    PlotView plotView;
    addCurve(*plotView.getPlot(), "U", {1, 2});
    client.currentView = &plotView;
    // This path has no suffix, so the image is expected at the path with ".png" added.
    client.savePath = folder.getPath() / "plot";
    Model::exportPlotAsImage();
    EXPECT_FALSE(QImage(QString::fromStdString(client.savePath + ".png")).isNull());

    const LogCapture log;
    // The folder "missing" doesn't exist, so saving fails. The path already ends in ".png", and
    // the message must name it without a second suffix.
    client.savePath = folder.getPath() / "missing/plot.png";
    Model::exportPlotAsImage();
    EXPECT_THAT(log.getTexts(), ElementsAre("Failed to save plot image to file: " + client.savePath));
}

/// An open view that shows the first chunk of a long text.
class LongText : public Export {
protected:
    LongText()
    {
        // Gives about 150 kB. The special characters take two or three bytes each in UTF-8, so a
        // mix-up of bytes and characters would show in the comparisons.
        for (int line = 0; line < 5000; ++line)
            text += "Zeile " + std::to_string(line) + ": µ = 4π·10⁻⁷\n";
        entity = addFolder("Log", VisualisationTypes::Text);

        TextEditorCfg chunk;
        // The name has to match the folder added above, since the tests address the view's entity
        // as "Log".
        chunk.setEntityName("Log");
        chunk.setPlainText("Zeile 0");
        chunk.setIsChunk(true);
        chunk.setHasMore(true);
        GlobalWidgetViewManager::instance().initialize();
        auto* textView = new TextEditorView;
        textView->setViewData(chunk);
        editor = textView->getTextEditor();
        editor->setupFromConfig(chunk);
        GlobalWidgetViewManager::instance().addView({}, textView);
        client.currentView = textView;
        client.savePath = folder.getPath() / "log.txt";
    }

    // Closes whatever the client calls its current view, so tests of this fixture must leave that
    // pointing to the view from the constructor.
    ~LongText() override { GlobalWidgetViewManager::instance().closeView(client.currentView); }

    void offerText(bool compressed)
    {
        // The stored size is that of the content as written, whereas a compressed file also
        // records the byte count of the original text.
        const std::string content = compressed ? String::compressBase64(text) : text;
        const bson::ObjectId id = DataStorageAPI::DocumentAPI::InsertBinaryDataUsingGridFs(
            reinterpret_cast<const uint8_t*>(content.data()), content.size(), project.collectionName, "Projects");
        GridFSFileInfo file;
        file.setCollectionName(project.collectionName);
        file.setDocumentId(id.toString());
        if (compressed)
            file.setFileCompressed(text.size());
        client.modelReply = ReturnMessage::ok(file.toJson()).toJson();
    }

    // Only the progress display is waited for. The lock must already be gone when it disappears,
    // otherwise the result is false, as it is on a timeout.
    bool finishes()
    {
        return waitUntil([&] { return !client.showsProgress; }) && !client.isLocked;
    }

    test::TestProject project;
    std::string text;
    UID entity = 0;
    TextEditor* editor = nullptr;
};

TEST_F(LongText, IsExportedAndLoadedWhole)
{
    offerText(false);
    Model::exportTextEditor();
    ASSERT_TRUE(finishes());
    EXPECT_EQ(FileSystem::readFile(client.savePath), text);

    offerText(true);
    ViewerAPI::loadRemainingData("Log", ViewType::Text, 7);
    // The call returns while loading is still under way, and the client has to be locked for that
    // time.
    EXPECT_TRUE(client.isLocked);
    ASSERT_TRUE(finishes());
    EXPECT_EQ(editor->toPlainText().toStdString(), text);
    // Filling in the loaded text must not count as an edit by the user.
    EXPECT_FALSE(editor->hasMoreToLoad() || editor->getContentChanged());
}

TEST_F(LongText, FailuresUnlockTheClientAndChangeNothing)
{
    // The entity ends while its text is on the way, which still uses the file up.
    offerText(true);
    ViewerAPI::loadRemainingData("Log", ViewType::Text, 7);
    ViewerAPI::removeShapes(modelID, {entity});
    ASSERT_TRUE(finishes());
    addFolder("Log", VisualisationTypes::Text);

    // Well-formed file information, but "x" is no valid object ID, which has 24 hexadecimal
    // digits.
    const std::string badID = R"({"Collection":"c","ID":"x","IsCompressed":false,"UncompressedSize":0})";
    // The first reply still names the file that the load above has used up. The others are a
    // refusal, an array where an object is expected, and the invalid ID.
    for (const std::string& reply : {std::string(client.modelReply), ReturnMessage::failed("No").toJson(),
                                     ReturnMessage::ok("[]").toJson(), ReturnMessage::ok(badID).toJson()}) {
        const LogCapture log;
        client.modelReply = reply;
        Model::exportTextEditor();
        ASSERT_TRUE(finishes()) << reply;
        ViewerAPI::loadRemainingData("Log", ViewType::Text, 7);
        ASSERT_TRUE(finishes()) << reply;
        // One message comes from the export and one from the load.
        EXPECT_EQ(log.getTexts().size(), 2u) << reply;
    }
    EXPECT_EQ(editor->toPlainText(), "Zeile 0");
    EXPECT_FALSE(std::filesystem::exists(client.savePath));
}

} // namespace bv::viewer::viewerTest
