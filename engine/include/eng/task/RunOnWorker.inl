#pragma once

namespace eng {

WorkerPool& CurrentWorkerPool();
MainThreadQueue& CurrentMainThreadQueue();

template <class T>
Task<T> RunOnWorker(std::function<T()> job) {
    TaskCompletionSource<T> source;
    Task<T> task = source.GetTask();
    MainThreadQueue* queue = &CurrentMainThreadQueue();
    CurrentWorkerPool().Submit([job = std::move(job), source, queue]() mutable {
        try {
            if constexpr (std::is_void_v<T>) {
                job();
                queue->Post([source]() mutable { source.TrySetResult(); });
            } else {
                auto value = std::make_shared<T>(job());
                queue->Post([source, value]() mutable { source.TrySetResult(std::move(*value)); });
            }
        } catch (...) {
            auto error = std::current_exception();
            queue->Post([source, error]() mutable { source.TrySetException(error); });
        }
    });
    return task;
}

}  // namespace eng
