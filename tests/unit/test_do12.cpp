// Instruction encoders: each table row is an operand or a statement, the bytes it
// assembles to and the diagnostics it reports.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "funcs12.h"

namespace {

using Bytes = std::vector<int>;
using Msgs = std::vector<std::string>;

// Adds the same "error: " prefix that read_reports puts on a listing line, so expected rows and
// reported messages compare as plain equal strings.
std::string E(const std::string& text) { return "error: " + text; }
// The warning counterpart of E, matched against "## Warning -- " lines the same way.
std::string W(const std::string& text) { return "warning: " + text; }
// The exact text reported when an 8-bit operand is cut to its low byte; the value is passed as the
// assembler spells it, so the table rows show "$0100" for #$100, "$FED4" for #-300 and "$00012345"
// for #$12345.
std::string wide(const std::string& value) {
    return W("Value " + value + " does not fit in 8 bits; its low byte is used.");
}

// What one statement produced, collected by finish after the encoder has run and the listing has
// been read back.
struct Outcome {
    Bytes bytes;     // object bytes of the statement (pass 2)
    Msgs msgs;       // reported errors and warnings, in order
    int size = 0;    // how far Pc moved
    // Stays -1 when Optr no longer points inside Operand's buffer, so a rewritten operand reads as
    // -1 and not as a stray offset.
    long optr = -1;  // where the cursor stopped, as an offset into Operand
};

// Each call returns a new name built from the process id and a counter that grows with every call,
// so statements in one run never share a listing file and two test processes cannot collide in
// TempDir.
std::string listing_path() {
    static int n = 0;
    return ::testing::TempDir() + "do12_" + std::to_string(getpid()) + "_" + std::to_string(n++) +
           ".lst";
}

// A fresh run state positioned at one statement, its diagnostics sent to a file.
void begin(int pass, int pc, const std::string& op, const std::string& operand) {
    // The assignments below come after reset_state, so none of them is undone by it, and nothing
    // from the previous row reaches this one.
    reset_state();
    // Pass 1 is used by the tests that expect only a size and no range or width diagnostics; pass
    // 2 produces the bytes and messages.
    Pass = static_cast<int16_t>(pass);
    Line_num = 1;  // away from any forward-reference entry
    Cfn = 1;
    // An anonymous temporary file from the C library, removed when finish closes it; no test reads
    // the object output through it.
    Objfil = std::tmpfile();
    // Diagnostics land in this file, and read_reports reads them back once finish has closed it.
    Lst_name = listing_path();
    // The statement starts at pc; finish later measures the size as Pc minus this same start
    // value.
    Pc = Old_pc = static_cast<int16_t>(pc);
    E_pc = Pc;
    Op = op;
    Operand = operand;
    // finish turns Optr back into an offset against Operand.data(), so the cursor must start at
    // the first character of this buffer.
    Optr = Operand.data();
    check_begin();
}

// Keeps only report lines, strips their listing prefix and puts back the E or W form, preserving
// file order; when the file does not exist, getline fails at once and the list is empty.
Msgs read_reports(const std::string& path) {
    Msgs msgs;
    std::ifstream in(path);
    std::string line;
    const std::string err = "## Error -- ", wrn = "## Warning -- ";
    while (std::getline(in, line)) {
        if (line.starts_with(err)) msgs.push_back(E(line.substr(err.size())));
        if (line.starts_with(wrn)) msgs.push_back(W(line.substr(wrn.size())));
    }
    return msgs;
}

Outcome finish(int start) {
    Outcome o;
    // P_total entries of P_bytes are the statement's object bytes; lobyte keeps each in 0..255 so
    // the hex comparison sees bytes, not wider ints.
    for (int i = 0; i < P_total; i++) o.bytes.push_back(lobyte(P_bytes[i]));
    // The 16-bit cast makes the size correct across a wrap: Pc $1003 from start $1000 gives 3, and
    // an instruction ending past $FFFF still gives its small positive length.
    o.size = static_cast<uint16_t>(Pc - start);
    // The upper bound includes one past the end, so a cursor resting on the terminator reports
    // Operand.size().
    if (Optr >= Operand.data() && Optr <= Operand.data() + Operand.size())
        o.optr = Optr - Operand.data();
    if (Lstflag == 1) Lclose();  // the listing goes in place under its name
    // Cleared here so the next statement begins with the listing closed.
    Lstflag = 0;
    // Read only after the close above, so every report written for the statement is in the file.
    o.msgs = read_reports(Lst_name);
    // Each statement's listing is deleted once read, so TempDir does not fill across the many
    // table rows.
    std::remove(Lst_name.c_str());
    // Closing the temporary file also removes it; the pointer is nulled so no later call touches a
    // closed stream.
    if (Objfil) {
        std::fclose(Objfil);
        Objfil = nullptr;
    }
    return o;
}

// Runs one statement the way the tables need: look up its row, encode it with do_op, then count
// its cycles; the defaults, pass 2 at $1000, are the base from which every "*" target in the
// tables is worked out.
Outcome assemble(const std::string& op, const std::string& operand, int pass = 2, int pc = 0x1000) {
    begin(pass, pc, op, operand);
    const oper* row = mne_look(Op);
    // Even a missing row goes through finish, so the temporary files are closed and removed and
    // the failure shows an empty result.
    if (row == nullptr) {
        ADD_FAILURE() << "no table row for " << op;
        return finish(pc);
    }
    // Reset before encoding so that cycles_of sees only the form chosen for this statement; a row
    // left at form::none is counted as its first form.
    Form = form::none;
    do_op(row->opcode, row->clss);
    // Counted after do_op because the form is known only once the operand has been encoded.
    Cycles = static_cast<int16_t>(cycles_of(*row, Form));
    return finish(pc);
}

// Calls do_indexed directly on an operand, with "ldaa" as the statement so messages such as
// "Missing value after ldaa." name it; a nonzero lim_5bit allows only one-byte postbytes, and
// result receives do_indexed's return, which is 1 when a bracket was read.
Outcome indexed(const std::string& operand, int lim_5bit = 0, int* result = nullptr) {
    begin(2, 0x1000, "ldaa", operand);
    int r = do_indexed(lim_5bit);
    if (result) *result = r;
    return finish(0x1000);
}

// Formats each byte as " $XX", so {0xA6, 0x05} becomes " $A6 $05"; an empty list shows as "
// (none)", which keeps a failure message readable when one side has no bytes.
std::string hex(const Bytes& b) {
    std::string s;
    for (int v : b) s += strf(" $%02X", v);
    return s.empty() ? " (none)" : s;
}

// The warning used when a blank separates the leftover text from the operand, as in "#1 ,2", which
// reports ",2".
std::string ignored(const std::string& text) { return W("Ignored text after operand: " + text); }
// Glued to what was read, the same text is an error.
std::string glued(const std::string& text) { return E("Ignored text after operand: " + text); }

// One statement row: mnemonic, operand text, expected bytes and the full ordered list of expected
// messages.
struct StatementRow {
    const char* op;
    const char* operand;
    Bytes bytes;
    Msgs msgs;
};

// Each row is assembled at pass 2 from $1000; the trace names the statement in any failure, and
// the messages are compared as a whole list, so an extra, missing or reordered diagnostic fails.
void check_statements(const std::vector<StatementRow>& rows) {
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.op) + " " + row.operand);
        Outcome o = assemble(row.op, row.operand);
        EXPECT_EQ(hex(o.bytes), hex(row.bytes));
        EXPECT_EQ(o.msgs, row.msgs);
    }
}

struct OperandRow {
    const char* operand;
    Bytes bytes;
    Msgs msgs;
};

// Same as check_statements but for do_indexed alone; the trace notes when the 5-bit limit is on.
void check_indexed(const std::vector<OperandRow>& rows, int lim_5bit) {
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.operand) + (lim_5bit ? " (5-bit limit)" : ""));
        Outcome o = indexed(row.operand, lim_5bit);
        EXPECT_EQ(hex(o.bytes), hex(row.bytes));
        EXPECT_EQ(o.msgs, row.msgs);
    }
}

// ---------------- indexed postbyte ----------------

TEST(DoIndexed, PostbyteTable) {
    // Without a limit, offsets -16..15 take the one-byte 5-bit form, -256..255 the 9-bit form with
    // the sign in the postbyte, and the rest 16 bits: "-17,x" is 9-bit $1EF, so $E1 then $EF;
    // "$FFF0,x" reads as -16 and fits 5 bits; '<' and '>' force 9 and 16 bits.
    check_indexed(
        {
            {"0,x", {0x00}, {}},
            {",x", {0x00}, {}},
            {"15,x", {0x0F}, {}},
            {"-16,x", {0x10}, {}},
            {"-1,y", {0x5F}, {}},
            {"16,x", {0xE0, 0x10}, {}},
            {"-17,x", {0xE1, 0xEF}, {}},
            {"255,sp", {0xF0, 0xFF}, {}},
            {"-256,x", {0xE1, 0x00}, {}},
            {"256,x", {0xE2, 0x01, 0x00}, {}},
            {"-257,x", {0xE2, 0xFE, 0xFF}, {}},
            {"1000,y", {0xEA, 0x03, 0xE8}, {}},
            {"$FFF0,x", {0x10}, {}},
            {"<5,x", {0xE0, 0x05}, {}},
            {">5,x", {0xE2, 0x00, 0x05}, {}},
            {"<300,x", {}, {E("Offset larger than 9 bits.")}},
            {"[5,x]", {0xE3, 0x00, 0x05}, {}},
            {"[0,sp]", {0xF3, 0x00, 0x00}, {}},
            {"[1000,pc]", {0xFB, 0x03, 0xE8}, {}},
            {"a,x", {0xE4}, {}},
            {"b,sp", {0xF5}, {}},
            {"d,pc", {0xFE}, {}},
            {"[d,y]", {0xEF}, {}},
            {"[d,pc]", {0xFF}, {}},
            {"1,+x", {0x20}, {}},
            {"2,-x", {0x2E}, {}},
            {"2,x+", {0x31}, {}},
            {"1,x-", {0x3F}, {}},
            {"8,x+", {0x37}, {}},
            {"4,+y", {0x63}, {}},
            {"1,-sp", {0xAF}, {}},
            {"8,sp-", {0xB8}, {}},
            {"5,pc", {0xC5}, {}},
            {"-1,pc", {0xDF}, {}},
        },
        0);
}

// Register names are accepted in either case, and a lone "s" or "p" names sp or pc; the last row
// shows that 261 is refused as an increment rather than taken as an offset.
TEST(DoIndexed, CaseAndLoneStackOrPcLetter) {
    check_indexed(
        {
            {"5,X", {0x05}, {}},
            {"A,Y", {0xEC}, {}},
            {"5,SP", {0x85}, {}},
            {"5,s", {0x85}, {}},
            {"5,s+", {0xB4}, {}},
            {"5,p", {0xC5}, {}},
            {"261,x+", {}, {E("Indexed addressing increment must be in range 1 to 8.")}},
        },
        0);
}

// Most bad forms emit no bytes, but an accumulator offset writes its postbyte before the auto
// increment or decrement is refused; an empty operand reports two errors, the missing value and
// then the missing comma.
TEST(DoIndexed, Errors) {
    check_indexed(
        {
            {"9,x+", {}, {E("Indexed addressing increment must be in range 1 to 8.")}},
            {"0,x+", {}, {E("Indexed addressing increment must be in range 1 to 8.")}},
            {"[2,x+]", {}, {E("Indirect addressing only valid with D-register or 16 bit offset.")}},
            {"[a,x]", {}, {E("This indirect mode requires D-accumulator offset.")}},
            {"[b,x]", {}, {E("This indirect mode requires D-accumulator offset.")}},
            {"2,+pc", {}, {E("Preincrement/predecrement are not valid with pc register.")}},
            {"2,pc-", {}, {E("Postincrement/postdecrement are not valid with pc register.")}},
            {"2,+x+", {}, {E("Cannot specify both pre- and post- operations.")}},
            {"[5,x", {}, {E("Missing right bracket in indirect addressing mode.")}},
            {"5 x", {}, {E("Comma expected but not found.")}},
            {"5,q", {}, {E("Invalid index register specified.")}},
            {"5,xy", {}, {E("Invalid index register specified.")}},
            {"", {}, {E("Missing value after ldaa."), E("Comma expected but not found.")}},
            // The accumulator postbyte is out before the combination is refused.
            {"a,x+",
             {0xE4},
             {E("Accumulator offset cannot be used with auto increment or decrement.")}},
            {"b,-y",
             {0xED},
             {E("Accumulator offset cannot be used with auto increment or decrement.")}},
        },
        0);
}

// With the limit on, every constant offset takes a single postbyte; an offset out of range keeps
// the register bits with a zero offset, so "-17,y" gives $40 and "300,sp" gives $80, and the size
// is the same in both passes.
TEST(DoIndexed, FiveBitLimit) {
    check_indexed(
        {
            {"15,x", {0x0F}, {}},
            {"-16,x", {0x10}, {}},
            // Out of range still takes one postbyte, so both passes agree on the size.
            {"16,x", {0x00}, {E("Constant offset out of range.")}},
            {"-17,y", {0x40}, {E("Constant offset out of range.")}},
            {"300,sp", {0x80}, {E("Constant offset out of range.")}},
            // Size hints cannot choose a longer postbyte: there is none.
            {"<5,x", {0x05}, {}},
            {">5,x", {0x05}, {}},
            {">-16,y", {0x50}, {}},
            {"<15,sp", {0x8F}, {}},
            {"<16,x", {0x00}, {E("Constant offset out of range.")}},
            {">$FFF0,pc", {0xD0}, {}},
            // Brackets are refused before this point by the instructions that set the limit.
            {"[5,x]", {0xE3, 0x00, 0x05}, {}},
            {"2,x+", {0x31}, {}},
            {"a,x", {0xE4}, {}},
        },
        1);
}

TEST(DoIndexed, CursorAndResult) {
    // Starts at -1 so a call that never writes the result would be noticed.
    int r = -1;
    // The cursor stops at offset 4, the blank before "z", just after "x+".
    Outcome o = indexed("2,x+ z", 0, &r);
    EXPECT_EQ(o.optr, 4);
    EXPECT_EQ(r, 0);
    o = indexed("[5,x] z", 0, &r);
    EXPECT_EQ(o.optr, 4);  // on the blank that replaced the bracket
    EXPECT_EQ(r, 1);
    o = indexed("5,sp z", 0, &r);
    EXPECT_EQ(o.optr, 4);
    o = indexed("[a,x]", 0, &r);
    EXPECT_EQ(r, 1);  // the bracket was found before the error
    o = indexed("[5,x", 0, &r);
    // A bracket that is never closed returns 0, unlike "[a,x]", where the closing bracket exists.
    EXPECT_EQ(r, 0);
    // The quote takes the first comma as its character, so no sign follows the second.
    o = indexed("',+,", 0, &r);
    // Both errors come from the same scan, and the cursor still ends at offset 4, the end of the
    // text.
    EXPECT_EQ(o.msgs, (Msgs{E("Missing value after +."), E("Invalid index register specified.")}));
    EXPECT_EQ(o.optr, 4);
}

// ---------------- index register names and comma suppression ----------------

TEST(IsIndexReg, Names) {
    struct Row {
        const char* text;
        int expected;
    };
    // From these rows, is_index_reg returns 1 for x, y, sp, pc, pcr or a lone s or p, in either
    // case, optionally after + or - and followed by +, ], a blank or the end; a following letter,
    // digit, '$', '_' or '.' makes it 0, as do "+", "-" and "#x".
    const Row rows[] = {
        {"x", 1},    {"Y+", 1},  {"-sp", 1}, {"SP]", 1},  {"pc ", 1},  {"+x", 1},
        {"s", 1},    {"p", 1},   {"s ", 1},  {"s+", 1},   {"P]", 1},   {"xy", 0},
        {"x1", 0},   {"spx", 0}, {"sq", 0},  {"pq", 0},   {"", 0},     {"+", 0},
        {"-", 0},    {"a", 0},   {"pcr", 1}, {"PCR]", 1}, {"pcr+", 1}, {"pcr ", 1},
        {"pcrx", 0}, {"pcq", 0}, {"x$", 0},  {"x_", 0},   {"x.", 0},   {"#x", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(is_index_reg(row.text), row.expected);
    }
}

// suck_out_commas blanks every comma except one directly followed by an index register name, and
// stops at ';': "1,x,2,y" keeps the commas before x and y and blanks the one between, while "5, x"
// loses its comma because a blank follows it.
TEST(SuckOutCommas, OnlyIndexCommasStay) {
    struct Row {
        const char* in;
        const char* out;
    };
    const Row rows[] = {
        {"1,x,2,y", "1,x 2,y"}, {"$10,#$80", "$10 #$80"},
        {"5, x", "5  x"},       {"a,b ; c,d", "a b ; c,d"},
        {",x,", ",x "},         {"1,sp,", "1,sp "},
        {"5,", "5 "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.in);
        // Each row starts from a fresh state, with only Operand and Optr set.
        reset_state();
        Operand = row.in;
        Optr = Operand.data();
        // Returns 0 on every row here, and rewrites Operand in place without moving the cursor.
        EXPECT_EQ(suck_out_commas(), 0);
        EXPECT_EQ(Operand, row.out);
        EXPECT_EQ(Optr, Operand.data());
    }
}

// ---------------- operand scan and simple classes ----------------

TEST(DoOp, SimpleClasses) {
    const std::string must_imm = "Opcode andcc must use immediate mode.";
    // Inherent instructions ignore their operand (nop, clc with "$55"); clc, cli, sec and the rest
    // encode as andcc or orcc masks; leax and maxa need an indexed operand, with maxa's $18 prefix
    // already out before the refusal; tbl and etbl are limited to 5-bit offsets; trap accepts
    // $30-$39 and $40-$FF only.
    check_statements({
        {"nop", "anything at all", {0xA7}, {}},
        {"aba", "", {0x18, 0x06}, {}},
        {"wavr", "", {0x3C}, {}},
        {"wav", "", {0x18, 0x3C}, {}},
        {"andcc", "#$FE", {0x10, 0xFE}, {}},
        {"orcc", "#$1234", {0x14, 0x34}, {wide("$1234")}},
        {"andcc", "$FE", {}, {E(must_imm)}},
        {"clc", "", {0x10, 0xFE}, {}},
        {"cli", "", {0x10, 0xEF}, {}},
        {"clv", "", {0x10, 0xFD}, {}},
        {"sec", "", {0x14, 0x01}, {}},
        {"sei", "", {0x14, 0x10}, {}},
        {"sev", "5,x ; whatever", {0x14, 0x02}, {}},
        {"clc", "$55", {0x10, 0xFE}, {}},
        {"abx", "", {0x1A, 0xE5}, {}},
        {"aby", "", {0x19, 0xED}, {}},
        {"ins", "", {0x1B, 0x81}, {}},
        {"des", "", {0x1B, 0x9F}, {}},
        {"leax", "5", {}, {E("Opcode leax can only use indexed addressing mode.")}},
        {"leax", "5, x", {0x1A, 0x05}, {}},  // the blank after an index comma joins
        {"leax", "5,x", {0x1A, 0x05}, {}},
        {"leas", "-1,sp", {0x1B, 0x9F}, {}},
        {"maxa", "5", {0x18}, {E("Opcode maxa can only use indexed addressing mode.")}},
        {"maxa", "5,x", {0x18, 0x18, 0x05}, {}},
        {"emind", "a,y", {0x18, 0x1B, 0xEC}, {}},
        {"tbl", "5,x", {0x18, 0x3D, 0x05}, {}},
        {"etbl", "16,x", {0x18, 0x3F, 0x00}, {E("Constant offset out of range.")}},
        {"clr", "$50", {0x79, 0x00, 0x50}, {}},
        {"jmp", "$1000", {0x06, 0x10, 0x00}, {}},
        {"jmp", "0,x", {0x05, 0x00}, {}},
        {"tst", "<$12", {0xF7, 0x00, 0x12}, {}},
        {"clr", "#1", {}, {E("Immediate mode not allowed for opcode clr.")}},
        {"inc", "[d,x]", {0x62, 0xE7}, {}},
        {"trap", "$30", {0x18, 0x30}, {}},
        {"trap", "$39", {0x18, 0x39}, {}},
        {"trap", "$40", {0x18, 0x40}, {}},
        {"trap", "$FF", {0x18, 0xFF}, {}},
        {"trap", "$3A", {0x18}, {E("Bad range for trap opcode; must be $30-$39 or $40-$ff.")}},
        {"trap", "$100", {0x18}, {E("Bad range for trap opcode; must be $30-$39 or $40-$ff.")}},
        {"trap", "$2F", {0x18}, {E("Bad range for trap opcode; must be $30-$39 or $40-$ff.")}},
        {"trap", "#$30", {0x18}, {E("Immediate mode not allowed for opcode trap.")}},
        {"trap", "0,x", {0x18}, {E("Indexed mode not allowed for opcode trap.")}},
        {"emacs", "$1000", {0x18, 0x12, 0x10, 0x00}, {}},
        {"emacs", "#1", {0x18, 0x12}, {E("Immediate mode not allowed for opcode emacs.")}},
        {"emacs", "0,x", {0x18, 0x12}, {E("Indexed mode not allowed for opcode emacs.")}},
    });
}

// The short offset counts from the end of the 2-byte instruction: "*+$81" at $1000 is $1081 -
// $1002 = $7F, while "*+$82" needs $80 and is refused with $FE; long branches count from the end
// of 4 bytes, so lbra * gives $FFFC and lbeq *+$1004 gives $1000.
TEST(DoOp, ShortAndLongBranches) {
    check_statements({
        {"bra", "*", {0x20, 0xFE}, {}},
        {"bsr", "*+$81", {0x07, 0x7F}, {}},
        {"bsr", "*+$82", {0x07, 0xFE}, {E("Branch target out of range.")}},
        {"bne", "*+2-128", {0x26, 0x80}, {}},
        {"bne", "*+2-129", {0x26, 0xFE}, {E("Branch target out of range.")}},
        {"brn", "*+2", {0x21, 0x00}, {}},
        {"lbra", "*", {0x18, 0x20, 0xFF, 0xFC}, {}},
        {"lbeq", "*+$1004", {0x18, 0x27, 0x10, 0x00}, {}},
        {"lbne", "*-$7000", {0x18, 0x26, 0x8F, 0xFC}, {}},
    });
}

// In pass 1 an out-of-range target reports nothing, yet the instruction still takes its 2 bytes,
// so the sizes of both passes agree.
TEST(DoOp, ShortBranchNotCheckedInPassOne) {
    Outcome o = assemble("bra", "*+$200", 1);
    EXPECT_TRUE(o.msgs.empty());
    EXPECT_EQ(o.size, 2);
}

// In the second row the '#' inside the comment after ';' does not make the operand immediate.
TEST(DoOp, ScanModes) {
    // #5,x: the operand begins with "#", so it is immediate; ldaa takes the value.
    check_statements({
        {"ldaa", "#5,x", {0x86, 0x05}, {E("Ignored text after operand: ,x")}},
        {"ldaa", "5,x ; #comment", {0xA6, 0x05}, {}},
    });
}

// Class values that no encoder handles, including -1, make do_op throw Run_stop; finish still runs
// for each so the temporary files are closed.
TEST(DoOp, UnknownClassIsFatal) {
    for (int clss : {5, 8, 11, 12, 14, 19, 25, 27, 35, 44, -1}) {
        SCOPED_TRACE(clss);
        begin(2, 0x1000, "nop", "");
        EXPECT_THROW(do_op(0x00, static_cast<cls>(clss)), Run_stop);
        finish(0x1000);
    }
}

// An 8-bit operand outside -256..255 keeps its low byte and says so; '<' says the cut is meant.
TEST(DoOp, ByteOperandsThatDoNotFit) {
    // Worked cuts: #-300 is $FED4, so $D4 is kept; #70000 is $11170, so $70 is kept; '<' before
    // the value silences the warning and '>' does not; 16-bit operands such as ldd #$FFFF and movw
    // #$1234 keep all their bytes quietly.
    check_statements({
        {"ldaa", "#$100", {0x86, 0x00}, {wide("$0100")}},
        {"ldab", "#-300", {0xC6, 0xD4}, {wide("$FED4")}},
        {"ldaa", "#255", {0x86, 0xFF}, {}},
        {"ldaa", "#-128", {0x86, 0x80}, {}},
        {"ldaa", "#-129", {0x86, 0x7F}, {wide("$FF7F")}},
        {"ldaa", "#-256", {0x86, 0x00}, {wide("$FF00")}},
        {"ldaa", "#-257", {0x86, 0xFF}, {wide("$FEFF")}},
        {"ldaa", "#$FF00", {0x86, 0x00}, {wide("$FF00")}},
        {"ldaa", "#<$1234", {0x86, 0x34}, {}},
        {"ldaa", "#>$1234", {0x86, 0x34}, {wide("$1234")}},
        {"adda", "#'A'", {0x8B, 0x41}, {}},
        {"ldx",
         "#$12345",
         {0xCE, 0x23, 0x45},
         {W("Value $00012345 does not fit in 16 bits; its low 16 bits are used.")}},
        {"ldaa", "#70000", {0x86, 0x70}, {wide("$00011170")}},
        {"ldd", "#$FFFF", {0xCC, 0xFF, 0xFF}, {}},
        {"andcc", "#$1FE", {0x10, 0xFE}, {wide("$01FE")}},
        {"bset", "$50,#$100", {0x4C, 0x50, 0x00}, {wide("$0100")}},
        {"bclr", "0,x,#-1", {0x0D, 0x00, 0xFF}, {}},
        {"brset", "$50,#$1FF,*", {0x4E, 0x50, 0xFF, 0xFC}, {wide("$01FF")}},
        {"call", "$8000,$100", {0x4A, 0x80, 0x00, 0x00}, {wide("$0100")}},
        {"call", "$8000,<$100", {0x4A, 0x80, 0x00, 0x00}, {}},
        {"bset", "<$1234,#1", {0x4C, 0x34, 0x01}, {}},  // a forced direct address is meant
        {"movb", "#$100,$1000", {0x18, 0x0B, 0x00, 0x10, 0x00}, {wide("$0100")}},
        {"movb", "#$100,2,x", {0x18, 0x08, 0x02, 0x00}, {wide("$0100")}},
        {"movw", "#$1234,2,x", {0x18, 0x00, 0x02, 0x12, 0x34}, {}},
        {"pshbyte", "#$200", {0x18, 0x08, 0xAF, 0x00}, {wide("$0200")}},
        {"pshword", "#$200", {0x18, 0x00, 0xAE, 0x02, 0x00}, {}},
        {"trap", "$FF", {0x18, 0xFF}, {}},
    });
    // Pass 1 says nothing; pass 2 says it once for the statement.
    EXPECT_TRUE(assemble("ldaa", "#$100", 1).msgs.empty());
}

// A value wider than 16 bits is cut where it is used: a word warns, a byte warns, a branch
// cannot reach it. / and % see the whole value.
TEST(DoOp, ValuesWiderThanSixteenBits) {
    // The tail of the 16-bit warning, reused by the rows below with the full value in front of it.
    const std::string word = " does not fit in 16 bits; its low 16 bits are used.";
    // An address wider than 16 bits is cut and then sized: "$10012" becomes $0012 and takes the
    // direct form, and "$10005,x" becomes 5 and takes one postbyte; a short branch to such a
    // target is refused, while lbra uses the cut target, $2345 - $1004 = $1341; "/" and "%" act on
    // the whole value, so $FFFF%10 is 5.
    check_statements({
        {"ldaa", "#$12345", {0x86, 0x45}, {wide("$00012345")}},
        {"ldx", "#$12345", {0xCE, 0x23, 0x45}, {W("Value $00012345" + word)}},
        {"ldd", "#-32768", {0xCC, 0x80, 0x00}, {}},
        {"ldd", "#-32769", {0xCC, 0x7F, 0xFF}, {W("Value $FFFF7FFF" + word)}},
        {"ldaa", "$12345", {0xB6, 0x23, 0x45}, {W("Value $00012345" + word)}},
        {"ldaa", "$10012", {0x96, 0x12}, {W("Value $00010012" + word)}},
        {"ldaa", "$12345,x", {0xA6, 0xE2, 0x23, 0x45}, {W("Value $00012345" + word)}},
        {"ldaa", "$10005,x", {0xA6, 0x05}, {W("Value $00010005" + word)}},
        {"jmp", "$12345", {0x06, 0x23, 0x45}, {W("Value $00012345" + word)}},
        {"lbra", "$12345", {0x18, 0x20, 0x13, 0x41}, {W("Value $00012345" + word)}},
        {"bra", "$12345", {0x20, 0xFE}, {E("Branch target out of range.")}},
        {"bra", "$11002", {0x20, 0xFE}, {E("Branch target out of range.")}},
        {"dbne", "a,$11003", {0x04, 0x30, 0x00}, {E("Branch target out of range.")}},
        {"brset",
         "$50,#1,$11004",
         {0x4E, 0x50, 0x01, 0xFC},
         {E("Branch target out of range or missing.")}},
        {"bset", "$12345,#1", {0x1C, 0x23, 0x45, 0x01}, {W("Value $00012345" + word)}},
        {"movw",
         "#$12345,$1000",
         {0x18, 0x03, 0x23, 0x45, 0x10, 0x00},
         {W("Value $00012345" + word)}},
        {"movb", "#$12345,$1000", {0x18, 0x0B, 0x45, 0x10, 0x00}, {wide("$00012345")}},
        {"ldd", "#$C124/256", {0xCC, 0x00, 0xC1}, {}},
        {"ldaa", "$C000/$100,x", {0xA6, 0xE0, 0xC0}, {}},
        {"ldaa", "#$FFFF%10", {0x86, 0x05}, {}},
        {"ldx", "#0x1F", {0xCE, 0x00, 0x1F}, {}},
        {"trap", "$100FF", {0x18}, {E("Bad range for trap opcode; must be $30-$39 or $40-$ff.")}},
    });
}

// ---------------- general addressing ----------------

TEST(DoGen, Forms) {
    const std::string imm = "Immediate mode not allowed for opcode ";
    // A value below $100 takes the direct form and anything else the extended form, so "-1"
    // becomes $FFFF extended; an empty operand reports the error and still emits the direct form
    // with $00; lbsr "*+$100" comes out as 15 FA 00 FC, a 16-bit pc-relative offset of $100 - 4.
    check_statements({
        {"ldaa", "#$12", {0x86, 0x12}, {}},
        {"ldaa", "#$1234", {0x86, 0x34}, {wide("$1234")}},
        {"ldd", "#$1234", {0xCC, 0x12, 0x34}, {}},
        {"ldx", "#1", {0xCE, 0x00, 0x01}, {}},
        {"ldaa", "$12", {0x96, 0x12}, {}},
        {"ldaa", "$1234", {0xB6, 0x12, 0x34}, {}},
        {"ldaa", "5,x", {0xA6, 0x05}, {}},
        {"ldaa", "<$1234", {0x96, 0x34}, {}},
        {"ldaa", ">$12", {0xB6, 0x00, 0x12}, {}},
        {"ldaa", "-1", {0xB6, 0xFF, 0xFF}, {}},
        {"ldaa", "", {0x96, 0x00}, {E("Missing value after ldaa.")}},
        {"staa", "#5", {}, {E(imm + "staa.")}},
        {"staa", "$12", {0x5A, 0x12}, {}},
        {"staa", "$1234", {0x7A, 0x12, 0x34}, {}},
        {"staa", "0,x", {0x6A, 0x00}, {}},
        {"std", "2,-sp", {0x6C, 0xAE}, {}},
        {"jsr", "$12", {0x17, 0x12}, {}},
        {"jsr", "$1234", {0x16, 0x12, 0x34}, {}},
        {"jsr", "0,x", {0x15, 0x00}, {}},
        {"jsr", "#1", {}, {E(imm + "jsr.")}},
        {"ldy", "$20", {0xDD, 0x20}, {}},
        {"cpd", "[d,x]", {0xAC, 0xE7}, {}},
        {"lbsr", "*+$100", {0x15, 0xFA, 0x00, 0xFC}, {}},
        {"lbsr", "*", {0x15, 0xFA, 0xFF, 0xFC}, {}},
    });
}

// A symbol not yet defined in pass 1 is given the longest form, 3 bytes for ldaa and 4 for lbsr,
// so pass 2 can never need more room.
TEST(DoGen, ForwardReferenceTakesExtendedFormInPassOne) {
    Outcome o = assemble("ldaa", "later", 1);
    EXPECT_EQ(o.size, 3);
    o = assemble("lbsr", "later", 1);
    EXPECT_EQ(o.size, 4);
}

// do_op rewrites lbsr into a jsr statement, with Op and Operand replaced in place before the bytes
// are made.
TEST(DoGen, LbsrRewritesStatement) {
    begin(2, 0x1000, "lbsr", "*+$100");
    const oper* row = mne_look(Op);
    ASSERT_NE(row, nullptr);
    do_op(row->opcode, row->clss);
    EXPECT_EQ(Op, "jsr");
    EXPECT_EQ(Operand, ">252,pc");  // the target less 4, counted from the statement
    finish(0x1000);
}

// do_gen with a mode letter it does not know emits nothing and reports one error naming both the
// opcode and the operand.
TEST(DoGen, UnknownModeLetter) {
    begin(2, 0x1000, "ldaa", "5");
    do_gen(0x86, 'q');
    Outcome o = finish(0x1000);
    EXPECT_TRUE(o.bytes.empty());
    EXPECT_EQ(o.msgs, Msgs{E("Unknown addressing mode for opcode ldaa, operand 5")});
}

// ---------------- register fields ----------------

TEST(RegisterField, TransfersAndExchanges) {
    const std::string std_reg = "Standard register required; use a, b, ccr, x, y, sp, or d.";
    // The postbyte holds the source code in its high nibble and the destination code in its low
    // one (a 0, b 1, ccr 2, t3 or t2 3, d 4, x 5, y 6, sp 7), and exg adds $80: x,y is $56, and
    // exg x,d is $D4; t3 is accepted only as a source and t2 only as a destination, and a name
    // that is close but not exact is taken with a warning or refused.
    check_statements({
        {"tfr", "a,b", {0xB7, 0x01}, {}},
        {"tfr", "a b", {0xB7, 0x01}, {}},
        {"tfr", "a, b", {0xB7, 0x01}, {}},
        {"tfr", "x,y", {0xB7, 0x56}, {}},
        {"tfr", "d,sp", {0xB7, 0x47}, {}},
        {"tfr", "ccr,a", {0xB7, 0x20}, {}},
        {"tfr", "sp,a", {0xB7, 0x70}, {}},
        {"tfr", "s a", {0xB7, 0x70}, {}},
        {"tfr",
         "a,s",
         {0xB7, 0x07},
         {W("Assuming -sp- for the register name in this instruction")}},
        {"tfr",
         "cx,a",
         {0xB7, 0x20},
         {W("Assuming ccr for the register name in this instruction.")}},
        {"tfr",
         "a,c",
         {0xB7, 0x02},
         {W("Assuming ccr for the register name in this instruction.")}},
        {"tfr", "ab,x", {0xB7, 0x05}, {E(std_reg)}},
        {"tfr", "a1,b", {0xB7, 0x01}, {E(std_reg)}},
        {"tfr", "tmp3,x", {0xB7, 0x35}, {}},
        {"tfr", "TEMP3,x", {0xB7, 0x35}, {}},
        {"tfr", "t3,a", {0xB7, 0x30}, {}},
        {"tfr", "x,temp2", {0xB7, 0x53}, {}},
        {"tfr", "x,tm2", {0xB7, 0x53}, {}},
        {"tfr", "a,t3", {0xB7, 0x00}, {E("Must specify valid temp register t2.")}},
        {"tfr", "t2,a", {0xB7, 0x00}, {E("Must specify valid temp register t3.")}},
        {"tfr", "X,D", {0xB7, 0x54}, {}},
        {"tfr", "a,b ; copy", {0xB7, 0x01}, {}},
        {"exg", "a,b", {0xB7, 0x81}, {}},
        {"exg", "x,d", {0xB7, 0xD4}, {}},
        {"tfr", "#1,a", {}, {E("Immediate mode not allowed for opcode tfr.")}},
        {"exg", "a,#b", {}, {E("Immediate mode not allowed for opcode exg.")}},
    });
}

// A name that cannot be read takes code 0 and reports the error, while the other field is still
// encoded, so "1,b" still yields $01.
TEST(RegisterField, MissingOrUnknownName) {
    const std::string std_reg = "Standard register required; use a, b, ccr, x, y, sp, or d.";
    check_statements({
        {"tfr", "q,a", {0xB7, 0x00}, {E(std_reg)}},
        {"tfr", "1,b", {0xB7, 0x01}, {E(std_reg)}},
        {"tfr", "a", {0xB7, 0x00}, {E(std_reg)}},
        {"tfr", "", {0xB7, 0x00}, {E(std_reg)}},
        {"exg", "+a,b", {0xB7, 0x80}, {E(std_reg)}},  // the destination is read from the a
    });
}

// sex encodes like tfr but requires an 8-bit source and a 16-bit destination; swpb accepts only d
// and encodes as $C4, the exchange bit with d in both fields, while "swpb a" gives $80 with the
// error.
TEST(RegisterField, SignExtendAndSwap) {
    check_statements({
        {"sex", "a,d", {0xB7, 0x04}, {}},
        {"sex", "b,x", {0xB7, 0x15}, {}},
        {"sex", "ccr,y", {0xB7, 0x26}, {}},
        {"sex", "a,b", {0xB7, 0x01}, {E("Opcode sex must move from 8-bit to 16-bit regs.")}},
        {"sex", "d,x", {0xB7, 0x45}, {E("Opcode sex must move from 8-bit to 16-bit regs.")}},
        {"swpb", "d", {0xB7, 0xC4}, {}},
        {"swpb", "d ; swap the halves", {0xB7, 0xC4}, {}},
        {"swpb", "a", {0xB7, 0x80}, {E("Swapb must be specified with D-accumulator only!")}},
    });
}

// Each alias becomes a fixed tfr or exg: tap is a,ccr ($02), tsx is sp,x ($75), xgdx is exg d,x
// ($C5); the operand text is not read, except that '#' is refused in the name of the rewritten
// instruction.
TEST(RegisterField, AliasesRewriteOperand) {
    check_statements({
        {"tap", "", {0xB7, 0x02}, {}},
        {"tpa", "", {0xB7, 0x20}, {}},
        {"tsx", "", {0xB7, 0x75}, {}},
        {"tsy", "", {0xB7, 0x76}, {}},
        {"txs", "", {0xB7, 0x57}, {}},
        {"tys", "", {0xB7, 0x67}, {}},
        {"xgdx", "", {0xB7, 0xC5}, {}},
        {"xgdy", "", {0xB7, 0xC6}, {}},
        {"tsx", "whatever", {0xB7, 0x75}, {}},
        {"tap", "#1", {}, {E("Immediate mode not allowed for opcode tfr.")}},
        {"xgdy", "#1", {}, {E("Immediate mode not allowed for opcode exg.")}},
    });
}

// The second byte combines the operation ($00 dbeq, $20 dbne, $40 tbeq, $60 tbne, $80 ibeq, $A0
// ibne), the sign of a 9-bit offset in bit 4 and the register in the low bits; "dbne a,*" is
// offset -3, so $30 then $FD; the offset counts from the end of the 3 bytes, giving a range of
// -256..255; cbnz encodes the same as dbne here.
TEST(RegisterField, LoopPrimitives) {
    check_statements({
        {"dbne", "a,*", {0x04, 0x30, 0xFD}, {}},
        {"cbnz", "x,*", {0x04, 0x35, 0xFD}, {}},
        {"dbne", "x,*-10", {0x04, 0x35, 0xF3}, {}},
        {"ibeq", "b,*+103", {0x04, 0x81, 0x64}, {}},
        {"ibne", "sp,*+3", {0x04, 0xA7, 0x00}, {}},
        {"tbeq", "a,*+2", {0x04, 0x50, 0xFF}, {}},
        {"tbne", "d,*+258", {0x04, 0x64, 0xFF}, {}},
        {"tbne", "d,*+259", {0x04, 0x64, 0x00}, {E("Branch target out of range.")}},
        {"dbeq", "y,*+3-256", {0x04, 0x16, 0x00}, {}},
        {"dbeq", "y,*+3-257", {0x04, 0x16, 0xFF}, {E("Branch target out of range.")}},
        {"dbeq", "ccr,*+8", {0x04, 0x02, 0x05}, {}},
        {"dbeq", "x *+8", {0x04, 0x05, 0x05}, {}},
    });
}

// As with short branches, pass 1 skips the range check but still reserves the full 3 bytes.
TEST(RegisterField, LoopRangeNotCheckedInPassOne) {
    Outcome o = assemble("dbeq", "y,*+3-257", 1);
    EXPECT_TRUE(o.msgs.empty());
    EXPECT_EQ(o.size, 3);
}

// parse_reg returns the register code and leaves Optr just after the name it read; which_temp
// picks the accepted temp name, tmp3 for 0 and temp2 for 1, and both give 3; "ab" reads only the
// "a" and stops at offset 1.
TEST(RegisterField, ParseRegCursor) {
    struct Row {
        const char* text;
        int which_temp;
        int code;
        long optr;
    };
    const Row rows[] = {
        {"a", 0, 0, 1},      {"sp+ z", 0, 7, 3}, {"x- z", 0, 5, 2}, {"ccr z", 0, 2, 3},
        {"tmp3 z", 0, 3, 4}, {"temp2", 1, 3, 5}, {"s z", 0, 7, 1},  {"ab", 0, 0, 1},
        {"", 0, 0, 0},       {"c", 0, 2, 1},     {"s", 0, 7, 1},    {"t", 0, 0, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        begin(2, 0x1000, "tfr", row.text);
        EXPECT_EQ(parse_reg(row.which_temp), row.code);
        // Measured before finish, while Operand still holds this row's text.
        long at = Optr - Operand.data();
        finish(0x1000);
        EXPECT_EQ(at, row.optr);
    }
}

// ---------------- bit manipulation and call ----------------

TEST(BitOps, SetClearBranchCall) {
    const std::string range = "Branch target out of range or missing.";
    // bset and bclr use $4C direct, $1C extended and $0C indexed, with the mask last; brset's
    // offset counts from the instruction's end, so "*" in the 4-byte direct form is -4 ($FC) and
    // in the 5-byte extended form -5 ($FB); "*+131" is the farthest reachable target, at 127; a
    // missing mask is reported and emitted as $00.
    check_statements({
        {"bset", "$50,#$01", {0x4C, 0x50, 0x01}, {}},
        {"bset", "$1000,#$80", {0x1C, 0x10, 0x00, 0x80}, {}},
        {"bset", "5,x,#$01", {0x0C, 0x05, 0x01}, {}},
        {"bset", "$50 #$01", {0x4C, 0x50, 0x01}, {}},
        {"bclr", "<$1234,#1", {0x4D, 0x34, 0x01}, {}},
        {"bclr", ">$50,#1", {0x1D, 0x00, 0x50, 0x01}, {}},
        {"bset", "$FF00,#1", {0x1C, 0xFF, 0x00, 0x01}, {}},
        {"bset", "$50", {0x4C, 0x50, 0x00}, {E("Missing value.")}},
        {"brset", "$50,#$01,*", {0x4E, 0x50, 0x01, 0xFC}, {}},
        {"brclr", "$1000,#1,*", {0x1F, 0x10, 0x00, 0x01, 0xFB}, {}},
        {"brset", "5,x,#1,*", {0x0E, 0x05, 0x01, 0xFC}, {}},
        {"brset", "$50,#1,*+131", {0x4E, 0x50, 0x01, 0x7F}, {}},
        {"brset", "$50,#1,*+132", {0x4E, 0x50, 0x01, 0xFC}, {E(range)}},
        {"brset", "$50,#1,*-124", {0x4E, 0x50, 0x01, 0x80}, {}},
        {"brclr", "$50,#1", {0x4F, 0x50, 0x01, 0xFC}, {E("Missing branch target.")}},
        {"call", "$8000,3", {0x4A, 0x80, 0x00, 0x03}, {}},
        {"call", "$12,3", {0x4A, 0x00, 0x12, 0x03}, {}},
        {"call", "0,x,3", {0x4B, 0x00, 0x03}, {}},
        {"call", "[d,x]", {0x4B, 0xE7}, {}},
        {"call", "[4,y]", {0x4B, 0xEB, 0x00, 0x04}, {}},
        {"bset",
         "[4,y],#1",
         {0x0C},
         {E("Indirect indexed addressing cannot be used with bset opcode.")}},
    });
}

// After the mask, text that could start another argument (a comma, a digit, '$', '_', '.', a name,
// or a tab before a digit) is reported as too many arguments; a ';' comment, trailing blanks, a
// parenthesized note and a quoted character pass quietly, and " -2" is reported as ignored text.
TEST(BitOps, TooManyArguments) {
    const std::string many = "Too many arguments for bset opcode.";
    check_statements({
        {"bset", "$50,#1,5", {0x4C, 0x50, 0x01}, {E(many)}},
        {"bset", "$50 #1 lbl", {0x4C, 0x50, 0x01}, {E(many)}},
        {"bset", "$50,#1 ; a comment", {0x4C, 0x50, 0x01}, {}},
        {"bset", "$50,#1   ", {0x4C, 0x50, 0x01}, {}},
        {"bset", "$50,#1,*", {0x4C, 0x50, 0x01}, {E(many)}},
        {"bclr", "0,x,#1,2", {0x0D, 0x00, 0x01}, {E("Too many arguments for bclr opcode.")}},
        {"call", "$8000,3,4", {0x4A, 0x80, 0x00, 0x03}, {E("Too many arguments for call opcode.")}},
        {"bset", "$50,#1 (LED on)", {0x4C, 0x50, 0x01}, {}},
        {"bset", "$50,#'A'", {0x4C, 0x50, 0x41}, {}},
        {"bset", "$50,#1 -2", {0x4C, 0x50, 0x01}, {ignored("-2")}},  // an expression cut
        {"bset", "$50,#1 'x", {0x4C, 0x50, 0x01}, {}},
        {"bset", "$50,#1 _x", {0x4C, 0x50, 0x01}, {E(many)}},
        {"bset", "$50,#1 .x", {0x4C, 0x50, 0x01}, {E(many)}},
        {"bset", "$50,#1 $2", {0x4C, 0x50, 0x01}, {E(many)}},
        {"bset", "$50,#1\t9", {0x4C, 0x50, 0x01}, {E(many)}},
    });
}

// Pass 1 reports nothing for the far target and keeps the 4-byte size.
TEST(BitOps, BranchRangeNotCheckedInPassOne) {
    Outcome o = assemble("brset", "$50,#1,*+132", 1);
    EXPECT_TRUE(o.msgs.empty());
    EXPECT_EQ(o.size, 4);
}

// bitop called with a mode letter it does not handle throws Run_stop; finish still runs to release
// the files.
TEST(BitOps, BitopInternalError) {
    begin(2, 0x1000, "bset", "$50");
    EXPECT_THROW(bitop(0x0C, 'h', short_branches), Run_stop);
    finish(0x1000);
}

// ---------------- memory-to-memory moves ----------------

TEST(Moves, SixForms) {
    const std::string illegal = "Illegal addressing mode for movb/movw opcode.";
    // Opcodes follow source and destination: after $18, movb uses $08 imm-idx, $09 ext-idx, $0A
    // idx-idx, $0B imm-ext, $0C ext-ext and $0D idx-ext, and movw uses $00 to $05 in the same
    // order; any indexed postbyte comes right after the opcode, before immediate or address bytes,
    // and is limited to 5 bits, so "16,sp" keeps only $80.
    check_statements({
        {"movb", "#$12,$1000", {0x18, 0x0B, 0x12, 0x10, 0x00}, {}},
        {"movw", "#$1234,$1000", {0x18, 0x03, 0x12, 0x34, 0x10, 0x00}, {}},
        {"movb", "#$12,2,x", {0x18, 0x08, 0x02, 0x12}, {}},
        {"movw", "#$1234,2,x", {0x18, 0x00, 0x02, 0x12, 0x34}, {}},
        {"movb", "$1000,$2000", {0x18, 0x0C, 0x10, 0x00, 0x20, 0x00}, {}},
        {"movb", "$1000 $2000", {0x18, 0x0C, 0x10, 0x00, 0x20, 0x00}, {}},
        {"movw", "$1000,$2000", {0x18, 0x04, 0x10, 0x00, 0x20, 0x00}, {}},
        {"movb", "$1000,2,x", {0x18, 0x09, 0x02, 0x10, 0x00}, {}},
        {"movb", "2,x,$1000", {0x18, 0x0D, 0x02, 0x10, 0x00}, {}},
        {"movw", ",x,$1000", {0x18, 0x05, 0x00, 0x10, 0x00}, {}},
        {"movb", "1,x,2,y", {0x18, 0x0A, 0x01, 0x42}, {}},
        {"movw", "1,x+,2,y+", {0x18, 0x02, 0x30, 0x71}, {}},
        {"movb", "15,x,$1000", {0x18, 0x0D, 0x0F, 0x10, 0x00}, {}},
        {"movb",
         "16,x,$1000",
         {0x18, 0x0D, 0x00, 0x10, 0x00},
         {E("Constant offset out of range.")}},
        {"movb",
         "16,sp,$1000",
         {0x18, 0x0D, 0x80, 0x10, 0x00},
         {E("Constant offset out of range.")}},
        {"movb", "1,x,2,y,3,x", {0x18}, {E(illegal)}},
        {"movb", "$1000", {0x18, 0x0C, 0x10, 0x00, 0x00, 0x00}, {E("Missing value.")}},
    });
}

// The aliases become moves through the stack: a push writes to 1,-sp ($AF) or 2,-sp ($AE), and a
// pull reads from 1,sp+ ($B0) or 2,sp+ ($B1), so "pshbyte #5" encodes as "movb #5,1,-sp".
TEST(Moves, PushAndPullAliases) {
    check_statements({
        {"pshbyte", "#5", {0x18, 0x08, 0xAF, 0x05}, {}},
        {"pshword", "#$1234", {0x18, 0x00, 0xAE, 0x12, 0x34}, {}},
        {"pshbyte", "$1000", {0x18, 0x09, 0xAF, 0x10, 0x00}, {}},
        {"pshbyte", "2,x", {0x18, 0x0A, 0x02, 0xAF}, {}},
        {"pshbyte", "#5 ; keep the comment", {0x18, 0x08, 0xAF, 0x05}, {}},
        {"pulbyte", "$1000", {0x18, 0x0D, 0xB0, 0x10, 0x00}, {}},
        {"pulword", "$1000", {0x18, 0x05, 0xB1, 0x10, 0x00}, {}},
        {"pulbyte", "2,x", {0x18, 0x0A, 0xB0, 0x02}, {}},
        {"pulword", "$1000 ; comment", {0x18, 0x05, 0xB1, 0x10, 0x00}, {}},
    });
}

// The stack operand is spliced into the operand text with blanks, after the pushed source or
// before the pulled destination, and any comment stays at the end.
TEST(Moves, AliasOperandText) {
    struct Row {
        const char* op;
        const char* operand;
        const char* rewritten;
    };
    const Row rows[] = {
        {"pshbyte", "#5 ; c", "#5 1,-sp ; c"},
        {"pshword", "$1000", "$1000 2,-sp"},
        {"pulbyte", "$1000", "1,sp+ $1000"},
        {"pulword", "2,x ; c", "2,sp+ 2,x ; c"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.op);
        begin(2, 0x1000, row.op, row.operand);
        const oper* r = mne_look(Op);
        ASSERT_NE(r, nullptr);
        do_op(r->opcode, r->clss);
        EXPECT_EQ(Operand, row.rewritten);
        finish(0x1000);
    }
}

// A 300-character comment passes through the rewrite whole, and the bytes are those of the short
// operand.
TEST(Moves, LongAliasOperandIsNotCut) {
    std::string operand = "$1000 ;" + std::string(300, 'c');
    begin(2, 0x1000, "pshbyte", operand);
    const oper* r = mne_look(Op);
    ASSERT_NE(r, nullptr);
    do_op(r->opcode, r->clss);
    EXPECT_EQ(Operand, "$1000 1,-sp ;" + std::string(300, 'c'));
    Outcome o = finish(0x1000);
    EXPECT_EQ(hex(o.bytes), hex({0x18, 0x09, 0xAF, 0x10, 0x00}));
}

// ---------------- one-byte postbytes and indirect forms ----------------

TEST(OneBytePostbyte, SizeHintsDoNotApply) {
    // Instructions limited to one postbyte ignore '<' and '>', so ">5,x" still takes one byte, and
    // an offset out of range is still refused; ldaa and maxa keep the hinted size.
    check_statements({
        {"movb", "#1,>5,x", {0x18, 0x08, 0x05, 0x01}, {}},
        {"tbl", "<5,x", {0x18, 0x3D, 0x05}, {}},
        {"movw", "<5,x,>6,y", {0x18, 0x02, 0x05, 0x46}, {}},
        {"etbl", ">-1,y", {0x18, 0x3F, 0x5F}, {}},
        {"movb", ">-16,sp,$1000", {0x18, 0x0D, 0x90, 0x10, 0x00}, {}},
        {"movw", "$1000,<15,pc", {0x18, 0x01, 0xCF, 0x10, 0x00}, {}},
        {"pshbyte", ">5,x", {0x18, 0x0A, 0x05, 0xAF}, {}},
        {"pulword", "<1,y", {0x18, 0x02, 0xB1, 0x41}, {}},
        {"movb", "#1,>16,x", {0x18, 0x08, 0x00, 0x01}, {E("Constant offset out of range.")}},
        {"tbl", "<-17,x", {0x18, 0x3D, 0x00}, {E("Constant offset out of range.")}},
        // The other instructions keep every size.
        {"ldaa", ">5,x", {0xA6, 0xE2, 0x00, 0x05}, {}},
        {"maxa", "<5,x", {0x18, 0x18, 0xE0, 0x05}, {}},
    });
}

// An undefined symbol in pass 1 is still given one postbyte here, so movb takes 4 bytes and tbl 3
// in both passes.
TEST(OneBytePostbyte, ForwardReferenceTakesOneByteInBothPasses) {
    for (int pass : {1, 2}) {
        SCOPED_TRACE(pass);
        Outcome o = assemble("movb", "#1,later,y", pass);
        EXPECT_EQ(o.size, 4);
        o = assemble("tbl", "later,x", pass);
        EXPECT_EQ(o.size, 3);
    }
}

// Instructions without indirect forms read the whole bracketed operand and only then refuse it,
// with the prefix and opcode, and for "0,x,[d,y]" the source postbyte, already out.
TEST(IndirectRefused, BracketsReadThenRefused) {
    auto refused = [](const std::string& op) {
        return E("Indirect indexed addressing cannot be used with " + op + " opcode.");
    };
    check_statements({
        {"leax", "[d,y]", {0x1A}, {refused("leax")}},
        {"leay", "[5,x]", {0x19}, {refused("leay")}},
        {"leas", "[d,sp]", {0x1B}, {refused("leas")}},
        {"bset", "[d,x],#1", {0x0C}, {refused("bset")}},
        {"bclr", "[0,x],#1", {0x0D}, {refused("bclr")}},
        {"brclr", "[5,x],#1,*", {0x0F}, {refused("brclr")}},
        {"brset", "[d,x],#1,*", {0x0E}, {refused("brset")}},
        {"movb", "#1,[d,x]", {0x18, 0x08}, {refused("movb")}},
        {"movw", "#1,[5,y]", {0x18, 0x00}, {refused("movw")}},
        {"movb", "[d,x],$1000", {0x18, 0x0D}, {refused("movb")}},
        {"movb", "$1000,[d,x]", {0x18, 0x09}, {refused("movb")}},
        {"movw", "[d,x],2,y", {0x18, 0x02}, {refused("movw")}},
        {"movb", "0,x,[d,y]", {0x18, 0x0A, 0x00}, {refused("movb")}},
        {"tbl", "[d,x]", {0x18, 0x3D}, {refused("tbl")}},
        {"etbl", "[0,y]", {0x18, 0x3F}, {refused("etbl")}},
        {"pshbyte", "[d,x]", {0x18, 0x0A}, {refused("pshbyte")}},
        {"pulword", "[d,y]", {0x18, 0x02, 0xB1}, {refused("pulword")}},
        // A bracket never closed is that error alone.
        {"leax", "[d,y", {0x1A}, {E("Missing right bracket in indirect addressing mode.")}},
        // The instructions that have the indirect forms keep them.
        {"call", "[d,x]", {0x4B, 0xE7}, {}},
        {"jmp", "[5,y]", {0x05, 0xEB, 0x00, 0x05}, {}},
        {"ldaa", "[d,sp]", {0xA6, 0xF7}, {}},
        {"maxa", "[d,x]", {0x18, 0x18, 0xE7}, {}},
    });
}

// A refused indirect operand gives the same size in both passes, even when it holds a forward
// reference.
TEST(IndirectRefused, SameSizeInBothPasses) {
    for (int pass : {1, 2}) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(assemble("bset", "[d,x],#1", pass).size, 1);
        EXPECT_EQ(assemble("movb", "#1,[d,x]", pass).size, 2);
        EXPECT_EQ(assemble("brclr", "[fwd,x],#1,*", pass).size, 1);
    }
}

// ---------------- text the statement did not read ----------------

TEST(IgnoredText, IssueExamples) {
    // Text glued to what was read is an error, while text after a blank is taken as a comment;
    // "pcrx" is not an index register, so the bracket reports a missing register instead.
    check_statements({
        // a blank after the comma of an indexed operand joins it
        {"ldaa", "$03, x", {0xA6, 0x03}, {}},
        {"jsr", "[printf,pcrx]", {}, {E("Missing index register in indirect addressing mode.")}},
        {"ldaa", "#1,x", {0x86, 0x01}, {glued(",x")}},
        {"ldaa", "5,x)", {0xA6, 0x05}, {glued(")")}},
        {"call", "[d,x],3", {0x4B, 0xE7}, {glued(",3")}},
        {"ldaa", "[5,x] ; c", {0xA6, 0xE3, 0x00, 0x05}, {}},
        {"movw", "2,x+,4,-y note", {0x18, 0x02, 0x31, 0x6C}, {}},
        {"brset", "$50,#$80,* c", {0x4E, 0x50, 0x80, 0xFC}, {}},
    });
}

// Each encoder class checks for glued text at the point where it stops reading, and the text
// reported runs only up to the first blank: "$12x+1 more" reports "x+1"; a tab, ';' or ':' right
// after the operand ends it quietly.
TEST(IgnoredText, CheckPointOfEachClass) {
    check_statements({
        // the text up to the first delimiter is shown
        {"ldaa", "$12x+1 more", {0x96, 0x12}, {glued("x+1")}},
        {"ldaa", "$12\tcomment", {0x96, 0x12}, {}},
        {"ldaa", "$12;comment", {0x96, 0x12}, {}},
        {"ldaa", "$12:", {0x96, 0x12}, {}},
        {"andcc", "#$FE]", {0x10, 0xFE}, {glued("]")}},
        {"bra", "*]", {0x20, 0xFE}, {glued("]")}},
        {"lbra", "*]", {0x18, 0x20, 0xFF, 0xFC}, {glued("]")}},
        {"leax", "5,x]", {0x1A, 0x05}, {glued("]")}},
        {"leas", "2,sp+x", {0x1B, 0xB1}, {glued("x")}},
        {"tbl", "5,x,", {0x18, 0x3D, 0x05}, {glued(",")}},
        {"clr", "$1000]", {0x79, 0x10, 0x00}, {glued("]")}},
        {"trap", "$30]", {0x18, 0x30}, {glued("]")}},
        {"ldd", "#$1234]", {0xCC, 0x12, 0x34}, {glued("]")}},
        {"staa", "0,x]", {0x6A, 0x00}, {glued("]")}},
        {"tfr", "a,b]", {0xB7, 0x01}, {glued("]")}},
        {"tfr", "a,b ; copy", {0xB7, 0x01}, {}},
        {"swpb", "d", {0xB7, 0xC4}, {}},
        {"swpb", "d]", {0xB7, 0xC4}, {glued("]")}},
        {"sex", "a,d]", {0xB7, 0x04}, {glued("]")}},
        {"dbne", "a,*]", {0x04, 0x30, 0xFD}, {glued("]")}},
        {"bset", "$50,#1]", {0x4C, 0x50, 0x01}, {glued("]")}},
        {"bset", "$50,#1 ; on", {0x4C, 0x50, 0x01}, {}},
        {"brset", "5,x,#1,*]", {0x0E, 0x05, 0x01, 0xFC}, {glued("]")}},
        {"call", "$8000,3]", {0x4A, 0x80, 0x00, 0x03}, {glued("]")}},
        {"movb", "#1,$1000]", {0x18, 0x0B, 0x01, 0x10, 0x00}, {glued("]")}},
        {"movb", "1,x,2,y]", {0x18, 0x0A, 0x01, 0x42}, {glued("]")}},
        {"pshbyte", "#5 ; c", {0x18, 0x08, 0xAF, 0x05}, {}},
        {"pulbyte", "$1000]", {0x18, 0x0D, 0xB0, 0x10, 0x00}, {glued("]")}},
        // an indirect operand read last: after its closing bracket
        {"jmp", "[d,x]]", {0x05, 0xE7}, {glued("]")}},
        {"ldaa", "[5,x]z", {0xA6, 0xE3, 0x00, 0x05}, {glued("z")}},
        {"call", "[4,y] 3", {0x4B, 0xEB, 0x00, 0x04}, {}},
        // lbsr: after the target as written, not in the rewritten operand
        {"lbsr", "*+$100", {0x15, 0xFA, 0x00, 0xFC}, {}},
        {"lbsr", "*+$100,x", {0x15, 0xFA, 0x00, 0xFC}, {glued(",x")}},
        {"lbsr", "*+$100]", {0x15, 0xFA, 0x00, 0xFC}, {glued("]")}},
        {"lbsr", "*+$100 ; c", {0x15, 0xFA, 0x00, 0xFC}, {}},
    });
}

// A comment after the operand that begins with a comma: the rest of a list cut off by a
// blank. Where the encoder reads on across blanks, the statement is whole and says nothing.
TEST(IgnoredText, CommentThatBeginsWithAComma) {
    // A comma after a blank is reported where the encoder stops at the blank; tfr, dbne, bset,
    // brset and movb read on across blanks, so there the comma simply continues the list; for
    // ldaa, "$1000 ,x" instead reports the missing comma and emits only the opcode.
    check_statements({
        {"ldaa", "#1 ,2", {0x86, 0x01}, {ignored(",2")}},
        {"ldaa", "#1  ; load", {0x86, 0x01}, {}},
        {"ldaa", "#1 ;,2", {0x86, 0x01}, {}},
        {"ldaa", "$1000 ,x", {0xA6}, {E("Comma expected but not found.")}},
        {"bra", "* ,x", {0x20, 0xFE}, {ignored(",x")}},
        {"tfr", "a ,b", {0xB7, 0x01}, {}},
        {"tfr", "a,b ,x", {0xB7, 0x01}, {ignored(",x")}},
        {"dbne", "a ,*", {0x04, 0x30, 0xFD}, {}},
        {"bset", "$50 ,#1", {0x4C, 0x50, 0x01}, {}},
        {"brset", "$50 ,#1 ,*", {0x4E, 0x50, 0x01, 0xFC}, {}},
        {"movb", "#1 ,$1000", {0x18, 0x0B, 0x01, 0x10, 0x00}, {}},
        {"movb", "#1,$1000 ,$2000", {0x18, 0x0B, 0x01, 0x10, 0x00}, {ignored(",$2000")}},
        {"pshbyte", "#5 ,2", {0x18, 0x08, 0xAF, 0x05}, {ignored(",2")}},
        {"nop", "x ,y", {0xA7}, {}},
        {"clc", " ,1", {0x10, 0xFE}, {}},
    });
}

// Operands that are ignored (nop, aba, clc) or replaced by an alias (abx, tap) are never checked
// for leftover text.
TEST(IgnoredText, OperandsIgnoredOrReplacedAreNotChecked) {
    check_statements({
        {"nop", "anything,at]all", {0xA7}, {}},
        {"aba", "x]", {0x18, 0x06}, {}},
        {"clc", "$55]", {0x10, 0xFE}, {}},
        {"abx", "1,y]", {0x1A, 0xE5}, {}},
        {"tap", "b]", {0xB7, 0x02}, {}},
    });
}

// Pass 1 never reports leftover text, and a statement that already has an error reports only that
// error, not its trailing "]".
TEST(IgnoredText, OnlyInPassTwoAndOnlyWithoutErrors) {
    Outcome o = assemble("ldaa", "$03, x", 1);
    EXPECT_TRUE(o.msgs.empty());
    EXPECT_EQ(o.size, 2);
    check_statements({
        {"ldaa",
         "2,+pc]",
         {0xA6},
         {E("Preincrement/predecrement are not valid with pc register.")}},
        {"bne", "*+200]", {0x26, 0xFE}, {E("Branch target out of range.")}},
        {"tfr", "a,t3]", {0xB7, 0x00}, {E("Must specify valid temp register t2.")}},
    });
}

}  // namespace

namespace {

// ---------------- both passes, in-process ----------------

struct SourceRun {
    // The return value of tilk_main for the run.
    int status = 0;
    std::string data;  // the S1 data bytes, as hex digits
    std::string listing;
};

// Writes the source, runs the whole assembler with a command line of input, -o and -L, gathers the
// S1 data and the listing, then removes all three files; the names depend only on the process id,
// so calls must not overlap.
SourceRun assemble_source(const std::string& source) {
    std::string base = ::testing::TempDir() + "do12_run_" + std::to_string(getpid());
    std::string asm_name = base + ".asm", obj = base + ".s19", lst = base + ".lst";
    std::ofstream(asm_name) << source;
    // Built from std::string storage so each argv entry is writable and stays alive until
    // tilk_main returns.
    std::string a0 = "tilk", a1 = asm_name, a2 = "-o" + obj, a3 = "-L" + lst;
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data()};
    SourceRun run;
    run.status = tilk_main(4, argv);
    std::ifstream in(obj);
    std::string line;
    // Each S1 record gives up its first 8 characters (type, count and 16-bit address) and its
    // final 2-character checksum, leaving only the data digits, appended in file order.
    while (std::getline(in, line))
        if (line.starts_with("S1")) run.data += line.substr(8, line.size() - 10);
    std::stringstream ls;
    // The whole listing is read in one go; if the file is missing, the text is simply empty.
    ls << std::ifstream(lst).rdbuf();
    run.listing = ls.str();
    std::remove(asm_name.c_str());
    std::remove(obj.c_str());
    std::remove(lst.c_str());
    return run;
}

// sym,pcr at $1000: the offset counts from the end of the form tried, plus any bytes the
// instruction has after the operand.
TEST(PcRelative, SmallestFormFromTheNextInstruction) {
    // Pc postbytes: $C0 with a 5-bit offset, $F8 or $F9 for 9 bits by sign, $FA for 16 bits and
    // $FB for 16-bit indirect; "$1000,pcr,#1" on bset counts from $1003, after the mask, so -3
    // gives $DD; pulword reads "2,sp+" first, so its source postbyte is out before pcr is refused.
    check_statements({
        {"ldaa", "$1011,pcr", {0xA6, 0xCF}, {}},              // 15 from $1002
        {"ldaa", "$1012,pcr", {0xA6, 0xF8, 0x0F}, {}},        // 16: 9 bits, 15 from $1003
        {"ldaa", "$0FF2,pcr", {0xA6, 0xD0}, {}},              // -16
        {"ldaa", "$0FF1,pcr", {0xA6, 0xF9, 0xEE}, {}},        // -17: 9 bits, -18
        {"ldaa", "$1102,pcr", {0xA6, 0xF8, 0xFF}, {}},        // 255
        {"ldaa", "$1103,pcr", {0xA6, 0xFA, 0x00, 0xFF}, {}},  // 256: 16 bits, 255
        {"ldaa", "$0F03,pcr", {0xA6, 0xF9, 0x00}, {}},        // -256
        {"ldaa", "$0F02,pcr", {0xA6, 0xFA, 0xFE, 0xFE}, {}},  // -257: 16 bits, -258
        {"ldaa", "<$1000,pcr", {0xA6, 0xF9, 0xFD}, {}},
        {"ldaa", ">$1000,pcr", {0xA6, 0xFA, 0xFF, 0xFC}, {}},
        {"ldaa", "[$1000,pcr]", {0xA6, 0xFB, 0xFF, 0xFC}, {}},
        {"ldaa", "$1000,PCR", {0xA6, 0xDE}, {}},
        {"ldaa", "5,pc", {0xA6, 0xC5}, {}},  // pc alone: the offset as written
        {"jsr", "[$1004,pcr]", {0x15, 0xFB, 0x00, 0x00}, {}},
        {"tbl", "$1000,pcr", {0x18, 0x3D, 0xDD}, {}},
        {"bset", "$1000,pcr,#1", {0x0C, 0xDD, 0x01}, {}},  // after the mask: $1003
        {"brset", "$1000,pcr,#1,*", {0x0E, 0xDC, 0x01, 0xFC}, {}},
        {"call", "$1000,pcr,3", {0x4B, 0xDD, 0x03}, {}},
        {"call", "[$1000,pcr]", {0x4B, 0xFB, 0xFF, 0xFC}, {}},  // no page byte
        {"ldaa", "a,pcr", {0xA6}, {E("PC-relative addressing (pcr) needs a constant offset.")}},
        {"ldaa", "[d,pcr]", {0xA6}, {E("PC-relative addressing (pcr) needs a constant offset.")}},
        {"movb",
         "#1,$1000,pcr",
         {0x18, 0x08},
         {E("PC-relative addressing (pcr) cannot be used with movb opcode.")}},
        {"pulword",
         "$1000,pcr",
         {0x18, 0x02, 0xB1},  // read as 2,sp+ $1000,pcr
         {E("PC-relative addressing (pcr) cannot be used with pulword opcode.")}},
        {"tbl", "$1100,pcr", {0x18, 0x3D, 0xC0}, {E("Constant offset out of range.")}},
    });
}

// The character after a quote is data to every scan: , ; : # blank [ and ].
TEST(CharConstants, DelimitersInEveryScan) {
    // "','-43" is 44 - 43 = 1, so "1,x+" gives $30; "' ',x" is 32, which needs the 9-bit form $E0
    // $20; "[']',x]" takes a quoted ']' as the value $5D, not as the bracket.
    check_statements({
        {"cmpa", "#','", {0x81, 0x2C}, {}},
        {"ldaa", "#';'", {0x86, 0x3B}, {}},
        {"ldab", "' ',x", {0xE6, 0xE0, 0x20}, {}},
        {"ldaa", "[']',x]", {0xA6, 0xE3, 0x00, 0x5D}, {}},
        {"ldaa", "['[',y]", {0xA6, 0xEB, 0x00, 0x5B}, {}},
        {"ldaa", "','-43,x+", {0xA6, 0x30}, {}},
        {"movb", "#',',$1000", {0x18, 0x0B, 0x2C, 0x10, 0x00}, {}},
        {"movb", "#':',$1000", {0x18, 0x0B, 0x3A, 0x10, 0x00}, {}},
        {"movb", "#'#',$1000", {0x18, 0x0B, 0x23, 0x10, 0x00}, {}},
        {"movb", "' ',1,x", {0x18, 0x09, 0x01, 0x00, 0x20}, {}},
        {"pshbyte", "#' '", {0x18, 0x08, 0xAF, 0x20}, {}},
        {"bset", "',',#';'", {0x4C, 0x2C, 0x3B}, {}},
    });
}

// Every undefined symbol takes its long form in pass 1 and keeps it: later is $1014, so bra at
// $1003 gives $0F, bset fwd and ldab zp stay extended though $40 and $12 fit direct, lbsr at $1009
// gives $1014 - $100D = 7, and "later,pcr" keeps 16 bits with offset 0.
TEST(BothPasses, ForwardReferencesKeepTheirSize) {
    SourceRun run = assemble_source(
        "        org $1000\n"
        "        ldaa later\n"
        "        bra later\n"
        "        bset fwd,#1\n"
        "        lbsr later\n"
        "        ldab zp\n"
        "        ldaa later,pcr\n"
        "later   nop\n"
        "fwd     equ $40\n"
        "zp      equ $12\n");
    // The listing is printed on failure so its reports show why the run did not succeed.
    EXPECT_EQ(run.status, 0) << run.listing;
    EXPECT_EQ(run.data,
              "B61014200F1C004001"
              "15FA0007"
              "F60012"
              "A6FA0000"
              "A7");
}

}  // namespace
