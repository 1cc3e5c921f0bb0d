// The pool of threads for long computations. A job works on its own copies, and never touches a scene or the save
// store. Anything that blocks on the outside world should have a thread of its own instead.
#pragma once

#include "core/Future.h"

#include <functional>

namespace glyph {

class Workers {
public:
    template <class Job, class Result = std::invoke_result_t<Job&>>
    static Future<Result> Run(Job job) {
        Promise<Result> promise;
        Post([promise, job = std::make_shared<Job>(std::move(job))] {
            try {
                if constexpr (std::is_void_v<Result>) {
                    (*job)();
                    promise.Resolve();
                } else {
                    promise.Resolve((*job)());
                }
            } catch (...) {
                promise.Reject(std::current_exception());
            }
        });
        return promise.GetFuture();
    }

    // Calls the job with every index below count and returns when all are done, rethrowing the failure of the lowest
    // index. The caller takes part, so a job may call this without starving the pool.
    static void ForEach(size_t count, const std::function<void(size_t)>& job);

    // Blocks until no job is queued or running: for virtual clocks, and before tearing down what jobs read.
    static void WaitUntilIdle();

private:
    static void Post(std::function<void()> job);
};

} // namespace glyph
