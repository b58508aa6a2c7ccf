// Directives, one statement at a time: label, mnemonic and operand in, state and bytes out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "funcs12.h"
#include "harness.h"

namespace {

// Fixture for single directive statements: each helper works on the assembler's global state,
// which the fixture base starts fresh for every test. Tests call run, then read Pc, Old_pc,
// P_force, the symbol table, the error and warning counters, and the listing.
class Pseudo : public Run_fixture {
  protected:
    // One statement as the dispatcher hands it over.
    void run(int pass, const std::string& label, const std::string& op,
             const std::string& operand) {
        Pass = static_cast<int16_t>(pass);
        Label = label;
        Op = op;
        Operand = operand;
        // Optr points into Operand's own buffer. Tests that check where reading stopped compare
        // Optr against Operand.data() and its end, so Operand must not change between here and
        // those checks.
        Optr = Operand.data();
        // Old_pc starts as Pc, so a test can tell whether the directive moved it: org sets it to
        // the new address, equ and the simple redef form set it to the value, and reserve and
        // indexed redef leave it alone.
        Old_pc = Pc;
        // Cleared so P_force and P_total show only this statement: whether its address is listed
        // and how many bytes it left for the listing.
        P_force = 0;
        P_total = 0;
        // An ASSERT failing here ends only run, not the calling test. That is why the mnemonic
        // must be known and of class directive before its opcode is used as the group index.
        const oper* row = mne_look(Op);
        ASSERT_NE(row, nullptr) << op;
        ASSERT_EQ(row->clss, directive) << op;
        check_begin();
        // The opcode picks the directive group; GroupOutOfRangeIsFatal shows that 12 and -1 stop
        // the run.
        do_pseudo(row->opcode);
    }

    // The low bytes the statement left for the listing (pass 2 only).
    static std::vector<int> bytes() {
        std::vector<int> out;
        // Masked so each entry reads 0..255 whatever the stored type holds. For example, a stored
        // -1 comes out as 0xFF, which matches the literals in the tables.
        for (int i = 0; i < P_total; i++) out.push_back(P_bytes[i] & 0xFF);
        return out;
    }

    // Defines a symbol without any pass-2 check.
    static void define(const std::string& name, int32_t value) {
        const int16_t pass = Pass;
        // A pass-2 install of a name unknown from pass 1 stores nothing and reports it as
        // undefined (see EquPassTwoUnknownLabelStoresNothing). Pass 1 is forced here and the
        // caller's pass is put back, so the next run keeps its own pass.
        Pass = 1;
        install(name, value);
        Pass = pass;
    }

    // The symbol's value, or -99 when it is not defined; never reports.
    static int value_of(const std::string& name) {
        const int16_t pass = Pass;
        // The lookup runs under pass 1 so that asking about an undefined name adds no report to
        // the counters a test checks afterwards.
        Pass = 1;
        nlist* np = lookup(name);
        Pass = pass;
        return np ? np->def : -99;
    }
};

// ---- common start ----

TEST_F(Pseudo, InitStartsBlockZeroWithOneNext) {
    // Block text "000" with next number 1 is the start state that LocText's first row builds on.
    EXPECT_EQ(pseudo_init(), 27);
    EXPECT_EQ(Loc_Lab, "000");
    EXPECT_EQ(LocLab, 1);
}

// The label takes Pc before org changes it: here gets 0x0100, while Pc and the listed address
// Old_pc become 0x1000.
TEST_F(Pseudo, LabelTakesPcBeforeTheDirective) {
    Pc = 0x0100;
    run(1, "here", "org", "$1000");
    EXPECT_EQ(value_of("here"), 0x0100);
    EXPECT_EQ(Pc, 0x1000);
    EXPECT_EQ(Old_pc, 0x1000);
    EXPECT_EQ(P_force, 1);
}

// None of these touch the location counter or show an address, but each still defines its label at
// Pc and ignores any operand without a report.
TEST_F(Pseudo, NoActionGroupDefinesLabelAndHidesAddress) {
    for (const char* op : {"end", "nam", "name", "pag", "page", "spc", "ttl"}) {
        Pc = 0x0200;
        const std::string label = std::string("l_") + op;
        run(1, label, op, "anything at all");
        EXPECT_EQ(value_of(label), 0x0200) << op;
        EXPECT_EQ(P_force, 0) << op;
        EXPECT_EQ(Pc, 0x0200) << op;
    }
    EXPECT_EQ(Err_count, 0);
}

TEST_F(Pseudo, GroupOutOfRangeIsFatal) {
    // do_pseudo is called directly here, so Operand and Optr are set by hand instead of through
    // run.
    Operand = "";
    Optr = Operand.data();
    EXPECT_THROW(do_pseudo(12), Run_stop);
    EXPECT_THROW(do_pseudo(-1), Run_stop);
    EXPECT_NE(
        listing().find("Fatal error -- Pseudo-op error, could not find a pseudo-op to match."),
        std::string::npos);
}

// ---- reserve storage ----

TEST_F(Pseudo, ReserveCounts) {
    // Each row runs in pass 1 from Pc 0x1000. Word forms reserve twice the count.
    struct Row {
        const char* op;
        const char* operand;
        int advance;
        bool refused;  // a negative count: an error, the location counter stays
    };
    // Worked cases: "1-2" evaluates to -1 and is refused. Ten words advance 20 bytes. $4000 words
    // is 0x8000 bytes, which wraps the signed Pc.
    const Row rows[] = {
        {"rmb", "10", 10, false},        {"ds", "10", 10, false},  {"ds.b", "10", 10, false},
        {"ds.w", "10", 20, false},       {"rmw", "10", 20, false}, {"rmb", "-2", 0, true},
        {"rmw", "-3", 0, true},          {"ds", "1-2", 0, true},   {"ds.w", "-1", 0, true},
        {"ds.b", "-32768", 0, true},     {"rmb", "0", 0, false},   {"ds.w", "$4000", 0x8000, false},
        {"rmb", "$7FFF", 0x7FFF, false},
    };
    for (const Row& r : rows) {
        Pc = 0x1000;
        int errors = Err_count;
        run(1, "", r.op, r.operand);
        // The cast is needed because Pc is a 16-bit signed value. 0x1000 + 0x8000 = 0x9000
        // compares as -28672.
        EXPECT_EQ(Pc, static_cast<int16_t>(0x1000 + r.advance)) << r.op << " " << r.operand;
        EXPECT_EQ(Old_pc, 0x1000) << r.op;
        // Even a refused count keeps the block start as the listed address with the address shown.
        EXPECT_EQ(P_force, 1) << r.op;
        // Exactly one error for a refused count, and none otherwise.
        EXPECT_EQ(Err_count - errors, r.refused ? 1 : 0) << r.op << " " << r.operand;
        if (r.refused) {
            EXPECT_TRUE(reported_error(strf("Negative count in %s.", r.op))) << r.op;
        }
    }
}

// The label gets the block start, 0x0800, and Pc moves ten bytes past it, to 0x080A.
TEST_F(Pseudo, ReserveGivesLabelTheBlockStart) {
    Pc = 0x0800;
    run(1, "buf", "rmb", "10");
    EXPECT_EQ(value_of("buf"), 0x0800);
    EXPECT_EQ(Pc, 0x080A);
}

TEST_F(Pseudo, ReserveClosesThePendingRecord) {
    Pass = 2;
    Pc = 0x1000;
    E_pc = 0x1000;
    // Two bytes are left pending in the object record at 0x1000 before the reserve runs.
    emit(0x86);
    emit(0x05);
    run(2, "", "rmb", "4");
    // Reserving lists no bytes, even in pass 2.
    EXPECT_TRUE(bytes().empty());
    EXPECT_EQ(E_total, 0);
    // The object address skips the gap: 0x1000, plus the two emitted bytes, plus the four
    // reserved, gives 0x1006.
    EXPECT_EQ(E_pc, 0x1006);
    std::rewind(Objfil);
    char rec[64] = {};
    ASSERT_NE(std::fgets(rec, sizeof rec, Objfil), nullptr);
    // The record was written out before the gap. In S1 form this is count 05, address 1000, data
    // 86 05, and checksum 5F, the ones' complement of the low byte of 05+10+00+86+05 = 0xA0.
    EXPECT_EQ(std::string(rec).substr(0, 14), "S105100086055F");
}

// ---- byte constants ----

TEST_F(Pseudo, ByteConstants) {
    struct Row {
        const char* operand;
        std::vector<int> out;
        bool warned;
    };
    // Worked values: 300 = 0x12C keeps 0x2C with the masked warning, and "<300" asks for the low
    // byte, so it gives no warning. -1 lies in range and gives 0xFF quietly. An empty operand is
    // one zero item with a warning. In "1 ,2", the text after the blank is ignored with a warning.
    const Row rows[] = {
        {"1,2,3", {1, 2, 3}, false},  {"1, 2", {1, 2}, false},
        {"1 ,2", {1}, true},          {"", {0}, true},
        {"255", {0xFF}, false},       {"256", {0x00}, true},
        {"300", {0x2C}, true},        {"<300", {0x2C}, false},
        {"-1", {0xFF}, false},        {"$FF00", {0x00}, true},
        {"'A','B'", {65, 66}, false}, {"1,300,<300", {1, 0x2C, 0x2C}, true},
    };
    for (const Row& r : rows) {
        const auto warnings = Warn_count;
        run(2, "", "fcb", r.operand);
        EXPECT_EQ(bytes(), r.out) << r.operand;
        // Only whether any warning came is compared, not how many, because "1,300,<300" also
        // counts.
        EXPECT_EQ(Warn_count != warnings, r.warned) << r.operand;
    }
    EXPECT_TRUE(reported_warning("Value in FCB masked to 0xff."));
    EXPECT_EQ(Err_count, 0);
}

// Below -128 an item gets the warning of the 8-bit operands, once per statement and value;
// above 255 it keeps the masked warning alone.
TEST_F(Pseudo, ByteConstantsBelowMinus128) {
    // Builds the expected 8-bit warning text. The value appears as 16-bit hex when it fits, and as
    // 32-bit hex otherwise: -70000 becomes $FFFEEE90.
    auto wide = [](const char* value) {
        return std::string("## Warning -- Value ") + value +
               " does not fit in 8 bits; its low byte is used.\n";
    };
    const std::string masked = "## Warning -- Value in FCB masked to 0xff.\n";
    const struct {
        const char* operand;
        std::vector<int> out;
        std::vector<std::string> reports;  // in order
    } rows[] = {
        {"-1000", {0x18}, {wide("$FC18")}},
        {"-128,-129", {0x80, 0x7F}, {wide("$FF7F")}},
        {"-256,-257", {0x00, 0xFF}, {wide("$FF00"), wide("$FEFF")}},
        {"-70000", {0x90}, {wide("$FFFEEE90")}},
        {"-1000,-1000,-2000,-1000", {0x18, 0x18, 0x30, 0x18}, {wide("$FC18"), wide("$F830")}},
        {"<-1000", {0x18}, {}},
        {"300,-300", {0x2C, 0xD4}, {masked, wide("$FED4")}},
        {"$8000", {0x00}, {masked}},
        {"$FF00,-1", {0x00, 0xFF}, {masked}},
        {"$12345", {0x45}, {masked}},
    };
    // The rows show -128 passing quietly, while -129 (low byte 0x7F) warns. A value repeated in
    // one statement warns once: the four items in "-1000,-1000,-2000,-1000" give two reports.
    for (const auto& r : rows) {
        run(1, "", "fcb", r.operand);  // pass 1 says nothing of these
        // Pass 1 runs first but must add nothing. The listing is captured only afterwards, so the
        // comparison covers exactly the pass-2 text.
        const std::string before = listing();
        run(2, "", "fcb", r.operand);
        EXPECT_EQ(bytes(), r.out) << r.operand;
        std::string expected;
        for (const std::string& report : r.reports) expected += report + "File \"\"; line 0\n";
        EXPECT_EQ(listing().substr(before.size()), expected) << r.operand;
    }
    EXPECT_EQ(Err_count, 0);
}

// A character constant takes its closing quote, so the list goes on after it.
TEST_F(Pseudo, ByteConstantsWithQuotes) {
    // Rows: "'A,'B" are two constants without closing quotes. In "''',''", the first item is a
    // quote character plus its closing quote, and the second is a quote character with none.
    const struct {
        const char* operand;
        std::vector<int> out;
    } rows[] = {
        {"'A,'B", {0x41, 0x42}},
        {"''',''", {0x27, 0x27}},
        {"'a'+1,'b'", {0x62, 0x62}},
    };
    for (const auto& r : rows) {
        run(2, "", "fcb", r.operand);
        EXPECT_EQ(bytes(), r.out) << r.operand;
    }
    EXPECT_EQ(Err_count, 0);
    EXPECT_EQ(Warn_count, 0);
}

// String items: one byte a character in a byte list, one word in a word list.
TEST_F(Pseudo, StringItems) {
    // Rows: 'a'+'b' is 0x61 + 0x62 = 0xC3, an expression, not a string. A one-character string in
    // a word list gets a zero high byte ("1" becomes 00 31). A two-character one gives its
    // characters in order.
    const struct {
        const char* op;
        const char* operand;
        std::vector<int> out;
        const char* error;  // nullptr: none
    } rows[] = {
        {"fcb", "\"Hi\",0", {'H', 'i', 0}, nullptr},
        {"fcb", "'Hi',0", {'H', 'i', 0}, nullptr},
        {"db", "\"a, b;c\"", {'a', ',', ' ', 'b', ';', 'c'}, nullptr},
        {"dc.b", "\"\",1", {1}, nullptr},
        {"fcb", "'Hi';c", {'H', 'i'}, nullptr},
        {"fcb", "'\"x\"'", {'"', 'x', '"'}, nullptr},
        // character constants and expressions of them stay what they were
        {"fcb", "'A','B'", {'A', 'B'}, nullptr},
        {"fcb", "'A,'B", {'A', 'B'}, nullptr},
        {"fcb", "'','''", {'\'', '\''}, nullptr},
        // a quote with nothing after it is an empty constant
        {"fcb", "'a+'", {'a'}, "Missing value after '."},
        {"fcb", "'a,'", {'a', 0}, "Missing value after '."},
        {"fcb", "'a'+'b'", {0xC3}, nullptr},
        {"fdb", "\"1\",\"AB\",'CD','E'", {0, '1', 'A', 'B', 'C', 'D', 0, 'E'}, nullptr},
        {"dw", "\"\"", {}, "String in FDB must be one or two characters."},
        {"dc.w", "'abc'", {}, "String in FDB must be one or two characters."},
        {"fcb", "\"abc", {}, "Missing closing quote in string."},
        {"fdb", "1,\"a", {0, 1}, "Missing closing quote in string."},
    };
    // A refused item adds no bytes, but the items before it are kept: "1,\"a" still lists 00 01.
    for (const auto& r : rows) {
        const auto errors = Err_count;
        run(2, "", r.op, r.operand);
        EXPECT_EQ(bytes(), r.out) << r.op << " " << r.operand;
        // Compares only whether the error count changed, so each row must cause at most the single
        // listed error.
        EXPECT_EQ(Err_count != errors, r.error != nullptr) << r.op << " " << r.operand;
        if (r.error != nullptr) {
            EXPECT_TRUE(reported_error(r.error)) << r.operand;
        }
    }
    EXPECT_EQ(Warn_count, 0);
}

TEST_F(Pseudo, ByteConstantAliases) {
    for (const char* op : {"db", "dc.b"}) {
        run(2, "", op, "7,8");
        EXPECT_EQ(bytes(), (std::vector<int>{7, 8})) << op;
    }
}

TEST_F(Pseudo, ByteConstantsStopAtEndOfOperand) {
    // The trailing comma makes a second, empty item of 0.
    run(2, "", "fcb", "1,");
    EXPECT_EQ(bytes(), (std::vector<int>{1, 0}));
    EXPECT_EQ(*Optr, '\0');
    // Reading stops on the terminator and never past it.
    EXPECT_EQ(Optr, Operand.data() + Operand.size());
}

// ---- word constants ----

TEST_F(Pseudo, WordConstants) {
    struct Row {
        const char* op;
        const char* operand;
        std::vector<int> out;
    };
    // Words go out high byte first: $1234 gives 12 34, and -1 gives FF FF.
    const Row rows[] = {
        {"fdb", "$1234", {0x12, 0x34}},
        {"fdb", "-1", {0xFF, 0xFF}},
        {"dw", "1, $0203", {0x00, 0x01, 0x02, 0x03}},
        {"dc.w", "1, 2", {0x00, 0x01, 0x00, 0x02}},
        {"fdb", "", {0x00, 0x00}},
    };
    for (const Row& r : rows) {
        run(2, "", r.op, r.operand);
        EXPECT_EQ(bytes(), r.out) << r.op << " " << r.operand;
    }
    // The warning count is checked across all rows together, so only the empty operand may warn.
    EXPECT_EQ(Warn_count, 1);  // the empty fdb
    EXPECT_TRUE(reported_warning("Empty item in data list is 0."));
}

// ---- character string ----

TEST_F(Pseudo, StringDelimiters) {
    struct Row {
        const char* operand;
        std::string out;
        bool missing;
    };
    // The first character is the delimiter, whatever it is: "xabcx" gives abc. Without a closing
    // delimiter, the rest of the operand, comment included, becomes bytes and one error is
    // reported.
    const Row rows[] = {
        {"/ab c/", "ab c", false},
        {"\"x\"", "x", false},
        {"xabcx", "abc", false},
        {"//", "", false},
        {"/abc/ ; trailing", "abc", false},
        {"", "", false},
        {"/abc ; comment", "abc ; comment", true},
        {"/", "", true},
    };
    for (const Row& r : rows) {
        const auto errors = Err_count;
        run(2, "", "fcc", r.operand);
        std::vector<int> want(r.out.begin(), r.out.end());
        EXPECT_EQ(bytes(), want) << r.operand;
        EXPECT_EQ(Err_count != errors, r.missing) << r.operand;
        // Even when the closing delimiter is missing, Optr must stay inside the operand text.
        EXPECT_GE(Optr, Operand.data());
        EXPECT_LE(Optr, Operand.data() + Operand.size());
    }
    EXPECT_TRUE(reported_error("Missing delimiter in FCC pseudo-op."));
}

TEST_F(Pseudo, EmptyStringStillShowsAddress) {
    // An empty operand emits nothing, yet the address is still listed.
    run(2, "", "fcc", "");
    EXPECT_EQ(P_total, 0);
    EXPECT_EQ(P_force, 1);
}

// ---- zero fill and fill ----

TEST_F(Pseudo, FillBytes) {
    struct Row {
        const char* op;
        const char* operand;
        std::vector<int> out;
    };
    // Only the low byte of the fill value is used, so $1234 fills with 0x34. A count of zero emits
    // nothing.
    const Row rows[] = {
        {"fill", "$FF,4", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"fill", "$1234, 2", {0x34, 0x34}},
        {"fill", "-1,1", {0xFF}},
        {"fill", "7,0", {}},
        {"fill", "'A',4", {0x41, 0x41, 0x41, 0x41}},
        {"zmb", "3", {0, 0, 0}},
        {"bsz", "2", {0, 0}},
        {"zmb", "0", {}},
    };
    for (const Row& r : rows) {
        run(2, "", r.op, r.operand);
        EXPECT_EQ(bytes(), r.out) << r.op << " " << r.operand;
        EXPECT_EQ(P_force, 1) << r.op;
    }
    EXPECT_EQ(Err_count, 0);
}

TEST_F(Pseudo, FillWithoutCommaEmitsNothing) {
    Pc = 0x0400;
    // Without the comma, the whole statement is refused: no bytes are emitted, Pc does not move,
    // and one error is reported.
    run(2, "", "fill", "$FF 4");
    EXPECT_TRUE(bytes().empty());
    EXPECT_EQ(Pc, 0x0400);
    EXPECT_EQ(Err_count, 1);
    EXPECT_TRUE(reported_error("Comma missing in FILL pseudo-op."));
}

TEST_F(Pseudo, FillCountsAreUnsigned16Bit) {
    struct Row {
        const char* op;
        const char* operand;
        int count;
    };
    // Counts are read as unsigned 16-bit values: -1 gives 65535, -32768 gives 32768, and 65536
    // wraps to 0.
    const Row rows[] = {
        {"zmb", "-1", 65535},        {"bsz", "$8000", 32768}, {"fill", "1,-1", 65535},
        {"fill", "1,-32768", 32768}, {"zmb", "65535", 65535}, {"zmb", "65536", 0},
    };
    for (const Row& r : rows) {
        Pc = 0;
        // Run in pass 1 from Pc 0, so the final Pc, read as unsigned, is the count.
        run(1, "", r.op, r.operand);
        EXPECT_EQ(static_cast<uint16_t>(Pc), r.count) << r.op << " " << r.operand;
    }
}

TEST_F(Pseudo, LongFillKeepsSixtyFourForTheListing) {
    Pc = 0;
    // In pass 2, a 65535-byte fill keeps only P_MAX bytes for the listing, while Pc still advances
    // by the full count.
    run(2, "", "zmb", "-1");
    EXPECT_EQ(P_total, P_MAX);
    EXPECT_EQ(static_cast<uint16_t>(Pc), 65535);
}

// ---- origin and equate ----

TEST_F(Pseudo, OrgClosesRecordAndShowsNewAddress) {
    Pass = 2;
    Pc = 0x1000;
    E_pc = 0x1000;
    // One pending byte at 0x1000, which org must write out before moving.
    emit(1);
    run(2, "", "org", "$2000");
    EXPECT_EQ(Pc, 0x2000);
    EXPECT_EQ(Old_pc, 0x2000);
    // The record is closed and the object address restarts at the new origin.
    EXPECT_EQ(E_total, 0);
    EXPECT_EQ(E_pc, 0x2000);
}

TEST_F(Pseudo, EquDefinesInPassOneWithoutTakingPc) {
    Pc = 0x0100;
    // The label gets the operand value, not Pc, and the listed value is 5 rather than 0x0100.
    run(1, "x", "equ", "5");
    EXPECT_EQ(value_of("x"), 5);
    EXPECT_EQ(Old_pc, 5);
    EXPECT_EQ(P_force, 1);
    EXPECT_EQ(Err_count, 0);
}

TEST_F(Pseudo, EquTwiceInPassOneKeepsFirstValue) {
    run(1, "x", "equ", "5");
    // A second pass-1 equ is a duplicate: the first value stays and one error is reported.
    run(1, "x", "equ", "6");
    EXPECT_EQ(value_of("x"), 5);
    EXPECT_EQ(Err_count, 1);
    EXPECT_TRUE(reported_error("Label x is defined more than once in program."));
}

TEST_F(Pseudo, EquPassTwoOverwritesWithoutComparing) {
    run(1, "x", "equ", "5");
    // Pass 2 replaces the value, 5 becomes 7, with no error for the change.
    run(2, "x", "equ", "7");
    EXPECT_EQ(value_of("x"), 7);
    EXPECT_EQ(Old_pc, 7);
    EXPECT_EQ(Err_count, 0);
}

TEST_F(Pseudo, EquPassTwoTakesForwardValue) {
    // A forward reference evaluates to 0 in pass 1.
    run(1, "a", "equ", "later");
    EXPECT_EQ(value_of("a"), 0);
    define("later", 9);
    // Called between the passes, before the pass-2 statement that re-reads the reference.
    fwdreinit();
    run(2, "a", "equ", "later");
    EXPECT_EQ(value_of("a"), 9);
    EXPECT_EQ(Old_pc, 9);
}

TEST_F(Pseudo, EquPassTwoUnknownLabelStoresNothing) {
    // The label was never seen in pass 1, so pass 2 stores nothing. The value 3 is still what the
    // listing shows.
    run(2, "y", "equ", "3");
    EXPECT_EQ(value_of("y"), -99);
    EXPECT_EQ(Old_pc, 3);
    EXPECT_TRUE(reported_error("Symbol y is undefined."));
}

TEST_F(Pseudo, EquWithoutLabel) {
    Pc = 0x0300;
    // Without a label, the listed value stays at Pc (0x0300) and one error is reported.
    run(1, "", "equ", "5");
    EXPECT_EQ(Old_pc, 0x0300);
    EXPECT_EQ(Err_count, 1);
    EXPECT_TRUE(reported_error("Missing or bad label for EQU pseudo-op."));
}

// ---- options ----

TEST_F(Pseudo, OptKeywords) {
    struct Row {
        const char* operand;
        int lflag_before, cflag_before;
        // Ctotal is preset to 77 so a row can show whether the option reset it to 0.
        int lflag, cflag, ctotal;  // ctotal starts at 77
        bool unknown;
    };
    // Only the first option counts: "l,c" leaves Cflag at 0. An option ends at a non-letter, so
    // "c]", "l*" and "nol\tx" are accepted. "c" sets Cflag and zeroes Ctotal, while "contc" sets
    // it and keeps 77. An unknown option, an empty one, or a leading blank leaves the flags as
    // they were.
    const Row rows[] = {
        {"l", 0, 0, 1, 0, 77, false},
        {"nol", 1, 0, 0, 0, 77, false},
        {"nol ; comment", 1, 0, 0, 0, 77, false},
        {"nol\tx", 1, 0, 0, 0, 77, false},
        {"c", 1, 0, 1, 1, 0, false},
        {"c+", 1, 0, 1, 1, 0, false},
        {"noc", 1, 1, 1, 0, 77, false},
        {"contc", 1, 0, 1, 1, 77, false},
        {"l,c", 0, 0, 1, 0, 77, false},
        {"c]", 1, 0, 1, 1, 0, false},
        {"l*", 0, 0, 1, 0, 77, false},
        {"nolist", 1, 0, 1, 0, 77, true},
        {"L", 0, 0, 1, 0, 77, false},  // either case, as mnemonics
        {"NOC", 1, 1, 1, 0, 77, false},
        {"Contc", 1, 0, 1, 1, 77, false},
        {"cont", 1, 0, 1, 0, 77, true},
        {"", 1, 1, 1, 1, 77, true},
        {" l", 0, 0, 0, 0, 77, true},
    };
    for (const Row& r : rows) {
        Lflag = static_cast<int16_t>(r.lflag_before);
        Cflag = static_cast<int16_t>(r.cflag_before);
        Ctotal = 77;
        const auto errors = Err_count;
        run(2, "", "opt", r.operand);
        EXPECT_EQ(Lflag, r.lflag) << r.operand;
        EXPECT_EQ(Cflag, r.cflag) << r.operand;
        EXPECT_EQ(Ctotal, r.ctotal) << r.operand;
        EXPECT_EQ(Err_count != errors, r.unknown) << r.operand;
        // opt never lists an address.
        EXPECT_EQ(P_force, 0) << r.operand;
    }
    EXPECT_TRUE(
        reported_error("Unknown option nolist in OPT pseudo-op; must be L, NOL, C, NOC, CONTC."));
    // With an empty option the name is blank, which leaves two spaces in the message.
    EXPECT_TRUE(reported_error("Unknown option  in OPT pseudo-op; must be L, NOL, C, NOC, CONTC."));
}

// ---- local-label blocks ----

TEST_F(Pseudo, LocText) {
    struct Row {
        const char* operand;
        const char* text;
        int next;
    };
    // Each row follows the one before it, starting from block 000 with 1 next.
    const Row rows[] = {
        {"", "001", 2},          {"41", "041", 42},
        {"", "042", 43},         {"%101", "043", 44},
        {"-5", "044", 45},       {"$10", "016", 17},
        {"7", "007", 8},         {"999", "999", 1000},
        {"", "1000", 1001},      {"12345", "12345", 12346},
        {"-1 ", "12346", 12347}, {"$FFFF", "65535", 0},
        {"", "000", 1},          {"0", "000", 1},
        {"blk", "005", 6},
    };
    // blk must exist before the last row, which takes its value 5 as the block.
    define("blk", 5);
    // Rows depend on the ones before them. An empty operand, "%101", "-5" and "-1 " all take the
    // next number. "$10" sets block 16. The text is zero-padded to three digits and grows past
    // them: 999 is followed by "1000".
    for (const Row& r : rows) {
        run(1, "", "loc", r.operand);
        EXPECT_EQ(Loc_Lab, r.text) << r.operand;
        // The cast is needed because, after $FFFF, the next number 65536 wraps to 0 in the 16-bit
        // counter.
        EXPECT_EQ(LocLab, static_cast<int16_t>(r.next)) << r.operand;
        EXPECT_EQ(P_force, 0) << r.operand;
    }
    EXPECT_EQ(Err_count, 0);
}

TEST_F(Pseudo, LocWithLabelDefinesIt) {
    Pc = 0x0500;
    // The label gets Pc, 0x0500, while the block becomes 003.
    run(1, "here", "loc", "3");
    EXPECT_EQ(value_of("here"), 0x0500);
    EXPECT_EQ(Loc_Lab, "003");
}

// ---- redefinition ----

class Redef : public Pseudo {
  protected:
    // x and the table tbl000..tbl002 with index idx give the indexed form three entries to step
    // through.
    void SetUp() override {
        Pseudo::SetUp();
        define("x", 1);
        define("idx", 0);
        define("cur", 0);
        define("tbl000", 100);
        define("tbl001", 101);
        define("tbl002", 102);
    }
};

TEST_F(Redef, SimpleForm) {
    Pc = 0x0600;
    run(1, "", "redef", "x,5");
    EXPECT_EQ(value_of("x"), 5);
    EXPECT_EQ(Old_pc, 5);
    // In pass 2, x+1 reads the value pass 1 left, 5, giving 6. The text after the blank is a
    // comment.
    run(2, "", "redef", "x,x+1 ; comment");
    EXPECT_EQ(value_of("x"), 6);
    EXPECT_EQ(Err_count, 0);
}

TEST_F(Redef, IndexedFormAdvancesThenWraps) {
    // Expected results per run: the index is raised first, then the entry is looked up as tbl plus
    // the three-digit index. 0→1 gives tbl001 = 101, then 102. When the index exceeds the limit 2,
    // it wraps to 0, giving tbl000 = 100.
    const int want[] = {101, 102, 100, 101};
    const int idx[] = {1, 2, 0, 1};
    for (int i = 0; i < 4; i++) {
        Pc = 0x0700;
        run(1, "", "redef", "cur,tbl,idx,2");
        EXPECT_EQ(value_of("cur"), want[i]) << i;
        EXPECT_EQ(value_of("idx"), idx[i]) << i;
        // The indexed form leaves the listed value at Pc.
        EXPECT_EQ(Old_pc, 0x0700) << i;
    }
    EXPECT_EQ(Err_count, 0);
}

TEST_F(Redef, NoCommaChangesNothing) {
    // Each operand lacks a comma directly after the name, so x keeps 1 and each run adds one
    // error, three in all.
    for (const char* operand : {"x", "x ,5", "x 5"}) {
        run(1, "", "redef", operand);
        EXPECT_EQ(value_of("x"), 1) << operand;
        EXPECT_GE(Optr, Operand.data());
        EXPECT_LE(Optr, Operand.data() + Operand.size());
    }
    EXPECT_EQ(Err_count, 3);
    EXPECT_TRUE(reported_error("Missing arguments in REDEF pseudo-op."));
}

TEST_F(Redef, NameAtEndDoesNotStepPastTheText) {
    run(1, "", "redef", "x");
    EXPECT_EQ(Optr, Operand.data() + Operand.size());
}

TEST_F(Redef, UndefinedTarget) {
    run(1, "", "redef", "nope,5");
    EXPECT_EQ(Err_count, 1);
    EXPECT_TRUE(reported_error("Cannot redefine an undefined label."));
    // Pass 2 adds two reports, one naming the undefined symbol, which brings the count to 3. The
    // name is still never installed.
    run(2, "", "redef", "nope,5");
    EXPECT_EQ(Err_count, 3);
    EXPECT_TRUE(reported_error("Symbol nope is undefined."));
    EXPECT_EQ(value_of("nope"), -99);
}

TEST_F(Redef, BaseNotFollowedByComma) {
    // "tbl+" is not followed by a comma, so nothing changes, not even the index.
    run(1, "", "redef", "cur,tbl+,idx,2");
    EXPECT_EQ(value_of("cur"), 0);
    EXPECT_EQ(value_of("idx"), 0);
    EXPECT_EQ(Err_count, 1);
    EXPECT_TRUE(reported_error("Missing arguments in REDEF pseudo-op."));
}

TEST_F(Redef, IndexNotFollowedByComma) {
    // The index is not directly followed by a comma, so the statement is refused before the index
    // moves.
    run(1, "", "redef", "cur,tbl,idx+2,3");
    EXPECT_EQ(value_of("cur"), 0);
    EXPECT_EQ(value_of("idx"), 0);
    EXPECT_EQ(Err_count, 1);
    EXPECT_TRUE(reported_error("Missing arguments in REDEF pseudo-op."));
}

TEST_F(Redef, UndefinedIndex) {
    run(1, "", "redef", "cur,tbl,nidx,2");
    EXPECT_EQ(value_of("cur"), 0);
    EXPECT_EQ(Err_count, 1);
    EXPECT_TRUE(reported_error("Index variable in REDEF pseudo-op is undefined."));
}

TEST_F(Redef, ComposedNameUndefinedStillAdvancesIndex) {
    // The index is raised to 1 before the composed name zz001 is found undefined, and the raise
    // stays.
    run(1, "", "redef", "cur,zz,idx,2");
    EXPECT_EQ(value_of("cur"), 0);
    EXPECT_EQ(value_of("idx"), 1);
    EXPECT_EQ(Err_count, 1);
    EXPECT_TRUE(reported_error("Table entry zz001 of REDEF pseudo-op is undefined."));
}

TEST_F(Redef, LongNamesAndWideIndexAreNeverCut) {
    // A 120-character base with indices 42 and 1000. With limit 5000, neither wraps, so the
    // four-digit "1000" is appended in full.
    const std::string base(120, 'n');
    define(base + "042", 42);
    define(base + "1000", 1000);
    define("i2", 41);
    run(1, "", "redef", "cur," + base + ",i2,5000");
    EXPECT_EQ(value_of("cur"), 42);
    define("i3", 999);
    run(1, "", "redef", "cur," + base + ",i3,5000");
    EXPECT_EQ(value_of("cur"), 1000);
    const std::string target(200, 't');
    define(target, 0);
    run(1, "", "redef", target + ",77");
    EXPECT_EQ(value_of(target), 77);
    EXPECT_EQ(Err_count, 0);
}

TEST_F(Redef, StatementLabelChangedByRedef) {
    Pc = 0x0100;
    // rmb 0 only defines lab at 0x0100, which redef then replaces with 0x55.
    run(1, "lab", "rmb", "0");
    run(1, "", "redef", "lab,$55");
    EXPECT_EQ(value_of("lab"), 0x55);
}

}  // namespace

// ---- text the directive did not read ----

TEST_F(Pseudo, IgnoredTextAfterOperand) {
    struct Row {
        const char* op;
        const char* operand;
        std::vector<int> out;
        const char* ignored;  // nullptr: no warning
    };
    // A leftover that starts with a comma after a blank is reported, because it looks like a list
    // split by a blank. Other text after a blank is a comment. opt, loc, end and ttl are never
    // checked.
    const Row rows[] = {
        // the list stops at the character it cannot take
        {"fcb", "\"AB\"x,$0D", {0x41, 0x42}, "x,$0D"},
        {"fcb", "1x", {0x01}, "x"},
        {"fcb", "1,2 note", {0x01, 0x02}, nullptr},
        {"fcb", "1,2;note", {0x01, 0x02}, nullptr},
        // a comment that begins with a comma: a list split by a blank
        {"fcb", "1 ,2", {0x01}, ",2"},
        {"fcb", "1\t ,2 ,3", {0x01}, ",2"},
        {"dc.w", "1 ,2;c", {0x00, 0x01}, ",2"},
        {"fcb", "1 ,", {0x01}, ","},
        {"fcb", "1 ; ,2", {0x01}, nullptr},
        {"fcb", "1 note,2", {0x01}, nullptr},
        {"rmb", "2 ,3", {}, ",3"},
        {"fcc", "/ab/ ,0", {'a', 'b'}, ",0"},
        {"db", "1]", {0x01}, "]"},
        {"dc.b", "1,2x", {0x01, 0x02}, "x"},
        {"fdb", "$1234x", {0x12, 0x34}, "x"},
        {"dw", "1,2 ; c", {0x00, 0x01, 0x00, 0x02}, nullptr},
        {"dc.w", "1:2", {0x00, 0x01}, nullptr},
        // fcc: after the closing delimiter, nothing when the operand is empty
        {"fcc", "/ab/x", {'a', 'b'}, "x"},
        {"fcc", "/ab/ note", {'a', 'b'}, nullptr},
        {"fcc", "\"x\"", {'x'}, nullptr},
        {"fcc", "", {}, nullptr},
        // every other directive: where its reading stopped
        {"rmb", "2x", {}, "x"},
        {"ds.w", "1 ; c", {}, nullptr},
        {"zmb", "2]", {0, 0}, "]"},
        {"fill", "$FF,2x", {0xFF, 0xFF}, "x"},
        {"fill", "$FF,2 ; c", {0xFF, 0xFF}, nullptr},
        {"redef", "v,5x", {}, "x"},
        {"redef", "v,5 ; c", {}, nullptr},
        // not checked
        {"opt", "l,junk]", {}, nullptr},
        {"loc", "5x", {}, nullptr},
        {"end", "x]", {}, nullptr},
        {"ttl", "any title", {}, nullptr},
        {"ttl", "title ,more", {}, nullptr},
        {"loc", "5 ,6", {}, nullptr},
    };
    // v must exist for the two redef rows.
    define("v", 1);
    for (const Row& r : rows) {
        const auto warnings = Warn_count;
        const auto errors = Err_count;
        run(2, "", r.op, r.operand);
        EXPECT_EQ(bytes(), r.out) << r.op << " " << r.operand;
        // Text glued to what was read is an error; after a blank, a warning.
        const char* at = r.ignored ? std::strstr(r.operand, r.ignored) : nullptr;
        // Glued means the ignored text is not at the start and follows no blank. "1x" is glued (an
        // error), while "1 ,2" is not (a warning).
        const bool glued = at != nullptr && at != r.operand && at[-1] != ' ' && at[-1] != '\t';
        // At most one report per statement, and only one of the two kinds.
        EXPECT_EQ(Warn_count - warnings, r.ignored && !glued ? 1 : 0) << r.op << " " << r.operand;
        EXPECT_EQ(Err_count - errors, glued ? 1 : 0) << r.op << " " << r.operand;
        if (r.ignored && !glued) {
            EXPECT_TRUE(reported_warning(std::string("Ignored text after operand: ") + r.ignored))
                << r.op << " " << r.operand;
        }
        if (glued) {
            EXPECT_TRUE(reported_error(std::string("Ignored text after operand: ") + r.ignored))
                << r.op << " " << r.operand;
        }
    }
}

TEST_F(Pseudo, IgnoredTextOnlyInPassTwoAndWithoutErrors) {
    // Pass 1 never reports ignored text.
    run(1, "", "fcb", "1x");
    // A statement that already reported an error gets no ignored-text report for the same line, as
    // in the rows below.
    run(2, "", "fill", "$FF 4x");  // the missing comma is the statement's report
    run(2, "", "fcc", "/ab");
    run(2, "", "equ", "5x");          // no label
    run(2, "here", "org", "$1000x");  // the label is new in pass 2: undefined, an error
    EXPECT_EQ(Warn_count, 0);
    // One error each from fill, fcc, equ and org, and no warnings at all.
    EXPECT_EQ(Err_count, 4);
}
