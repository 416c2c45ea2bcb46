#pragma once

#include "BVCore/Guards/FunctionRAII.h"
#include "BVCore/Queue/BasicQueue.h"

#include <map>
#include <mutex>

/// Holds back work while a sensitive phase of the client runs, and runs it once the last such phase has ended.
class QueueableObjectHandler {
public:
    enum class BlockReason : int {
        DocumentPrefetch = 0, ///< "Compound" prefetches documents and runs its batch.
        ViewClosing = 1,      ///< The unpinned views are being closed.
    };

    QueueableObjectHandler() = default;
    /// Deletes the requests that still wait.
    virtual ~QueueableObjectHandler() = default;
    QueueableObjectHandler(const QueueableObjectHandler&) = delete;
    QueueableObjectHandler& operator=(const QueueableObjectHandler&) = delete;

    /// The block lasts until the returned object ends. Blocks add up, also several of one reason.
    [[nodiscard]] bv::FunctionRAII block(BlockReason reason);
    /// Lifts one block of the reason; when none is left, runs the waiting requests and returns the queue's result.
    int unblock(BlockReason reason);
    /// Takes the request over: runs and deletes it now when nothing blocks, and queues it otherwise.
    void runOrQueue(bv::BasicQueueObject* request);
    void runOrQueue(std::unique_ptr<bv::BasicQueueObject> request) { runOrQueue(request.release()); }
    bool isBlocked() const;

private:
    /// Ends its run as soon as a request has blocked the handler again; the rest waits for the next unblock.
    class HeldQueue : public bv::BasicQueue {
    public:
        static constexpr int heldBack = -7903;
        explicit HeldQueue(const QueueableObjectHandler& owner) : m_owner(owner) {}

    protected:
        int execObject(bv::BasicQueueObject* object) override;

    private:
        const QueueableObjectHandler& m_owner;
    };

    bool isBlockedLocked() const { return !m_blockCounts.empty(); }

    mutable std::mutex m_mutex;
    std::map<BlockReason, int> m_blockCounts;
    HeldQueue m_queue{*this};
};
