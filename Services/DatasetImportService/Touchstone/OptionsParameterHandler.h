#pragma once

#include "DatasetImportService/Touchstone/TouchstoneOptions.h"

#include <map>
#include <string>

namespace bv::datasetImport {

/// One link of the chain that reads the entries of an option line: each entry is offered to the links in turn until
/// one of them takes it.
class OptionsParameterHandler {
public:
    virtual ~OptionsParameterHandler() = default;

    /// Borrows the next link and returns this one, so that a chain reads in one expression.
    OptionsParameterHandler* setNextHandler(OptionsParameterHandler* next)
    {
        m_next = next;
        return this;
    }
    /// Whether this link took the entry and wrote its option.
    virtual bool interpret(const std::string& entry, TouchstoneOptions& options) = 0;

    /// Offers the entry to this link and its successors. Throws std::runtime_error when none takes it.
    static void forwardToNext(OptionsParameterHandler* first, const std::string& entry, TouchstoneOptions& options);

private:
    OptionsParameterHandler* m_next = nullptr;
};

/// Takes an entry that is one key of its table, and writes the value into one option.
class OptionsParameterHandlerKeyword : public OptionsParameterHandler {
public:
    OptionsParameterHandlerKeyword(std::map<std::string, int32_t> keys, int32_t TouchstoneOptions::*option)
        : m_keys(std::move(keys)), m_option(option)
    {}
    bool interpret(const std::string& entry, TouchstoneOptions& options) override;

private:
    std::map<std::string, int32_t> m_keys;
    int32_t TouchstoneOptions::*m_option;
};

class OptionsParameterHandlerFormat : public OptionsParameterHandlerKeyword {
public:
    OptionsParameterHandlerFormat();
};

class OptionsParameterHandlerFrequency : public OptionsParameterHandlerKeyword {
public:
    OptionsParameterHandlerFrequency();
};

class OptionsParameterHandlerParameter : public OptionsParameterHandlerKeyword {
public:
    OptionsParameterHandlerParameter();
};

/// Takes "R" followed by the reference resistance.
class OptionsParameterHandlerReference : public OptionsParameterHandler {
public:
    explicit OptionsParameterHandlerReference(char marker = 'R') : m_marker(marker) {}
    bool interpret(const std::string& entry, TouchstoneOptions& options) override;

private:
    char m_marker;
};

} // namespace bv::datasetImport
