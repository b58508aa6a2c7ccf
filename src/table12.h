// Constant tables: the instruction vocabulary and the directive names.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// What an encoder class encodes. The values are the class numbers of the design: the
// debugging output and the tests show them.
enum cls : int8_t {
    inherent = 0,                      // one opcode byte, no operand
    byte_ops = 1,                      // 8-bit register operations: every mode, 8-bit immediate
    cc_masks = 2,                      // andcc, orcc: an immediate mask only
    short_branches = 3,                // 8-bit relative branches
    long_branches = 4,                 // $18-prefixed 16-bit relative branches
    stores = 6,                        // stores, jsr and lbsr: every mode but immediate
    prefixed_word_ops = 7,             // $18 then as word_ops (no row uses it)
    transfers = 9,                     // tfr, exg, sex, swpb: a register postbyte
    address_loads = 10,                // leas, leax, leay: indexed only
    prefixed_inherent = 13,            // $18 then one opcode byte
    read_modify_writes = 15,           // memory operands: extended or indexed
    word_ops = 16,                     // 16-bit register operations: 16-bit immediate
    bit_branches = 17,                 // brset, brclr: operand, mask, branch target
    bit_set_clear = 18,                // bset, bclr (operand, mask) and call (address, page)
    loop_primitives = 26,              // dbeq ... tbne, cbnz: register and 9-bit target
    prefixed_indexed_only = 36,        // $18 then indexed only: min/max, tbl, etbl
    cc_aliases = 37,                   // clc ... sev: become andcc or orcc
    index_aliases = 38,                // abx, aby, des, ins: become leax, leay, leas
    trap_emacs = 39,                   // trap #n and emacs address
    transfer_aliases = 40,             // tap ... xgdy: become tfr or exg
    byte_moves = 41,                   // movb and its push and pull aliases
    word_moves = 42,                   // movw and its push and pull aliases
    prefixed_read_modify_writes = 43,  // $18 then as read_modify_writes (no row uses it)
    directive = '#',                   // a row of the directive table
};

struct oper {
    const char* mnemonic;
    cls clss;        // encoder class, or directive
    int16_t opcode;  // base opcode, or the directive group
    int8_t cycles;   // base cycle count
};

// Strictly ascending byte order: no name twice, and the table reads like an index.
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

// The classes do_op dispatches on; any other value in a row would end the run.
constexpr bool known_class(cls c) {
    switch (c) {
        case inherent:
        case byte_ops:
        case cc_masks:
        case short_branches:
        case long_branches:
        case stores:
        case prefixed_word_ops:
        case transfers:
        case address_loads:
        case prefixed_inherent:
        case read_modify_writes:
        case word_ops:
        case bit_branches:
        case bit_set_clear:
        case loop_primitives:
        case prefixed_indexed_only:
        case cc_aliases:
        case index_aliases:
        case trap_emacs:
        case transfer_aliases:
        case byte_moves:
        case word_moves:
        case prefixed_read_modify_writes:
            return true;
        case directive:
            return false;
    }
    return false;
}

template <std::size_t N>
constexpr bool all_classes_known(const std::array<oper, N>& rows) {
    for (const auto& r : rows)
        if (!known_class(r.clss)) return false;
    return true;
}

template <std::size_t N>
constexpr int rows_of_class(const std::array<oper, N>& rows, cls clss) {
    int n = 0;
    for (const auto& r : rows) n += r.clss == clss;
    return n;
}

// mnemonic, class, base opcode, base cycles
// clang-format off
inline constexpr std::array<oper, 228> table = {{
    {"aba", prefixed_inherent, 0x06, 1},
    {"abx", index_aliases, 0x1A, 2},
    {"aby", index_aliases, 0x19, 2},
    {"adca", byte_ops, 0x89, 2},
    {"adcb", byte_ops, 0xC9, 2},
    {"adda", byte_ops, 0x8B, 2},
    {"addb", byte_ops, 0xCB, 2},
    {"addd", word_ops, 0xC3, 2},
    {"anda", byte_ops, 0x84, 2},
    {"andb", byte_ops, 0xC4, 2},
    {"andcc", cc_masks, 0x10, 1},
    {"asl", read_modify_writes, 0x68, 3},
    {"asla", inherent, 0x48, 1},
    {"aslb", inherent, 0x58, 1},
    {"asld", inherent, 0x59, 1},
    {"asr", read_modify_writes, 0x67, 3},
    {"asra", inherent, 0x47, 1},
    {"asrb", inherent, 0x57, 1},
    {"bcc", short_branches, 0x24, 3},
    {"bclr", bit_set_clear, 0x0D, 4},
    {"bcs", short_branches, 0x25, 3},
    {"beq", short_branches, 0x27, 3},
    {"bge", short_branches, 0x2C, 3},
    {"bgnd", inherent, 0x00, 2},
    {"bgt", short_branches, 0x2E, 3},
    {"bhi", short_branches, 0x22, 3},
    {"bhs", short_branches, 0x24, 3},
    {"bita", byte_ops, 0x85, 1},
    {"bitb", byte_ops, 0xC5, 1},
    {"bkgnd", inherent, 0x00, 2},
    {"ble", short_branches, 0x2F, 3},
    {"blo", short_branches, 0x25, 3},
    {"bls", short_branches, 0x23, 3},
    {"blt", short_branches, 0x2D, 3},
    {"bmi", short_branches, 0x2B, 3},
    {"bne", short_branches, 0x26, 3},
    {"bpl", short_branches, 0x2A, 3},
    {"bra", short_branches, 0x20, 3},
    {"brclr", bit_branches, 0x0F, 4},
    {"brn", short_branches, 0x21, 1},
    {"brset", bit_branches, 0x0E, 4},
    {"bset", bit_set_clear, 0x0C, 4},
    {"bsr", short_branches, 0x07, 4},
    {"bvc", short_branches, 0x28, 3},
    {"bvs", short_branches, 0x29, 3},
    {"call", bit_set_clear, 0x4B, 10},
    {"cba", prefixed_inherent, 0x17, 1},
    {"cbnz", loop_primitives, 0x04, 3},
    {"clc", cc_aliases, 0x10, 1},
    {"cli", cc_aliases, 0x10, 1},
    {"clr", read_modify_writes, 0x69, 3},
    {"clra", inherent, 0x87, 1},
    {"clrb", inherent, 0xC7, 1},
    {"clv", cc_aliases, 0x10, 1},
    {"cmpa", byte_ops, 0x81, 1},
    {"cmpb", byte_ops, 0xC1, 1},
    {"cmpd", word_ops, 0x8C, 2},
    {"cmps", word_ops, 0x8F, 3},
    {"cmpx", word_ops, 0x8E, 2},
    {"cmpy", word_ops, 0x8D, 2},
    {"com", read_modify_writes, 0x61, 3},
    {"coma", inherent, 0x41, 1},
    {"comb", inherent, 0x51, 1},
    {"cpd", word_ops, 0x8C, 2},
    {"cps", word_ops, 0x8F, 3},
    {"cpx", word_ops, 0x8E, 2},
    {"cpy", word_ops, 0x8D, 2},
    {"daa", prefixed_inherent, 0x07, 1},
    {"dbeq", loop_primitives, 0x04, 3},
    {"dbne", loop_primitives, 0x04, 3},
    {"dec", read_modify_writes, 0x63, 3},
    {"deca", inherent, 0x43, 1},
    {"decb", inherent, 0x53, 1},
    {"des", index_aliases, 0x1B, 2},
    {"dex", inherent, 0x09, 1},
    {"dey", inherent, 0x03, 1},
    {"ediv", inherent, 0x11, 12},
    {"edivs", prefixed_inherent, 0x14, 14},
    {"emacs", trap_emacs, 0x12, 8},
    {"emaxd", prefixed_indexed_only, 0x1A, 4},
    {"emaxm", prefixed_indexed_only, 0x1E, 4},
    {"emind", prefixed_indexed_only, 0x1B, 4},
    {"eminm", prefixed_indexed_only, 0x1F, 4},
    {"emul", inherent, 0x13, 6},
    {"emuls", prefixed_inherent, 0x13, 6},
    {"eora", byte_ops, 0x88, 2},
    {"eorb", byte_ops, 0xC8, 2},
    {"etbl", prefixed_indexed_only, 0x3F, 6},
    {"exg", transfers, 0xB7, 1},
    {"fdiv", prefixed_inherent, 0x11, 11},
    {"ibeq", loop_primitives, 0x04, 3},
    {"ibne", loop_primitives, 0x04, 3},
    {"idiv", prefixed_inherent, 0x10, 11},
    {"idivs", prefixed_inherent, 0x15, 11},
    {"inc", read_modify_writes, 0x62, 3},
    {"inca", inherent, 0x42, 1},
    {"incb", inherent, 0x52, 1},
    {"ins", index_aliases, 0x1B, 1},
    {"inx", inherent, 0x08, 1},
    {"iny", inherent, 0x02, 1},
    {"jmp", read_modify_writes, 0x05, 3},
    {"jsr", stores, 0x17, 4},
    {"lbcc", long_branches, 0x24, 4},
    {"lbcs", long_branches, 0x25, 4},
    {"lbeq", long_branches, 0x27, 4},
    {"lbge", long_branches, 0x2C, 4},
    {"lbgt", long_branches, 0x2E, 4},
    {"lbhi", long_branches, 0x22, 4},
    {"lbhs", long_branches, 0x24, 4},
    {"lble", long_branches, 0x2F, 4},
    {"lblo", long_branches, 0x25, 4},
    {"lbls", long_branches, 0x23, 4},
    {"lblt", long_branches, 0x2D, 4},
    {"lbmi", long_branches, 0x2B, 4},
    {"lbne", long_branches, 0x26, 4},
    {"lbpl", long_branches, 0x2A, 4},
    {"lbra", long_branches, 0x20, 4},
    {"lbrn", long_branches, 0x21, 4},
    {"lbsr", stores, 0x17, 3},
    {"lbvc", long_branches, 0x28, 4},
    {"lbvs", long_branches, 0x29, 4},
    {"lda", byte_ops, 0x86, 2},
    {"ldaa", byte_ops, 0x86, 2},
    {"ldab", byte_ops, 0xC6, 2},
    {"ldad", word_ops, 0xCC, 2},
    {"ldb", byte_ops, 0xC6, 2},
    {"ldd", word_ops, 0xCC, 2},
    {"lds", word_ops, 0xCF, 2},
    {"ldx", word_ops, 0xCE, 2},
    {"ldy", word_ops, 0xCD, 2},
    {"leas", address_loads, 0x1B, 2},
    {"leax", address_loads, 0x1A, 2},
    {"leay", address_loads, 0x19, 2},
    {"lsl", read_modify_writes, 0x68, 3},
    {"lsla", inherent, 0x48, 1},
    {"lslb", inherent, 0x58, 1},
    {"lsld", inherent, 0x59, 1},
    {"lsr", read_modify_writes, 0x64, 3},
    {"lsra", inherent, 0x44, 1},
    {"lsrb", inherent, 0x54, 1},
    {"lsrd", inherent, 0x49, 1},
    {"maxa", prefixed_indexed_only, 0x18, 4},
    {"maxm", prefixed_indexed_only, 0x1C, 4},
    {"mem", inherent, 0x01, 4},
    {"mina", prefixed_indexed_only, 0x19, 4},
    {"minm", prefixed_indexed_only, 0x1D, 4},
    {"movb", byte_moves, 0x0B, 4},
    {"movw", word_moves, 0x03, 4},
    {"mul", inherent, 0x12, 2},
    {"neg", read_modify_writes, 0x60, 3},
    {"nega", inherent, 0x40, 1},
    {"negb", inherent, 0x50, 1},
    {"nop", inherent, 0xA7, 1},
    {"ora", byte_ops, 0x8A, 2},
    {"oraa", byte_ops, 0x8A, 2},
    {"orab", byte_ops, 0xCA, 2},
    {"orb", byte_ops, 0xCA, 2},
    {"orcc", cc_masks, 0x14, 1},
    {"psha", inherent, 0x36, 2},
    {"pshb", inherent, 0x37, 2},
    {"pshbyte", byte_moves, 0x0B, 4},
    {"pshc", inherent, 0x39, 2},
    {"pshd", inherent, 0x3B, 2},
    {"pshword", word_moves, 0x03, 4},
    {"pshx", inherent, 0x34, 2},
    {"pshy", inherent, 0x35, 2},
    {"pula", inherent, 0x32, 3},
    {"pulb", inherent, 0x33, 3},
    {"pulbyte", byte_moves, 0x0B, 4},
    {"pulc", inherent, 0x38, 3},
    {"puld", inherent, 0x3A, 3},
    {"pulword", word_moves, 0x03, 4},
    {"pulx", inherent, 0x30, 3},
    {"puly", inherent, 0x31, 3},
    {"rev", prefixed_inherent, 0x3A, 5},
    {"revw", prefixed_inherent, 0x3B, 5},
    {"rol", read_modify_writes, 0x65, 3},
    {"rola", inherent, 0x45, 1},
    {"rolb", inherent, 0x55, 1},
    {"ror", read_modify_writes, 0x66, 3},
    {"rora", inherent, 0x46, 1},
    {"rorb", inherent, 0x56, 1},
    {"rtc", inherent, 0x0A, 11},
    {"rti", inherent, 0x0B, 10},
    {"rts", inherent, 0x3D, 5},
    {"sba", prefixed_inherent, 0x16, 1},
    {"sbca", byte_ops, 0x82, 2},
    {"sbcb", byte_ops, 0xC2, 2},
    {"sec", cc_aliases, 0x14, 1},
    {"sei", cc_aliases, 0x14, 1},
    {"sev", cc_aliases, 0x14, 1},
    {"sex", transfers, 0xB7, 1},
    {"sta", stores, 0x4A, 2},
    {"staa", stores, 0x4A, 2},
    {"stab", stores, 0x4B, 2},
    {"stad", stores, 0x4C, 2},
    {"stb", stores, 0x4B, 2},
    {"std", stores, 0x4C, 2},
    {"stop", prefixed_inherent, 0x3E, 10},
    {"sts", stores, 0x4F, 2},
    {"stx", stores, 0x4E, 2},
    {"sty", stores, 0x4D, 2},
    {"suba", byte_ops, 0x80, 2},
    {"subb", byte_ops, 0xC0, 2},
    {"subd", word_ops, 0x83, 2},
    {"swi", inherent, 0x3F, 14},
    {"swpb", transfers, 0xB7, 1},
    {"tab", prefixed_inherent, 0x0E, 2},
    {"tap", transfer_aliases, 0xB7, 1},
    {"tba", prefixed_inherent, 0x0F, 2},
    {"tbeq", loop_primitives, 0x04, 3},
    {"tbl", prefixed_indexed_only, 0x3D, 2},
    {"tbne", loop_primitives, 0x04, 3},
    {"tfr", transfers, 0xB7, 1},
    {"tpa", transfer_aliases, 0xB7, 1},
    {"trap", trap_emacs, 0x12, 8},
    {"tst", read_modify_writes, 0xE7, 3},
    {"tsta", inherent, 0x97, 1},
    {"tstb", inherent, 0xD7, 1},
    {"tsx", transfer_aliases, 0xB7, 1},
    {"tsy", transfer_aliases, 0xB7, 1},
    {"txs", transfer_aliases, 0xB7, 1},
    {"tys", transfer_aliases, 0xB7, 1},
    {"wai", inherent, 0x3E, 14},
    {"wav", prefixed_inherent, 0x3C, 8},
    {"wavr", inherent, 0x3C, 8},
    {"xgdx", transfer_aliases, 0xB7, 1},
    {"xgdy", transfer_aliases, 0xB7, 1},
}};
// clang-format on

static_assert(sorted_by_mnemonic(table), "table12: instruction rows out of order");
static_assert(all_classes_known(table), "table12: a row names no encoder class");
static_assert(
    rows_of_class(table, inherent) == 56 && rows_of_class(table, byte_ops) == 24 &&
        rows_of_class(table, cc_masks) == 2 && rows_of_class(table, short_branches) == 19 &&
        rows_of_class(table, long_branches) == 18 && rows_of_class(table, stores) == 11 &&
        rows_of_class(table, transfers) == 4 && rows_of_class(table, address_loads) == 3 &&
        rows_of_class(table, prefixed_inherent) == 15 &&
        rows_of_class(table, read_modify_writes) == 13 && rows_of_class(table, word_ops) == 15 &&
        rows_of_class(table, bit_branches) == 2 && rows_of_class(table, bit_set_clear) == 3 &&
        rows_of_class(table, loop_primitives) == 7 &&
        rows_of_class(table, prefixed_indexed_only) == 10 &&
        rows_of_class(table, cc_aliases) == 6 && rows_of_class(table, index_aliases) == 4 &&
        rows_of_class(table, trap_emacs) == 2 && rows_of_class(table, transfer_aliases) == 8 &&
        rows_of_class(table, byte_moves) == 3 && rows_of_class(table, word_moves) == 3,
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
    {"bsz", directive, ZMB, 0},
    {"db", directive, FCB, 0},
    {"dc.b", directive, FCB, 0},
    {"dc.w", directive, FDB, 0},
    {"ds", directive, RMB, 0},
    {"ds.b", directive, RMB, 0},
    {"ds.w", directive, RMB, 0},
    {"dw", directive, FDB, 0},
    {"end", directive, NULL_OP, 0},
    {"equ", directive, EQU, 0},
    {"fcb", directive, FCB, 0},
    {"fcc", directive, FCC, 0},
    {"fdb", directive, FDB, 0},
    {"fill", directive, FILL, 0},
    {"loc", directive, LOC, 0},
    {"nam", directive, NULL_OP, 0},
    {"name", directive, NULL_OP, 0},
    {"opt", directive, OPT, 0},
    {"org", directive, ORG, 0},
    {"pag", directive, NULL_OP, 0},
    {"page", directive, NULL_OP, 0},
    {"redef", directive, REDEF, 0},
    {"rmb", directive, RMB, 0},
    {"rmw", directive, RMB, 0},
    {"spc", directive, NULL_OP, 0},
    {"ttl", directive, NULL_OP, 0},
    {"zmb", directive, ZMB, 0},
}};
// clang-format on

static_assert(sorted_by_mnemonic(pseudo), "table12: directive rows out of order");
