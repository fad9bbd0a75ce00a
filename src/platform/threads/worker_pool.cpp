#include "platform/threads/worker_pool.hpp"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <system_error>

namespace platform {

namespace {

// The shared pool; deleted (its threads ended) as the process exits.
struct SharedPool {
    std::mutex making;
    std::atomic<WorkerPool*> pool{nullptr};
    ~SharedPool() { delete pool.load(); }
};

SharedPool& sharedPool() {
    static SharedPool shared;
    return shared;
}

// A forked child has only the thread that forked: it forgets the parent's pool (whose threads are not
// there to join) and makes its own when first asked.
void forgetPoolInChild() {
    sharedPool().pool.store(nullptr);
}

}  // namespace

WorkerPool& WorkerPool::shared() {
    SharedPool& shared = sharedPool();
    if (WorkerPool* pool = shared.pool.load(std::memory_order_acquire))
        return *pool;
    std::lock_guard lock(shared.making);
    if (WorkerPool* pool = shared.pool.load(std::memory_order_acquire))
        return *pool;
    static const bool forkHandled = ::pthread_atfork(nullptr, nullptr, &forgetPoolInChild) == 0;
    (void)forkHandled;
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    auto* pool = new WorkerPool(std::min(cores - 1, kMaxWorkers));
    shared.pool.store(pool, std::memory_order_release);
    return *pool;
}

WorkerPool::WorkerPool(int workers) {
    threads_.reserve(static_cast<std::size_t>(std::max(0, workers)));
    try {
        for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { workerLoop(); });
    } catch (const std::system_error&) {
        // No more threads to be had: the ones made share the work with the callers.
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_) thread.join();
}

void WorkerPool::share(Batch& batch) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(&batch);
    }
    const int helpers = std::min(batch.parts - 1, workers());
    for (int i = 0; i < helpers; ++i) wake_.notify_one();
}

void WorkerPool::queueOwned(std::unique_ptr<Batch> batch) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(batch.release());
    }
    wake_.notify_one();
}

int WorkerPool::takePart(Batch& batch) {
    const int part = batch.next++;
    if (batch.next == batch.parts)
        queue_.erase(std::find(queue_.begin(), queue_.end(), &batch));
    return part;
}

void WorkerPool::runPart(std::unique_lock<std::mutex>& lock, Batch& batch, int part) {
    lock.unlock();
    std::exception_ptr error;
    try {
        batch.call(batch.work, part);
    } catch (...) {
        error = std::current_exception();
    }
    lock.lock();
    if (error && !batch.error)
        batch.error = error;
    if (++batch.done == batch.parts) {
        if (batch.owned)
            delete &batch;
        else
            batch.finished.notify_all();  // under the lock: the waiter cannot end the batch before
    }
}

void WorkerPool::helpUntilDone(Batch& batch) {
    std::unique_lock lock(mutex_);
    // Parts not shared are all this thread's; shared ones may be taken by workers meanwhile.
    const bool shared = batch.parts > 1 && !threads_.empty();
    while (batch.next < batch.parts) {
        const int part = shared ? takePart(batch) : batch.next++;
        runPart(lock, batch, part);
    }
    batch.finished.wait(lock, [&] { return batch.done == batch.parts; });
    if (batch.error)
        std::rethrow_exception(batch.error);
}

void WorkerPool::workerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty())
            return;  // stopping, and nothing left to run
        Batch& batch = *queue_.front();
        runPart(lock, batch, takePart(batch));
    }
}

}  // namespace platform
