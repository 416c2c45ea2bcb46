#pragma once

#include "BVServiceFoundation/Export.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>

namespace bv {

/// Waits, on a thread of its own, until the model service has the project open, and then has the client select one
/// entity. It must outlive that thread. A project that doesn't open in time ends the process.
class BV_SERVICE_FOUNDATION_EXPORT InitialSelectionHelper {
public:
    enum class Mode { Undefined, SelectEntity, SelectFirstChildEntity };

    InitialSelectionHelper();

    void setMode(Mode mode) { set(m_setup.mode, mode); }
    void setEntityName(const std::string& name) { set(m_setup.entityName, name); }

    /// An empty URL means that the service is not connected, and ends the waiting.
    void setModelUrl(const std::string& url) { set(m_setup.modelUrl, url); }
    void setUiUrl(const std::string& url) { set(m_setup.uiUrl, url); }

    void setSessionOpenTimeout(int64_t milliseconds) { set(m_timeout, std::chrono::milliseconds(milliseconds)); }

    /// Whether the mode, the name and both URLs are set. A selection unsets them all.
    bool isReady() const { return getSetup().isComplete(); }

    /// True when it has started the thread.
    bool runIfReady();

private:
    struct Setup {
        Mode mode = Mode::Undefined;
        std::string entityName;
        std::string modelUrl;
        std::string uiUrl;

        bool isComplete() const;
    };

    template <typename T>
    void set(T& member, const T& value)
    {
        const std::lock_guard lock(m_mutex);
        member = value;
    }

    Setup getSetup() const;
    void worker();
    bool waitForOpenProject();
    bool isTimeout(std::chrono::steady_clock::time_point start) const;
    static bool checkModelReady(const std::string& modelUrl);
    static std::string determineEntityToSelect(const Setup& setup);
    static std::string ensureEntityExistsByName(const std::string& name);
    static std::string determineFirstChildEntity(const std::string& name);
    void sendInitialSelectionToUI(const std::string& entityName) const;
    void reset();

    /// Never held during a request: the model service may be waiting for a handler that sets a URL.
    mutable std::mutex m_mutex;
    Setup m_setup;
    std::chrono::milliseconds m_timeout;
    std::atomic<bool> m_isRunning = false;
};

} // namespace bv
