/*
 * Follows a script from its text to a called function: the text is executed as a module, the entry
 * point is settled, and the function is called with built arguments. The suite shares one
 * interpreter and the process-wide registries, so each script gets an entity ID and version of its
 * own. The last test looks at the keyword arguments alone, with a parameter type and a value that
 * have no Python form here.
 */
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "BVCore/Scripts/PythonParameterBuilders.h"
#include "ScriptHost/Interpreter/PythonException.h"
#include "ScriptHost/Interpreter/PythonWrapper.h"
#include "ScriptHost/Module/PythonObjectBuilder.h"
#include "ScriptHost/Scripts/PythonLoadedModules.h"

#include <gtest/gtest.h>

#include <complex>
#include <stdexcept>

using namespace bv;
using namespace bv::scripthost;

namespace {

/// How a script becomes a module and what it is called with, in the embedded interpreter.
class ScriptCalls : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!Py_IsInitialized())
            wrapper().initializePythonInterpreter(InterpreterPathSettings("Core"));
    }

    // Created at the first use, so no wrapper is made by the set-up when another suite has already
    // started the interpreter.
    static PythonWrapper& wrapper()
    {
        static PythonWrapper interpreter;
        return interpreter;
    }

    /// Runs the text as the module of a new entity version and settles the entry point; the failure's text if any.
    static std::string settle(const std::string& text, const std::string& requested)
    {
        // Counts up for each call, so the first script is entity 9001. A reused module name would
        // keep its earlier entry point, because setting an empty one changes nothing.
        static UID entity = 9000;
        const std::string module = PythonLoadedModules::instance().addModuleForEntity("Scripts/Probe", ++entity, 1);
        // The module has to be executed before getEntryPoint, which imports it by name.
        PyReference result(wrapper().execute(text, module));
        PythonEntryPoints::instance().setEntryPoint(module, requested);
        try {
            return PythonEntryPoints::instance().getEntryPoint(module);
        } catch (const std::exception& error) {
            return std::string("failed: ") + error.what();
        }
    }

    static std::string representation(PyObject* object)
    {
        const PyReference text(PyObject_Repr(object));
        return text ? PythonObjectBuilder::getString(text.get(), "repr") : "<no representation>";
    }
};

TEST_F(ScriptCalls, TheEntryPointIsTheRequestedOneOrTheFailureNamesTheSingleFunction)
{
    const GilLock lock;
    // The name found by findSingleFunction follows this text, so a module without a function of
    // its own gives exactly this text and nothing after it.
    const std::string missing = "failed: Script Scripts/Probe does not have the requested entry point: ";
    const struct {
        const char* text;
        const char* requested;
        std::string expected;
    } cases[] = {
        {"def __main__(x):\n    return x\n", "", "__main__"},
        {"def run(x):\n    return x\n", "", missing + "run"},
        {"def run(x):\n    return x\n", "run", "run"},
        {"def a():\n    pass\ndef b():\n    pass\n", "", missing + "__main__"},
        {"value = 1\n", "", missing},
        {"from math import sqrt\n", "", missing},
        {"import math\nclass Runner:\n    pass\n", "", missing},
        {"def run(x):\n    return x\n", "go", missing + "run"},
    };
    for (const auto& [text, requested, expected] : cases)
        EXPECT_EQ(settle(text, requested), expected) << text << "requested: " << requested;
}

TEST_F(ScriptCalls, TheSettledEntryPointIsTheFunctionThatIsCalled)
{
    const GilLock lock;
    const std::string module = PythonLoadedModules::instance().addModuleForEntity("Scripts/Twice", 8000, 2);
    PyReference(wrapper().execute("def __main__(x):\n    return 'main ' + x\ndef other(x):\n    return x\n", module));
    // No entry point was set for this module, so the default is looked for and found.
    ASSERT_EQ(PythonEntryPoints::instance().getEntryPoint(module), "__main__");
    // The parentheses in the format make a tuple of one string, which is the form positional
    // arguments need.
    const PyReference arguments(Py_BuildValue("(s)", "called"));
    const PyReference result(wrapper().executeFunction("__main__", arguments.get(), nullptr, module));
    EXPECT_EQ(representation(result.get()), "'main called'");
    EXPECT_THROW(PyReference(wrapper().executeFunction("absent", arguments.get(), nullptr, module)), PythonException);
}

TEST_F(ScriptCalls, ParametersOfAnotherTypeGiveNoKeywordsAndUnsupportedValuesAreRefused)
{
    // What the parameters of the known types become is checked with a whole back end; these are the other cases.
    const GilLock lock;
    PythonParameter unknown = PyhonParameterBuilderGeneric::create("Caller", {{"x", {Variable(1)}}});
    // The type is changed after building, so the parameter still holds x while its type is none
    // that the builder knows. The value is left out without an error.
    unknown.setPythonParameterType("Elsewhere");
    const PyReference none(PythonObjectBuilder::setParameterDictionary(unknown));
    EXPECT_EQ(representation(none.get()), "{}");

    try {
        PyReference(PythonObjectBuilder::setParameterDictionary(
            PyhonParameterBuilderGeneric::create("Caller", {{"z", {Variable(std::complex<double>(1, 2))}}})));
        // Unlike FAIL, this does not leave the test, so the check for a pending Python error below
        // still runs.
        ADD_FAILURE() << "a complex value was handed to the script";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Type is not supported by the python service.");
    }
    // An error left set in the interpreter would be blamed on the next Python call.
    EXPECT_FALSE(PyErr_Occurred());
}

} // namespace
