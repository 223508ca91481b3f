#pragma once
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "acquisition/log_file_writer.h"
#include "platform/os/status.h"

namespace acquisition {

// Everything one log file's write needs, by value: the thread that writes it owns it.
struct LogFileOrder {
    std::string folder;
    bool remove_stale_temporaries = false;  // the folder's clean-up comes first (see RemoveStaleLogTemporaries)
    // The file's name as LogFile makes it: the date text of the write, the extension, and the
    // numbering that the session's last file left.
    std::string date_text;
    std::string extension;
    std::string file_date;
    std::string file_no;
    LogWrite write;
    std::unique_ptr<TakenLogBuffer> buffer;  // the rows
};

// What a log file's write hands back.
struct WrittenLogFile {
    std::string path;  // the file's, or the one it failed at
    os::Status written;
    // The numbering that the next file goes on from.
    std::string file_date;
    std::string file_no;
    std::unique_ptr<TakenLogBuffer> buffer;  // the rows' buffer, empty again
};

// Writes the file of an order.
WrittenLogFile WriteLogFile(LogFileOrder order);

// Writes a session's log files away from the window thread, one at a time, each on a thread of its
// own, so that the window goes on while a file is written. The thread owns the order it writes;
// what it hands back is taken only once it has ended. Used by one thread at a time: the window's,
// or the one that ends the program when the display is lost.
class LogWriterThread {
public:
    LogWriterThread() = default;
    ~LogWriterThread();  // waits for a write in flight
    LogWriterThread(const LogWriterThread&) = delete;
    LogWriterThread& operator=(const LogWriterThread&) = delete;

    // Starts the write of order. The write before must have been collected. Where no thread can be
    // started, the file is written at once.
    void Start(LogFileOrder order);
    // The write started and not yet collected.
    bool InFlight() const { return started_; }
    // The write in flight once it has ended; with wait, waits until it has. None without a write in
    // flight, and while it runs unless waited for.
    std::optional<WrittenLogFile> Collect(bool wait);

private:
    void Run();

    bool started_ = false;
    std::thread thread_;
    // The thread's own while it runs: taken before it starts, handed back when it has ended.
    std::optional<LogFileOrder> order_;
    std::optional<WrittenLogFile> written_;
    std::atomic<bool> ended_{false};
};

}  // namespace acquisition
