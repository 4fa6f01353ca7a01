#include "app/TraceWriter.h"

namespace app {

bool TraceWriter::Open(const std::filesystem::path& file, std::string& error) {
    file_ = file;
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error = "cannot write the trace file " + file.string();
        return false;
    }
    return true;
}

void TraceWriter::Write(const eng::TraceRecorder::Record& record) {
    if (!out_.is_open()) return;
    // A label or log text with broken UTF-8 must not stop the run (the strict dump would throw).
    out_ << record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    // Out at once, so a run that crashes keeps every record before the crash.
    out_.flush();
}

bool TraceWriter::Close(std::string& error) {
    if (!out_.is_open()) return true;
    out_.flush();
    const bool ok = static_cast<bool>(out_);
    out_.close();
    if (!ok || !out_) {
        error = "writing the trace file " + file_.string() + " failed";
        return false;
    }
    return true;
}

}  // namespace app
