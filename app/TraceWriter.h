#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "eng/trace/Trace.h"

namespace app {

/// Writes trace records to a file, one JSON object per line, in the order they are emitted.
class TraceWriter {
public:
    /// Creates or truncates `file`; on failure returns false and sets `error`.
    bool Open(const std::filesystem::path& file, std::string& error);
    /// One record as one line, in the file when the call returns (a crash keeps it). Text that is not valid UTF-8
    /// is written with replacement characters.
    void Write(const eng::TraceRecorder::Record& record);
    /// Flushes and closes; false with `error` when any write failed.
    bool Close(std::string& error);
    bool isOpen() const { return out_.is_open(); }

private:
    std::filesystem::path file_;
    std::ofstream out_;
};

}  // namespace app
