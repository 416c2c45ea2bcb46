/*
 * Builds the volume row, the three wheels and the start button, and runs a draw as a small state
 * machine over the bits in m_drawState. A click starts the multiplier wheel; its stop decides
 * whether one or two exercise wheels follow, and these start by timer. Each wheel that stops
 * clears its own bit, and the draw ends when the running bit alone is left. Steps are logged as
 * they happen, and one volume applies to the ticks and the winner sound alike.
 */
#include "BVWidgetTest/ExerciseWidget.h"

#include "BVToolkitAPI/APIInterface.h"
#include "BVWidgets/Displays/RandomizerWheel.h"
#include "BVWidgets/Displays/RandomizerWheelItem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator64>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Logs under the source "Exercise"; the tests read the course of a draw from these lines.
void say(const QString& text)
{
    bvtoolkit::api::getGlobalInterface()->log("Exercise", bvtoolkit::APIInterface::Information, text);
}

// Gives an index from 0 to the item count minus one, so the wheel must hold at least one item.
int drawIndex(const bv::RandomizerWheel* wheel)
{
    return static_cast<int>(QRandomGenerator64::global()->bounded(static_cast<quint64>(wheel->getItemCount())));
}

} // namespace

ExerciseWidget::ExerciseWidget() : m_root(new QWidget)
{
    auto* layout = new QVBoxLayout(m_root);

    auto* volumeRow = new QHBoxLayout;
    m_volumeSlider = new QSlider(Qt::Horizontal);
    m_volumeSlider->setRange(0, 100);
    m_volumeSlider->setValue(25);
    m_volumeSlider->setTickPosition(QSlider::TicksBelow);
    m_volumeSlider->setTickInterval(10);
    m_volumeLabel = new QLabel("25%");
    volumeRow->addWidget(m_volumeSlider);
    volumeRow->addWidget(m_volumeLabel);
    volumeRow->addStretch(1);
    // Attaching the row to the root's layout makes m_root the parent of the slider and the label,
    // which were created without one.
    layout->addLayout(volumeRow, 0);

    auto* wheelRow = new QHBoxLayout;
    m_multiplierWheel = new bv::RandomizerWheel(m_root);
    m_multiplierWheel->addItems(createMultiplierItems());
    m_firstExerciseWheel = new bv::RandomizerWheel(m_root);
    m_firstExerciseWheel->addItems(createExerciseItems());
    m_secondExerciseWheel = new bv::RandomizerWheel(m_root);
    m_secondExerciseWheel->addItems(createExerciseItems());
    for (bv::RandomizerWheel* wheel : {m_multiplierWheel, m_firstExerciseWheel, m_secondExerciseWheel}) {
        wheelRow->addWidget(wheel, 0);
    }
    layout->addLayout(wheelRow, 1);

    auto* startRow = new QHBoxLayout;
    m_startButton = new QPushButton("  Start  ", m_root);
    QFont startFont = m_startButton->font();
    startFont.setPixelSize(64);
    m_startButton->setFont(startFont);
    startRow->addStretch(1);
    startRow->addWidget(m_startButton);
    startRow->addStretch(1);
    layout->addLayout(startRow, 0);

    // Hidden until a multiplier has been drawn; slotMultiplierFinished shows the wheels that the
    // draw needs.
    m_firstExerciseWheel->hide();
    m_secondExerciseWheel->hide();

    m_winnerSound.setSource(QUrl("qrc:/sounds/winner.wav"));
    // One effect per wheel, because both exercise wheels can turn at once and playing a shared
    // effect again would restart it.
    for (QSoundEffect* tick : {&m_multiplierTick, &m_firstExerciseTick, &m_secondExerciseTick}) {
        tick->setSource(QUrl("qrc:/sounds/tick.wav"));
    }
    // The slider got its value before its signal was connected, so the starting volume has to be
    // applied by hand. Keep this number equal to the slider's value.
    setVolume(25);

    connect(m_volumeSlider, &QSlider::valueChanged, this, &ExerciseWidget::setVolume);
    connect(m_multiplierWheel, &bv::RandomizerWheel::spinFinished, this, &ExerciseWidget::slotMultiplierFinished);
    connect(m_multiplierWheel, &bv::RandomizerWheel::currentIndexChanged, this, [this] { m_multiplierTick.play(); });
    connect(m_firstExerciseWheel, &bv::RandomizerWheel::spinFinished, this, &ExerciseWidget::slotFirstExerciseFinished);
    connect(m_firstExerciseWheel, &bv::RandomizerWheel::currentIndexChanged, this,
            [this] { m_firstExerciseTick.play(); });
    connect(m_secondExerciseWheel, &bv::RandomizerWheel::spinFinished, this,
            &ExerciseWidget::slotSecondExerciseFinished);
    connect(m_secondExerciseWheel, &bv::RandomizerWheel::currentIndexChanged, this,
            [this] { m_secondExerciseTick.play(); });
    connect(m_startButton, &QPushButton::clicked, this, &ExerciseWidget::slotStart);
}

// The number beside the text decides the draw: slotMultiplierFinished starts a second exercise
// wheel when it is 1. Doubles sit at the odd indexes, which a test relies on, so keep the
// alternation when adding items.
std::vector<std::pair<QString, QVariant>> ExerciseWidget::createMultiplierItems()
{
    return {{"1.0x", 0}, {"1.5x Double", 1}, {"2.0x", 0}, {"2x Double", 1}, {"1.5x", 0}, {"1.0x Double", 1}};
}

// Both exercise wheels get this same list and draw independently, so one draw can show the same
// exercise twice. The number is 0 throughout and plays no part in how an exercise finishes.
std::vector<std::pair<QString, QVariant>> ExerciseWidget::createExerciseItems()
{
    std::vector<std::pair<QString, QVariant>> items;
    for (const char* exercise :
         {"26 Sit-ups", "10 weighted Sit-ups", "26 Squads", "10 weighted Squads", "6 Pull-ups",
          "6 half-full-half Pull-ups", "6 +3s hold Pull-ups", "10 Dips", "10 Dips + hold down", "10 explosive Push-ups",
          "10 narrow Push-ups", "10 wide Push-ups", "10 incline Push-ups", "1 min Plank", "1 min Side-Plank each"}) {
        items.emplace_back(exercise, 0);
    }
    return items;
}

// Takes 0 to 100, the slider's range, and scales it to the effects' 0.0 to 1.0: 25 becomes 0.25.
void ExerciseWidget::setVolume(int percent)
{
    // Without an audio device the effects stay silent, and a draw goes on all the same.
    for (QSoundEffect* sound : {&m_winnerSound, &m_multiplierTick, &m_firstExerciseTick, &m_secondExerciseTick}) {
        sound->setVolume(percent / 100.0);
    }
    m_volumeLabel->setText(QString::number(percent) + "%");
}

void ExerciseWidget::slotStart()
{
    // The disabled button stops clicks only; this check also covers direct calls, which would
    // otherwise restart the wheel in the middle of a draw.
    if (m_drawState != Idle) {
        return;
    }
    m_drawState = Running | MultiplierSpins;
    m_startButton->setEnabled(false);
    m_firstExerciseWheel->hide();
    m_secondExerciseWheel->hide();
    m_multiplierWheel->spinToIndex(drawIndex(m_multiplierWheel));
    say("Randomizing...");
}

void ExerciseWidget::slotMultiplierFinished(bv::RandomizerWheelItem* item)
{
    m_drawState &= ~uint64_t(MultiplierSpins);
    say("> Multiplier: " + item->getText());

    m_firstExerciseWheel->show();
    const int first = drawIndex(m_firstExerciseWheel);
    // The bits are set here and not when the timers fire. With a double the state goes from 1 to 5
    // to 13 within this call, so the first wheel cannot end the draw before the second has begun.
    m_drawState |= FirstExerciseSpins;
    // The wheel is the timer's context object, so the spin is dropped if the wheel is destroyed
    // within the delay.
    QTimer::singleShot(500, m_firstExerciseWheel, [wheel = m_firstExerciseWheel, first] { wheel->spinToIndex(first); });

    if (item->getData().toInt() == 1) {
        m_secondExerciseWheel->show();
        m_drawState |= SecondExerciseSpins;
        const int second = drawIndex(m_secondExerciseWheel);
        QTimer::singleShot(1500, m_secondExerciseWheel,
                           [wheel = m_secondExerciseWheel, second] { wheel->spinToIndex(second); });
    }
}

void ExerciseWidget::slotFirstExerciseFinished(bv::RandomizerWheelItem* item)
{
    finishExercise(FirstExerciseSpins, "> Exercise 1: ", item);
}

void ExerciseWidget::slotSecondExerciseFinished(bv::RandomizerWheelItem* item)
{
    finishExercise(SecondExerciseSpins, "> Exercise 2: ", item);
}

// Works for either order of stopping. From 13, the first wheel leaves 9 and the draw goes on; the
// second then leaves 1, which is Running alone, and the draw ends.
void ExerciseWidget::finishExercise(DrawState wheel, const char* caption, bv::RandomizerWheelItem* item)
{
    m_drawState &= ~uint64_t(wheel);
    say(caption + item->getText());
    if (m_drawState == Running) {
        m_drawState = Idle;
        ++m_winnerCount;
        m_winnerSound.play();
        m_startButton->setEnabled(true);
    }
}
