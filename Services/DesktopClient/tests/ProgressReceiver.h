#pragma once

#include <QObject>
#include <vector>

/// Stands for the application object's progress bar.
class ProgressReceiver : public QObject {
    Q_OBJECT

public:
    std::vector<int> values;

public Q_SLOTS:
    void slotSetProgressBarValue(int percentage) { values.push_back(percentage); }
};
