#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "eng/trace/Trace.h"

namespace app {

/// The `--trace` name that sends the records to standard output.
inline constexpr const char* kTraceToStandardOutput = "-";

/// Writes trace records to a file or a stream, one JSON object per line, in the order they are emitted.
class TraceWriter {
public:
    /// Creates or truncates `file`; on failure returns false and sets `error`.
    bool Open(const std::filesystem::path& file, std::string& error);
    /// Writes to `out` (standard output for `--trace -`), which the caller keeps open; `name` names it in errors.
    void Open(std::ostream& out, std::string name);
    /// One record as one line, out when the call returns (a crash keeps it, a reader of a pipe gets whole lines).
    /// Text that is not valid UTF-8 is written with replacement characters.
    void Write(const eng::TraceRecorder::Record& record);
    /// Flushes and closes; false with `error` when any write failed.
    bool Close(std::string& error);
    bool isOpen() const { return out_ != nullptr; }

private:
    std::string name_;
    std::ofstream file_;
    std::ostream* out_ = nullptr;
};

}  // namespace app
