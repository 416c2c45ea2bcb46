/*
 * Tests the randomizer in two ways and the annotation file in one. The first test calls the slots
 * itself in place of the wheels' signals, which lets it choose the order in which they stop; the
 * second lets the real wheels and timers run to the end. The third writes the file, checks its
 * bytes and has the sequence diagram parser count what is in it.
 */
#include "BVGui/SequenceDiagrams/SequenceDiaCfgParser.h"
#include "BVSystem/Directories/IgnoreRules.h"
#include "BVWidgetTest/ExerciseWidget.h"
#include "BVWidgetTest/WidgetTest.h"
#include "BVWidgets/Displays/RandomizerWheel.h"
#include "BVWidgets/Displays/RandomizerWheelItem.h"
#include "Support/Toolkit/ToolTest.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <filesystem>

namespace {

using testing::HasSubstr;

class WidgetTestTest : public bv::test::ToolTest {};

TEST_F(WidgetTestTest, ADoubleDrawEndsOnceBothExercisesHaveStoppedInEitherOrder)
{
    ::WidgetTest& tool = start<::WidgetTest>();
    ExerciseWidget& exercise = *tool.getExerciseWidget();
    using State = ExerciseWidget::DrawState;

    exercise.slotStart();
    EXPECT_EQ(exercise.getDrawState(), State::Running | State::MultiplierSpins);
    EXPECT_FALSE(exercise.getStartButton()->isEnabled());
    // A second start during a draw must change nothing.
    exercise.slotStart();
    EXPECT_EQ(exercise.getDrawState(), State::Running | State::MultiplierSpins);

    bv::RandomizerWheelItem doubled("2x Double", 1);
    exercise.slotMultiplierFinished(&doubled);
    // 13 is Running, FirstExerciseSpins and SecondExerciseSpins, or 1 + 4 + 8.
    EXPECT_EQ(exercise.getDrawState(), 13u);
    // isHidden() reports an explicit hide, so the check holds even when no window is on the
    // screen.
    EXPECT_FALSE(exercise.getSecondExerciseWheel()->isHidden());
    bv::RandomizerWheelItem squats("26 Squads", 0);
    // The second wheel stops first: 13 loses 8 and leaves 5, so there is no winner yet.
    exercise.slotSecondExerciseFinished(&squats);
    EXPECT_EQ(exercise.getDrawState(), 5u);
    EXPECT_EQ(exercise.getWinnerCount(), 0);
    exercise.slotFirstExerciseFinished(&squats);
    EXPECT_EQ(exercise.getDrawState(), 0u);
    EXPECT_EQ(exercise.getWinnerCount(), 1);
    EXPECT_TRUE(exercise.getStartButton()->isEnabled());
    EXPECT_THAT(output(), HasSubstr("> Multiplier: 2x Double\n> Exercise 2: 26 Squads\n> Exercise 1: 26 Squads"));

    exercise.getVolumeSlider()->setValue(0);
    EXPECT_EQ(exercise.getVolumeLabel()->text(), "0%");
    EXPECT_EQ(exercise.getWinnerSound().volume(), 0.0f);
    exercise.getVolumeSlider()->setValue(100);
    EXPECT_EQ(exercise.getWinnerSound().volume(), 1.0f);
}

TEST_F(WidgetTestTest, TheWheelsDrawToTheEndWithoutASoundDevice)
{
    ExerciseWidget& exercise = *start<::WidgetTest>().getExerciseWidget();
    // A multiplier that draws one exercise: the second wheel stays hidden.
    QSignalSpy stopped(exercise.getMultiplierWheel(), &bv::RandomizerWheel::spinFinished);
    exercise.slotStart();
    ASSERT_TRUE(waitUntil([&] { return exercise.getDrawState() == 0; }));
    // The draw is random, so the expectation follows from the result: odd indexes hold the
    // "Double" items, and only those show the second wheel.
    const std::string multiplier = exercise.getMultiplierWheel()->getCurrentIndex() % 2 ? "Double" : "";
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_EQ(exercise.getSecondExerciseWheel()->isHidden(), multiplier.empty());
    EXPECT_EQ(exercise.getWinnerCount(), 1);
    EXPECT_THAT(output(), HasSubstr("Randomizing...\n> Multiplier: "));
}

TEST_F(WidgetTestTest, TheAnnotationFileFeedsTheDiagramParser)
{
    // The extension matters, as the parser below is told to read ".cpp" files only.
    const QString file = path("annotations.cpp");
    QString error;
    ASSERT_TRUE(TestToolBar::writeTestFile(file, error));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    // A block has 810 bytes besides its number, which appears 23 times. The numbers 0 to 9999 have
    // 38,890 digits together, so the size is 8,100,000 + 23 * 38,890.
    EXPECT_EQ(text.size(), 8'994'470);
    EXPECT_EQ(text.count('\n'), 160'000);
    EXPECT_TRUE(text.startsWith("// @seq dia name = \"Test_0_Test\"  func = \"Test_0_Func 1\"\n"));
    EXPECT_TRUE(text.endsWith("// @seq call Test_9999_Func Unexist\n"));

    bv::SequenceDiaCfgParser parser;
    parser.parseDirectory(std::filesystem::path(path("").toStdString()), true, {".cpp"}, bv::IgnoreRules(),
                          bv::SequenceDiaCfgParser::SuppressWarnings);
    EXPECT_EQ(parser.getFilesParsed(), 1u);
    EXPECT_EQ(parser.getSequenceDiagrams().size(), 10'000u);
    // Each block has seven "func" lines, of which six count as functions and one as invalid.
    EXPECT_EQ(parser.getSequenceFunctions().size(), 60'000u);
    EXPECT_EQ(parser.getInvalidFunctions(), 10'000u);

    // Opening a file does not create its folder, so a path into a missing one has to fail with a
    // message.
    EXPECT_FALSE(TestToolBar::writeTestFile(path("missing/annotations.cpp"), error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
