// Whole runs on generated programs: junk must never crash the assembler, and programs
// that use symbols before their definition must keep every statement's size between the
// passes (no phasing error).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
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

class Runs : public Scratch_run {
  protected:
    // Assembles main.asm into out.s19 and out.lst; returns the exit status.
    int assemble(const std::vector<std::string>& extra = {}) {
        return assemble_file("main.asm", extra);
    }
};

std::string pick(std::mt19937& rng, const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
}

// A listing file that fills up in the middle of pass 2 (a full disk, a file-size limit):
// the run ends in the fatal error that names the file, and leaves no object file.
TEST_F(Runs, ListingFileThatFillsUpIsAFatalError) {
    std::string text;
    for (int i = 0; i < 20000; i++) text += " nop\n";  // a listing of some 700 KB
    write("main.asm", text);
    std::FILE* term = std::tmpfile();
    ASSERT_NE(term, nullptr);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 128 * 1024;  // room for the object file, not for the listing
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Term_out = term;
    int status = assemble();
    Term_out = stderr;
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, old_handler);
    std::rewind(term);
    std::string said;
    for (int c; (c = std::fgetc(term)) != EOF;) said += static_cast<char>(c);
    std::fclose(term);
    EXPECT_EQ(status, 255);
    EXPECT_EQ(said, "tilk: fatal: Can't write file " + (dir_ / "out.lst").string() + ".\n");
    EXPECT_FALSE(fs::exists(dir_ / "out.s19"));
    EXPECT_EQ(read("out.lst").size(), std::size_t{128 * 1024});
}

TEST_F(Runs, JunkNeverCrashes) {
    const std::vector<std::string> pieces = {
        "#",  "$FF", "$",  ",",     ",x", ",+sp", ",pc",  "[",   "]",  "d,", "a,",
        "(",  ")",   "<",  ">",     "'",  "`",    "-",    "+",   "*",  "/0", "%101",
        "@7", "lbl", "1,", " ",     ";c", "ccr",  "tmp3", "sp+", "s",  "p",  "\t",
        ":",  "\\",  "9",  "65535", "x-", "-x",   "\xff", "y]",  "[d", "q",  "9,x+",
    };
    std::vector<std::string> mnemonics;
    for (const oper& row : table) mnemonics.push_back(row.mnemonic);
    for (const oper& row : pseudo) mnemonics.push_back(row.mnemonic);
    const std::vector<std::string> heads = {"",          "lbl ",   "lbl` ", " ", "#ifdef lbl\n",
                                            "#else\n",   "#end\n", "&",     "*", "#ifeq lbl,",
                                            "#ifp #p\n", ";"};
    std::mt19937 rng(12345);
    for (int program = 0; program < 150; program++) {
        std::string text;
        int lines = std::uniform_int_distribution<int>(1, 60)(rng);
        for (int l = 0; l < lines; l++) {
            std::string line = pick(rng, heads) + " " + pick(rng, mnemonics) + " ";
            int n = std::uniform_int_distribution<int>(0, 8)(rng);
            for (int k = 0; k < n; k++) line += pick(rng, pieces);
            if (l % 17 == 0) line += std::string(300, 'w') + "\\";  // long, continued
            text += line + (l % 5 == 0 ? "\r\n" : "\n");
        }
        write("main.asm", text);
        int status = assemble({"-dlbl", "-pxy"});
        ASSERT_GE(status, 0) << text;
        ASSERT_LE(status, 255) << text;
    }
}

// Operands that reach every size choice: forward and backward symbols, small and large
// values, size prefixes.
TEST_F(Runs, ForwardReferencesKeepSizes) {
    const std::vector<std::string> forms = {
        "ldaa V",       "ldaa <V",        "ldaa >V",   "ldd #V",    "staa V",
        "jsr V",        "lbsr V",         "clr V",     "jmp V",     "ldaa V,x",
        "ldaa V,sp",    "ldaa [V,y]",     "leax V,pc", "bset V,#1", "bclr V,x,#$80",
        "brset V,#1,*", "brclr V,y,#1,*", "call V,3",  "movb #V,V", "movw V,V",
        "lbra V",       "dbne a,*",       "fcb V",     "fdb V,V",   "emacs V",
        "ldx V",        "cpx #V",         "tfr a,b",   "nop",       "ldaa V+V,x",
        "ldab V-V",     "adda (V)",       "subd V*2",  "cmpa >V,y", "stx [V,sp]",
        "call V,x,1",   "movb V,V",       "pshbyte V",
    };
    const std::vector<std::string> values = {"$05", "$80", "$1234", "$FFF0", "-3", "200"};
    std::mt19937 rng(777);
    int second_pass = 0;
    for (int program = 0; program < 60; program++) {
        int nsyms = 8;
        std::vector<std::string> defs;
        for (int s = 0; s < nsyms; s++) {
            std::string name = "S" + std::to_string(s);
            if (s % 2)
                defs.push_back(name + " equ " + pick(rng, values));
            else
                defs.push_back(name + " nop");
        }
        std::vector<std::string> lines = {" org $" + pick(rng, {std::string("0"), "40", "c000"})};
        for (int l = 0; l < 40; l++) {
            std::string form = pick(rng, forms);
            std::string line;
            for (char c : form) {
                if (c == 'V')
                    line +=
                        "S" + std::to_string(std::uniform_int_distribution<int>(0, nsyms - 1)(rng));
                else
                    line += c;
            }
            lines.push_back("L" + std::to_string(l) + " " + line);
        }
        // Definitions land anywhere: some symbols are used before, some after.
        for (const std::string& d : defs) {
            auto at = std::uniform_int_distribution<std::size_t>(1, lines.size())(rng);
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), d);
        }
        // Part of the program comes from an include file, whose line numbers repeat
        // the including file's.
        std::size_t cut = lines.size() / 2;
        std::string main_text, inc_text;
        for (std::size_t i = 0; i < lines.size(); i++)
            (i < cut ? main_text : inc_text) += lines[i] + "\n";
        write("part.inc", inc_text);
        write("main.asm", main_text + "#include part.inc\nL99 nop\n");
        assemble();
        std::string lst = read("out.lst");
        ASSERT_EQ(lst.find("Phasing error."), std::string::npos) << main_text << "----\n"
                                                                 << inc_text << "----\n"
                                                                 << lst;
        ASSERT_NE(lst.find("Total errors"), std::string::npos) << lst;
        if (lst.find("L99 nop") != std::string::npos) second_pass++;
    }
    // Most programs must reach pass 2, or the check above proves nothing.
    EXPECT_GT(second_pass, 40);
}

// Statements with several expressions, each mixing symbols defined before and after
// them: an entry of the log must force only the expression whose term was undefined.
TEST_F(Runs, SeveralExpressionsKeepTheirSizes) {
    // V is an expression, M a mask after "#" and W an index offset or a second term (none
    // of them takes "<"), T a neighbouring label.
    const std::vector<std::string> forms = {
        "bset V,#M",    "bclr V,#M",      "bset W,x,#M",    "bclr W,sp,#M", "brset V,#M,T",
        "brclr V,#M,T", "brset W,y,#M,T", "brclr W,x,#M,T", "call V,V",     "call W,x,V",
        "movb V,V",     "movb #M,V",      "movw V,V",       "movw #M,V",    "movb V,2,x",
        "movw 1,y,V",   "movb #M,0,x",    "fcb V,V,V",      "fdb V,V",      "ldaa V+W",
        "ldab W,x",     "bset V M",       "brclr V M T",    "call V V",     "#ifeq S1,V\n#endif",
    };
    // Direct-page values make a wrong forcing visible: a forced word changes the size.
    const std::vector<std::string> values = {"$05", "$40", "$80", "$FF", "$1234", "1"};
    const int nsyms = 8;
    std::mt19937 rng(2027);
    auto name = [&rng]() {
        return "S" + std::to_string(std::uniform_int_distribution<int>(0, nsyms - 1)(rng));
    };
    auto expression = [&rng, &name](bool short_prefix) {
        std::string v = name();
        int shape = std::uniform_int_distribution<int>(0, 5)(rng);
        if (shape == 0) v += "+" + name();
        if (shape == 1 && short_prefix) v = "<" + v;
        return v;
    };
    int clean = 0;
    for (int program = 0; program < 60; program++) {
        std::vector<std::string> lines = {" org $" + pick(rng, {std::string("0"), "40", "c000"})};
        const int count = 40;
        for (int l = 0; l < count; l++) {
            std::string form = pick(rng, forms);
            std::string line =
                form[0] == '#' ? "L" + std::to_string(l) + " nop\n" : "L" + std::to_string(l) + " ";
            for (char c : form) {
                if (c == 'V' || c == 'M' || c == 'W')
                    line += expression(c == 'V');
                else if (c == 'T')  // the next label or the one before
                    line += "L" + std::to_string(l % 2 ? l + 1 : std::max(l - 1, 0));
                else
                    line += c;
            }
            lines.push_back(line);
        }
        lines.push_back("L" + std::to_string(count) + " nop");
        // Definitions land anywhere: some symbols are used before, some after.
        for (int s = 0; s < nsyms; s++) {
            auto at = std::uniform_int_distribution<std::size_t>(1, lines.size())(rng);
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
                         "S" + std::to_string(s) + " equ " + pick(rng, values));
        }
        std::string text;
        for (const std::string& l : lines) text += l + "\n";
        write("main.asm", text);
        assemble();
        std::string lst = read("out.lst");
        ASSERT_EQ(lst.find("Phasing error."), std::string::npos) << text << "----\n" << lst;
        ASSERT_NE(lst.find("Total errors"), std::string::npos) << lst;
        if (lst.find("Total errors: 0\n") != std::string::npos) clean++;
    }
    // Most programs must assemble without any error, or the check above proves little.
    EXPECT_GT(clean, 40);
}

// The running cycle total wraps modulo 2^32 and reads as signed; adding past the largest
// signed value was undefined behaviour (a sanitizer build stops on it).
TEST(CycleTotal, WrapsModulo2To32) {
    const struct {
        int32_t before;
        int32_t after;
    } rows[] = {
        {INT32_MAX, INT32_MIN},  // nop takes one cycle
        {-1, 0},
        {INT32_MIN, INT32_MIN + 1},
        {1234, 1235},
    };
    for (const auto& r : rows) {
        reset_state();
        Total_Pseudo = static_cast<int16_t>(pseudo_init());
        Pass = 1;
        Cflag = 1;
        Ctotal = r.before;
        Op = "nop";
        Operand.clear();
        process();
        EXPECT_EQ(Cycles, 1);
        EXPECT_EQ(Ctotal, r.after) << r.before;
    }
    reset_state();
}

// After a fatal error no object file is left, and the totals match the exit status cap.
TEST_F(Runs, FatalRemovesTheObjectFile) {
    write("main.asm", " nop\n#include nowhere.inc\n");
    EXPECT_EQ(assemble(), 255);
    EXPECT_FALSE(fs::exists(dir_ / "out.s19"));
    EXPECT_NE(read("out.lst").find("Fatal error -- Can't open #include file nowhere.inc"),
              std::string::npos);
}

TEST_F(Runs, ErrorStatusCappedAt125) {
    std::string text;
    for (int i = 0; i < 130; i++) text += " bad" + std::to_string(i) + "\n";
    write("main.asm", text);
    EXPECT_EQ(assemble(), 125);
    EXPECT_NE(read("out.lst").find("Total errors: 130\n"), std::string::npos);
}

}  // namespace
