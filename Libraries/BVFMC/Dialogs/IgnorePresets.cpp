/*
 * Turns a table of titled pattern groups into the text of an ignore file, with a commented banner
 * on top and one pattern per line.
 */
#include "BVFMC/Dialogs/IgnorePresets.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace bv {

namespace {

// The views point into string literals, which live as long as the program.
struct PatternSection {
    const char* title;
    std::string_view patterns; ///< Separated by blanks.
};

// A blank separates two patterns, so no pattern may contain one. Where a list is split over two
// literals, the first must end with a blank, or the patterns on both sides would merge into one.
constexpr PatternSection programmingSections[] = {
    {"IDE / Editor directories",
     ".vs/ .vscode/ .idea/ .settings/ .classpath .project *.sublime-workspace *.sublime-project *.swp *.bak"},
    {"Build output", "bin/ obj/ build/ dist/ out/ Debug/ Release/ x64/ x86/ CMakeFiles/ CMakeCache.txt Makefile *.make "
                     "*.ninja *.manifest"},
    {"Compiled binaries", "*.exe *.dll *.so *.dylib *.lib *.a *.pdb *.obj *.o *.out"},
    {"Java", "*.class *.jar *.war *.ear"},
    {"Python", "__pycache__/ *.pyc *.pyo *.pyd .pytest_cache/ .tox/ .mypy_cache/ env/ venv/"},
    {"Node.js / JavaScript", "node_modules/ npm-debug.log* yarn-debug.log* yarn-error.log* package-lock.json .next/ "
                             ".nuxt/ coverage/ *.tsbuildinfo"},
    {"Web / HTML / CSS", ".sass-cache/ .cache/ *.log *.tmp *.temp *.map"},
    {"Misc / Tools", "*.iml *.user *.suo *.idb *.tlog *.ilk *.pch *.ipch *.db *.opendb *.VC.db *.VC.opendb .clangd/ "
                     ".cache/ .ccls-cache/"},
    {"Logs & Reports", "*.log *.trace *.dmp *.stackdump"},
    {"System / OS files", ".DS_Store Thumbs.db desktop.ini"},
    {"Bravine Log Files", ".bvlog .bvlog.json .bvlogbuf"},
};

} // namespace

std::string programmingIgnorePatterns()
{
    const std::string rule = "# " + std::string(61, '=') + "\n";
    std::string text = rule + "# Common Programming Project Ignore Patterns\n" +
                       "# Covers: C, C++, CMake, Java, Python, JavaScript, HTML, and IDEs\n" + rule + "\n";
    for (const auto& [title, patterns] : programmingSections) {
        text += std::string("# === ") + title + " ===\n";
        // "*.class *.jar" becomes two lines; the last pattern has no blank after it and so gets no
        // line end here.
        std::ranges::replace_copy(patterns, std::back_inserter(text), ' ', '\n');
        // The first line end closes the last pattern, the second leaves an empty line before the
        // next group.
        text += "\n\n";
    }
    return text;
}

} // namespace bv
