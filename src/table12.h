// Constant tables: the instruction vocabulary and the directive names.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

struct oper {
    const char* mnemonic;
    int8_t clss;     // encoder class; '#' marks a directive
    int16_t opcode;  // base opcode, or the directive group
    int8_t cycles;   // base cycle count
};

inline constexpr int8_t PSEUDO_CLASS = '#';

// Strictly ascending byte order: mne_look halves the range, so order is correctness.
template <std::size_t N>
constexpr bool sorted_by_mnemonic(const std::array<oper, N>& rows) {
    for (std::size_t i = 1; i < N; i++) {
        std::string_view a = rows[i - 1].mnemonic, b = rows[i].mnemonic;
        for (std::size_t k = 0;; k++) {
            if (k == a.size() && k == b.size()) return false;  // duplicate
            if (k == a.size()) break;                          // prefix sorts first
            if (k == b.size()) return false;
            auto ca = static_cast<unsigned char>(a[k]), cb = static_cast<unsigned char>(b[k]);
            if (ca < cb) break;
            if (ca > cb) return false;
        }
    }
    return true;
}

template <std::size_t N>
constexpr int rows_of_class(const std::array<oper, N>& rows, int clss) {
    int n = 0;
    for (const auto& r : rows) n += r.clss == clss;
    return n;
}

// mnemonic, class, base opcode, base cycles
// clang-format off
inline constexpr std::array<oper, 228> table = {{
    {"aba", 13, 0x06, 1},
    {"abx", 38, 0x1A, 2},
    {"aby", 38, 0x19, 2},
    {"adca", 1, 0x89, 2},
    {"adcb", 1, 0xC9, 2},
    {"adda", 1, 0x8B, 2},
    {"addb", 1, 0xCB, 2},
    {"addd", 16, 0xC3, 2},
    {"anda", 1, 0x84, 2},
    {"andb", 1, 0xC4, 2},
    {"andcc", 2, 0x10, 1},
    {"asl", 15, 0x68, 3},
    {"asla", 0, 0x48, 1},
    {"aslb", 0, 0x58, 1},
    {"asld", 0, 0x59, 1},
    {"asr", 15, 0x67, 3},
    {"asra", 0, 0x47, 1},
    {"asrb", 0, 0x57, 1},
    {"bcc", 3, 0x24, 3},
    {"bclr", 18, 0x0D, 4},
    {"bcs", 3, 0x25, 3},
    {"beq", 3, 0x27, 3},
    {"bge", 3, 0x2C, 3},
    {"bgnd", 0, 0x00, 2},
    {"bgt", 3, 0x2E, 3},
    {"bhi", 3, 0x22, 3},
    {"bhs", 3, 0x24, 3},
    {"bita", 1, 0x85, 1},
    {"bitb", 1, 0xC5, 1},
    {"bkgnd", 0, 0x00, 2},
    {"ble", 3, 0x2F, 3},
    {"blo", 3, 0x25, 3},
    {"bls", 3, 0x23, 3},
    {"blt", 3, 0x2D, 3},
    {"bmi", 3, 0x2B, 3},
    {"bne", 3, 0x26, 3},
    {"bpl", 3, 0x2A, 3},
    {"bra", 3, 0x20, 3},
    {"brclr", 17, 0x0F, 4},
    {"brn", 3, 0x21, 1},
    {"brset", 17, 0x0E, 4},
    {"bset", 18, 0x0C, 4},
    {"bsr", 3, 0x07, 4},
    {"bvc", 3, 0x28, 3},
    {"bvs", 3, 0x29, 3},
    {"call", 18, 0x4B, 10},
    {"cba", 13, 0x17, 1},
    {"cbnz", 26, 0x04, 3},
    {"clc", 37, 0x10, 1},
    {"cli", 37, 0x10, 1},
    {"clr", 15, 0x69, 3},
    {"clra", 0, 0x87, 1},
    {"clrb", 0, 0xC7, 1},
    {"clv", 37, 0x10, 1},
    {"cmpa", 1, 0x81, 1},
    {"cmpb", 1, 0xC1, 1},
    {"cmpd", 16, 0x8C, 2},
    {"cmps", 16, 0x8F, 3},
    {"cmpx", 16, 0x8E, 2},
    {"cmpy", 16, 0x8D, 2},
    {"com", 15, 0x61, 3},
    {"coma", 0, 0x41, 1},
    {"comb", 0, 0x51, 1},
    {"cpd", 16, 0x8C, 2},
    {"cps", 16, 0x8F, 3},
    {"cpx", 16, 0x8E, 2},
    {"cpy", 16, 0x8D, 2},
    {"daa", 13, 0x07, 1},
    {"dbeq", 26, 0x04, 3},
    {"dbne", 26, 0x04, 3},
    {"dec", 15, 0x63, 3},
    {"deca", 0, 0x43, 1},
    {"decb", 0, 0x53, 1},
    {"des", 38, 0x1B, 2},
    {"dex", 0, 0x09, 1},
    {"dey", 0, 0x03, 1},
    {"ediv", 0, 0x11, 12},
    {"edivs", 13, 0x14, 14},
    {"emacs", 39, 0x12, 8},
    {"emaxd", 36, 0x1A, 4},
    {"emaxm", 36, 0x1E, 4},
    {"emind", 36, 0x1B, 4},
    {"eminm", 36, 0x1F, 4},
    {"emul", 0, 0x13, 6},
    {"emuls", 13, 0x13, 6},
    {"eora", 1, 0x88, 2},
    {"eorb", 1, 0xC8, 2},
    {"etbl", 36, 0x3F, 6},
    {"exg", 9, 0xB7, 1},
    {"fdiv", 13, 0x11, 11},
    {"ibeq", 26, 0x04, 3},
    {"ibne", 26, 0x04, 3},
    {"idiv", 13, 0x10, 11},
    {"idivs", 13, 0x15, 11},
    {"inc", 15, 0x62, 3},
    {"inca", 0, 0x42, 1},
    {"incb", 0, 0x52, 1},
    {"ins", 38, 0x1B, 1},
    {"inx", 0, 0x08, 1},
    {"iny", 0, 0x02, 1},
    {"jmp", 15, 0x05, 3},
    {"jsr", 6, 0x17, 4},
    {"lbcc", 4, 0x24, 4},
    {"lbcs", 4, 0x25, 4},
    {"lbeq", 4, 0x27, 4},
    {"lbge", 4, 0x2C, 4},
    {"lbgt", 4, 0x2E, 4},
    {"lbhi", 4, 0x22, 4},
    {"lbhs", 4, 0x24, 4},
    {"lble", 4, 0x2F, 4},
    {"lblo", 4, 0x25, 4},
    {"lbls", 4, 0x23, 4},
    {"lblt", 4, 0x2D, 4},
    {"lbmi", 4, 0x2B, 4},
    {"lbne", 4, 0x26, 4},
    {"lbpl", 4, 0x2A, 4},
    {"lbra", 4, 0x20, 4},
    {"lbrn", 4, 0x21, 4},
    {"lbsr", 6, 0x17, 3},
    {"lbvc", 4, 0x28, 4},
    {"lbvs", 4, 0x29, 4},
    {"lda", 1, 0x86, 2},
    {"ldaa", 1, 0x86, 2},
    {"ldab", 1, 0xC6, 2},
    {"ldad", 16, 0xCC, 2},
    {"ldb", 1, 0xC6, 2},
    {"ldd", 16, 0xCC, 2},
    {"lds", 16, 0xCF, 2},
    {"ldx", 16, 0xCE, 2},
    {"ldy", 16, 0xCD, 2},
    {"leas", 10, 0x1B, 2},
    {"leax", 10, 0x1A, 2},
    {"leay", 10, 0x19, 2},
    {"lsl", 15, 0x68, 3},
    {"lsla", 0, 0x48, 1},
    {"lslb", 0, 0x58, 1},
    {"lsld", 0, 0x59, 1},
    {"lsr", 15, 0x64, 3},
    {"lsra", 0, 0x44, 1},
    {"lsrb", 0, 0x54, 1},
    {"lsrd", 0, 0x49, 1},
    {"maxa", 36, 0x18, 4},
    {"maxm", 36, 0x1C, 4},
    {"mem", 0, 0x01, 4},
    {"mina", 36, 0x19, 4},
    {"minm", 36, 0x1D, 4},
    {"movb", 41, 0x0B, 4},
    {"movw", 42, 0x03, 4},
    {"mul", 0, 0x12, 2},
    {"neg", 15, 0x60, 3},
    {"nega", 0, 0x40, 1},
    {"negb", 0, 0x50, 1},
    {"nop", 0, 0xA7, 1},
    {"ora", 1, 0x8A, 2},
    {"oraa", 1, 0x8A, 2},
    {"orab", 1, 0xCA, 2},
    {"orb", 1, 0xCA, 2},
    {"orcc", 2, 0x14, 1},
    {"psha", 0, 0x36, 2},
    {"pshb", 0, 0x37, 2},
    {"pshbyte", 41, 0x0B, 4},
    {"pshc", 0, 0x39, 2},
    {"pshd", 0, 0x3B, 2},
    {"pshword", 42, 0x03, 4},
    {"pshx", 0, 0x34, 2},
    {"pshy", 0, 0x35, 2},
    {"pula", 0, 0x32, 3},
    {"pulb", 0, 0x33, 3},
    {"pulbyte", 41, 0x0B, 4},
    {"pulc", 0, 0x38, 3},
    {"puld", 0, 0x3A, 3},
    {"pulword", 42, 0x03, 4},
    {"pulx", 0, 0x30, 3},
    {"puly", 0, 0x31, 3},
    {"rev", 13, 0x3A, 5},
    {"revw", 13, 0x3B, 5},
    {"rol", 15, 0x65, 3},
    {"rola", 0, 0x45, 1},
    {"rolb", 0, 0x55, 1},
    {"ror", 15, 0x66, 3},
    {"rora", 0, 0x46, 1},
    {"rorb", 0, 0x56, 1},
    {"rtc", 0, 0x0A, 11},
    {"rti", 0, 0x0B, 10},
    {"rts", 0, 0x3D, 5},
    {"sba", 13, 0x16, 1},
    {"sbca", 1, 0x82, 2},
    {"sbcb", 1, 0xC2, 2},
    {"sec", 37, 0x14, 1},
    {"sei", 37, 0x14, 1},
    {"sev", 37, 0x14, 1},
    {"sex", 9, 0xB7, 1},
    {"sta", 6, 0x4A, 2},
    {"staa", 6, 0x4A, 2},
    {"stab", 6, 0x4B, 2},
    {"stad", 6, 0x4C, 2},
    {"stb", 6, 0x4B, 2},
    {"std", 6, 0x4C, 2},
    {"stop", 13, 0x3E, 10},
    {"sts", 6, 0x4F, 2},
    {"stx", 6, 0x4E, 2},
    {"sty", 6, 0x4D, 2},
    {"suba", 1, 0x80, 2},
    {"subb", 1, 0xC0, 2},
    {"subd", 16, 0x83, 2},
    {"swi", 0, 0x3F, 14},
    {"swpb", 9, 0xB7, 1},
    {"tab", 13, 0x0E, 2},
    {"tap", 40, 0xB7, 1},
    {"tba", 13, 0x0F, 2},
    {"tbeq", 26, 0x04, 3},
    {"tbl", 36, 0x3D, 2},
    {"tbne", 26, 0x04, 3},
    {"tfr", 9, 0xB7, 1},
    {"tpa", 40, 0xB7, 1},
    {"trap", 39, 0x12, 8},
    {"tst", 15, 0xE7, 3},
    {"tsta", 0, 0x97, 1},
    {"tstb", 0, 0xD7, 1},
    {"tsx", 40, 0xB7, 1},
    {"tsy", 40, 0xB7, 1},
    {"txs", 40, 0xB7, 1},
    {"tys", 40, 0xB7, 1},
    {"wai", 0, 0x3E, 14},
    {"wav", 13, 0x3C, 8},
    {"wavr", 0, 0x3C, 8},
    {"xgdx", 40, 0xB7, 1},
    {"xgdy", 40, 0xB7, 1},
}};
// clang-format on

static_assert(sorted_by_mnemonic(table), "table12: instruction rows out of order");
static_assert(rows_of_class(table, 0) == 56 && rows_of_class(table, 1) == 24 &&
                  rows_of_class(table, 2) == 2 && rows_of_class(table, 3) == 19 &&
                  rows_of_class(table, 4) == 18 && rows_of_class(table, 6) == 11 &&
                  rows_of_class(table, 9) == 4 && rows_of_class(table, 10) == 3 &&
                  rows_of_class(table, 13) == 15 && rows_of_class(table, 15) == 13 &&
                  rows_of_class(table, 16) == 15 && rows_of_class(table, 17) == 2 &&
                  rows_of_class(table, 18) == 3 && rows_of_class(table, 26) == 7 &&
                  rows_of_class(table, 36) == 10 && rows_of_class(table, 37) == 6 &&
                  rows_of_class(table, 38) == 4 && rows_of_class(table, 39) == 2 &&
                  rows_of_class(table, 40) == 8 && rows_of_class(table, 41) == 3 &&
                  rows_of_class(table, 42) == 3,
              "table12: a class has the wrong number of rows");

// Directive groups, dispatched on by do_pseudo.
enum pseudo_group : int16_t {
    RMB = 0,  // reserve storage
    FCB = 1,  // byte constants
    FDB = 2,  // word constants
    FCC = 3,  // character string
    ORG = 4,
    EQU = 5,
    ZMB = 6,  // zero fill
    FILL = 7,
    OPT = 8,
    NULL_OP = 9,  // no action
    LOC = 10,
    REDEF = 11,
};

// clang-format off
inline constexpr std::array<oper, 27> pseudo = {{
    {"bsz", PSEUDO_CLASS, ZMB, 0},
    {"db", PSEUDO_CLASS, FCB, 0},
    {"dc.b", PSEUDO_CLASS, FCB, 0},
    {"dc.w", PSEUDO_CLASS, FDB, 0},
    {"ds", PSEUDO_CLASS, RMB, 0},
    {"ds.b", PSEUDO_CLASS, RMB, 0},
    {"ds.w", PSEUDO_CLASS, RMB, 0},
    {"dw", PSEUDO_CLASS, FDB, 0},
    {"end", PSEUDO_CLASS, NULL_OP, 0},
    {"equ", PSEUDO_CLASS, EQU, 0},
    {"fcb", PSEUDO_CLASS, FCB, 0},
    {"fcc", PSEUDO_CLASS, FCC, 0},
    {"fdb", PSEUDO_CLASS, FDB, 0},
    {"fill", PSEUDO_CLASS, FILL, 0},
    {"loc", PSEUDO_CLASS, LOC, 0},
    {"nam", PSEUDO_CLASS, NULL_OP, 0},
    {"name", PSEUDO_CLASS, NULL_OP, 0},
    {"opt", PSEUDO_CLASS, OPT, 0},
    {"org", PSEUDO_CLASS, ORG, 0},
    {"pag", PSEUDO_CLASS, NULL_OP, 0},
    {"page", PSEUDO_CLASS, NULL_OP, 0},
    {"redef", PSEUDO_CLASS, REDEF, 0},
    {"rmb", PSEUDO_CLASS, RMB, 0},
    {"rmw", PSEUDO_CLASS, RMB, 0},
    {"spc", PSEUDO_CLASS, NULL_OP, 0},
    {"ttl", PSEUDO_CLASS, NULL_OP, 0},
    {"zmb", PSEUDO_CLASS, ZMB, 0},
}};
// clang-format on

static_assert(sorted_by_mnemonic(pseudo), "table12: directive rows out of order");
