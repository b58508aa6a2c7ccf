// Directives: storage, constants, origin, equates, options, local-label blocks and redefinition.
#include <cstdint>
#include <cstring>
#include <string>

#include "funcs12.h"

namespace {

// The run of name characters at p, moving p past it.
std::string take_name(char*& p) {
    std::string name;
    while (alphan(*p)) name += *p++;
    return name;
}

}  // namespace

// A storage count below zero would move the location counter back over code and data
// already placed: refused, the counter stays where it is.
bool negative_count() {
    if (Result >= 0) return false;
    error(strf("Negative count in %s.", Op.c_str()));
    return true;
}

namespace {

// rmb, ds, ds.b, ds.w, rmw: move Pc past the reserved block and start a new record there.
void do_rmb() {
    eval();
    if (negative_count()) return;
    cut_to_word();
    Pc = static_cast<int16_t>(Pc + Result);
    if (Op == "ds.w" || Op == "rmw") Pc = static_cast<int16_t>(Pc + Result);
    f_record();
}

// The closing quote of a string item at Optr, or nullptr when the item is no string.
// "text" runs to the next double quote. 'text' is a string when it holds two or more
// characters and stands alone between commas; 'A', 'A and '' stay character constants, and
// so do expressions of them such as 'a,'b and 'a+' whose second quote opens a constant.
const char* string_close() {
    const char* p = Optr;
    if (*p == '"') {
        const char* q = std::strchr(p + 1, '"');
        return q != nullptr ? q : p + std::strlen(p);
    }
    if (*p != '\'') return nullptr;
    const char* q = std::strchr(p + 1, '\'');
    if (q == nullptr || q - p < 3) return nullptr;
    if (q[1] != '\0' && q[1] != ',' && !delim(q[1])) return nullptr;
    auto joins = [](char c) { return c == ',' || is_op(c); };
    if (joins(p[2]) && joins(q[-1]) && q[1] != ',') return nullptr;
    return q;
}

// string_item past its first test: out of line, as most items start with no quote.
[[gnu::noinline]] bool quoted_item(int width) {
    const char* close = string_close();
    if (close == nullptr) return false;
    const char* text = Optr + 1;
    const auto n = static_cast<std::size_t>(close - text);
    Optr += 1 + n;
    if (*close == '\0') {
        error("Missing closing quote in string.");
        return true;
    }
    Optr++;
    if (width == 1) {
        for (std::size_t i = 0; i < n; i++) emit(static_cast<unsigned char>(text[i]));
    } else if (n == 1 || n == 2) {
        // One character stands right-aligned, the first of two in the high byte.
        eword(n == 1
                  ? static_cast<unsigned char>(text[0])
                  : static_cast<unsigned char>(text[0]) << 8 | static_cast<unsigned char>(text[1]));
    } else {
        error("String in FDB must be one or two characters.");
    }
    return true;
}

// A string item of a data list, emitted one byte a character (width 1) or as one word
// (width 2). False when the item at Optr is no string; Optr then has not moved.
bool string_item(int width) { return (*Optr == '"' || *Optr == '\'') && quoted_item(width); }

// After an item: true when a comma follows and the list goes on.
bool next_item() {
    if (*Optr != ',') return false;
    Optr++;
    return true;
}

// An item with nothing in it: between two commas an error; the last one, as in "fcb 7," or a
// lone "fdb", stays a 0 of the item's width, with a warning. True when the item is empty.
bool empty_item(int width) {
    if (*Optr != ',' && *Optr != '\0' && !delim(*Optr)) return false;
    if (*Optr == ',') {
        if (Pass == 2) error("Empty item in data list.");
    } else {
        if (Pass == 2) warn("Empty item in data list is 0.");
        if (width == 1)
            emit(0);
        else
            eword(0);
    }
    return true;
}

// fcb, db, dc.b: a comma-separated list of bytes.
void do_fcb() {
    do {
        Optr = skip_white(Optr);
        if (string_item(1) || empty_item(1)) continue;
        const std::size_t later = fwd_terms();
        eval();
        int32_t value = Result;
        if (value > 255) {
            // A leading '<' says the truncation is intended. A value that uses a symbol
            // defined further down is checked in pass 2, which knows it.
            if (!Force_byte && value_final(later)) warn("Value in FCB masked to 0xff.");
            value &= 0xFF;
        } else {
            check_byte_value();  // what the masked warning leaves: below -128
        }
        emit(value);
    } while (next_item());
}

// fdb, dw, dc.w: a comma-separated list of words, high byte first.
void do_fdb() {
    do {
        Optr = skip_white(Optr);
        if (string_item(2) || empty_item(2)) continue;
        eval();
        cut_to_word();
        eword(Result);
    } while (next_item());
}

// fcc: the first operand character delimits the string, whatever it is.
void do_fcc() {
    if (Operand.empty()) return;
    Optr = Operand.data();
    const char fccdelim = *Optr++;
    while (*Optr != '\0' && *Optr != fccdelim) emit(static_cast<signed char>(*Optr++));
    if (*Optr == fccdelim) {
        Optr++;
        return;
    }
    error("Missing delimiter in FCC pseudo-op.");
}

// org: the listing shows the new origin, and the pending record ends at the jump.
void do_org() {
    eval();
    cut_to_word();
    Pc = Result;
    Old_pc = Result;
    f_record();
}

// equ: pass 2 takes the value computed now, which may differ from pass 1 by forward references.
void do_equ() {
    if (Label.empty()) {
        error("Missing or bad label for EQU pseudo-op.");
        return;
    }
    eval();
    if (Pass == 1) {
        install(Label, Result);
    } else {
        nlist* np = lookup(Label);
        if (np) np->def = Result;
    }
    list_value(Result);
}

// zmb, bsz: the count is unsigned, so -1 means 65535 bytes.
void do_zmb() {
    eval();
    cut_to_word();
    for (uint16_t count = static_cast<uint16_t>(Result); count > 0; count--) emit(0);
}

// The value comes first, then the count: fill $FF,16.
void do_fill() {
    eval();
    cut_to_word();
    const int16_t fill = static_cast<int16_t>(Result);
    if (*Optr != ',') {
        error("Comma missing in FILL pseudo-op.");
        return;
    }
    Optr++;
    Optr = skip_white(Optr);
    eval();
    cut_to_word();
    for (uint16_t count = static_cast<uint16_t>(Result); count > 0; count--) emit(lobyte(fill));
}

// opt: the first keyword that heads the operand wins; the rest of the operand is ignored.
void do_opt() {
    P_force = 0;
    // The keywords are read in either case, as the mnemonics are.
    const std::string folded = lowered(Operand);
    const char* operand = folded.c_str();
    if (head(operand, "l")) {
        Lflag = 1;
    } else if (head(operand, "nol")) {
        Lflag = 0;
    } else if (head(operand, "c")) {
        Cflag = 1;
        Ctotal = 0;
    } else if (head(operand, "noc")) {
        Cflag = 0;
    } else if (head(operand, "contc")) {
        Cflag = 1;
    } else {
        error(strf("Unknown option %s in OPT pseudo-op; must be L, NOL, C, NOC, CONTC.",
                   Operand.c_str()));
    }
}

// loc: an operand that cannot start a number or a name leaves the block counter as it is.
void do_loc() {
    if (alphan(Operand[0])) {
        Optr = Operand.data();
        eval();
        cut_to_word();
        LocLab = static_cast<int16_t>(Result);
    }
    P_force = 0;
    // Blocks 0..999 give three digits; anything else keeps all its digits rather than being cut.
    Loc_Lab = strf("%03u", static_cast<unsigned>(static_cast<uint16_t>(LocLab)));
    LocLab = static_cast<int16_t>(LocLab + 1);
}

// Commas before the first delimiter choose between name,expr and name,base,index,limit.
int redef_commas() {
    int commas = 0;
    for (char* p = Operand.data(); *p != '\0' && !delim(*p);) {
        if (*p == '\'') {
            p = skip_char_const(p);  // a quoted comma is a value, not a separator
            continue;
        }
        commas += *p++ == ',';
    }
    return commas;
}

// redef name,base,index,limit: advance index (wrapping past limit) and copy base<index>.
void redef_indexed(nlist* np) {
    const std::string base = take_name(Optr);
    if (*Optr != ',') {
        error("Missing arguments in REDEF pseudo-op.");
        return;
    }
    Optr++;
    nlist* index = lookup(take_name(Optr));
    if (!index) {
        error("Index variable in REDEF pseudo-op is undefined.");
        return;
    }
    if (*Optr != ',') {
        error("Missing arguments in REDEF pseudo-op.");
        return;
    }
    Optr++;
    eval();
    index->def = static_cast<int32_t>(static_cast<uint32_t>(index->def) + 1);
    if (index->def > Result) index->def = 0;
    const std::string entry = base + strf("%03d", index->def);
    nlist* val = lookup(entry);
    if (!val) {
        error(strf("Table entry %s of REDEF pseudo-op is undefined.", entry.c_str()));
        return;
    }
    np->def = val->def;
}

// redef: change the value of a symbol that already exists, in both passes.
void do_redef() {
    const int commas = redef_commas();
    const std::string name = take_name(Optr);
    if (*Optr != '\0') Optr++;  // the separator after the name
    nlist* np = lookup(name);
    if (!np) {
        error("Cannot redefine an undefined label.");
        return;
    }
    if (commas == 0) {
        error("Missing arguments in REDEF pseudo-op.");
        return;
    }
    if (commas >= 2) {
        redef_indexed(np);
        return;
    }
    eval();
    np->def = Result;
    list_value(Result);
}

}  // namespace

int do_pseudo(int op) {
    // The label takes the location counter before the directive moves it; equ sets its own.
    if (op != EQU && !Label.empty()) install(Label, pc_value(Pc));
    P_force = static_cast<int16_t>(P_force + 1);
    switch (op) {
        case RMB:
            do_rmb();
            break;
        case FCB:
            do_fcb();
            break;
        case FDB:
            do_fdb();
            break;
        case FCC:
            do_fcc();
            break;
        case ORG:
            do_org();
            break;
        case EQU:
            do_equ();
            break;
        case ZMB:
            do_zmb();
            break;
        case FILL:
            do_fill();
            break;
        case OPT:
            check_off();  // the first keyword decides; the rest is free text
            do_opt();
            break;
        case NULL_OP:
            check_off();
            P_force = 0;  // end, nam, name, pag, page, spc, ttl do nothing
            break;
        case LOC:
            check_off();
            do_loc();
            break;
        case REDEF:
            do_redef();
            break;
        default:
            fatal_at("Pseudo-op error, could not find a pseudo-op to match.");
    }
    check_end();
    return 0;
}

int pseudo_init() {
    // Block "000" is current and block 1 comes next; no label is defined here.
    Operand.assign(1, '0');  // not = "0": optimised g++ 12 flags that with a false -Wrestrict
    Optr = Operand.data();
    do_loc();
    return static_cast<int>(pseudo.size());
}
