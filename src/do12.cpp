// Instruction encoders: operand scan, class dispatch and every CPU12 operand form.
#include <array>
#include <cstring>
#include <string>

#include "funcs12.h"

namespace {

// What the operand scan found: the last mode marker, the one before it, and how
// many commas stand in front of an index register.
struct op_scan {
    int amode = 'h';
    int amode2 = 'h';
    int comma_ctr = 0;
};

// Advance the cursor by one character, but never past the end of the operand.
void step_one() {
    if (*Optr != '\0') Optr++;
}

// The end of the part of an operand that the scans look at.
constexpr bool scan_end(char c) { return c == '\0' || c == ';' || c == ':' || c == '\n'; }

// What the scans stop at, one table read per character: the end, a '#' or ',', or the
// quote of a character constant, which is stepped over whole.
enum : uint8_t { SCAN_END = 1, SCAN_MARK = 2, SCAN_QUOTE = 4 };
constexpr auto SCAN_STOPS = [] {
    std::array<uint8_t, 256> t{};
    for (char c : {'\0', ';', ':', '\n'}) t[static_cast<unsigned char>(c)] = SCAN_END;
    t['#'] = t[','] = SCAN_MARK;
    t['\''] = SCAN_QUOTE;
    return t;
}();
static_assert([] {
    for (int c = 0; c < 256; c++)
        if (((SCAN_STOPS[c] & SCAN_END) != 0) != scan_end(static_cast<char>(c))) return false;
    return true;
}());

// The next '#', ',' or end of the scanned part at or after p, outside character constants.
char* next_stop(char* p) {
    for (;;) {
        while (SCAN_STOPS[static_cast<unsigned char>(*p)] == 0) p++;
        if (*p != '\'') return p;
        p = skip_char_const(p);
    }
}

void set_operand(const std::string& text) {
    Operand = text;
    Optr = Operand.data();
}

void op_error(const char* fmt) { error(strf(fmt, Op.c_str())); }

bool plain_indexed(int lim_5bit, int tail = 0);

op_scan scan_operand(cls clss) {
    op_scan s;
    for (char* peek = next_stop(Optr); !scan_end(*peek); peek = next_stop(peek)) {
        if (*peek++ == '#') {
            s.amode2 = s.amode;
            s.amode = 'd';
        } else if (is_index_reg(peek)) {  // after a ','
            s.amode2 = s.amode;
            s.amode = 'e';
            if (*peek != '\0') peek++;
            s.comma_ctr++;
        }
    }
    // A leading "#" makes the operand immediate whatever follows it.
    if (clss != byte_moves && clss != word_moves && Operand[0] == '#') s.amode = 'd';
    return s;
}

void blank_commas() {
    for (char* p = next_stop(Optr); !scan_end(*p); p = next_stop(p + 1))
        if (*p == ',') *p = ' ';
}

// ---------- simple classes ----------

void immediate_only(int opcode, const op_scan& s) {
    if (s.amode != 'd') {
        op_error("Opcode %s must use immediate mode.");
        return;
    }
    emit(opcode);
    step_one();
    eval();
    check_byte_value();
    emit(lobyte(Result));
}

// clc, cli, clv, sec, sei, sev become andcc or orcc with the matching mask.
bool cc_alias(op_scan& s) {
    bool clear = Op.starts_with("cl");
    const char* mask = nullptr;
    switch (Op.size() > 2 ? Op[2] : '\0') {
        case 'c':
            mask = clear ? "#$FE" : "#$01";
            break;
        case 'i':
            mask = clear ? "#$EF" : "#$10";
            break;
        case 'v':
            mask = clear ? "#$FD" : "#$02";
            break;
    }
    if (mask == nullptr) {
        op_error(clear ? "Bad clear opcode %s; must be cli, clv, or clc."
                       : "Bad set opcode %s; must be sei, sev, or sec.");
        return false;
    }
    Op = clear ? "andcc" : "orcc";
    set_operand(mask);
    s.amode = 'd';
    return true;
}

// The distance from next to the branch target eval just left, as a 16-bit word. A target
// that does not fit in 16 bits is out of reach of every branch: the distance is then one
// no branch takes.
uint16_t distance(int next) {
    if (Result < -32768 || Result > 65535) [[unlikely]]
        return 0x8000;
    return static_cast<uint16_t>(Result - next);
}

void short_branch(int opcode) {
    const auto errors = Err_count;
    eval();
    auto dist = distance(Pc + 2);
    emit(opcode);
    if (dist > 0x7F && dist < 0xFF80 && Pass == 2) {
        if (Err_count == errors) error("Branch target out of range.");  // not for a missing one
        emit(0xFE);  // a branch to itself keeps the size
    } else {
        emit(lobyte(dist));
    }
}

void long_branch(int opcode) {
    eval();
    cut_to_word();
    auto dist = static_cast<int16_t>(Result - (Pc + 4));
    emit(0x18);
    emit(opcode);
    eword(dist);
}

void indexed_only(int opcode, const op_scan& s, bool indirect_ok) {
    if (s.amode != 'e') {
        op_error("Opcode %s can only use indexed addressing mode.");
        return;
    }
    emit(opcode);
    if (indirect_ok)
        do_indexed(0);
    else
        plain_indexed(0);
}

// abx, aby, ins, des become the load-effective-address they stand for.
void index_alias(op_scan& s) {
    struct alias {
        const char* from;
        const char* op;
        const char* operand;
    };
    static constexpr alias aliases[] = {
        {"abx", "leax", "b,x"},
        {"aby", "leay", "b,y"},
        {"ins", "leas", "1,sp"},
        {"des", "leas", "-1,sp"},
    };
    for (const auto& a : aliases) {
        if (Op == a.from) {
            Op = a.op;
            set_operand(a.operand);
            s.amode = 'e';
            return;
        }
    }
}

void prefixed_indexed(int opcode, const op_scan& s) {
    emit(0x18);
    if (Op == "tbl" || Op == "etbl") {
        emit(opcode);
        plain_indexed(1);  // the table-lookup postbyte has room for short offsets only
        return;
    }
    indexed_only(opcode, s, true);
}

void read_modify_write(int opcode, const op_scan& s) {
    if (s.amode == 'd' || s.amode == 'g') {
        op_error("Immediate mode not allowed for opcode %s.");
        return;
    }
    if (s.amode == 'e') {
        emit(opcode);
        do_indexed(0);
        return;
    }
    // No direct form exists: even a page-zero address takes two bytes.
    Form = form::ext;
    eval();
    cut_to_word();
    emit(Op == "jmp" ? opcode + 1 : opcode + 0x10);
    eword(Result);
}

void trap_or_emacs(int opcode, const op_scan& s) {
    bool trap = Op == "trap";
    emit(0x18);
    if (!trap) emit(opcode);
    if (s.amode == 'd' || s.amode == 'g') {
        op_error("Immediate mode not allowed for opcode %s.");
        return;
    }
    if (s.amode == 'e') {
        op_error("Indexed mode not allowed for opcode %s.");
        return;
    }
    const std::size_t later = fwd_terms();
    eval();
    if (!trap) {
        cut_to_word();
        eword(Result);
        return;
    }
    if ((Result >= 0x30 && Result <= 0x39) || (Result >= 0x40 && Result <= 0xFF)) {
        emit(lobyte(Result));
        return;
    }
    // A number that uses a symbol defined further down is known in pass 2 only: pass 1
    // holds its byte, and pass 2 keeps it, so that both passes give the line one size.
    if (value_final(later)) error("Bad range for trap opcode; must be $30-$39 or $40-$ff.");
    if (fwd_terms() != later) emit(0);
}

// ---------- general addressing ----------

// lbsr becomes jsr through a 16-bit pc-relative offset; ">" keeps its size fixed.
void rewrite_lbsr(op_scan& s) {
    s.amode = 'e';
    Optr = Operand.data();
    eval();
    cut_to_word();
    check_here();  // the rewritten operand below is not what the source wrote
    set_operand(strf(">%d,pc", static_cast<int16_t>(Result - 4 - Old_pc)));  // 16-bit wrap
    Op = "jsr";
}

void general(int opcode, cls clss, op_scan& s) {
    if (clss == prefixed_word_ops) emit(0x18);
    if ((clss == prefixed_word_ops || clss == word_ops) && s.amode == 'd') s.amode = 'g';
    if (Op == "lbsr") rewrite_lbsr(s);
    if (s.amode == 'd' && clss != byte_ops) {
        op_error("Immediate mode not allowed for opcode %s.");
        return;
    }
    do_gen(opcode, s.amode);
}

void gen_memory(int op) {
    eval();
    cut_to_word();
    bool jsr = Op == "jsr";
    bool direct = !Force_word && (Force_byte || (Result >= 0 && Result <= 255));
    if (direct) {
        emit(jsr ? op : op + 0x10);
        emit(lobyte(Result));
        Form = form::dir;
    } else {
        emit(jsr ? op - 1 : op + 0x30);
        eword(Result);
        Form = form::ext;
    }
}

// ---------- indexed operand pieces ----------

// The postbyte state of one indexed operand while it is read.
struct index_parts {
    int output_byte = 0;
    bool accum_offset = false;
    int base_reg = 0;
    bool indirect = false;
    int pre = 0;
    int post = 0;
    bool pcr = false;          // sym,pcr: the offset counts from the next instruction
    long after_bracket = 0;    // offset in Operand just past the first closing bracket
    bool known_later = false;  // an increment that uses a symbol pass 1 met before its definition
};

// Blank the closing brackets of an indirect operand; false when there is none.
bool take_brackets(index_parts& ix) {
    Optr++;
    for (char* peek = Optr; *peek != '\0' && !delim(*peek); peek++) {
        if (*peek == '\'') {
            peek = skip_char_const(peek) - 1;  // a quoted ']' or blank is the offset's
            continue;
        }
        if (*peek == ']') {
            *peek = ' ';
            if (!ix.indirect) ix.after_bracket = peek + 1 - Operand.data();
            ix.indirect = true;
        }
    }
    if (!ix.indirect) {
        error("Missing right bracket in indirect addressing mode.");
        return false;
    }
    return true;
}

// The indexed postbyte, which also tells the cycle count which indexed form this is; only
// a listing with cycle counts asks for the form.
void emit_postbyte(int xb) {
    if (Cflag) Form = postbyte_form(xb);
    emit(xb);
}

// Forms whose opcode has no indirect postbyte: the brackets are read, then refused, and
// nothing more of the operand is encoded. False when refused.
bool plain_indexed(int lim_5bit, int tail) {
    if (*Optr != '[') {
        do_indexed(lim_5bit, tail);
        return true;
    }
    index_parts ix;
    if (take_brackets(ix)) op_error("Indirect indexed addressing cannot be used with %s opcode.");
    return false;
}

// Signs around the register after the first comma: 1,+x 1,-x 1,x+ 1,x-.
bool find_inc_dec(index_parts& ix) {
    char* peek = Optr;
    while (*peek != '\0' && *peek != ',') peek = *peek == '\'' ? skip_char_const(peek) : peek + 1;
    if (*peek == '\0') return true;
    peek++;
    if (*peek == '+' || *peek == '-') {
        ix.pre = *peek == '+' ? 1 : -1;
        peek++;
    }
    while (alpha(*peek)) peek++;
    if (*peek == '+' || *peek == '-') ix.post = *peek == '+' ? 1 : -1;
    if (ix.pre && ix.post) {
        error("Cannot specify both pre- and post- operations.");
        return false;
    }
    return true;
}

// A one-letter offset a, b or d is an accumulator; anything else is an expression.
bool read_offset(index_parts& ix) {
    char c = (*Optr != '\0' && Optr[1] == ',') ? mapdn(*Optr) : '\0';
    if (c == 'a' || c == 'b') {
        if (ix.indirect) {
            error("This indirect mode requires D-accumulator offset.");
            return false;
        }
        ix.output_byte = c == 'a' ? 0xE4 : 0xE5;
        ix.accum_offset = true;
        Optr++;
    } else if (c == 'd') {
        ix.output_byte = ix.indirect ? 0xE7 : 0xE6;
        if (ix.indirect) Force_word = 0;
        ix.accum_offset = true;
        Optr++;
    } else if (*Optr == ',') {
        Result = 0;  // ,x is 0,x
        Force_byte = Force_word = 0;
    } else {
        // An increment amount may use a symbol that pass 1 does not know yet (emit_inc_dec).
        const bool inc_dec = ix.pre != 0 || ix.post != 0;
        const std::size_t later = inc_dec ? fwd_terms() : 0;
        eval();
        cut_to_word();
        ix.known_later = inc_dec && fwd_terms() != later;
    }
    return true;
}

bool read_index_reg(index_parts& ix) {
    if (!is_index_reg(Optr)) {
        error("Invalid index register specified.");
        return false;
    }
    char c = mapdn(*Optr);
    Optr++;
    switch (c) {
        case 'x':
            ix.base_reg = 0;
            break;
        case 'y':
            ix.base_reg = 1;
            break;
        case 's':
            ix.base_reg = 2;
            break;
        case 'p':
            ix.base_reg = 3;
            ix.pcr = mapdn(Optr[0]) == 'c' && mapdn(Optr[1]) == 'r';
            if (ix.pre) {
                error("Preincrement/predecrement are not valid with pc register.");
                return false;
            }
            if (ix.post) {
                error("Postincrement/postdecrement are not valid with pc register.");
                return false;
            }
            break;
        default:
            error("Index register required but not specified or unknown.");
            return false;
    }
    return true;
}

// The automatic increment and decrement postbyte: k-1 going up, 16-k going down.
bool emit_inc_dec(const index_parts& ix) {
    int increment_value = Result;
    if (increment_value > 8 || increment_value < 1) {
        // An amount that uses a symbol defined further down is known in pass 2 only: pass 1
        // holds the postbyte, and pass 2 keeps it, so that both passes give one size.
        if (Pass == 2 || !ix.known_later)
            error("Indexed addressing increment must be in range 1 to 8.");
        if (!ix.known_later) return false;
        increment_value = 1;
    }
    if (ix.indirect) {
        error("Indirect addressing only valid with D-register or 16 bit offset.");
        return false;
    }
    if (ix.pre == -1 || ix.post == -1) increment_value = -increment_value;
    if (ix.pre == 1) increment_value--;
    if (ix.post == 1) increment_value--;
    emit_postbyte((ix.pre ? 0x20 : 0x30) + (increment_value & 0x0F) + ix.base_reg * 0x40);
    return true;
}

// Moves and table lookups have the 5-bit postbyte only, so size hints and forward
// references cannot choose another. An offset out of range still takes one postbyte
// (offset 0): pass 1 may have seen a later symbol as 0, and the sizes must agree.
void emit_short_offset(int rr) {
    if (Result < -16 || Result > 15) {
        error("Constant offset out of range.");
        emit_postbyte(rr * 0x40);
        return;
    }
    emit_postbyte(rr * 0x40 + (Result & 0x1F));
}

// The smallest constant-offset form the value and its size hints allow.
bool emit_constant_offset(const index_parts& ix, int lim_5bit) {
    int rr = ix.base_reg;
    if (lim_5bit && !ix.indirect) {
        emit_short_offset(rr);
        return true;
    }
    if (ix.indirect) Force_word = 1;  // the only indirect constant form is 16 bits
    if (!Force_byte && !Force_word) {
        if (Result >= -16 && Result <= -1) {
            emit_postbyte(rr * 0x40 + 0x10 + (Result + 16));
            return true;
        }
        if (Result >= 0 && Result <= 15) {
            emit_postbyte(rr * 0x40 + Result);
            return true;
        }
    }
    if (lim_5bit && (Result < -16 || Result > 15)) {
        error("Constant offset out of range.");
        return false;
    }
    if (!Force_word) {
        if (Result >= -256 && Result <= -1) {
            emit_postbyte(0xE1 + rr * 8);
            emit(Result);
            return true;
        }
        if (Result >= 0 && Result <= 255) {
            emit_postbyte(0xE0 + rr * 8);
            emit(Result);
            return true;
        }
        if (Force_byte) {
            error("Offset larger than 9 bits.");
            return false;
        }
    }
    emit_postbyte((ix.indirect ? 0xE3 : 0xE2) + rr * 8);
    eword(Result);
    return true;
}

// sym,pcr: the offset is sym minus the address of the instruction that follows, which
// depends on the size of the form, so each form is tried with its own offset; the choice
// is the smallest that fits, as for other constant offsets. tail counts the bytes of the
// instruction after the indexed operand (a mask, a branch offset, a page).
void emit_pcr_offset(const index_parts& ix, int lim_5bit, int tail) {
    const int16_t target = Result;
    auto offset = [target, tail](int size) {
        return static_cast<int16_t>(target - (Pc + size + tail));
    };
    if (lim_5bit && !ix.indirect) {
        Result = offset(1);
        if (Pass == 1) Result = 0;  // a later target is still 0: pass 2 checks the range
        emit_short_offset(3);
        return;
    }
    if (ix.indirect) Force_word = 1;  // the only indirect constant form is 16 bits
    if (!Force_byte && !Force_word) {
        int16_t n = offset(1);
        if (n >= -16 && n <= 15) {
            emit_postbyte(0xC0 + (n & 0x1F));
            return;
        }
    }
    if (!Force_word) {
        int16_t n = offset(2);
        bool fits = n >= -256 && n <= 255;
        if (fits || Force_byte) {
            // Under "<" a target not yet defined is 0 in pass 1: the size holds, pass 2 checks.
            if (!fits && Pass == 2) error("Offset larger than 9 bits.");
            emit_postbyte(n < 0 ? 0xF9 : 0xF8);
            emit(lobyte(n));
            return;
        }
    }
    int16_t n = offset(3);
    emit_postbyte(ix.indirect ? 0xFB : 0xFA);
    eword(n);
}

// ---------- register fields ----------

// Read the next character of a register name, folded, without passing the end.
char next_reg_char() {
    char c = mapdn(*Optr);
    if (c != '\0') Optr++;
    return c;
}

// ccr, a lone c before a blank, or any c-name with a warning (code 2).
bool read_ccr() {
    if (*Optr == ' ') return true;
    if (next_reg_char() != 'c' || next_reg_char() != 'r') {
        warn("Assuming ccr for the register name in this instruction.");
        return false;
    }
    return true;
}

// sp, a lone s before a blank, or any s-name with a warning (code 7).
bool read_sp() {
    if (*Optr == ' ') return true;
    if (next_reg_char() != 'p') {
        warn("Assuming -sp- for the register name in this instruction");
        return false;
    }
    return true;
}

// t, te, tm, tem, tmp or temp, then 3 as the source or 2 as the destination.
bool read_temp(int which_temp) {
    if (mapdn(*Optr) == 'e') Optr++;
    if (mapdn(*Optr) == 'm') {
        Optr++;
        if (mapdn(*Optr) == 'p') Optr++;
    }
    char digit = next_reg_char();
    if (which_temp == 0 && digit != '3') {
        error("Must specify valid temp register t3.");
        return false;
    }
    if (which_temp != 0 && digit != '2') {
        error("Must specify valid temp register t2.");
        return false;
    }
    return true;
}

// t-names become their transfer register names, one blank after each.
const char* alias_reg(char c) {
    switch (c) {
        case 'a':
            return "a ";
        case 'b':
            return "b ";
        case 'p':
            return "ccr ";
        case 's':
            return "sp ";
        case 'x':
            return "x ";
        case 'y':
            return "y ";
    }
    return "";
}

void xfer_alias() {
    blank_commas();
    if (Op.starts_with("t") && Op.size() >= 3) {
        set_operand(std::string(alias_reg(Op[1])) + alias_reg(Op[2]));
        Op = "tfr";
    } else {
        set_operand(Op.substr(2) == "dx" ? "d x" : "d y");
        Op = "exg";
    }
}

void sign_extend() {
    const int errors = Err_count;
    emit(lobyte(do_xfer_ex(0)));
    if (Err_count != errors) return;  // the registers were read and refused once
    Optr = Operand.data();
    int post = do_xfer_ex(0);
    int source = (post >> 4) & 7, dest = post & 7;
    if (source > 2 || dest < 3) op_error("Opcode %s must move from 8-bit to 16-bit regs.");
}

// swpb names one register, read as both source and destination; the cursor ends after it.
int swap_pair() {
    char* name = Optr;
    int source = parse_reg(0);
    Optr = name;
    int dest = parse_reg(1);
    return (source << 4) | dest;
}

void swap_bytes() {
    char* name = Optr;
    int pair = swap_pair();
    emit(lobyte(0x80 + pair));
    Optr = name;
    if (swap_pair() != 0x44) error("Swapb must be specified with D-accumulator only!");
}

void transfer(int opcode, const op_scan& s) {
    blank_commas();
    if (s.amode == 'd') {
        op_error("Immediate mode not allowed for opcode %s.");
        return;
    }
    emit(opcode);
    if (Op == "exg")
        emit(lobyte(do_xfer_ex(0x80)));
    else if (Op == "sex")
        sign_extend();
    else if (Op == "swpb")
        swap_bytes();
    else
        emit(lobyte(do_xfer_ex(0)));
}

void loop_primitive(int opcode) {
    int post = Op[0] == 'i' ? 0x80 : Op[0] == 't' ? 0x40 : 0x00;
    if (Op.size() > 2 && Op[2] == 'n') post += 0x20;
    post += parse_reg(0);
    step_one();  // the separator after the register name
    Optr = skip_white(Optr);
    eval();
    auto dist = distance(Pc + 3);
    emit(opcode);
    if (Pass == 2 && dist >= 0x0100 && dist <= 0xFEFF) error("Branch target out of range.");
    if (dist >= 0x8000) post += 0x10;  // the ninth bit of the offset
    emit(post);
    emit(lobyte(dist));
}

// ---------- bit manipulation and call ----------

// Direct when "<" asks for it or, without ">", the address fits in a byte.
bool bit_direct() { return Force_byte || (!Force_word && static_cast<uint16_t>(Result) <= 255); }

// A name, a number or "*" after the last argument is one argument too many; anything
// else (a bracketed remark, a quote) is left alone.
bool starts_argument(char c) { return alphan(c) || c == '*'; }

void bit_branch_offset() {
    Optr = skip_white(Optr);
    if (scan_end(*Optr)) {
        if (Pass == 2) error("Missing branch target.");
        emit(lobyte(Old_pc - (Pc + 1)));  // back to the first byte keeps the length
        return;
    }
    eval();
    auto dist = distance(Pc + 1);
    if (dist > 0x7F && dist < 0xFF80 && Pass == 2) {
        error("Branch target out of range or missing.");
        emit(lobyte(Old_pc - (Pc + 1)));  // back to the first byte keeps the length
    } else {
        emit(lobyte(dist));
    }
}

void bit_manip(int opcode, cls clss, const op_scan& s) {
    int mode = s.comma_ctr == 1 ? 'e' : 'h';
    emit(bitop(opcode, mode, clss));
    if (mode == 'e') {
        // The bytes after the operand, for sym,pcr: mask and offset, mask, or page.
        int tail = clss == bit_branches ? 2 : (Op == "call" && *Optr == '[') ? 0 : 1;
        if (Op != "call") {
            if (!plain_indexed(0, tail)) return;
        } else if (do_indexed(0, tail)) {
            return;  // an indirect call has no page byte
        }
    } else if (Op == "call" || !bit_direct()) {
        Form = form::ext;
        eword(Result);
    } else {
        Form = form::dir;
        emit(lobyte(Result));
    }
    Optr = skip_white(Optr);
    eval();
    check_byte_value();  // the mask, or the page of call
    emit(lobyte(Result));
    if (clss == bit_branches) {
        bit_branch_offset();
        return;
    }
    check_here();  // the test below looks past blanks, but reading stopped here
    Optr = skip_white(Optr);
    if (starts_argument(*Optr)) op_error("Too many arguments for %s opcode.");
}

// ---------- memory-to-memory moves ----------

// Push and pull aliases become moves through the stack pointer.
void rewrite_push_pull() {
    // The first word ends at a blank or tab outside a character constant.
    char* end = Operand.data();
    while (*end != '\0' && *end != ' ' && *end != '\t')
        end = *end == '\'' ? skip_char_const(end) : end + 1;
    auto peek2 = static_cast<std::size_t>(end - Operand.data());
    std::string rest = Operand.substr(peek2);
    std::string first = Operand.substr(0, peek2);
    if (Op.starts_with("pshb"))
        set_operand(first + " 1,-sp" + rest);
    else if (Op.starts_with("pshw"))
        set_operand(first + " 2,-sp" + rest);
    else if (Op.starts_with("pulb"))
        set_operand("1,sp+ " + Operand);
    else if (Op.starts_with("pulw"))
        set_operand("2,sp+ " + Operand);
}

// movb, pshbyte, pulbyte: the fourth letter says the move is a byte wide.
bool moves_bytes() { return Op.size() > 3 && Op[3] == 'b'; }

// Where the first argument at Optr ends: at its comma or the first delimiter, outside
// character constants.
char* first_argument_end() {
    char* p = Optr;
    while (*p != '\0' && *p != ',' && !delim(*p)) p = *p == '\'' ? skip_char_const(p) : p + 1;
    return p;
}

// The register of the indexed operand at Optr is pcr.
bool names_pcr() {
    char* p = first_argument_end();
    if (*p != ',') return false;
    p++;
    if (*p == '+' || *p == '-') p++;
    return mapdn(p[0]) == 'p' && mapdn(p[1]) == 'c' && mapdn(p[2]) == 'r' && !alphan(p[3]);
}

// The moves keep their postbyte short and have no sym,pcr form.
bool move_indexed() {
    if (names_pcr()) {
        op_error("PC-relative addressing (pcr) cannot be used with %s opcode.");
        return false;
    }
    return plain_indexed(1);
}

void emit_move_value(int value) {
    if (moves_bytes())
        emit(lobyte(value));
    else
        eword(value);
}

void skip_to_next_arg() { Optr = skip_white(Optr); }

// The immediate value of a move: a byte or a word.
void move_value() {
    eval();
    if (moves_bytes())
        check_byte_value();
    else
        cut_to_word();
}

void move_imm_ext(int base) {
    emit(base);
    step_one();
    move_value();
    emit_move_value(Result);
    skip_to_next_arg();
    eval();
    cut_to_word();
    eword(Result);
}

void move_imm_idx(int base) {
    emit(base - 3);
    step_one();
    move_value();
    const auto Temp = static_cast<int16_t>(Result);
    skip_to_next_arg();
    if (move_indexed()) emit_move_value(Temp);
}

void move_ext_ext(int base) {
    emit(base + 1);
    eval();
    cut_to_word();
    eword(Result);
    skip_to_next_arg();
    eval();
    cut_to_word();
    eword(Result);
}

void move_idx_idx(int base) {
    emit(base - 1);
    if (!move_indexed()) return;
    skip_to_next_arg();
    move_indexed();
}

void move_idx_ext(int base) {
    emit(base + 2);
    if (!move_indexed()) return;
    skip_to_next_arg();
    eval();
    cut_to_word();
    eword(Result);
}

void move_ext_idx(int base) {
    emit(base - 2);
    eval();
    cut_to_word();
    const auto Temp = static_cast<int16_t>(Result);
    skip_to_next_arg();
    if (move_indexed()) eword(Temp);
}

// The first argument is indexed when a comma ends it before any delimiter.
bool source_is_indexed() { return *first_argument_end() == ','; }

// The pair of forms is recorded after the move: the indexed postbytes record their own.
void move(int base, const op_scan& s) {
    emit(0x18);
    if (s.amode == 'd' && s.amode2 == 'h') {
        move_imm_ext(base);
        Form = form::imm_ext;
    } else if (s.amode2 == 'd' && s.amode == 'e' && s.comma_ctr == 1) {
        move_imm_idx(base);
        Form = form::imm_idx;
    } else if (s.amode == 'h' && s.amode2 == 'h' && s.comma_ctr == 0) {
        move_ext_ext(base);
        Form = form::ext_ext;
    } else if (s.amode == 'e' && s.amode2 == 'e' && s.comma_ctr == 2) {
        move_idx_idx(base);
        Form = form::idx_idx;
    } else if (s.amode == 'e' && s.amode2 == 'h' && s.comma_ctr == 1) {
        bool idx_ext = source_is_indexed();
        idx_ext ? move_idx_ext(base) : move_ext_idx(base);
        Form = idx_ext ? form::idx_ext : form::ext_idx;
    } else {
        error("Illegal addressing mode for movb/movw opcode.");
    }
}

}  // namespace

// ---------- the entry ----------

namespace {

// Classes whose operand is ignored or replaced whole: nothing of it is checked.
bool operand_unchecked(cls clss) {
    return clss == inherent || clss == prefixed_inherent || clss == cc_aliases ||
           clss == index_aliases || clss == transfer_aliases;
}

// Whether an index register form (x, y, sp, pc, pcr, with its signs) is the whole word at p.
bool index_word(const char* p) {
    if (!is_index_reg(p)) return false;
    if (*p == '+' || *p == '-') p++;
    while (alphan(*p)) p++;
    if (*p == '+' || *p == '-') p++;
    return *p == '\0' || *p == ',' || *p == ']' || delim(*p);
}

// "4, sp" and "[5, x]": the blanks after a comma that an index register follows join the
// operand, as the list is read across the blanks after its commas. True when any was taken.
bool join_index_blanks() {
    bool joined = false;
    for (char* p = next_stop(Operand.data()); !scan_end(*p); p = next_stop(p + 1)) {
        if (*p != ',' || (p[1] != ' ' && p[1] != '\t')) continue;
        char* word = p + 1;
        while (*word == ' ' || *word == '\t') word++;
        if (!index_word(word)) continue;
        Operand.erase(static_cast<std::size_t>(p + 1 - Operand.data()),
                      static_cast<std::size_t>(word - (p + 1)));
        joined = true;
    }
    return joined;
}

// Whether the brackets of the indirect operand at Optr hold a comma, as [D,X] and [n,X] do;
// without a closing bracket, true: that is reported where the operand is read.
bool register_in_brackets() {
    for (char* p = Optr + 1; *p != '\0'; p++) {
        if (*p == '\'')
            p = skip_char_const(p) - 1;  // a quoted ] or , is the offset's
        else if (*p == ',')
            return true;
        else if (*p == ']')
            return false;
        if (*p == '\0') break;
    }
    return true;
}

// Whether a comma of the operand has a blank or tab right after it: one pass over the text.
bool blank_after_comma() {
    for (const char* p = std::strchr(Operand.c_str(), ','); p != nullptr;
         p = std::strchr(p + 1, ','))
        if (p[1] == ' ' || p[1] == '\t') return true;
    return false;
}

// A blank after a comma is rare: the common operand pays one search.
[[gnu::noinline]] void join_blanks_after_commas() {
    const long at = Optr - Operand.data();
    if (!join_index_blanks()) return;
    Optr = Operand.data() + at;
    check_operand_text();  // checked as joined
}

}  // namespace

void do_op(int opcode, cls clss) {
    if (clss == byte_moves || clss == word_moves) {
        rewrite_push_pull();
        check_operand_text();  // the aliases are checked as rewritten
    }
    if (operand_unchecked(clss)) {
        check_off();
    } else if (blank_after_comma()) {
        join_blanks_after_commas();
    }
    suck_out_commas();
    op_scan s = scan_operand(clss);
    // [label] or [5] names no register: the memory form would read the address it holds.
    if (*Optr == '[' && !operand_unchecked(clss) && !register_in_brackets()) {
        if (Pass == 2) error("Missing index register in indirect addressing mode.");
        return;
    }

    switch (clss) {
        case inherent:
            emit(opcode);
            break;
        case prefixed_inherent:
            emit(0x18);
            emit(opcode);
            break;
        case cc_aliases:
            if (cc_alias(s)) immediate_only(opcode, s);
            break;
        case cc_masks:
            immediate_only(opcode, s);
            break;
        case short_branches:
            short_branch(opcode);
            break;
        case long_branches:
            long_branch(opcode);
            break;
        case index_aliases:
            index_alias(s);
            indexed_only(opcode, s, false);
            break;
        case address_loads:
            indexed_only(opcode, s, false);
            break;
        case prefixed_indexed_only:
            prefixed_indexed(opcode, s);
            break;
        case prefixed_read_modify_writes:
            emit(0x18);
            read_modify_write(opcode, s);
            break;
        case read_modify_writes:
            read_modify_write(opcode, s);
            break;
        case trap_emacs:
            trap_or_emacs(opcode, s);
            break;
        case byte_ops:
        case stores:
        case prefixed_word_ops:
        case word_ops:
            general(opcode, clss, s);
            break;
        case transfer_aliases:
            xfer_alias();
            transfer(opcode, s);
            break;
        case transfers:
            transfer(opcode, s);
            break;
        case loop_primitives:
            loop_primitive(opcode);
            break;
        case bit_branches:
        case bit_set_clear:
            bit_manip(opcode, clss, s);
            break;
        case byte_moves:
        case word_moves:
            move(opcode, s);
            break;
        default:
            fatal_at("Internal error, mnemonic class not found.");
    }
    check_end();
}

int do_gen(int op, int mode) {
    switch (mode) {
        case 'd':
            Form = form::imm;
            step_one();
            emit(op);
            eval();
            check_byte_value();
            emit(lobyte(Result));
            break;
        case 'g':
            Form = form::imm;
            step_one();
            emit(op);
            eval();
            cut_to_word();
            eword(Result);
            break;
        case 'e':
            emit(Op == "jsr" ? op - 2 : op + 0x20);
            do_indexed(0);
            break;
        case 'h':
            gen_memory(op);
            break;
        default:
            error(strf("Unknown addressing mode for opcode %s, operand %s", Op.c_str(),
                       Operand.c_str()));
    }
    return 0;
}

int do_indexed(int lim_5bit, int tail) {
    index_parts ix;
    if (*Optr == '[' && !take_brackets(ix)) return 0;
    int indirect = ix.indirect ? 1 : 0;
    if (!find_inc_dec(ix) || !read_offset(ix)) return indirect;
    if (*Optr != ',') {
        error("Comma expected but not found.");
        return indirect;
    }
    Optr++;
    if (ix.pre) step_one();  // a quoted comma in the offset can leave no sign here
    if (!read_index_reg(ix)) return indirect;
    if (ix.pcr && ix.accum_offset) {
        error("PC-relative addressing (pcr) needs a constant offset.");
        return indirect;
    }
    if (ix.pcr) {
        emit_pcr_offset(ix, lim_5bit, tail);
    } else if (ix.accum_offset) {
        emit_postbyte(ix.output_byte + ix.base_reg * 8);
        if (ix.pre || ix.post) {
            error("Accumulator offset cannot be used with auto increment or decrement.");
            return indirect;
        }
    } else if (ix.pre || ix.post) {
        if (!emit_inc_dec(ix)) return indirect;
    } else if (!emit_constant_offset(ix, lim_5bit)) {
        return indirect;
    }
    // Step over the rest of the register name (the p of sp, the c of pc) and a trailing sign.
    while (alphan(*Optr)) Optr++;
    if (ix.post && *Optr != '\0') Optr++;
    if (indirect) check_after_bracket(ix.after_bracket);
    return indirect;
}

// x, y, sp, pc, pcr, or a lone s or p, possibly after a sign, ending the name there.
int is_index_reg(const char* peek1) {
    const char* p = peek1;
    if (*p == '+' || *p == '-') p++;
    char c = mapdn(*p);
    if (c == 'x' || c == 'y') return alphan(p[1]) ? 0 : 1;
    if (c != 's' && c != 'p') return 0;
    char second = mapdn(p[1]);
    if (c == 'p' && second == 'c' && mapdn(p[2]) == 'r') return alphan(p[3]) ? 0 : 1;
    if (second == (c == 's' ? 'p' : 'c')) return alphan(p[2]) ? 0 : 1;
    return alphan(second) ? 0 : 1;
}

// Only commas that introduce an index register survive; the rest separate arguments.
int suck_out_commas() {
    for (char* p = next_stop(Optr); !scan_end(*p); p = next_stop(p + 1))
        if (*p == ',' && !is_index_reg(p + 1)) *p = ' ';
    return 0;
}

int parse_reg(int which_temp) {
    char c = mapdn(*Optr);
    if (c == '\0') {
        error("Standard register required; use a, b, ccr, x, y, sp, or d.");
        return 0;
    }
    Optr++;
    int base_reg = 0;
    switch (c) {
        case 'a':
            base_reg = 0;
            break;
        case 'b':
            base_reg = 1;
            break;
        case 'd':
            base_reg = 4;
            break;
        case 'x':
            base_reg = 5;
            break;
        case 'y':
            base_reg = 6;
            break;
        case 'c':
            base_reg = 2;
            if (!read_ccr()) return base_reg;
            break;
        case 's':
            base_reg = 7;
            if (!read_sp()) return base_reg;
            break;
        case 't':
            if (!read_temp(which_temp)) return 0;
            base_reg = 3;
            break;
        default:
            error("Standard register required; use a, b, ccr, x, y, sp, or d.");
            return 0;
    }
    if (alphan(*Optr)) {
        error("Standard register required; use a, b, ccr, x, y, sp, or d.");
        return 0;
    }
    if (*Optr == '+' || *Optr == '-') Optr++;
    return base_reg;
}

int do_xfer_ex(int post_byte) {
    const int errors = Err_count;
    int source = parse_reg(0);
    post_byte += (source & 7) * 16;
    // A bad first register is read to its end, so that the second is read on its own and
    // one mistake gives one report; with nothing after it there is no second to read.
    if (Err_count != errors) {
        if (*Optr != '\0' && alphan(Optr[-1]))
            while (alphan(*Optr)) Optr++;
        if (*skip_white(Optr) == '\0') return post_byte;
    }
    Optr = skip_white(Optr);
    int dest = parse_reg(1);
    return post_byte + (dest & 7);
}

int bitop(int op, int mode, cls clss) {
    if (mode == 'e') return op;
    eval();
    cut_to_word();
    if (Op == "call") return op - 1;
    if (clss == bit_branches || clss == bit_set_clear) return bit_direct() ? op + 0x40 : op + 0x10;
    fatal_at(strf("Internal bitop error, opcode = %s, operand = %s", Op.c_str(), Operand.c_str()));
}
