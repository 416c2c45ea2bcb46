#pragma once

#include <QJSEngine>

class AppBase;
class ToolBar;

/// Runs the client's scripts. They reach the client through "app" (the application object), "views" (the view
/// manager) and "ttb" (the tool bar, once it exists); the program keeps all three.
class ScriptEngine : public QJSEngine {
    Q_OBJECT

public:
    explicit ScriptEngine(QObject* parent = nullptr) : QJSEngine(parent) {}

    void initialize(AppBase& application);
    void setToolBar(ToolBar* toolBar);
};
