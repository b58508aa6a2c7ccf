// The CPU12's cycle count of every instruction in every form it is assembled in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "table12.h"

// One row per row of `table`, in the same order. The text lists the instruction's forms with
// their counts: "imm 1, dir 3, ...". Two counts, as in "rel8 3/1", are the branch taken and
// not taken; the listing shows the first. The counts are the CPU12's, row for row those of
// the reference file cpu12-cycles.csv (the CPU12 Reference Manual's instruction glossary,
// or the cycle column of the binutils m68hc12 opcode table where no glossary page was at
// hand), which Cycles_run.EveryFormOfTheReference reads when it is there.
struct timing {
    // Must equal the mnemonic of the `table` row at the same index; timings_match_table compares
    // the two row by row.
    const char* mnemonic;
    // Parsed at compile time by read_counts: a form name, one blank, a count, an optional
    // "/count", then ", " before the next form. Text that breaks this shape reaches
    // unreadable_cycle_text, which is not constexpr, so cycle_rows cannot be initialised and the
    // build fails.
    const char* counts;
};

// The form names of the texts, in the order of `form`.
inline constexpr std::array<std::string_view, form_count> form_names = {
    "",     "inh",     "imm",     "dir",     "ext",     "idx",     "idx1",
    "idx2", "[idx2]",  "[D,idx]", "rel8",    "rel9",    "rel16",   "reg",
    "trap", "imm-ext", "imm-idx", "ext-ext", "ext-idx", "idx-ext", "idx-idx",
};

// Index 0 is the empty name of form::none; form_named starts its search at 1, so no text can name
// that form.
static_assert(form_names[static_cast<std::size_t>(form::d_ind)] == "[D,idx]" &&
                  form_names[static_cast<std::size_t>(form::trap)] == "trap" &&
                  form_names.back() == "idx-idx",
              "cycles12: form_names out of step with form");

// clang-format off
inline constexpr std::array<timing, 228> timings = {{
    {"aba", "inh 2"},
    {"abx", "inh 2"},
    {"aby", "inh 2"},
    {"adca", "imm 1, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"adcb", "imm 1, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"adda", "imm 1, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"addb", "imm 1, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"addd", "imm 2, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"anda", "imm 1, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"andb", "imm 1, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"andcc", "imm 1"},
    {"asl", "ext 4, idx 3, idx1 4, idx2 5, [idx2] 6, [D,idx] 6"},
    {"asla", "inh 1"},
    {"aslb", "inh 1"},
    {"asld", "inh 1"},
    {"asr", "ext 4, idx 3, idx1 4, idx2 5, [idx2] 6, [D,idx] 6"},
    {"asra", "inh 1"},
    {"asrb", "inh 1"},
    {"bcc", "rel8 3/1"},
    {"bclr", "dir 4, ext 4, idx 4, idx1 4, idx2 6"},
    {"bcs", "rel8 3/1"},
    {"beq", "rel8 3/1"},
    {"bge", "rel8 3/1"},
    {"bgnd", "inh 5"},
    {"bgt", "rel8 3/1"},
    {"bhi", "rel8 3/1"},
    {"bhs", "rel8 3/1"},
    {"bita", "imm 1, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"bitb", "imm 1, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"bkgnd", "inh 5"},
    {"ble", "rel8 3/1"},
    {"blo", "rel8 3/1"},
    {"bls", "rel8 3/1"},
    {"blt", "rel8 3/1"},
    {"bmi", "rel8 3/1"},
    {"bne", "rel8 3/1"},
    {"bpl", "rel8 3/1"},
    {"bra", "rel8 3"},
    {"brclr", "dir 4, ext 5, idx 4, idx1 6, idx2 8"},
    {"brn", "rel8 1"},
    {"brset", "dir 4, ext 5, idx 4, idx1 6, idx2 8"},
    {"bset", "dir 4, ext 4, idx 4, idx1 4, idx2 6"},
    {"bsr", "rel8 4"},
    {"bvc", "rel8 3/1"},
    {"bvs", "rel8 3/1"},
    {"call", "ext 8, idx 8, idx1 8, idx2 9, [idx2] 10, [D,idx] 10"},
    {"cba", "inh 2"},
    {"cbnz", "rel9 3/3"},
    {"clc", "inh 1"},
    {"cli", "inh 1"},
    {"clr", "ext 3, idx 2, idx1 3, idx2 4, [idx2] 5, [D,idx] 5"},
    {"clra", "inh 1"},
    {"clrb", "inh 1"},
    {"clv", "inh 1"},
    {"cmpa", "imm 1, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"cmpb", "imm 1, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"cmpd", "imm 2, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"cmps", "imm 2, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"cmpx", "imm 2, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"cmpy", "imm 2, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"com", "ext 4, idx 3, idx1 4, idx2 5, [idx2] 6, [D,idx] 6"},
    {"coma", "inh 1"},
    {"comb", "inh 1"},
    {"cpd", "imm 2, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"cps", "imm 2, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"cpx", "imm 2, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"cpy", "imm 2, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"daa", "inh 3"},
    {"dbeq", "rel9 3/3"},
    {"dbne", "rel9 3/3"},
    {"dec", "ext 4, idx 3, idx1 4, idx2 5, [idx2] 6, [D,idx] 6"},
    {"deca", "inh 1"},
    {"decb", "inh 1"},
    {"des", "inh 2"},
    {"dex", "inh 1"},
    {"dey", "inh 1"},
    {"ediv", "inh 11"},
    {"edivs", "inh 12"},
    {"emacs", "ext 13"},
    {"emaxd", "idx 4, idx1 4, idx2 5, [idx2] 7, [D,idx] 7"},
    {"emaxm", "idx 4, idx1 5, idx2 6, [idx2] 7, [D,idx] 7"},
    {"emind", "idx 4, idx1 4, idx2 5, [idx2] 7, [D,idx] 7"},
    {"eminm", "idx 4, idx1 5, idx2 6, [idx2] 7, [D,idx] 7"},
    {"emul", "inh 3"},
    {"emuls", "inh 3"},
    {"eora", "imm 1, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"eorb", "imm 1, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"etbl", "idx 10"},
    {"exg", "reg 1"},
    {"fdiv", "inh 12"},
    {"ibeq", "rel9 3/3"},
    {"ibne", "rel9 3/3"},
    {"idiv", "inh 12"},
    {"idivs", "inh 12"},
    {"inc", "ext 4, idx 3, idx1 4, idx2 5, [idx2] 6, [D,idx] 6"},
    {"inca", "inh 1"},
    {"incb", "inh 1"},
    {"ins", "inh 2"},
    {"inx", "inh 1"},
    {"iny", "inh 1"},
    {"jmp", "ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"jsr", "dir 4, ext 4, idx 4, idx1 4, idx2 5, [idx2] 7, [D,idx] 7"},
    {"lbcc", "rel16 4/3"},
    {"lbcs", "rel16 4/3"},
    {"lbeq", "rel16 4/3"},
    {"lbge", "rel16 4/3"},
    {"lbgt", "rel16 4/3"},
    {"lbhi", "rel16 4/3"},
    {"lbhs", "rel16 4/3"},
    {"lble", "rel16 4/3"},
    {"lblo", "rel16 4/3"},
    {"lbls", "rel16 4/3"},
    {"lblt", "rel16 4/3"},
    {"lbmi", "rel16 4/3"},
    {"lbne", "rel16 4/3"},
    {"lbpl", "rel16 4/3"},
    {"lbra", "rel16 4"},
    {"lbrn", "rel16 3"},
    {"lbsr", "rel16 5"},
    {"lbvc", "rel16 4/3"},
    {"lbvs", "rel16 4/3"},
    {"lda", "imm 1, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"ldaa", "imm 1, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"ldab", "imm 1, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"ldad", "imm 2, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"ldb", "imm 1, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"ldd", "imm 2, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"lds", "imm 2, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"ldx", "imm 2, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"ldy", "imm 2, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"leas", "idx 2, idx1 2, idx2 2"},
    {"leax", "idx 2, idx1 2, idx2 2"},
    {"leay", "idx 2, idx1 2, idx2 2"},
    {"lsl", "ext 4, idx 3, idx1 4, idx2 5, [idx2] 6, [D,idx] 6"},
    {"lsla", "inh 1"},
    {"lslb", "inh 1"},
    {"lsld", "inh 1"},
    {"lsr", "ext 4, idx 3, idx1 4, idx2 5, [idx2] 6, [D,idx] 6"},
    {"lsra", "inh 1"},
    {"lsrb", "inh 1"},
    {"lsrd", "inh 1"},
    {"maxa", "idx 4, idx1 4, idx2 5, [idx2] 7, [D,idx] 7"},
    {"maxm", "idx 4, idx1 5, idx2 6, [idx2] 7, [D,idx] 7"},
    {"mem", "inh 5"},
    {"mina", "idx 4, idx1 4, idx2 5, [idx2] 7, [D,idx] 7"},
    {"minm", "idx 4, idx1 5, idx2 6, [idx2] 7, [D,idx] 7"},
    {"movb", "imm-ext 4, imm-idx 4, ext-ext 6, ext-idx 5, idx-ext 5, idx-idx 5"},
    {"movw", "imm-ext 5, imm-idx 4, ext-ext 6, ext-idx 5, idx-ext 5, idx-idx 5"},
    {"mul", "inh 3"},
    {"neg", "ext 4, idx 3, idx1 4, idx2 5, [idx2] 6, [D,idx] 6"},
    {"nega", "inh 1"},
    {"negb", "inh 1"},
    {"nop", "inh 1"},
    {"ora", "imm 1, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"oraa", "imm 1, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"orab", "imm 1, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"orb", "imm 1, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"orcc", "imm 1"},
    {"psha", "inh 2"},
    {"pshb", "inh 2"},
    {"pshbyte", "imm-idx 4, ext-idx 5, idx-idx 5"},
    {"pshc", "inh 2"},
    {"pshd", "inh 2"},
    {"pshword", "imm-idx 4, ext-idx 5, idx-idx 5"},
    {"pshx", "inh 2"},
    {"pshy", "inh 2"},
    {"pula", "inh 3"},
    {"pulb", "inh 3"},
    {"pulbyte", "idx-ext 5, idx-idx 5"},
    {"pulc", "inh 3"},
    {"puld", "inh 3"},
    {"pulword", "idx-ext 5, idx-idx 5"},
    {"pulx", "inh 3"},
    {"puly", "inh 3"},
    {"rev", "inh 5"},  // the CPU: by the rules; the count is kept
    {"revw", "inh 5"},  // the CPU: by the rules; the count is kept
    {"rol", "ext 4, idx 3, idx1 4, idx2 5, [idx2] 6, [D,idx] 6"},
    {"rola", "inh 1"},
    {"rolb", "inh 1"},
    {"ror", "ext 4, idx 3, idx1 4, idx2 5, [idx2] 6, [D,idx] 6"},
    {"rora", "inh 1"},
    {"rorb", "inh 1"},
    {"rtc", "inh 6"},
    {"rti", "inh 10"},  // the CPU: 8 to 10; the count is kept
    {"rts", "inh 5"},
    {"sba", "inh 2"},
    {"sbca", "imm 1, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"sbcb", "imm 1, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"sec", "inh 1"},
    {"sei", "inh 1"},
    {"sev", "inh 1"},
    {"sex", "reg 1"},
    {"sta", "dir 2, ext 3, idx 2, idx1 3, idx2 3, [idx2] 5, [D,idx] 5"},
    {"staa", "dir 2, ext 3, idx 2, idx1 3, idx2 3, [idx2] 5, [D,idx] 5"},
    {"stab", "dir 2, ext 3, idx 2, idx1 3, idx2 3, [idx2] 5, [D,idx] 5"},
    {"stad", "dir 2, ext 3, idx 2, idx1 3, idx2 3, [idx2] 5, [D,idx] 5"},
    {"stb", "dir 2, ext 3, idx 2, idx1 3, idx2 3, [idx2] 5, [D,idx] 5"},
    {"std", "dir 2, ext 3, idx 2, idx1 3, idx2 3, [idx2] 5, [D,idx] 5"},
    {"stop", "inh 10"},  // the CPU: 2 to 9; the count is kept
    {"sts", "dir 2, ext 3, idx 2, idx1 3, idx2 3, [idx2] 5, [D,idx] 5"},
    {"stx", "dir 2, ext 3, idx 2, idx1 3, idx2 3, [idx2] 5, [D,idx] 5"},
    {"sty", "dir 2, ext 3, idx 2, idx1 3, idx2 3, [idx2] 5, [D,idx] 5"},
    {"suba", "imm 1, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"subb", "imm 1, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"subd", "imm 2, dir 3, ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"swi", "inh 9"},
    {"swpb", "reg 1"},
    {"tab", "inh 2"},
    {"tap", "inh 1"},
    {"tba", "inh 2"},
    {"tbeq", "rel9 3/3"},
    {"tbl", "idx 8"},
    {"tbne", "rel9 3/3"},
    {"tfr", "reg 1"},
    {"tpa", "inh 1"},
    {"trap", "trap 11"},
    {"tst", "ext 3, idx 3, idx1 3, idx2 4, [idx2] 6, [D,idx] 6"},
    {"tsta", "inh 1"},
    {"tstb", "inh 1"},
    {"tsx", "inh 1"},
    {"tsy", "inh 1"},
    {"txs", "inh 1"},
    {"tys", "inh 1"},
    {"wai", "inh 14"},  // the CPU: 5 and on; the count is kept
    {"wav", "inh 8"},  // the CPU: 8 and on; the count is kept
    {"wavr", "inh 8"},  // no count given; the count is kept
    {"xgdx", "inh 1"},
    {"xgdy", "inh 1"},
}};
// clang-format on

// The counts of one row, read from its text; 0 where the instruction has no such form.
struct cycle_count {
    // The first count, or the only one; 0 means the row has no such form. read_count refuses a
    // count of 0 and any count over two digits, so a real count runs from 1 to 99 and fits in
    // int8_t.
    int8_t taken = 0;
    // Set only when a "/" follows the first count; timings_match_table allows it only on rel8,
    // rel9 and rel16.
    int8_t not_taken = 0;
};
// Built by read_counts, one per `timings` row, and indexed by form number.
struct cycle_row {
    // Zero-initialised, so every form the text does not name reads as absent, and count[0] for
    // form::none always stays 0.
    std::array<cycle_count, form_count> count{};
    // cycles_of falls back to this form when the form the encoder recorded has no count on the
    // row.
    form first = form::none;  // the form the text names first
};

// Reached only by a text that cannot be read: the table then does not compile.
inline void unreadable_cycle_text() {}

// Reads decimal digits starting at `at` and leaves `at` on the first non-digit. For "3/1" with
// `at` on the 3, n becomes 3 and `at` stops on the "/" for read_counts to check.
constexpr int read_count(std::string_view text, std::size_t& at) {
    int n = 0;
    std::size_t start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') n = n * 10 + (text[at++] - '0');
    // Three rules: at least one digit, at most two, and not zero. Zero is kept to mean an absent
    // form, and two digits keep the value inside int8_t.
    if (at == start || at - start > 2 || n == 0) unreadable_cycle_text();
    return n;
}

// A linear search over form_names, returning the form whose name matches exactly, with case and
// brackets as written.
constexpr form form_named(std::string_view name) {
    for (std::size_t f = 1; f < form_count; f++)
        if (form_names[f] == name) return static_cast<form>(f);
    unreadable_cycle_text();
    // Unreachable during constant evaluation, because the call above already ends it; it still
    // gives the function a return on every path.
    return form::none;
}

// Worked trace for "rel8 3/1": the blank is at 4, so the form is rel8 and first becomes rel8. `at`
// moves to 5 and taken becomes 3. The "/" at 6 moves `at` to 7, and not_taken becomes 1. `at` is
// now 8, the text's size, so the row is returned.
constexpr cycle_row read_counts(std::string_view text) {
    cycle_row row;
    std::size_t at = 0;
    for (;;) {
        // A form name ends at its first blank. "[D,idx]" holds a comma but no blank, so it is read
        // whole. Text with no blank, including empty text, gives npos and is refused.
        std::size_t blank = text.find(' ', at);
        if (blank == std::string_view::npos) unreadable_cycle_text();
        form f = form_named(text.substr(at, blank - at));
        cycle_count& c = row.count[static_cast<std::size_t>(f)];
        // This duplicate test works because a form already read always has a nonzero taken count.
        if (c.taken != 0) unreadable_cycle_text();  // a form named twice
        // Only the first form named sets this; later forms leave it unchanged.
        if (row.first == form::none) row.first = f;
        at = blank + 1;
        c.taken = static_cast<int8_t>(read_count(text, at));
        if (at < text.size() && text[at] == '/') {
            at++;
            c.not_taken = static_cast<int8_t>(read_count(text, at));
        }
        // The row ends only when a count ends exactly at the end of the text, so trailing blanks
        // or a trailing comma are refused.
        if (at == text.size()) return row;
        // Forms must be separated by exactly a comma and one blank; any other separator is
        // refused.
        if (text.substr(at, 2) != ", ") unreadable_cycle_text();
        at += 2;
    }
}

// Parsed once at compile time, in `timings` order. Once timings_match_table holds, rows[i] belongs
// to table[i], which is how cycles_of finds a row's counts from its position in `table`.
inline constexpr auto cycle_rows = [] {
    std::array<cycle_row, timings.size()> rows{};
    for (std::size_t i = 0; i < timings.size(); i++) rows[i] = read_counts(timings[i].counts);
    return rows;
}();

// form_names lists 21 names, so form numbers stop at 20 and every bit fits in 32.
constexpr uint32_t form_bit(form f) { return uint32_t{1} << static_cast<unsigned>(f); }

// The forms the encoder of a row can assemble it in: a row must count each of them, and
// nothing else. Aliases written as another instruction count as the one form they stand for.
constexpr uint32_t forms_made(cls clss, std::string_view name) {
    // Plain indexed forms only: the 5-bit postbyte, the 9-bit offset and the 16-bit offset.
    constexpr uint32_t indexed = form_bit(form::idx) | form_bit(form::idx1) | form_bit(form::idx2);
    // The two bracketed forms, [n16,r] and [D,r].
    constexpr uint32_t indirect = form_bit(form::idx2_ind) | form_bit(form::d_ind);
    // Every memory form an operand can take: direct, extended, plain indexed and indirect.
    constexpr uint32_t memory = form_bit(form::dir) | form_bit(form::ext) | indexed | indirect;
    switch (clss) {
        case inherent:
        case prefixed_inherent:
        // The encoder rewrites aliases into other instructions and records those instructions'
        // forms, which their own rows lack. cycles_of then uses the row's first form, and inh is
        // the only form these rows have.
        case cc_aliases:
        case index_aliases:
        case transfer_aliases:
            return form_bit(form::inh);
        case byte_ops:
        case word_ops:
        case prefixed_word_ops:
            // These classes add immediate to every memory form.
            return form_bit(form::imm) | memory;
        case cc_masks:
            return form_bit(form::imm);
        case short_branches:
            return form_bit(form::rel8);
        case long_branches:
            return form_bit(form::rel16);
        case stores:
            // lbsr belongs to this class, but general rewrites it as jsr with a 16-bit pc offset,
            // so its row counts rel16 alone. The other members of the class have every memory form
            // but no immediate one.
            return name == "lbsr" ? form_bit(form::rel16) : memory;
        case transfers:
            return form_bit(form::reg);
        case address_loads:
            // indexed_only reaches plain_indexed here, which refuses brackets, so no indirect form
            // is possible.
            return indexed;
        case read_modify_writes:
        case prefixed_read_modify_writes:
            // read_modify_write has no direct encoding, since even a page-zero address gets two
            // bytes, and it refuses immediate operands.
            return form_bit(form::ext) | indexed | indirect;
        case bit_branches:
            // Non-call members use plain_indexed, which refuses brackets, and bitop picks between
            // direct and extended.
            return form_bit(form::dir) | form_bit(form::ext) | indexed;
        case bit_set_clear:
            // For call, bitop always returns the extended opcode, and do_indexed accepts brackets.
            if (name == "call") return form_bit(form::ext) | indexed | indirect;
            return form_bit(form::dir) | form_bit(form::ext) | indexed;
        case loop_primitives:
            return form_bit(form::rel9);
        case prefixed_indexed_only:
            // the table lookups have the 5-bit postbyte only
            return name == "tbl" || name == "etbl" ? form_bit(form::idx) : indexed | indirect;
        case trap_emacs:
            // trap takes one byte with no address and is counted as its own trap form. emacs
            // always takes a 16-bit address.
            return name == "trap" ? form_bit(form::trap) : form_bit(form::ext);
        case byte_moves:
        case word_moves:
            // rewrite_push_pull turns the operand into "<source> n,-sp", so the destination is
            // always indexed.
            if (name.starts_with("psh"))
                return form_bit(form::imm_idx) | form_bit(form::ext_idx) | form_bit(form::idx_idx);
            // Pulls become "n,sp+ <destination>", so the source is always indexed and an immediate
            // form cannot occur.
            if (name.starts_with("pul")) return form_bit(form::idx_ext) | form_bit(form::idx_idx);
            return form_bit(form::imm_ext) | form_bit(form::imm_idx) | form_bit(form::ext_ext) |
                   form_bit(form::ext_idx) | form_bit(form::idx_ext) | form_bit(form::idx_idx);
        case directive:
            // A directive has no forms, so it falls through to return 0, and a row of that class
            // would have to name none.
            break;
    }
    return 0;
}

// Row by row the same mnemonics as `table`, each counting exactly the forms its encoder
// makes; only a relative form has a second count, for the branch not taken.
constexpr bool timings_match_table() {
    // Both lists must have the same length, since rows are matched to one another by index alone.
    if (timings.size() != table.size()) return false;
    for (std::size_t i = 0; i < table.size(); i++) {
        // Mnemonics must match row for row, and the comparison is case-sensitive.
        if (std::string_view(timings[i].mnemonic) != table[i].mnemonic) return false;
        uint32_t counted = 0;
        for (std::size_t f = 0; f < form_count; f++) {
            const cycle_count& c = cycle_rows[i].count[f];
            // Builds the set of forms this row counts, one bit per form with a nonzero taken
            // count.
            if (c.taken != 0) counted |= uint32_t{1} << f;
            bool relative = f == static_cast<std::size_t>(form::rel8) ||
                            f == static_cast<std::size_t>(form::rel9) ||
                            f == static_cast<std::size_t>(form::rel16);
            // A second count on any form other than rel8, rel9 or rel16 fails the check.
            if (c.not_taken != 0 && !relative) return false;
        }
        // Set equality is required: a counted form the encoder never makes fails, and so does a
        // form the encoder makes that has no count.
        if (counted != forms_made(table[i].clss, table[i].mnemonic)) return false;
    }
    return true;
}
// Evaluated during compilation, so any mismatch between `timings` and `table` stops the build
// instead of producing a wrong listing.
static_assert(timings_match_table(),
              "cycles12: a row differs from table12 or counts other forms than its encoder makes");
