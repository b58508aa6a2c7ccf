// libFuzzer entry: each input is one whole run, assembled in-process in a scratch folder.
//
// Input layout: the first byte chooses the options (see the flags below); the rest is the
// main source, optionally followed by the include file a.inc and the library include file
// lib/b.inc, each introduced by a line "@@@". The main source may begin with a line
// "@@opts N", whose decimal bits add long options (SYNTAX_IDE and the bits beside it); an
// input without that line runs without them. The outputs are then checked: every S-record
// well formed with a correct checksum, no S1 record past $FFFF, the S9 record last, the
// listing's totals equal to the counts, the status matching the counts, and no object file
// left behind after a fatal error. A violation traps; so does any sanitizer report (the
// target is built with -fno-sanitize-recover=all).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "funcs12.h"

namespace {

enum : uint8_t {
    DEBUG = 1,            // -D
    LIBRARY = 2,          // -l<scratch>/lib
    LIST_STDOUT = 4,      // no -L: the listing on standard output (a file in the scratch folder)
    TWO_SOURCES = 8,      // a.inc is also the second command-line source
    DEFAULT_OBJECT = 16,  // no -o: the object named after the first source
    PART = 32,            // -p68hc12a4
    DEFINES = 64,         // -dDEF -dFUZZ
    BARE_NAMES = 128,     // -o and -L without extension
};
constexpr uint8_t CASE_BITS = PART | DEFINES;  // both: --ignore-case too

// The bits of an "@@opts N" first line.
enum : unsigned {
    SYNTAX_IDE = 1,      // --syntax=ide
    IGNORE_CASE = 2,     // --ignore-case
    FATAL_WARNINGS = 4,  // --fatal-warnings: the status counts warnings too
};

// Takes an "@@opts N" first line off the source and returns its bits (0 without one).
unsigned take_long_flags(std::string& text) {
    static const std::string key = "@@opts ";
    if (text.compare(0, key.size(), key) != 0) return 0;
    std::size_t end = text.find('\n');
    unsigned bits = 0;
    for (std::size_t i = key.size(); i < text.size() && i < end && i < key.size() + 3; i++) {
        if (text[i] < '0' || text[i] > '9') break;
        bits = bits * 10 + static_cast<unsigned>(text[i] - '0');
    }
    text.erase(0, end == std::string::npos ? text.size() : end + 1);
    return bits;
}

std::string scratch_dir;

void remove_scratch() {
    std::error_code ec;
    if (!scratch_dir.empty()) std::filesystem::remove_all(scratch_dir, ec);
}

const std::string& scratch() {
    if (scratch_dir.empty()) {
        char tmpl[] = "/tmp/tilk_fuzz_XXXXXX";
        if (mkdtemp(tmpl) == nullptr) std::abort();
        scratch_dir = tmpl;
        std::atexit(remove_scratch);
        std::filesystem::create_directory(scratch_dir + "/lib");
        // Standard output takes the listing when no -L is given; keep it in a file that is
        // emptied before each run (append mode, so each run writes from its start).
        std::fflush(stdout);
        int fd = open((scratch_dir + "/stdout.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) std::abort();
        close(fd);
        // The terminal reports of thousands of runs a second would drown the fuzzer's own
        // output; sanitizer reports still reach the real standard error.
        Term_out = std::fopen("/dev/null", "w");
        if (Term_out == nullptr) std::abort();
    }
    return scratch_dir;
}

void put(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

void check(bool ok) {
    if (!ok) __builtin_trap();
}

// Include names reach the whole file system; files outside the scratch folder would make
// runs depend on the machine, and devices such as /dev/zero or /dev/stdin exhaust memory
// or block. Inputs that could name one are skipped. Continuations and "#x" pairs are
// taken out first, since they can join such a name from pieces.
bool names_outside(const std::string& text) {
    std::string flat;
    for (std::size_t i = 0; i < text.size(); i++) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\n') {
            i++;
            continue;
        }
        if (text[i] == '\\' && i + 2 < text.size() && text[i + 1] == '\r' && text[i + 2] == '\n') {
            i += 2;
            continue;
        }
        if (text[i] == '#') {
            i++;
            continue;
        }
        if (text[i] == '\r') continue;
        flat += mapdn(text[i]);  // include names are also matched without case
    }
    for (const char* dir : {"dev", "proc", "sys", "run", "tmp", ".."})
        for (std::size_t at = flat.find(dir); at != std::string::npos; at = flat.find(dir, at + 1))
            if (at + std::strlen(dir) < flat.size() && is_sep(flat[at + std::strlen(dir)]))
                return true;
    return false;
}

int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// S0 and S1 records, then exactly one S9 record at the end; checksums and lengths right.
void check_object(const std::string& obj, bool complete, bool ide) {
    std::istringstream in(obj);
    std::string line;
    bool ended = false;
    while (std::getline(in, line)) {
        check(!ended);
        check(line.size() >= 10 && line.size() % 2 == 0 && line[0] == 'S');
        check(line[1] == '0' || line[1] == '1' || line[1] == '9');
        std::vector<int> bytes;
        for (std::size_t i = 2; i < line.size(); i += 2) {
            int hi = hex(line[i]), lo = hex(line[i + 1]);
            check(hi >= 0 && lo >= 0);
            bytes.push_back(hi * 16 + lo);
        }
        check(bytes[0] == static_cast<int>(bytes.size()) - 1);
        int sum = 0;
        for (int b : bytes) sum += b;
        check((sum & 0xFF) == 0xFF);
        int address = bytes[1] * 256 + bytes[2];
        int data = static_cast<int>(bytes.size()) - 4;
        if (line[1] == '1') check(data >= 1 && data <= 16 && address + data <= 0x10000);
        if (line[1] == '9') {
            // Only ABSENTRY of the IDE dialect gives the S9 record an address.
            check(line.size() == 10 && (ide || address == 0));
            ended = true;
        }
    }
    check(ended == complete);
}

// The listing ends with the totals, which are the counts the run reported.
void check_listing(const std::string& lst) {
    std::string totals = "Total errors: " + std::to_string(Err_count) +
                         "\nTotal warnings: " + std::to_string(Warn_count) + "\n\n";
    check(lst.size() >= totals.size() &&
          lst.compare(lst.size() - totals.size(), totals.size(), totals) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string dir = scratch();
    uint8_t flags = data[0];
    std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (names_outside(rest)) return -1;  // kept out of the corpus
    const unsigned long_flags = take_long_flags(rest);

    std::string parts[3];
    int n = 0;
    for (std::size_t from = 0;;) {
        std::size_t at = n < 2 ? rest.find("\n@@@\n", from) : std::string::npos;
        parts[n++] = rest.substr(from, at == std::string::npos ? std::string::npos : at - from + 1);
        if (at == std::string::npos) break;
        from = at + 5;
    }
    for (const char* name : {"in.asm", "a.inc", "lib/b.inc", "in.s19", "out.s19", "out.lst"})
        std::remove((dir + "/" + name).c_str());
    put(dir + "/in.asm", parts[0]);
    if (n > 1) put(dir + "/a.inc", parts[1]);
    if (n > 2) put(dir + "/lib/b.inc", parts[2]);
    std::fflush(stdout);
    check(ftruncate(STDOUT_FILENO, 0) == 0);

    std::vector<std::string> args = {"tilk", dir + "/in.asm"};
    if (flags & TWO_SOURCES) args.push_back(dir + "/a.inc");
    const char* ext_o = (flags & BARE_NAMES) ? "" : ".s19";
    const char* ext_l = (flags & BARE_NAMES) ? "" : ".lst";
    if (!(flags & DEFAULT_OBJECT)) args.push_back("-o" + dir + "/out" + ext_o);
    if (!(flags & LIST_STDOUT)) args.push_back("-L" + dir + "/out" + ext_l);
    if (flags & DEBUG) args.push_back("-D");
    if (flags & LIBRARY) args.push_back("-l" + dir + "/lib");
    if (flags & PART) args.push_back("-p68hc12a4");
    if (flags & DEFINES) {
        args.push_back("-dDEF");
        args.push_back("-dFUZZ");
    }
    if ((flags & CASE_BITS) == CASE_BITS) args.push_back("--ignore-case");
    if (long_flags & SYNTAX_IDE) args.push_back("--syntax=ide");
    if (long_flags & IGNORE_CASE) args.push_back("--ignore-case");
    if (long_flags & FATAL_WARNINGS) args.push_back("--fatal-warnings");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int status = tilk_main(static_cast<int>(args.size()), argv.data());

    const std::string obj = dir + ((flags & DEFAULT_OBJECT) ? "/in.s19" : "/out.s19");
    const std::string lst = (flags & LIST_STDOUT) ? dir + "/stdout.txt" : dir + "/out.lst";
    if (status == 255) {
        check(!exists(obj));  // a fatal error leaves no object file
        return 0;
    }
    long count = Err_count;
    if (long_flags & FATAL_WARNINGS) count += Warn_count;
    check(status == (count > 125 ? 125 : count));
    check_object(get(obj), true, (long_flags & SYNTAX_IDE) != 0);
    check_listing(get(lst));
    return 0;
}
