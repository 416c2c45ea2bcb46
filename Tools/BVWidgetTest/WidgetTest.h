#pragma once

#include "BVToolkitAPI/Tool.h"
#include "BVWidgetTest/Export.h"

#include <QObject>
#include <QToolBar>

#include <string>

class ExerciseWidget;
class WidgetTest;

/// The widget test tool's tool bar, with its one action "Test".
class BV_WIDGET_TEST_EXPORT TestToolBar : public QToolBar {
public:
    explicit TestToolBar(WidgetTest* owner) : m_owner(owner) {}

    /// Asks for a file and writes the test annotations into it.
    void slotTest();

    /// Ten thousand blocks of sequence diagram annotations, each with a diagram, a chain of calls, a function that
    /// calls nobody and one that calls a function that no block declares. False when the file cannot be written.
    static bool writeTestFile(const QString& path, QString& error);

private:
    WidgetTest* m_owner;
};

/// A developer's tool for trying widgets out: an exercise randomizer on the randomizer wheels, and a large file of
/// annotations for the sequence diagram parser. The toolkit has it only where a developer root is set.
class BV_WIDGET_TEST_EXPORT WidgetTest : public QObject, public bvtoolkit::Tool {
    Q_OBJECT

public:
    QString getToolName() const override { return "Widget Test"; }
    bool runTool(QMenu* rootMenu, bvtoolkit::ToolWidgets& content) override;

    ExerciseWidget* getExerciseWidget() const { return m_exercise; }

public Q_SLOTS:
    // For a version graph, which the tool does not show.
    void slotVersionDeselected();
    void slotVersionSelected(const std::string& versionName);
    void slotVersionActivatRequest(const std::string& versionName);

private:
    ExerciseWidget* m_exercise = nullptr;
};
