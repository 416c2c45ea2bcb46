#pragma once

#include "BVCore/Json/JsonTypes.h"
#include "BVServiceFoundation/Model/BusinessLogicHandler.h"
#include "CircuitSolverService/Editor/BlockEntityHandler.h"

#include <QDateTime>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace bv {
class ApplicationBase;
}

namespace bv::circuits {

/// Collects what comes back from a run of the SPICE executor: output and errors for the client and the run's output
/// text, progress, time stamps, and the vectors, which become curves at once. At the end the output and the netlist
/// are stored as texts below the solver.
class SimulationResults : public BusinessLogicHandler {
public:
    static SimulationResults& getInstance();

    void setApplication(ApplicationBase* application) { m_application = application; }
    void setRunInformation(const std::string& solverName, const std::string& simulationType,
                           const std::string& circuitName);
    /// The names that the user gave the elements of the netlist, by their lower-case netlist names.
    void setElementNames(std::map<std::string, std::string> names);
    void setNetlist(const std::string& netlist);
    void reportTime(const QDateTime& time, const std::string& key);
    void handleMessage(const std::string& text);
    void handleError(const std::string& written);
    void handleUnknownMessageType(const std::string& type);
    void handleResults(const JsonValue& results);
    /// The end of a failed run: "ERROR: " and the text, shown and kept with the output.
    void reportFailure(const std::string& text);
    /// The end of a run whose results were stored: ngspice's completion, which waits for them.
    void reportCompletion();
    /// Whether the current run has delivered valid vectors, which are stored.
    bool hasResults() const;
    /// Why the current run has no results: its vectors were refused, or ngspice's first error.
    std::string describeMissingResults() const;
    void storeResultTexts();
    void reset();

    static std::vector<int> extractPercentages(const std::string& text);
    /// What the netlist names in a text of ngspice's stand for, as the user named them ("v_v1#branch is the current
    /// through V1."), or empty when it names none. The element names map lower-case netlist names to the user's.
    static std::string explainNetlistNames(const std::string& text, const std::map<std::string, std::string>& elements);
    const std::map<std::string, std::vector<double>>& getResults() const { return m_results; }
    /// What the run has shown, as its "Output" text stores it.
    const std::string& getOutputText() const { return m_outputText; }

private:
    SimulationResults() = default;

    void showError(const std::string& text);
    void showWarning(const std::string& text);
    void showText(const std::string& text);
    void noteFailedLine(const std::string& line);
    std::string describeInstanceElement(const std::string& token) const;

    std::map<std::string, std::vector<double>> m_results;
    BlockEntityHandler m_curveHandler;
    std::string m_solverName;
    std::string m_simulationType;
    std::string m_circuitName;
    std::map<std::string, std::string> m_elementNames;
    mutable std::mutex m_mutex;
    std::string m_outputText;
    std::string m_netlistText;
    bool m_hasResults = false;
    /// Why the vectors that came were refused.
    std::string m_refusal;
    /// The first error that ngspice reported in the run, with the words that followed it where they give its reason.
    std::string m_firstSpiceError;
    /// ngspice reports an error in a netlist line in three lines: a header that names only the line's number, the
    /// line, and the reason. The first such error names the element of its line, as the user named it.
    enum class LineError { None, Line, Reason, Complete };
    LineError m_lineError = LineError::None;
    std::string m_failedLine;
    std::string m_failedElement;
    std::string m_lineReason;
    /// A warning that announces a netlist line ("warning, model type mismatch in line") is followed by the line, and
    /// one on a model ("Warning: Model issue on line 5 :") by the line and what was wrong with it.
    int m_quotedLines = 0;
    std::string m_lastQuoted;
    /// A model parameter that ngspice left out, with the model's line.
    std::string m_ignoredParameter;
    /// Whether ngspice reported that it gave up an analysis.
    bool m_isAborted = false;
    /// ngspice's "Simulation Completed!", which is shown once the results are stored.
    std::string m_completion;
    /// The client hears of a percentage once.
    int m_lastProgress = 0;
    ApplicationBase* m_application = nullptr;
};

} // namespace bv::circuits
