// libFuzzer entry: each input is one source file, assembled in-process with the object
// file and the listing in a scratch folder. Crashes and sanitizer reports are the findings.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "funcs12.h"

namespace {

const std::string& scratch() {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/tilk_fuzz_XXXXXX";
        const char* made = mkdtemp(tmpl);
        return std::string(made ? made : "/tmp");
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string src = scratch() + "/in.asm";
    std::FILE* f = std::fopen(src.c_str(), "wb");
    if (f == nullptr) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    std::vector<std::string> args = {"tilk", src, "-o" + scratch() + "/out.s19",
                                     "-L" + scratch() + "/out.lst", "-dDEF", "-p68hc12a4"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int status = tilk_main(static_cast<int>(args.size()), argv.data());
    if (status < 0 || status > 255) __builtin_trap();
    return 0;
}
