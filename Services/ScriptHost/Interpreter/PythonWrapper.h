#pragma once

#include "ScriptHost/Interpreter/InterpreterPathSettings.h"

#include <string>

typedef struct _object PyObject;

namespace bv::scripthost {

/// The embedded interpreter: its start, and the calls that create modules, run texts and call functions.
///
/// The interpreter is started once. A later environment puts its folders at the front of the running interpreter's
/// search path. Every call but the start needs the interpreter lock (GilLock).
class PythonWrapper {
public:
    /// Registers the abort handler and prepares the output pipe.
    PythonWrapper();

    /// Throws PythonException when the interpreter does not start. Returns without the interpreter lock.
    void initializePythonInterpreter(const InterpreterPathSettings& settings);
    bool isStarted() const { return m_started; }

    /// A new reference. A module that does not exist is created empty, except "__main__".
    PyObject* getModule(const std::string& moduleName);
    /// Runs the text as a file in the module's dictionary; a new reference to the result.
    PyObject* execute(const std::string& text, const std::string& moduleName);
    /// A new reference to a callable attribute of the module.
    PyObject* getFunction(const std::string& functionName, const std::string& moduleName);
    /// The keywords may be null. A new reference to the call's result.
    PyObject* executeFunction(const std::string& functionName, PyObject* arguments, PyObject* keywords,
                              const std::string& moduleName);

    /// Flushes the interpreter's streams and waits until what they wrote has been forwarded, or gives it while the
    /// output is collected.
    static std::string takeOutput();

private:
    void rebindStreams();

    bool m_started = false;
};

} // namespace bv::scripthost
