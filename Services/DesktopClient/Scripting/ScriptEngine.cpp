/*
 * Runs scripts in one Qt JavaScript engine, which is made at the first run and kept until
 * endScripts, so globals set by one script are still there for the next. runJSScriptFromFile reads
 * a file and passes its text to runJSScript, which makes the engine if needed, evaluates the text
 * and turns a script error into a log entry and false.
 */
#include "DesktopClient/Scripting/ScriptEngine.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/MainWindow/ToolBar.h"

#include <QFile>

void ScriptEngine::initialize(AppBase& application)
{
    const auto publish = [this](const char* name, QObject* object) {
        // An object without a parent would otherwise belong to the engine, whose garbage collector
        // could delete it while the program still uses it.
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
        globalObject().setProperty(name, newQObject(object));
    };
    // console.log reaches the client's standard error, where a test that drives the client reads it.
    installExtensions(QJSEngine::ConsoleExtension);
    publish("app", &application);
    publish("views", &bv::GlobalWidgetViewManager::instance());
    if (application.getToolBar())
        setToolBar(application.getToolBar());
}

void ScriptEngine::setToolBar(ToolBar* toolBar)
{
    QJSEngine::setObjectOwnership(toolBar, QJSEngine::CppOwnership);
    globalObject().setProperty("ttb", newQObject(toolBar));
}

bool AppBase::runJSScriptFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        BV_LOG_ERROR("Failed to open script file: " + path.toStdString());
        return false;
    }
    const QString script = QString::fromUtf8(file.readAll());
    file.close();
    return runJSScript(path, script);
}

void AppBase::endScripts()
{
    // The null pointer makes the next runJSScript build a new engine with fresh globals.
    delete m_scriptEngine;
    m_scriptEngine = nullptr;
}

bool AppBase::runJSScript(const QString& name, const QString& script)
{
    if (!m_scriptEngine) {
        BV_LOG_DETAILED("Initializing script engine");
        m_scriptEngine = new ScriptEngine(this);
        m_scriptEngine->initialize(*this);
    }
    BV_LOG_DETAILED("Running script: " + name.toStdString());
    bv::WindowAPI::appendOutputMessage("Running script: " + name.toStdString() + "\n");

    // Lines are counted from 1, so an error in the third line of the script is logged as its name
    // followed by "::3".
    const QJSValue result = m_scriptEngine->evaluate(script, QString(), 1);
    if (result.isError()) {
        BV_LOG_ERROR("Script error at " + name.toStdString() +
                     "::" + std::to_string(result.property(QStringLiteral("lineNumber")).toInt()) + ": " +
                     result.toString().toStdString());
        return false;
    }
    return true;
}
