// Cycle counts: the listing's count column against the CPU12's timing, form by form.
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "cycles12.h"
#include "harness.h"

namespace {

// One listing entry under "opt c": its object bytes, its count and its source text.
struct Listed {
    int bytes;
    int cycles;
    std::string source;
};

class Cycles_run : public Scratch_run {
  protected:
    // Assembles one statement a line (no label) after "opt c"; returns the entries that
    // carry a count, in order, and the exit status.
    std::vector<Listed> listed(const std::vector<std::string>& statements, int& status) {
        std::string text = "        org     $1000\n        opt     c\n";
        for (const std::string& s : statements) text += "        " + s + "\n";
        write("prog.asm", text);
        status = assemble_file("prog.asm");
        std::vector<Listed> out;
        std::istringstream lst(read("out.lst"));
        for (std::string line; std::getline(lst, line);) {
            // address, six byte slots, two blanks, "[nn][nnnnnn] ", the source
            if (line.size() < 37 || line[24] != '[' || line[27] != ']' || line[28] != '[') continue;
            int bytes = 0;
            for (std::size_t at = 5; at < 22; at += 3) bytes += line[at] != ' ';
            std::size_t source = line.find_first_not_of(' ', 37);
            out.push_back({bytes, std::stoi(line.substr(25, 2)), line.substr(source)});
        }
        return out;
    }
};

struct Row {
    const char* statement;
    int cycles;
};

// The rows that matter most: every class, and within it every form its encoder makes.
TEST_F(Cycles_run, EachClassAndForm) {
    const Row rows[] = {
        // 8- and 16-bit register operations
        {"ldaa #1", 1},
        {"ldaa $12", 3},
        {"ldaa $1234", 3},
        {"ldaa 0,x", 3},
        {"ldaa -16,pc", 3},
        {"ldaa 1,x+", 3},
        {"ldaa 8,-sp", 3},
        {"ldaa b,y", 3},
        {"ldaa d,x", 3},
        {"ldaa 100,x", 3},
        {"ldaa -256,y", 3},
        {"ldaa 1000,x", 4},
        {"ldaa >0,x", 4},
        {"ldaa [1000,x]", 6},
        {"ldaa [d,x]", 6},
        {"ldd #$1234", 2},
        {"cpx $12", 3},
        // stores and subroutine calls
        {"staa $12", 2},
        {"staa $1234", 3},
        {"staa 0,x", 2},
        {"staa 100,x", 3},
        {"staa 1000,x", 3},
        {"staa [1000,x]", 5},
        {"jsr $12", 4},
        {"jsr 1000,x", 5},
        {"jsr [d,x]", 7},
        {"lbsr *", 5},
        // read-modify-write and jmp: no direct form
        {"asl $12", 4},
        {"asl 0,x", 3},
        {"asl 100,x", 4},
        {"asl 1000,x", 5},
        {"asl [d,x]", 6},
        {"clr 0,x", 2},
        {"tst $1234", 3},
        {"jmp $1234", 3},
        // indexed only
        {"leax 1000,x", 2},
        {"maxa 100,x", 4},
        {"maxm 100,x", 5},
        {"emaxd [d,x]", 7},
        {"tbl 0,x", 8},
        {"etbl 0,x", 10},
        // inherent and the aliases of one form
        {"aba", 2},
        {"daa", 3},
        {"mul", 3},
        {"emul", 3},
        {"ediv", 11},
        {"rtc", 6},
        {"swi", 9},
        {"abx", 2},
        {"ins", 2},
        {"clc", 1},
        {"tap", 1},
        {"xgdx", 1},
        {"andcc #$FE", 1},
        {"tfr a,b", 1},
        {"exg d,x", 1},
        {"sex a,d", 1},
        {"swpb d", 1},
        {"trap $30", 11},
        {"emacs $1000", 13},
        // branches: taken
        {"bne *", 3},
        {"bra *", 3},
        {"brn *", 1},
        {"bsr *", 4},
        {"lbne *", 4},
        {"lbra *", 4},
        {"lbrn *", 3},
        {"dbne x,*", 3},
        {"brset $12,#1,*", 4},
        {"brset $1234,#1,*", 5},
        {"brclr 0,x,#1,*", 4},
        {"brclr 100,x,#1,*", 6},
        {"brclr 1000,x,#1,*", 8},
        // bit set and clear, call
        {"bset $12,#1", 4},
        {"bset $1234,#1", 4},
        {"bclr 100,x,#1", 4},
        {"bclr 1000,x,#1", 6},
        {"call $8000,3", 8},
        {"call 1000,x,3", 9},
        {"call [d,x]", 10},
        // moves, by source and destination
        {"movb #1,$1234", 4},
        {"movw #1,$1234", 5},
        {"movb #1,1,x+", 4},
        {"movb $12,$14", 6},
        {"movw $1234,0,x", 5},
        {"movb 0,x,$1234", 5},
        {"movw a,x,1,y+", 5},
        {"pshbyte #1", 4},
        {"pshword $1234", 5},
        {"pulbyte $1234", 5},
        // no single count from the CPU: the counts kept
        {"rti", 10},
        {"stop", 10},
        {"wai", 14},
        {"wav", 8},
        {"wavr", 8},
        {"rev", 5},
        {"revw", 5},
    };
    std::vector<std::string> statements;
    for (const Row& r : rows) statements.push_back(r.statement);
    int status = -1;
    std::vector<Listed> got = listed(statements, status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(got.size(), std::size(rows));
    for (std::size_t i = 0; i < got.size(); i++) {
        EXPECT_EQ(got[i].source, rows[i].statement);
        EXPECT_EQ(got[i].cycles, rows[i].cycles) << rows[i].statement;
    }
}

// The running total of a delay loop and of a copy loop, one pass of each.
TEST_F(Cycles_run, LoopTotals) {
    int status = -1;
    std::vector<Listed> got = listed({"ldx #1000", "dex", "bne *-1"}, status);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].cycles + got[1].cycles + got[2].cycles, 6);
    got = listed({"ldaa 1,x+", "staa 1,y+", "dbne b,*-4"}, status);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].cycles + got[1].cycles + got[2].cycles, 8);
}

TEST(Cycles, PostbyteForms) {
    struct Xb {
        int xb;
        form f;
    };
    const Xb rows[] = {
        {0x00, form::idx},      {0x1F, form::idx},   {0xCF, form::idx},  {0xD0, form::idx},
        {0x20, form::idx},      {0x3F, form::idx},   {0xBF, form::idx},  {0xE0, form::idx1},
        {0xF9, form::idx1},     {0xE2, form::idx2},  {0xFA, form::idx2}, {0xE3, form::idx2_ind},
        {0xFB, form::idx2_ind}, {0xE4, form::idx},   {0xED, form::idx},  {0xF6, form::idx},
        {0xE7, form::d_ind},    {0xFF, form::d_ind},
    };
    for (const Xb& r : rows) EXPECT_EQ(postbyte_form(r.xb), r.f) << std::hex << r.xb;
}

// A form the row does not count (an alias written as another instruction, an error before
// the form was known) counts as the row's first form.
TEST(Cycles, OtherFormsCountAsTheFirst) {
    struct Case {
        const char* mnemonic;
        form f;
        int cycles;
    };
    const Case rows[] = {
        {"abx", form::idx, 2},   {"lbsr", form::idx2, 5}, {"ldaa", form::none, 1},
        {"ldaa", form::idx2, 4}, {"staa", form::imm, 2},  {"bne", form::rel8, 3},
    };
    for (const Case& r : rows) {
        const oper* row = mne_look(r.mnemonic);
        ASSERT_NE(row, nullptr) << r.mnemonic;
        EXPECT_EQ(cycles_of(*row, r.f), r.cycles) << r.mnemonic;
    }
    EXPECT_EQ(cycles_of(pseudo[0], form::none), 0);  // a directive row has no count
}

// Splits one line of the reference file; a field in double quotes may hold commas.
std::vector<std::string> csv_fields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else if (c != '\r')
            fields.back() += c;
    }
    return fields;
}

// Every form of the CPU12's timing reference assembles to its size and lists its count:
// the count taken for a branch, the one count of a branch that never branches, and the
// count tilk keeps where the reference gives a range or none.
TEST_F(Cycles_run, EveryFormOfTheReference) {
    std::ifstream in(TILK_SHARED_DIR "/data/cpu12-cycles.csv");
    if (!in) GTEST_SKIP() << "no " TILK_SHARED_DIR "/data/cpu12-cycles.csv";
    struct Ref {
        std::string what;
        int bytes;
        int cycles;
    };
    const std::map<std::string, int> kept = {{"rti", 10}, {"stop", 10}, {"wai", 14}, {"wav", 8},
                                             {"wavr", 8}, {"rev", 5},   {"revw", 5}};
    std::vector<Ref> refs;
    std::vector<std::string> statements;
    std::string line;
    std::getline(in, line);
    ASSERT_EQ(line.rfind("mnemonic,form,example_operand,bytes,cycles,cycles_not_taken", 0), 0u);
    while (std::getline(in, line)) {
        std::vector<std::string> f = csv_fields(line);
        ASSERT_GE(f.size(), 6u) << line;
        const std::string& taken = f[4];
        const std::string& not_taken = f[5];
        int cycles = 0;
        if (kept.count(f[0]))
            cycles = kept.at(f[0]);
        else
            cycles = std::stoi(taken.empty() ? not_taken : taken);
        refs.push_back({f[0] + " " + f[2] + " (" + f[1] + ")", std::stoi(f[3]), cycles});
        statements.push_back(f[0] + " " + f[2]);
    }
    ASSERT_FALSE(refs.empty());
    int status = -1;
    std::vector<Listed> got = listed(statements, status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(got.size(), refs.size());
    for (std::size_t i = 0; i < refs.size(); i++) {
        EXPECT_EQ(got[i].bytes, refs[i].bytes) << refs[i].what;
        EXPECT_EQ(got[i].cycles, refs[i].cycles) << refs[i].what;
    }
}

}  // namespace
