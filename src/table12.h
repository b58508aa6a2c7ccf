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

// The form an instruction is assembled in, as the CPU's timing tells them apart: the
// encoder records it (`Form`) and the cycle count is looked up by it (cycles12.h).
enum class form : uint8_t {
    none,      // not recorded: an alias written as another instruction, or an error first
    inh,       // inherent, or an operand the encoder writes itself
    imm,       // immediate
    dir,       // direct
    ext,       // extended
    idx,       // 5-bit constant, automatic increment or decrement, accumulator offset
    idx1,      // 9-bit constant
    idx2,      // 16-bit constant
    idx2_ind,  // [n16,r]
    d_ind,     // [D,r]
    rel8,      // 8-bit relative
    rel9,      // loop primitive: register and 9-bit relative
    rel16,     // 16-bit relative
    reg,       // register postbyte
    trap,      // trap number
    imm_ext,   // the moves: source and destination
    imm_idx,
    ext_ext,
    ext_idx,
    idx_ext,
    idx_idx,
};
inline constexpr std::size_t form_count = static_cast<std::size_t>(form::idx_idx) + 1;

struct oper {
    const char* mnemonic;
    cls clss;        // encoder class, or directive
    int16_t opcode;  // base opcode, or the directive group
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

// mnemonic, class, base opcode; the cycle counts are in cycles12.h, row by row
// clang-format off
inline constexpr std::array<oper, 228> table = {{
    {"aba", prefixed_inherent, 0x06},
    {"abx", index_aliases, 0x1A},
    {"aby", index_aliases, 0x19},
    {"adca", byte_ops, 0x89},
    {"adcb", byte_ops, 0xC9},
    {"adda", byte_ops, 0x8B},
    {"addb", byte_ops, 0xCB},
    {"addd", word_ops, 0xC3},
    {"anda", byte_ops, 0x84},
    {"andb", byte_ops, 0xC4},
    {"andcc", cc_masks, 0x10},
    {"asl", read_modify_writes, 0x68},
    {"asla", inherent, 0x48},
    {"aslb", inherent, 0x58},
    {"asld", inherent, 0x59},
    {"asr", read_modify_writes, 0x67},
    {"asra", inherent, 0x47},
    {"asrb", inherent, 0x57},
    {"bcc", short_branches, 0x24},
    {"bclr", bit_set_clear, 0x0D},
    {"bcs", short_branches, 0x25},
    {"beq", short_branches, 0x27},
    {"bge", short_branches, 0x2C},
    {"bgnd", inherent, 0x00},
    {"bgt", short_branches, 0x2E},
    {"bhi", short_branches, 0x22},
    {"bhs", short_branches, 0x24},
    {"bita", byte_ops, 0x85},
    {"bitb", byte_ops, 0xC5},
    {"bkgnd", inherent, 0x00},
    {"ble", short_branches, 0x2F},
    {"blo", short_branches, 0x25},
    {"bls", short_branches, 0x23},
    {"blt", short_branches, 0x2D},
    {"bmi", short_branches, 0x2B},
    {"bne", short_branches, 0x26},
    {"bpl", short_branches, 0x2A},
    {"bra", short_branches, 0x20},
    {"brclr", bit_branches, 0x0F},
    {"brn", short_branches, 0x21},
    {"brset", bit_branches, 0x0E},
    {"bset", bit_set_clear, 0x0C},
    {"bsr", short_branches, 0x07},
    {"bvc", short_branches, 0x28},
    {"bvs", short_branches, 0x29},
    {"call", bit_set_clear, 0x4B},
    {"cba", prefixed_inherent, 0x17},
    {"cbnz", loop_primitives, 0x04},
    {"clc", cc_aliases, 0x10},
    {"cli", cc_aliases, 0x10},
    {"clr", read_modify_writes, 0x69},
    {"clra", inherent, 0x87},
    {"clrb", inherent, 0xC7},
    {"clv", cc_aliases, 0x10},
    {"cmpa", byte_ops, 0x81},
    {"cmpb", byte_ops, 0xC1},
    {"cmpd", word_ops, 0x8C},
    {"cmps", word_ops, 0x8F},
    {"cmpx", word_ops, 0x8E},
    {"cmpy", word_ops, 0x8D},
    {"com", read_modify_writes, 0x61},
    {"coma", inherent, 0x41},
    {"comb", inherent, 0x51},
    {"cpd", word_ops, 0x8C},
    {"cps", word_ops, 0x8F},
    {"cpx", word_ops, 0x8E},
    {"cpy", word_ops, 0x8D},
    {"daa", prefixed_inherent, 0x07},
    {"dbeq", loop_primitives, 0x04},
    {"dbne", loop_primitives, 0x04},
    {"dec", read_modify_writes, 0x63},
    {"deca", inherent, 0x43},
    {"decb", inherent, 0x53},
    {"des", index_aliases, 0x1B},
    {"dex", inherent, 0x09},
    {"dey", inherent, 0x03},
    {"ediv", inherent, 0x11},
    {"edivs", prefixed_inherent, 0x14},
    {"emacs", trap_emacs, 0x12},
    {"emaxd", prefixed_indexed_only, 0x1A},
    {"emaxm", prefixed_indexed_only, 0x1E},
    {"emind", prefixed_indexed_only, 0x1B},
    {"eminm", prefixed_indexed_only, 0x1F},
    {"emul", inherent, 0x13},
    {"emuls", prefixed_inherent, 0x13},
    {"eora", byte_ops, 0x88},
    {"eorb", byte_ops, 0xC8},
    {"etbl", prefixed_indexed_only, 0x3F},
    {"exg", transfers, 0xB7},
    {"fdiv", prefixed_inherent, 0x11},
    {"ibeq", loop_primitives, 0x04},
    {"ibne", loop_primitives, 0x04},
    {"idiv", prefixed_inherent, 0x10},
    {"idivs", prefixed_inherent, 0x15},
    {"inc", read_modify_writes, 0x62},
    {"inca", inherent, 0x42},
    {"incb", inherent, 0x52},
    {"ins", index_aliases, 0x1B},
    {"inx", inherent, 0x08},
    {"iny", inherent, 0x02},
    {"jmp", read_modify_writes, 0x05},
    {"jsr", stores, 0x17},
    {"lbcc", long_branches, 0x24},
    {"lbcs", long_branches, 0x25},
    {"lbeq", long_branches, 0x27},
    {"lbge", long_branches, 0x2C},
    {"lbgt", long_branches, 0x2E},
    {"lbhi", long_branches, 0x22},
    {"lbhs", long_branches, 0x24},
    {"lble", long_branches, 0x2F},
    {"lblo", long_branches, 0x25},
    {"lbls", long_branches, 0x23},
    {"lblt", long_branches, 0x2D},
    {"lbmi", long_branches, 0x2B},
    {"lbne", long_branches, 0x26},
    {"lbpl", long_branches, 0x2A},
    {"lbra", long_branches, 0x20},
    {"lbrn", long_branches, 0x21},
    {"lbsr", stores, 0x17},
    {"lbvc", long_branches, 0x28},
    {"lbvs", long_branches, 0x29},
    {"lda", byte_ops, 0x86},
    {"ldaa", byte_ops, 0x86},
    {"ldab", byte_ops, 0xC6},
    {"ldad", word_ops, 0xCC},
    {"ldb", byte_ops, 0xC6},
    {"ldd", word_ops, 0xCC},
    {"lds", word_ops, 0xCF},
    {"ldx", word_ops, 0xCE},
    {"ldy", word_ops, 0xCD},
    {"leas", address_loads, 0x1B},
    {"leax", address_loads, 0x1A},
    {"leay", address_loads, 0x19},
    {"lsl", read_modify_writes, 0x68},
    {"lsla", inherent, 0x48},
    {"lslb", inherent, 0x58},
    {"lsld", inherent, 0x59},
    {"lsr", read_modify_writes, 0x64},
    {"lsra", inherent, 0x44},
    {"lsrb", inherent, 0x54},
    {"lsrd", inherent, 0x49},
    {"maxa", prefixed_indexed_only, 0x18},
    {"maxm", prefixed_indexed_only, 0x1C},
    {"mem", inherent, 0x01},
    {"mina", prefixed_indexed_only, 0x19},
    {"minm", prefixed_indexed_only, 0x1D},
    {"movb", byte_moves, 0x0B},
    {"movw", word_moves, 0x03},
    {"mul", inherent, 0x12},
    {"neg", read_modify_writes, 0x60},
    {"nega", inherent, 0x40},
    {"negb", inherent, 0x50},
    {"nop", inherent, 0xA7},
    {"ora", byte_ops, 0x8A},
    {"oraa", byte_ops, 0x8A},
    {"orab", byte_ops, 0xCA},
    {"orb", byte_ops, 0xCA},
    {"orcc", cc_masks, 0x14},
    {"psha", inherent, 0x36},
    {"pshb", inherent, 0x37},
    {"pshbyte", byte_moves, 0x0B},
    {"pshc", inherent, 0x39},
    {"pshd", inherent, 0x3B},
    {"pshword", word_moves, 0x03},
    {"pshx", inherent, 0x34},
    {"pshy", inherent, 0x35},
    {"pula", inherent, 0x32},
    {"pulb", inherent, 0x33},
    {"pulbyte", byte_moves, 0x0B},
    {"pulc", inherent, 0x38},
    {"puld", inherent, 0x3A},
    {"pulword", word_moves, 0x03},
    {"pulx", inherent, 0x30},
    {"puly", inherent, 0x31},
    {"rev", prefixed_inherent, 0x3A},
    {"revw", prefixed_inherent, 0x3B},
    {"rol", read_modify_writes, 0x65},
    {"rola", inherent, 0x45},
    {"rolb", inherent, 0x55},
    {"ror", read_modify_writes, 0x66},
    {"rora", inherent, 0x46},
    {"rorb", inherent, 0x56},
    {"rtc", inherent, 0x0A},
    {"rti", inherent, 0x0B},
    {"rts", inherent, 0x3D},
    {"sba", prefixed_inherent, 0x16},
    {"sbca", byte_ops, 0x82},
    {"sbcb", byte_ops, 0xC2},
    {"sec", cc_aliases, 0x14},
    {"sei", cc_aliases, 0x14},
    {"sev", cc_aliases, 0x14},
    {"sex", transfers, 0xB7},
    {"sta", stores, 0x4A},
    {"staa", stores, 0x4A},
    {"stab", stores, 0x4B},
    {"stad", stores, 0x4C},
    {"stb", stores, 0x4B},
    {"std", stores, 0x4C},
    {"stop", prefixed_inherent, 0x3E},
    {"sts", stores, 0x4F},
    {"stx", stores, 0x4E},
    {"sty", stores, 0x4D},
    {"suba", byte_ops, 0x80},
    {"subb", byte_ops, 0xC0},
    {"subd", word_ops, 0x83},
    {"swi", inherent, 0x3F},
    {"swpb", transfers, 0xB7},
    {"tab", prefixed_inherent, 0x0E},
    {"tap", transfer_aliases, 0xB7},
    {"tba", prefixed_inherent, 0x0F},
    {"tbeq", loop_primitives, 0x04},
    {"tbl", prefixed_indexed_only, 0x3D},
    {"tbne", loop_primitives, 0x04},
    {"tfr", transfers, 0xB7},
    {"tpa", transfer_aliases, 0xB7},
    {"trap", trap_emacs, 0x12},
    {"tst", read_modify_writes, 0xE7},
    {"tsta", inherent, 0x97},
    {"tstb", inherent, 0xD7},
    {"tsx", transfer_aliases, 0xB7},
    {"tsy", transfer_aliases, 0xB7},
    {"txs", transfer_aliases, 0xB7},
    {"tys", transfer_aliases, 0xB7},
    {"wai", inherent, 0x3E},
    {"wav", prefixed_inherent, 0x3C},
    {"wavr", inherent, 0x3C},
    {"xgdx", transfer_aliases, 0xB7},
    {"xgdy", transfer_aliases, 0xB7},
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
    {"bsz", directive, ZMB},
    {"db", directive, FCB},
    {"dc.b", directive, FCB},
    {"dc.w", directive, FDB},
    {"ds", directive, RMB},
    {"ds.b", directive, RMB},
    {"ds.w", directive, RMB},
    {"dw", directive, FDB},
    {"end", directive, NULL_OP},
    {"equ", directive, EQU},
    {"fcb", directive, FCB},
    {"fcc", directive, FCC},
    {"fdb", directive, FDB},
    {"fill", directive, FILL},
    {"loc", directive, LOC},
    {"nam", directive, NULL_OP},
    {"name", directive, NULL_OP},
    {"opt", directive, OPT},
    {"org", directive, ORG},
    {"pag", directive, NULL_OP},
    {"page", directive, NULL_OP},
    {"redef", directive, REDEF},
    {"rmb", directive, RMB},
    {"rmw", directive, RMB},
    {"spc", directive, NULL_OP},
    {"ttl", directive, NULL_OP},
    {"zmb", directive, ZMB},
}};
// clang-format on

static_assert(sorted_by_mnemonic(pseudo), "table12: directive rows out of order");
