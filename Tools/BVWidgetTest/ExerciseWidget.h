/*
 * Declares the exercise randomizer: a QObject that drives a widget tree instead of being a widget
 * itself. The getters expose the state, some controls and the number of finished draws, so that a
 * draw can be followed from outside without hearing or seeing it.
 */
#pragma once

#include "BVWidgetTest/Export.h"

#include <QObject>
#include <QSoundEffect>

#include <cstdint>

class QLabel;
class QPushButton;
class QSlider;
class QWidget;
namespace bv {
class RandomizerWheel;
class RandomizerWheelItem;
} // namespace bv

/// Three randomizer wheels that draw a multiplier and one or two exercises, with a tick per wheel and a winner sound.
class BV_WIDGET_TEST_EXPORT ExerciseWidget : public QObject {
public:
    // Flags that are combined, so each needs a bit of its own. A draw goes from 3 to 5 for one
    // exercise or 13 for two, and back to 0 after the last stop.
    enum DrawState : uint64_t {
        Idle = 0,
        Running = 0x1,
        MultiplierSpins = 0x2,
        FirstExerciseSpins = 0x4,
        SecondExerciseSpins = 0x8
    };

    ExerciseWidget();

    /// Without parent; the tool's view takes it.
    QWidget* getRootWidget() const { return m_root; }

    static std::vector<std::pair<QString, QVariant>> createMultiplierItems();
    static std::vector<std::pair<QString, QVariant>> createExerciseItems();

    // The class has no Q_OBJECT, so connect these by member pointer; the string-based SLOT() form
    // would not find them.
    void slotStart();
    void slotMultiplierFinished(bv::RandomizerWheelItem* item);
    void slotFirstExerciseFinished(bv::RandomizerWheelItem* item);
    void slotSecondExerciseFinished(bv::RandomizerWheelItem* item);

    uint64_t getDrawState() const { return m_drawState; }
    bv::RandomizerWheel* getMultiplierWheel() const { return m_multiplierWheel; }
    bv::RandomizerWheel* getSecondExerciseWheel() const { return m_secondExerciseWheel; }
    QPushButton* getStartButton() const { return m_startButton; }
    QSlider* getVolumeSlider() const { return m_volumeSlider; }
    QLabel* getVolumeLabel() const { return m_volumeLabel; }
    const QSoundEffect& getWinnerSound() const { return m_winnerSound; }
    int getWinnerCount() const { return m_winnerCount; }

private:
    void finishExercise(DrawState wheel, const char* caption, bv::RandomizerWheelItem* item);
    void setVolume(int percent);

    uint64_t m_drawState = Idle;
    // The controls and wheels below are its descendants, so their pointers are valid only while it
    // lives.
    QWidget* m_root;
    QSlider* m_volumeSlider;
    QLabel* m_volumeLabel;
    bv::RandomizerWheel* m_multiplierWheel;
    bv::RandomizerWheel* m_firstExerciseWheel;
    bv::RandomizerWheel* m_secondExerciseWheel;
    QPushButton* m_startButton;
    QSoundEffect m_winnerSound;
    QSoundEffect m_multiplierTick;
    QSoundEffect m_firstExerciseTick;
    QSoundEffect m_secondExerciseTick;
    int m_winnerCount = 0;
};
