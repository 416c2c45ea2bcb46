#pragma once

#include <string>

namespace bv::pipeline {

/// What a run reports, one report per thread. It is stored as the text result "<solver>/Report".
class SolverReport {
public:
    static SolverReport& instance();

    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getText() const { return m_text; }
    void append(const std::string& text) { m_text += text; }

    /// Stores the text once and empties it; nothing happens without a name or a text. Throws when the text cannot be
    /// stored, so the caller decides what a failure means.
    void flush();

private:
    SolverReport() = default;

    std::string m_name;
    std::string m_text;
};

} // namespace bv::pipeline
