#include "CircuitSolverService/Results/SimulationResults.h"

#include "BVCore/Logging/Log.h"
#include "BVCore/Text/String.h"
#include "BVGui/Text/StyledTextBuilder.h"
#include "BVModelAPI/EntityReplacement.h"
#include "BVModelEntities/ResultTables/EntityResultText.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/UiComponent.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <regex>

namespace bv::circuits {

SimulationResults& SimulationResults::getInstance()
{
    static SimulationResults* const instance = new SimulationResults;
    return *instance;
}

void SimulationResults::setRunInformation(const std::string& solverName, const std::string& simulationType,
                                          const std::string& circuitName)
{
    const std::lock_guard lock(m_mutex);
    m_solverName = solverName;
    m_lastProgress = 0;
    m_simulationType = simulationType;
    m_circuitName = circuitName;
    m_hasResults = false;
    m_refusal.clear();
    m_firstSpiceError.clear();
    m_lineError = LineError::None;
    m_failedLine.clear();
    m_failedElement.clear();
    m_lineReason.clear();
    m_quotedLines = 0;
    m_lastQuoted.clear();
    m_ignoredParameter.clear();
    m_isAborted = false;
    m_completion.clear();
}

void SimulationResults::setElementNames(std::map<std::string, std::string> names)
{
    const std::lock_guard lock(m_mutex);
    m_elementNames = std::move(names);
}

void SimulationResults::setNetlist(const std::string& netlist)
{
    const std::lock_guard lock(m_mutex);
    m_netlistText = netlist;
}

void SimulationResults::reportTime(const QDateTime& time, const std::string& key)
{
    const std::lock_guard lock(m_mutex);
    const char* label = "Unidentified Time: ";
    if (key == "startingInitTime")
        label = "Starting Initialization Time of SpiceExecutor: ";
    else if (key == "finishedInitTime")
        label = "Finished Initialization Time of SpiceExecutor: ";
    else if (key == "finishedSpiceExecutorTime")
        label = "Finished Time of SpiceExecutor: ";
    StyledTextBuilder text;
    text << "[" << StyledText::BoldOn << StyledText::Highlight << label << StyledText::ClearStyle
         << time.toString("yyyy-MM-dd HH:mm:ss.zzz").toStdString();
    if (components::UiComponent* const ui = getUiComponent())
        ui->displayStyledMessage(text);
}

std::vector<int> SimulationResults::extractPercentages(const std::string& text)
{
    static const std::regex percentage(R"((\d+(\.\d+)?)%)", std::regex::ECMAScript);
    std::vector<int> found;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), percentage); match != std::sregex_iterator();
         ++match) {
        // The digits are read without the locale, and only their whole part counts; a run of digits too long for
        // a number, as a user's title may hold, stands for the largest.
        const std::string digits = (*match)[1].str();
        const size_t whole = std::min(digits.find('.'), digits.size());
        int value = 0;
        if (std::from_chars(digits.data(), digits.data() + whole, value).ec != std::errc())
            value = std::numeric_limits<int>::max();
        found.push_back(value);
    }
    return found;
}

void SimulationResults::handleMessage(const std::string& text)
{
    const std::lock_guard lock(m_mutex);
    const std::vector<int> percentages = extractPercentages(text);
    components::UiComponent* const ui = getUiComponent();
    if (percentages.empty()) {
        // The echo that ends every netlist says nothing of whether the analysis gave results.
        if (String::trim(text) == "Simulation Completed!")
            m_completion = text;
        else
            showText(text);
        return;
    }
    for (const int percentage : percentages) {
        if (ui && percentage != m_lastProgress)
            ui->setProgress(percentage);
        m_lastProgress = percentage;
    }
}

void SimulationResults::showError(const std::string& text)
{
    StyledTextBuilder styled;
    styled << "[" << StyledText::BoldOn << StyledText::Error << "Error" << StyledText::ClearStyle << "] "
           << String::trim(text) << "\n";
    m_outputText += text + "\n";
    if (components::UiComponent* const ui = getUiComponent())
        ui->displayStyledMessage(styled);
}

void SimulationResults::showWarning(const std::string& text)
{
    // The word is shown as the label: "[Warning] singular matrix: check node 6".
    std::string line = String::trim(text);
    if (const size_t word = String::toLower(line).find("warning"); word != std::string::npos) {
        size_t end = word + 7;
        if (end < line.size() && (line[end] == ':' || line[end] == ','))
            ++end;
        line = String::trim(line.substr(0, word) + line.substr(end));
    }
    StyledTextBuilder styled;
    styled << "[" << StyledText::BoldOn << StyledText::Warning << "Warning" << StyledText::ClearStyle << "] " << line
           << "\n";
    m_outputText += text + "\n";
    if (components::UiComponent* const ui = getUiComponent())
        ui->displayStyledMessage(styled);
}

void SimulationResults::showText(const std::string& text)
{
    m_outputText += text + "\n";
    if (components::UiComponent* const ui = getUiComponent())
        ui->displayMessage(text + "\n");
}

void SimulationResults::handleError(const std::string& written)
{
    const std::lock_guard lock(m_mutex);
    // ngspice writes its notes, warnings and progress where it writes its errors; each is shown for what it is.
    const std::string line = String::trim(written);
    const std::string lower = String::toLower(line);
    // ngspice names elements and vectors as the netlist does; what each stands for follows in brackets.
    const std::string names = explainNetlistNames(line, m_elementNames);
    const std::string text = names.empty() ? written : line + " (" + names + ")";
    if (m_lineError == LineError::Line) {
        noteFailedLine(line);
        showError(text);
        return;
    }
    if (m_lineError == LineError::Reason) {
        m_lineReason = line;
        m_lineError = LineError::Complete;
        showError(text);
        return;
    }
    const bool isError = lower.find("error") != std::string::npos;
    const bool isWarning = !isError && (lower.starts_with("warning,") || lower.find("warning:") != std::string::npos);
    if (isWarning || (!isError && m_quotedLines > 0)) {
        if (isWarning) {
            m_quotedLines = lower.ends_with(" line") ? 1 : lower.find(" on line ") != std::string::npos ? 2 : 0;
        } else {
            --m_quotedLines;
            // A parameter of a model that ngspice does not know is left out, and the model simulated is not the one
            // written: the results are refused.
            if (m_ignoredParameter.empty() && lower.find("parameter") != std::string::npos &&
                lower.ends_with("ignored"))
                m_ignoredParameter = "\"" + line + "\" in \"" + m_lastQuoted + "\"";
            m_lastQuoted = line;
        }
        showWarning(text);
    } else if (!isError && (lower.find("note:") != std::string::npos || lower.starts_with("trying gmin") ||
                            lower.starts_with("supplies reduced"))) {
        showText(text);
    } else {
        m_quotedLines = 0;
        // A header that quotes no line is followed by the reason alone; the line is the netlist's of that number.
        static const std::regex lineHeader(R"(error on line( \d+)?( or its substitute)?\s*:?)");
        static const std::regex numberHeader(R"(netlist line no\. (\d+)\s*:?)");
        std::smatch number;
        if (m_lineError == LineError::None && std::regex_match(lower, lineHeader)) {
            m_lineError = LineError::Line;
        } else if (m_lineError == LineError::None && std::regex_match(lower, number, numberHeader)) {
            size_t position = 0;
            std::optional<std::string_view> quoted;
            const std::string digits = number[1].str();
            size_t count = 0;
            std::from_chars(digits.data(), digits.data() + digits.size(), count);
            for (; count > 0 && position < m_netlistText.size(); --count)
                quoted = String::nextLine(m_netlistText, position);
            if (count > 0)
                quoted.reset();
            noteFailedLine(quoted ? std::string(*quoted) : std::string());
        } else if (m_lineError == LineError::None && m_firstSpiceError.empty() && !line.empty())
            m_firstSpiceError = line;
        // The vectors of an analysis that ngspice gave up hold the points before it stopped, if any.
        m_isAborted = m_isAborted || lower.find("simulation(s) aborted") != std::string::npos;
        showError(text);
    }
}

void SimulationResults::noteFailedLine(const std::string& line)
{
    // The line as ngspice read it, with its blanks between numbers made single.
    std::string spaced;
    for (const char character : line) {
        const bool isBlank = character == ' ' || character == '\t';
        if (!isBlank || (!spaced.empty() && spaced.back() != ' '))
            spaced += isBlank ? ' ' : character;
    }
    m_failedLine = String::trim(spaced);
    const std::string token = m_failedLine.substr(0, m_failedLine.find(' '));
    const auto found = m_elementNames.find(String::toLower(token));
    m_failedElement = found != m_elementNames.end() ? found->second
                      : token.starts_with('.')      ? ""
                                                    : describeInstanceElement(token);
    m_lineError = LineError::Reason;
}

std::string SimulationResults::describeInstanceElement(const std::string& token) const
{
    // Inside an instance ngspice names an element by its kind's letter, the instances from the top down and its own
    // name: "b.x_x1.b_b1" is B1 of X1, shown as "X1/B1".
    std::vector<std::string> parts;
    for (size_t start = 0; start <= token.size();) {
        const size_t dot = std::min(token.find('.', start), token.size());
        parts.push_back(String::toLower(token.substr(start, dot - start)));
        start = dot + 1;
    }
    if (parts.size() < 3 || parts.front().size() != 1)
        return token;
    const auto shown = [&](const std::string& name) {
        for (const auto& [netlist, user] : m_elementNames)
            if (netlist == name || netlist.ends_with("." + name))
                return user.substr(user.find_last_of('/') == std::string::npos ? 0 : user.find_last_of('/') + 1);
        return name;
    };
    std::string path;
    for (size_t index = 1; index < parts.size(); ++index)
        path += (path.empty() ? "" : "/") + shown(parts[index]);
    return path;
}

void SimulationResults::reportFailure(const std::string& text)
{
    const std::lock_guard lock(m_mutex);
    showText("ERROR: " + text);
}

void SimulationResults::reportCompletion()
{
    const std::lock_guard lock(m_mutex);
    if (!m_completion.empty())
        showText(m_completion);
    m_completion.clear();
}

std::string SimulationResults::explainNetlistNames(const std::string& text,
                                                   const std::map<std::string, std::string>& elements)
{
    std::vector<std::string> explained;
    const auto isNameCharacter = [](char character) {
        return std::isalnum(static_cast<unsigned char>(character)) || character == '_' || character == '#';
    };
    for (size_t start = 0; start < text.size();) {
        if (!isNameCharacter(text[start])) {
            ++start;
            continue;
        }
        size_t end = start;
        while (end < text.size() && isNameCharacter(text[end]))
            ++end;
        const std::string token = text.substr(start, end - start);
        start = end;
        std::string key = String::toLower(token);
        const bool isCurrent = BlockEntityHandler::isCurrentVector(key);
        if (isCurrent)
            key.erase(key.find('#'));
        const auto found = elements.find(key);
        if (found == elements.end() || found->second == token)
            continue;
        const std::string explanation =
            token + " is " + (isCurrent ? BlockEntityHandler::describeVector(token, elements) : found->second) + ".";
        if (std::ranges::find(explained, explanation) == explained.end())
            explained.push_back(explanation);
    }
    std::string result;
    for (const std::string& explanation : explained)
        result += (result.empty() ? "" : " ") + explanation;
    return result;
}

std::string SimulationResults::describeMissingResults() const
{
    const std::lock_guard lock(m_mutex);
    std::string reported;
    if (m_lineError == LineError::Complete) {
        // What ngspice wrote before the header, such as "no such function 'foo'", says what it found wrong in the
        // line; the reason after the line is then a general one.
        const std::string reason = (m_firstSpiceError.empty() ? "" : "\"" + m_firstSpiceError + "\" and ") + "\"" +
                                   (m_lineReason.empty() ? "an error" : m_lineReason) + "\"";
        // A line of a model, or one that no element of the user's wrote, is told by itself.
        reported = "ngspice reported " + reason;
        if (!m_failedElement.empty())
            reported += " for " + m_failedElement + ", whose netlist line is \"" + m_failedLine + "\"";
        else if (!m_failedLine.empty())
            reported += " on the netlist line \"" + m_failedLine + "\"";
        reported += ".";
    } else if (!m_firstSpiceError.empty()) {
        reported = "ngspice reported \"" + m_firstSpiceError + "\".";
        if (const std::string names = explainNetlistNames(m_firstSpiceError, m_elementNames); !names.empty())
            reported += " There, " + names;
    }
    if (!m_refusal.empty())
        return "The simulation gave no valid results: " + m_refusal + (reported.empty() ? "" : " " + reported);
    return "The simulation ended without results" + (reported.empty() ? "." : ": " + reported);
}

void SimulationResults::handleUnknownMessageType(const std::string& type)
{
    const std::lock_guard lock(m_mutex);
    if (components::UiComponent* const ui = getUiComponent())
        ui->displayErrorPrompt("Unknown Message Type: " + type, "");
}

void SimulationResults::handleResults(const JsonValue& results)
{
    const std::lock_guard lock(m_mutex);
    if (results.IsArray()) {
        for (const JsonValue& entry : results.GetArray()) {
            if (!entry.IsObject())
                continue;
            const auto key = entry.FindMember("key");
            const std::string name = key != entry.MemberEnd() && key->value.IsString() ? key->value.GetString() : "";
            std::vector<double>& values = m_results[name];
            values.clear();
            const auto numbers = entry.FindMember("values");
            if (numbers == entry.MemberEnd() || !numbers->value.IsArray())
                continue;
            values.reserve(numbers->value.Size());
            // JSON has no NaN or infinity: the executor's link writes them as null, which must not become 0.
            for (const JsonValue& number : numbers->value.GetArray())
                values.push_back(number.IsNumber() ? number.GetDouble() : std::numeric_limits<double>::quiet_NaN());
        }
    }
    // Nothing is stored of a run that computed no points, or values that are not numbers.
    m_refusal = BlockEntityHandler::checkResultVectors(m_results, m_simulationType, m_elementNames);
    if (m_refusal.empty() && m_isAborted)
        m_refusal = "ngspice stopped the analysis before its end.";
    if (m_refusal.empty() && !m_ignoredParameter.empty())
        m_refusal = "ngspice ignored a parameter of a circuit model, " + m_ignoredParameter +
                    ", so the model simulated is not the one written; mend the model's text.";
    m_hasResults = m_refusal.empty();
    m_curveHandler.setModelComponent(getModelComponent());
    try {
        if (m_hasResults)
            m_curveHandler.createResultCurves(std::move(m_results), m_solverName, m_simulationType, m_elementNames,
                                              m_application);
    } catch (const std::exception& error) {
        // The run still ends, with its output stored and the client unlocked.
        m_hasResults = false;
        m_refusal = std::string("they could not be stored (") + error.what() + ").";
    }
    m_results.clear();
    BV_LOG_DETAILED("Added Results to Curves");
}

bool SimulationResults::hasResults() const
{
    const std::lock_guard lock(m_mutex);
    return m_hasResults;
}

void SimulationResults::storeResultTexts()
{
    const std::lock_guard lock(m_mutex);
    components::ModelComponent* const model = getModelComponent();
    if (!model || m_solverName.empty())
        return;
    std::vector<std::unique_ptr<EntityResultText>> texts;
    texts.push_back(model->addResultTextEntity(m_solverName + "/Output", m_outputText));
    if (!m_netlistText.empty())
        texts.push_back(model->addResultTextEntity(m_solverName + "/Netlist", m_netlistText));

    NewModelStateInfo entities;
    for (const std::unique_ptr<EntityResultText>& text : texts) {
        entities.addTopologyEntity(*text);
        entities.addDataEntity(text->getEntityID(), text->getTextDataStorageId(), text->getTextDataStorageVersion());
    }
    // The texts of an earlier run of the solver give way in the same change, and stay when the model refuses it.
    if (!addEntitiesInPlaceOf({m_solverName + "/Output", m_solverName + "/Netlist"}, {entities},
                              "added Circuit Simulation results", true, true))
        BV_LOG_ERROR("The model did not take the output of " + m_solverName);
}

void SimulationResults::reset()
{
    const std::lock_guard lock(m_mutex);
    m_outputText.clear();
    m_results.clear();
    m_netlistText.clear();
}

} // namespace bv::circuits
