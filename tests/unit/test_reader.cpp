// The source reader on whole runs: carriage returns at every place around the reader's
// buffer boundaries, long lines split across them, byte-order marks, and files that are
// not regular files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "funcs12.h"
#include "harness.h"

namespace fs = std::filesystem;

namespace {

class Reader : public Scratch_run {
  protected:
    int assemble(const std::string& source) { return assemble_file(source); }
    // The listing without its time line, and the object file, of one run.
    std::string outputs(const std::string& source, int* status = nullptr) {
        int s = assemble(source);
        if (status != nullptr) *status = s;
        std::string lst = read("out.lst");
        std::size_t at = lst.find("Executed: ");
        if (at != std::string::npos) lst.erase(at, lst.find('\n', at) - at);
        return lst + "\n--- object\n" + read("out.s19");
    }
};

// The rule the reader keeps: a CR directly before a LF, or at the very end, is dropped; any
// other CR is a line end.
std::string fold_crs(const std::string& raw) {
    std::string out;
    for (std::size_t i = 0; i < raw.size(); i++) {
        if (raw[i] == '\r' && (i + 1 == raw.size() || raw[i + 1] == '\n')) continue;
        out += raw[i] == '\r' ? '\n' : raw[i];
    }
    return out;
}

// A program of short and long lines (longer than a piece) with LF, CR LF and lone CR line
// ends.
std::string program(std::mt19937& rng, std::size_t at_least) {
    std::string text;
    for (int n = 0; text.size() < at_least; n++) {
        std::string line;
        switch (n % 7) {
            case 0:
                line = " fcc /" + std::string(200 + rng() % 500, 'w') + "/";
                break;
            case 1:
                line = " ldaa #1\r ldab #2";  // a lone CR inside a line ends it
                break;
            case 2:
                line = " fcb 1,2,\\";  // continued by the next line
                break;
            default:
                line = " ldaa #" + std::to_string(rng() % 256) + " ; comment";
        }
        const char* ends[] = {"\n", "\r\n", "\r"};
        text += line + ends[rng() % 3];
    }
    return text;
}

TEST_F(Reader, CarriageReturnsAroundBufferBoundaries) {
    std::mt19937 rng(7);
    // The first read fills the buffer but for one byte; later reads fill it whole.
    const std::size_t first = SRC_BUF - 1;
    // A CR before a LF, a CR alone, and a CR before another CR.
    const std::vector<std::string> pieces = {"\r\n", "\rZ\n", "\r\r Z\n"};
    for (std::size_t boundary : {first, 2 * first}) {
        for (int d = -2; d <= 1; d++) {
            for (const std::string& piece : pieces) {
                std::string raw = program(rng, boundary - 1000);
                std::size_t at = boundary + d;  // where the piece's first CR stands
                raw += "*" + std::string(at - raw.size() - 2, 'c') + "\n";
                raw += piece + program(rng, 3000);
                raw += rng() % 2 ? " nop\r" : "\r";  // a CR at the very end
                int raw_status = 0, folded_status = 0;
                write("main.asm", raw);
                std::string got = outputs("main.asm", &raw_status);
                reset_state();
                write("main.asm", fold_crs(raw));
                std::string want = outputs("main.asm", &folded_status);
                reset_state();
                std::string where = "boundary " + std::to_string(boundary) + std::to_string(d);
                EXPECT_EQ(raw_status, folded_status) << where;
                EXPECT_EQ(got, want) << where;
            }
        }
    }
}

TEST_F(Reader, LongLinesSplitTheSameWhereverTheBufferEnds) {
    // The same body after comment lines of different lengths: every piece of its long lines
    // meets the buffer boundary somewhere else, and the listing must not change.
    std::mt19937 rng(11);
    std::string body = fold_crs(program(rng, 3 * SRC_BUF));
    std::string first;
    for (std::size_t pad = 0; pad < 300; pad += 61) {
        write("main.asm", "*" + std::string(pad, '-') + "\n" + body);
        std::string got = outputs("main.asm");
        reset_state();
        got.erase(0, got.find("\n0000"));  // from the first statement on
        if (pad == 0)
            first = got;
        else
            EXPECT_EQ(got, first) << "pad " << pad;
    }
}

TEST_F(Reader, ByteOrderMarkOnlyAtTheStart) {
    write("main.asm",
          "\xEF\xBB\xBF"
          "start nop\n fcc /\xEF\xBB\xBF/\n");
    std::string got = outputs("main.asm");
    reset_state();
    write("main.asm", "start nop\n fcc /\xEF\xBB\xBF/\n");
    EXPECT_EQ(got, outputs("main.asm"));
    reset_state();
    // A mark alone is an empty file.
    write("only.asm", "\xEF\xBB\xBF");
    EXPECT_EQ(assemble("only.asm"), 0);
}

TEST_F(Reader, FifoIsNotASource) {
    ASSERT_EQ(mkfifo((dir_ / "pipe.asm").c_str(), 0600), 0);
    EXPECT_EQ(assemble("pipe.asm"), 255);  // opening it must not wait for a writer
    std::string lst = read("out.lst");
    EXPECT_NE(lst.find("Can't open file " + (dir_ / "pipe.asm").string() + " in pass 1\n"),
              std::string::npos);
    EXPECT_NE(lst.find("Fatal error -- Missing files\n"), std::string::npos);
}

TEST_F(Reader, FifoIsNotAnIncludeFile) {
    ASSERT_EQ(mkfifo((dir_ / "pipe.inc").c_str(), 0600), 0);
    write("main.asm", " nop\n#include " + (dir_ / "pipe.inc").string() + "\n");
    EXPECT_EQ(assemble("main.asm"), 255);
    EXPECT_NE(read("out.lst").find("Fatal error -- Can't open #include file " +
                                   (dir_ / "pipe.inc").string() + "\n"),
              std::string::npos);
}

// The terminal report of an include file that does not open gives the place of the
// #include line and the reason of the candidate that says the most.
TEST_F(Reader, IncludeFailureNamesTheReason) {
    ASSERT_EQ(mkfifo((dir_ / "pipe.inc").c_str(), 0600), 0);
    fs::create_directory(dir_ / "folder.inc");
    write("locked.inc", " nop\n");
    fs::permissions(dir_ / "locked.inc", fs::perms::none);
    struct Row {
        const char* name;
        const char* reason;
    } rows[] = {
        {"pipe.inc", "Not a regular file"},
        {"folder.inc", "Is a directory"},
        {"gone.inc", "No such file or directory"},
        {"locked.inc", geteuid() == 0 ? nullptr : "Permission denied"},  // root reads it
    };
    for (const Row& r : rows) {
        if (r.reason == nullptr) continue;
        write("main.asm", " nop\n\n#include " + std::string(r.name) + "\n");
        std::FILE* term = std::tmpfile();
        ASSERT_NE(term, nullptr);
        Term_out = term;
        int status = assemble("main.asm");
        Term_out = stderr;
        std::rewind(term);
        std::string text;
        for (int c; (c = std::fgetc(term)) != EOF;) text += static_cast<char>(c);
        std::fclose(term);
        EXPECT_EQ(status, 255) << r.name;
        EXPECT_EQ(text, (dir_ / "main.asm").string() + ":3: fatal: Can't open #include file " +
                            r.name + ": " + r.reason + "\n");
        EXPECT_NE(read("out.lst").find("Fatal error -- Can't open #include file " +
                                       std::string(r.name) + "\n\n"),
                  std::string::npos);
    }
}

// A name in another case is matched component by component; a component that exists as
// written is taken as it is, and of several that differ only in case the first in byte order.
TEST_F(Reader, PathIgnoringCase) {
    for (const char* file :
         {"C:/68hcs12/Lib/x.asm", "Hex/HEX_Display.asm", "two/AB.inc", "two/aB.inc", "two/sub/x"}) {
        fs::create_directories((dir_ / file).parent_path());
        write(file, "");
    }
    struct Row {
        const char* path;
        const char* found;  // "" for none
    } rows[] = {
        {"C:/68HCS12/lib/x.asm", "C:/68hcs12/Lib/x.asm"},
        {"hex/hex_display.asm", "Hex/HEX_Display.asm"},
        {"Hex/HEX_Display.asm", "Hex/HEX_Display.asm"},
        {"two/aB.inc", "two/aB.inc"},
        {"two/ab.inc", "two/AB.inc"},
        {"TWO/SUB/X", "two/sub/x"},
        {"hex//HEX_display.asm", "Hex//HEX_Display.asm"},
        {"hex/../HEX/./hex_display.ASM", "Hex/../Hex/./HEX_Display.asm"},
        {"hex/", "Hex/"},
        {"nothere/x.asm", ""},
        {"hex/nothere.asm", ""},
        {"hex/hex_display.asm/x", ""},
    };
    const std::string base = dir_.string() + "/";
    for (const Row& r : rows) {
        std::string want = *r.found ? base + r.found : "";
        EXPECT_EQ(path_ignoring_case(base + r.path), want) << r.path;
    }
}

TEST_F(Reader, UnreadableFileIsNotASource) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    write("secret.asm", " nop\n");
    fs::permissions(dir_ / "secret.asm", fs::perms::none);
    EXPECT_EQ(assemble("secret.asm"), 255);
    EXPECT_NE(read("out.lst").find("Fatal error -- Missing files\n"), std::string::npos);
}

}  // namespace
