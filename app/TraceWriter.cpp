#include "app/TraceWriter.h"

namespace app {

bool TraceWriter::Open(const std::filesystem::path& file, std::string& error) {
    name_ = "the trace file " + file.string();
    file_.open(file, std::ios::binary | std::ios::trunc);
    if (!file_) {
        error = "cannot write " + name_;
        return false;
    }
    out_ = &file_;
    return true;
}

void TraceWriter::Open(std::ostream& out, std::string name) {
    name_ = std::move(name);
    out_ = &out;
}

void TraceWriter::Write(const eng::TraceRecorder::Record& record) {
    if (!out_) return;
    // A label or log text with broken UTF-8 must not stop the run (the strict dump would throw).
    *out_ << record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    // Out at once, so a run that crashes keeps every record before the crash.
    out_->flush();
}

bool TraceWriter::Close(std::string& error) {
    if (!out_) return true;
    out_->flush();
    bool ok = static_cast<bool>(*out_);
    if (out_ == &file_) {
        file_.close();
        ok = ok && static_cast<bool>(file_);
    }
    out_ = nullptr;
    if (!ok) {
        error = "writing " + name_ + " failed";
        return false;
    }
    return true;
}

}  // namespace app
