#include <cstdlib>
#include <string>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include "sdk/logging/LogMessage.h"

namespace sdk::logging {

namespace {

/// Splits "ns::Class::Method(params)" into class, method and parameters.
StackFrame Parse(std::string name) {
    StackFrame frame;
    std::string params;
    // The parameter list is the last balanced "(...)" (a qualifier such as " const" may follow it).
    size_t open = std::string::npos;
    int depth = 0;
    for (size_t i = name.size(); i-- > 0;) {
        if (name[i] == ')') ++depth;
        if (name[i] == '(' && --depth == 0) {
            open = i;
            break;
        }
    }
    if (open != std::string::npos) {
        size_t close = name.find_last_of(')');
        frame.parameters = name.substr(open + 1, close - open - 1);
        name.resize(open);
    }
    // The method is the last "::" part outside template brackets.
    size_t split = std::string::npos;
    depth = 0;
    for (size_t i = name.size(); i-- > 1;) {
        if (name[i] == '>') ++depth;
        if (name[i] == '<') --depth;
        if (depth == 0 && name[i] == ':' && name[i - 1] == ':') {
            split = i - 1;
            break;
        }
    }
    if (split == std::string::npos) {
        frame.method = name;
    } else {
        frame.className = name.substr(0, split);
        frame.method = name.substr(split + 2);
    }
    return frame;
}

bool IsLoggingFrame(const StackFrame& frame) {
    return frame.className.starts_with("sdk::logging::") || frame.className == "sdk::ILogger";
}

}  // namespace

StackTrace CaptureStackTrace() {
    // Frames are named from the program's exported symbols, and only the program's own frames are kept (the C
    // library's start-up frames say nothing about the message). A build that exports no symbols, as the game's
    // programs are built, therefore gives messages no frames, and their lines stay as they are.
    static const void* const ownBase = [] {
        Dl_info self{};
        return dladdr(reinterpret_cast<void*>(&CaptureStackTrace), &self) ? self.dli_fbase : nullptr;
    }();
    void* addresses[48];
    const int count = backtrace(addresses, 48);
    StackTrace trace;
    for (int i = 1; i < count; ++i) {
        Dl_info info{};
        if (!dladdr(addresses[i], &info) || !info.dli_sname || info.dli_fbase != ownBase) continue;
        int status = 0;
        char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
        StackFrame frame = Parse(status == 0 && demangled ? demangled : info.dli_sname);
        std::free(demangled);
        if (IsLoggingFrame(frame)) continue;
        trace.push_back(std::move(frame));
    }
    return trace;
}

}  // namespace sdk::logging
