/*
 * Writes one log file for each LogFileOrder. Start moves the order in and runs Run on a new
 * thread, and Run publishes its result by setting ended_. Collect joins the thread and takes the
 * result, which readies the object for the next Start.
 */
#include "acquisition/log_writer_thread.h"

#include <system_error>
#include <utility>

#include "acquisition/log_files.h"

namespace acquisition {

WrittenLogFile WriteLogFile(LogFileOrder order) {
    if (order.remove_stale_temporaries) RemoveStaleLogTemporaries(order.folder);
    LogFile file(order.folder, order.date_text, order.extension, order.file_date, order.file_no);
    os::Status written = order.buffer->Write(file, order.write);
    return {file.Path(), std::move(written), std::move(order.file_date), std::move(order.file_no),
            std::move(order.buffer)};
}

LogWriterThread::~LogWriterThread() {
    if (thread_.joinable()) thread_.join();
}

void LogWriterThread::Start(LogFileOrder order) {
    order_ = std::move(order);
    started_ = true;
    try {
        thread_ = std::thread(&LogWriterThread::Run, this);
    } catch (const std::system_error&) {
        // When no thread can be created, the write runs here. ended_ is then already true on
        // return, so Collect succeeds at once.
        Run();
    }
}

void LogWriterThread::Run() {
    written_ = WriteLogFile(std::move(*order_));
    order_.reset();
    // The release store pairs with the acquire load in Collect, which then sees written_ complete.
    ended_.store(true, std::memory_order_release);
}

std::optional<WrittenLogFile> LogWriterThread::Collect(bool wait) {
    if (!started_ || (!wait && !ended_.load(std::memory_order_acquire))) return std::nullopt;
    if (thread_.joinable()) thread_.join();
    started_ = false;
    ended_.store(false, std::memory_order_relaxed);
    return std::exchange(written_, std::nullopt);
}

}  // namespace acquisition
