/*
 * Runs PackageInstaller against a real embedded interpreter: which imports of a script are
 * missing, which requirement lines are met, and how a failing pip is reported. The first two tests
 * load the installed distributions before they ask, while the last one puts a pip of its own on
 * the module path. Each test takes the GIL before it calls into the installer.
 */
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "BVSystem/Files/ScratchFolder.h"
#include "ScriptHost/Interpreter/PythonException.h"
#include "ScriptHost/Interpreter/PythonWrapper.h"
#include "ScriptHost/Packages/PackageInstaller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace bv;
using namespace bv::scripthost;
using testing::HasSubstr;

namespace {

/// The embedded interpreter with Debian's Python, as the core environment has it.
class PackageAnalysis : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // One interpreter for the process, whichever of the suites starts it.
        static PythonWrapper wrapper;
        // Another suite in the same process may have started Python already, and then this wrapper
        // stays without an interpreter of its own.
        if (!Py_IsInitialized())
            wrapper.initializePythonInterpreter(InterpreterPathSettings("Core"));
    }

    PackageInstaller m_installer;
};

TEST_F(PackageAnalysis, ImportsThatTheInterpreterCannotFindAreMissing)
{
    const GilLock lock;
    ASSERT_TRUE(m_installer.loadInstalledDistributions(""));
    // Relative imports count as the script's own and are not reported. An import inside a function
    // is found too, a submodule is reduced to its top name, and two imports of one module give one
    // entry. A script that does not parse gives an empty list instead of an error.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"import os.path\nimport json as j\n", {}},
        {"from . import sibling\nfrom .. import parent\nfrom .sub import name\n", {}},
        {"def f():\n    import Bravine_Absent_Module.sub\n", {"bravine_absent_module"}},
        {"from Another_One.deep import x\nimport Another_One\n", {"another_one"}},
        {"import (\n", {}},
    };
    for (const auto& [script, missing] : cases)
        EXPECT_EQ(m_installer.extractMissingImports(script), missing) << script;
    EXPECT_EQ(PackageInstaller::normaliseModuleName("Foo_Bar-Baz.sub"), "foo_bar_baz");
}

TEST_F(PackageAnalysis, RequirementLinesAreCheckedAgainstWhatIsInstalled)
{
    const GilLock lock;
    ASSERT_TRUE(m_installer.loadInstalledDistributions(""));
    // A version bound is compared with the installed version, so "numpy>=99" fails where
    // "NumPy>=1.0" passes whatever its case. A requirement that names a file is met although that
    // file does not exist, and a line that cannot be parsed counts as not met.
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {"   # a remark", true},
        {"numpy", true},
        {"NumPy>=1.0", true},
        {"numpy>=99", false},
        {"bravine-never-installed", false},
        {"numpy @ file:///nowhere/numpy.whl", true},
        {"not a requirement ===", false},
    };
    for (const auto& [line, satisfied] : cases)
        EXPECT_EQ(m_installer.isRequirementSatisfied(line), satisfied) << line;
    // Only what lies in the environment's own folder is pinned.
    EXPECT_EQ(m_installer.buildManifestText(), "");
}

TEST_F(PackageAnalysis, AnInstallationThatRaisesFailsWithTheError)
{
    // A pip that fails in a way of its own, found before the real one.
    const ScratchFolder folder("pip");
    std::filesystem::create_directories(folder.getPath() / "pip");
    std::ofstream(folder.getPath() / "pip/__init__.py");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // Python reads it.
    std::ofstream(folder.getPath() / "pip/__main__.py") << "raise RuntimeError('the index is broken')\n";
    const GilLock lock;
    // A pip imported earlier would be taken from sys.modules without a look at the path, so it is
    // removed before the folder goes to the front.
    const std::string prepend = "import sys\nsys.modules.pop('pip', None)\nsys.path.insert(0, " +
                                ("'" + folder.getPath().string() + "'") + ")\n";
    ASSERT_EQ(PyRun_SimpleString(prepend.c_str()), 0);
    try {
        m_installer.installPackage("something", (folder.getPath() / "target").string());
        FAIL() << "the installation did not fail";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("Failed to pip install package 'something'"));
        EXPECT_THAT(error.what(), HasSubstr("RuntimeError: the index is broken"));
    }
    EXPECT_THROW(m_installer.installPackage("--index-url=http://127.0.0.1:9/", "target"), std::runtime_error);
}

} // namespace
