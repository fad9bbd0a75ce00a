#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

/// Threads made once and kept for the life of the process, for work split over rows (rescales, the PNG
/// encoder, rasters) and for jobs that run behind the main thread (a capture's picture). Starting
/// threads per call cost more than the work on a small picture, and the first capture of a process paid
/// for it on top. Workers sleep on a condition variable when there is nothing to do; they never spin.
/// Any thread may use the pool, including its own workers: a thread that waits for parts helps with them,
/// so a split started inside a pool job cannot deadlock.
class WorkerPool {
  public:
    /// The process's pool, made at the first call (the engine calls it as it starts, so the first picture
    /// finds the threads running). At most kMaxWorkers threads, one fewer than the machine's cores.
    static WorkerPool& shared();
    static constexpr int kMaxWorkers = 8;

    /// `workers` threads; fewer when the system gives no more (none at all: everything runs on the
    /// caller's thread).
    explicit WorkerPool(int workers);
    /// Runs the jobs still queued, then ends the threads.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int workers() const { return static_cast<int>(threads_.size()); }

    /// Calls work(part) for every part in [0, parts), spread over the workers and the calling thread, and
    /// returns when all are done. An exception from a part is rethrown here (the first, once all parts
    /// have ended).
    template <typename Work>
    void forParts(int parts, const Work& work) {
        if (parts <= 0)
            return;
        Batch batch(parts, &callPart<Work>, &work);
        if (parts > 1 && !threads_.empty())
            share(batch);
        helpUntilDone(batch);
    }

    /// Runs `job` on a worker; its result (or exception) comes through the future. On the caller's thread,
    /// at once, when the pool has no threads.
    template <typename Job>
    auto run(Job job) -> std::future<std::invoke_result_t<Job&>> {
        using Result = std::invoke_result_t<Job&>;
        auto owned = std::make_unique<Background<Result>>(std::move(job));
        auto future = owned->task.get_future();
        if (threads_.empty())
            owned->task();
        else
            queueOwned(std::move(owned));
        return future;
    }

  private:
    // A piece of work of one or more parts. Parts are handed out under the pool's lock.
    struct Batch {
        Batch(int parts, void (*call)(const void*, int), const void* work)
            : parts(parts), call(call), work(work) {}
        virtual ~Batch() = default;
        int parts;
        int next = 0;  // the next part not yet handed out
        int done = 0;
        void (*call)(const void* work, int part);
        const void* work;
        std::exception_ptr error;
        std::condition_variable finished;  // done == parts
        bool owned = false;                // deleted by the worker that finishes it
    };
    template <typename Result>
    struct Background : Batch {
        template <typename Job>
        explicit Background(Job&& job) : Batch(1, &callTask, &task), task(std::forward<Job>(job)) {
            owned = true;
        }
        static void callTask(const void* work, int) {
            (*static_cast<std::packaged_task<Result()>*>(const_cast<void*>(work)))();
        }
        std::packaged_task<Result()> task;
    };

    template <typename Work>
    static void callPart(const void* work, int part) {
        (*static_cast<const Work*>(work))(part);
    }

    void share(Batch& batch);
    void queueOwned(std::unique_ptr<Batch> batch);
    // Runs parts of `batch` not yet handed out, then waits for those being run elsewhere.
    void helpUntilDone(Batch& batch);
    // Runs one part handed out under the lock, and counts it done; the lock is released meanwhile.
    void runPart(std::unique_lock<std::mutex>& lock, Batch& batch, int part);
    // Takes the next part of the front batch; the lock is held.
    int takePart(Batch& batch);
    void workerLoop();

    std::mutex mutex_;
    std::condition_variable wake_;  // work queued or stopping
    std::deque<Batch*> queue_;      // batches with parts not yet handed out
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace platform
