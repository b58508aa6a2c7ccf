// The IDE dialect (--syntax=ide): each line read is rewritten into tilk's own form before
// anything else looks at it; the dialect's conditionals, END and directives are done here.
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "funcs12.h"

namespace {

// What a keyword of the dialect does. The first group is done by the line stage, the rest
// when the statement is assembled or, for the conditionals and END, when it is split.
enum class ide_kind : int8_t {
    drop,      // xdef, xref: an absolute program has nothing to link
    include,   // INCLUDE 'file': #include file
    rename,    // a directive of tilk under another name
    list,      // LIST: opt l
    nolist,    // NOLIST: opt nol
    absentry,  // the S9 record's address
    set,       // a symbol that may be set again
    dcb_b,     // count copies of a byte
    dcb_w,     // count copies of a word
    align,     // up to a multiple of n
    even,      // ALIGN 2
    ds_l,      // long words
    offset,    // a structure or a stack frame: labels only
    section,   // relocatable: refused
    cond_if,
    cond_ifeq,
    cond_ifne,
    cond_ifdef,
    cond_ifndef,
    cond_else,
    cond_endif,
    end,  // the rest of the file is not assembled
};

struct ide_row {
    std::string_view name;
    ide_kind kind;
    const char* to;  // the tilk name of a rename
};

constexpr bool rows_sorted(const auto& rows) {
    for (std::size_t i = 1; i < rows.size(); i++)
        if (rows[i - 1].name >= rows[i].name) return false;
    return true;
}

// One row per keyword, sorted by name: ide_find halves the range.
// clang-format off
constexpr std::array<ide_row, 32> IDE_TABLE = {{
    {"absentry", ide_kind::absentry, nullptr},
    {"align", ide_kind::align, nullptr},
    {"dc", ide_kind::rename, "dc.w"},
    {"dcb", ide_kind::dcb_b, nullptr},
    {"dcb.b", ide_kind::dcb_b, nullptr},
    {"dcb.w", ide_kind::dcb_w, nullptr},
    {"ds.l", ide_kind::ds_l, nullptr},
    {"else", ide_kind::cond_else, nullptr},
    {"end", ide_kind::end, nullptr},
    {"endc", ide_kind::cond_endif, nullptr},
    {"endif", ide_kind::cond_endif, nullptr},
    {"even", ide_kind::even, nullptr},
    {"if", ide_kind::cond_if, nullptr},
    {"ifdef", ide_kind::cond_ifdef, nullptr},
    {"ifeq", ide_kind::cond_ifeq, nullptr},
    {"ifndef", ide_kind::cond_ifndef, nullptr},
    {"ifne", ide_kind::cond_ifne, nullptr},
    {"include", ide_kind::include, nullptr},
    {"list", ide_kind::list, nullptr},
    {"llen", ide_kind::rename, "ttl"},
    {"nolist", ide_kind::nolist, nullptr},
    {"nopage", ide_kind::rename, "ttl"},
    {"offset", ide_kind::offset, nullptr},
    {"plen", ide_kind::rename, "ttl"},
    {"rseg", ide_kind::section, nullptr},
    {"section", ide_kind::section, nullptr},
    {"set", ide_kind::set, nullptr},
    {"title", ide_kind::rename, "ttl"},
    {"xdef", ide_kind::drop, nullptr},
    {"xdef.b", ide_kind::drop, nullptr},
    {"xref", ide_kind::drop, nullptr},
    {"xrefb", ide_kind::drop, nullptr},
}};
// clang-format on
static_assert(rows_sorted(IDE_TABLE), "ide: keyword rows out of order");

// The row of a keyword given in lower case, or null.
const ide_row* ide_find(std::string_view name) {
    auto it = std::lower_bound(IDE_TABLE.begin(), IDE_TABLE.end(), name,
                               [](const ide_row& r, std::string_view n) { return r.name < n; });
    if (it == IDE_TABLE.end() || it->name != name) return nullptr;
    return &*it;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool ends_line(char c) { return c == '\0' || c == '\n'; }

const char* skip_blanks(const char* p) {
    while (is_blank(*p)) p++;
    return p;
}

// The quote that closes the string opening at p (a doubled quote stands for itself), or
// null when the line ends first.
const char* closing_quote(const char* p) {
    const char q = *p;
    for (const char* s = p + 1; !ends_line(*s); s++) {
        if (*s != q) continue;
        if (s[1] != q) return s;
        s++;
    }
    return nullptr;
}

// The directives whose operand is one expression and nothing else.
bool takes_expression(const std::string& name) {
    return name == "if" || name == "ifeq" || name == "ifne" || name == "equ" || name == "set" ||
           name == "org";
}

// The operand: blanks after a comma and inside parentheses are dropped; it ends at any
// other blank or at ';', neither of which counts inside a string. An FCC string runs to
// the next occurrence of its first character, whatever that is.
bool is_operator(char c) { return c != '\0' && std::strchr("+-*/%&|^<>=!~", c) != nullptr; }

std::string read_operand(const char* p, bool fcc, bool bridge) {
    std::string out;
    if (fcc && !ends_line(*p) && *p != ';') {
        const char delim = *p;
        out += *p++;
        while (!ends_line(*p) && *p != delim) out += *p++;
        if (*p == delim) out += *p++;
    }
    int depth = 0;
    while (!ends_line(*p) && *p != ';') {
        const char c = *p;
        if (is_blank(c)) {
            if (depth > 0 || (!out.empty() && out.back() == ',')) {
                p++;
                continue;
            }
            // The one expression of IF, EQU, SET and ORG may hold blanks around its
            // operators: IF A == 1 must not read as IF A.
            const char* next = skip_blanks(p);
            if (bridge && !out.empty() && (is_operator(*next) || is_operator(out.back()))) {
                p = next;
                continue;
            }
            break;
        }
        if (c == '\'' || c == '"') {
            if (c == '\'' && !ends_line(p[1]) && p[2] == '\'') {  // 'x'
                out.append(p, 3);
                p += 3;
                continue;
            }
            if (const char* close = closing_quote(p)) {
                out.append(p, close + 1);
                p = close + 1;
                continue;
            }
            // A lone quote: tilk's own character constant 'x.
            out += *p++;
            if (!ends_line(*p)) out += *p++;
            continue;
        }
        if (c == '(') depth++;
        if (c == ')' && depth > 0) depth--;
        out += c;
        p++;
    }
    return out;
}

bool is_index_name(std::string_view s) {
    std::string l = lowered(s);
    return l == "x" || l == "y" || l == "sp" || l == "pc";
}

// The index part of n,R: a register, with an automatic increment or decrement.
bool is_index_part(std::string_view s) {
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
    if (!s.empty() && (s.back() == '+' || s.back() == '-')) s.remove_suffix(1);
    return is_index_name(s);
}

// The classes whose operands may be indexed.
bool takes_indexed(const oper* row) {
    if (row == nullptr) return false;
    switch (row->clss) {
        case byte_ops:
        case stores:
        case address_loads:
        case read_modify_writes:
        case word_ops:
        case bit_branches:
        case bit_set_clear:
        case prefixed_indexed_only:
        case byte_moves:
        case word_moves:
            return true;
        default:
            return false;
    }
}

// A bare index register is offset 0 of it: X is 0,X, and MOVB Y,X is MOVB 0,Y,0,X. The
// parts are the operand's commas outside strings, parentheses and brackets.
std::string bare_index(const std::string& operand) {
    std::vector<std::string_view> parts;
    int depth = 0;
    std::size_t from = 0;
    for (std::size_t i = 0; i < operand.size(); i++) {
        char c = operand[i];
        if (c == '\'' || c == '"') {
            const char* close = closing_quote(operand.c_str() + i);
            if (close != nullptr) i = static_cast<std::size_t>(close - operand.c_str());
        } else if (c == '(' || c == '[') {
            depth++;
        } else if ((c == ')' || c == ']') && depth > 0) {
            depth--;
        } else if (c == ',' && depth == 0) {
            parts.emplace_back(operand.data() + from, i - from);
            from = i + 1;
        }
    }
    parts.emplace_back(operand.data() + from, operand.size() - from);
    std::string out;
    for (std::size_t i = 0; i < parts.size(); i++) {
        if (i > 0) out += ',';
        if (is_index_name(parts[i])) {
            out += "0,";
        } else if (i + 1 < parts.size() && is_index_part(parts[i + 1]) &&
                   !parts[i].starts_with('#')) {  // #1,X is an immediate, then 0,X
            out += parts[i];
            out += ',';
            i++;
        }
        out += parts[i];
    }
    return out;
}

// The file named by INCLUDE, without its quotes.
std::string unquoted(const std::string& s) {
    if (s.size() >= 2 && (s.front() == '\'' || s.front() == '"') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

void put_line(const std::string& text) {
    std::size_t n = text.size();
    if (n > LINE_ROOM - 1) {
        error("Line too long once rewritten into tilk's own form.");
        n = LINE_ROOM - 1;
    }
    std::memcpy(Line, text.data(), n);
    Line[n] = '\0';
    if (n > 0 && Line[n - 1] != '\n') Line[n - 1] = '\n';
}

// ENDIF, END or a macro keyword written in column 1 is the keyword, never a label of that
// name: a body would run on to the end of the file.
bool is_column1_keyword(const std::string& word) {
    const ide_row* row = ide_find(word);
    if (row != nullptr) return row->kind >= ide_kind::cond_if;
    return word == "endm" || word == "mexit" || word == "macro";
}

void rewrite() {
    const char c0 = Line[0];
    // Comment lines and tilk's own "#" and "&" lines stay as they are.
    if (c0 == '*' || c0 == '#' || c0 == '&') return;
    const char* p = Line;
    std::string label;
    if (!is_blank(c0) && !ends_line(c0) && c0 != ';') {
        while (!is_blank(*p) && !ends_line(*p) && *p != ';' && *p != ':') label += *p++;
        if (*p == ':') {
            p++;
        } else if (is_column1_keyword(lowered(label))) {
            p = Line;
            label.clear();
        }
    }
    p = skip_blanks(p);
    if (label.empty() && alpha(*p)) {  // a label with a colon anywhere before the mnemonic
        const char* q = p;
        while (alphan(*q) || *q == '\\' || *q == '@') q++;  // \@ of a macro body too
        if (*q == ':') {
            label.assign(p, q);
            p = skip_blanks(q + 1);
        }
    }
    std::string op;
    while (!is_blank(*p) && !ends_line(*p) && *p != ';') op += *p++;
    p = skip_blanks(p);
    const std::string name = lowered(op);
    std::string operand = read_operand(p, name == "fcc", takes_expression(name));
    if (const ide_row* row = ide_find(name)) {
        switch (row->kind) {
            case ide_kind::drop:
                op.clear();
                operand.clear();
                break;
            case ide_kind::include:
                put_line("#include " + unquoted(operand) + "\n");
                return;
            case ide_kind::rename:
                op = row->to;
                break;
            case ide_kind::list:
                op = "opt";
                operand = "l";
                break;
            case ide_kind::nolist:
                op = "opt";
                operand = "nol";
                break;
            default:
                break;
        }
    } else if (!operand.empty() && takes_indexed(mne_look(name))) {
        operand = bare_index(operand);
    }
    std::string out = label;
    if (!op.empty()) {
        out += ' ';
        out += op;
        if (!operand.empty()) {
            out += ' ';
            out += operand;
        }
    }
    out += '\n';
    put_line(out);
}

void update_skip() { Ide_skip = !Ide_blocks.empty() && Ide_blocks.back().state != 0; }

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// IF and its kin: the condition is read only where lines are assembled.
void open_block(ide_kind kind, const std::string& operand) {
    int8_t state = 2;
    if (!in_false_block()) {
        bool yes;
        if (kind == ide_kind::cond_ifdef || kind == ide_kind::cond_ifndef) {
            std::string name;
            for (char c : operand) {
                if (!alphan(c)) break;
                name += c;
            }
            yes = defined_quietly(name, nullptr) == (kind == ide_kind::cond_ifdef);
        } else {
            Operand = operand;
            Optr = Operand.data();
            eval();
            yes = kind == ide_kind::cond_ifeq ? Result == 0 : Result != 0;
        }
        state = yes ? 0 : 1;
    }
    Ide_blocks.push_back(ide_block{Src_id, Line_num, state});
}

// ALIGN n: up to the next multiple of n; the gap is not filled.
void align_to(uint16_t n) {
    if (n == 0) {
        error("ALIGN needs a value of 1 or more.");
        return;
    }
    auto pc = static_cast<uint16_t>(Pc);
    if (pc % n != 0) {
        Pc = static_cast<int16_t>(pc + (n - pc % n));
        f_record();
    }
}

void define_label() {
    if (!Label.empty()) install(Label, Pc);
}

// DCB.B count,value and DCB.W count,value.
void do_dcb(bool words) {
    define_label();
    eval();
    const auto count = static_cast<uint16_t>(Result);
    if (*Optr != ',') {
        error("Comma missing in DCB pseudo-op.");
        return;
    }
    Optr++;
    eval();
    const int16_t value = Result;
    if (!words && value > 255 && !Force_byte) warn("Value in DCB masked to 0xff.");
    for (uint16_t i = count; i > 0; i--) {
        if (words)
            eword(value);
        else
            emit(lobyte(value));
    }
}

// SET: as EQU, but the symbol may be set again; later lines read the latest value.
void do_set() {
    if (Label.empty()) {
        error("Missing or bad label for SET pseudo-op.");
        return;
    }
    eval();
    nlist* np = lookup(Label);  // quiet in pass 1, and pass 2 finds what pass 1 set
    if (np != nullptr)
        np->def = Result;
    else if (Pass == 1)
        install(Label, Result);
    Old_pc = Result;
}

// Whether a statement ends an OFFSET block: it emits code or data, or it is ORG or OFFSET.
bool ends_offset(const ide_row* row) {
    if (row != nullptr) {
        return row->kind == ide_kind::dcb_b || row->kind == ide_kind::dcb_w ||
               row->kind == ide_kind::offset;
    }
    const oper* op = mne_look(Op);
    if (op == nullptr) return false;
    if (op->clss != directive) return true;
    switch (op->opcode) {
        case FCB:
        case FDB:
        case FCC:
        case ZMB:
        case FILL:
        case ORG:
            return true;
        default:
            return false;
    }
}

}  // namespace

void ide_line() {
    // Line holds a NUL within its room: the copies stop there.
    std::memcpy(Ide_source, Line, std::strlen(Line) + 1);
    rewrite();
    std::memcpy(Ide_rewritten, Line, std::strlen(Line) + 1);
}

const char* ide_listing_text() { return std::strcmp(Line, Ide_rewritten) == 0 ? Ide_source : Line; }

bool ide_skips_line() {
    // END in a macro body ends the file that holds the outermost call.
    if (Ide_end_src == written_src()) return true;
    const char c0 = Line[0];
    if (c0 == '*' || c0 == '#' || c0 == '&') return false;
    // The line is in tilk's form: label, blank, mnemonic, blank, operand.
    const char* p = Line;
    while (!is_blank(*p) && !ends_line(*p)) p++;
    p = skip_blanks(p);
    const char* op = p;
    while (!is_blank(*p) && !ends_line(*p)) p++;
    if (p == op || p - op > 6) return false;
    const ide_row* row = ide_find(lowered(std::string_view(op, static_cast<std::size_t>(p - op))));
    if (row == nullptr || row->kind < ide_kind::cond_if) return false;
    const std::string keyword = upper(std::string_view(op, static_cast<std::size_t>(p - op)));
    p = skip_blanks(p);
    const char* end = p;
    while (!ends_line(*end)) end++;
    const std::string operand(p, end);
    // In a macro body only the blocks the expansion opened are open.
    const bool none_open = Ide_blocks.size() <= ide_blocks_at_call();
    switch (row->kind) {
        case ide_kind::cond_else:
            if (none_open)
                error(strf("%s with no open IF block.", keyword.c_str()));
            else if (Ide_blocks.back().state != 2)
                Ide_blocks.back().state = static_cast<int8_t>(1 - Ide_blocks.back().state);
            break;
        case ide_kind::cond_endif:
            if (none_open)
                error(strf("%s with no open IF block.", keyword.c_str()));
            else
                Ide_blocks.pop_back();
            break;
        case ide_kind::end:
            if (!in_false_block()) Ide_end_src = written_src();
            break;
        default:
            open_block(row->kind, operand);
            break;
    }
    update_skip();
    return true;
}

void ide_file_end() {
    while (!Ide_blocks.empty() && Ide_blocks.back().src == Src_id) {
        error(strf("IF block opened on line %d has no ENDIF at the end of the file.",
                   static_cast<int>(Ide_blocks.back().line)));
        Ide_blocks.pop_back();
    }
    update_skip();
    if (Ide_end_src == Src_id) Ide_end_src = 0;
}

bool ide_process() {
    const ide_row* row = Op.empty() ? nullptr : ide_find(Op);
    if (Ide_offset && !Op.empty() && ends_offset(row)) {
        // The block ends before this statement's label is defined.
        Pc = Ide_offset_pc;
        Old_pc = Pc;
        Ide_offset = false;
        f_record();
        define_call_labels();
    }
    if (row == nullptr) return false;
    P_force = static_cast<int16_t>(P_force + 1);
    switch (row->kind) {
        case ide_kind::absentry:
            P_force = 0;
            eval();
            if (Pass == 2) {
                Ide_entry = Result;
                Ide_has_entry = true;
            }
            break;
        case ide_kind::set:
            do_set();
            break;
        case ide_kind::dcb_b:
        case ide_kind::dcb_w:
            do_dcb(row->kind == ide_kind::dcb_w);
            break;
        case ide_kind::align:
            eval();
            align_to(static_cast<uint16_t>(Result));
            Old_pc = Pc;
            define_label();
            break;
        case ide_kind::even:
            align_to(2);
            Old_pc = Pc;
            define_label();
            break;
        case ide_kind::ds_l:
            define_label();
            eval();
            if (negative_count()) break;
            Pc = static_cast<int16_t>(Pc + 4 * Result);
            f_record();
            break;
        case ide_kind::offset:
            define_label();
            eval();
            f_record();
            Ide_offset_pc = Pc;
            Pc = Result;
            Old_pc = Pc;
            Ide_offset = true;
            break;
        case ide_kind::section:
            P_force = 0;
            check_off();
            error(strf("%s: relocatable sections need a linker; tilk places code with ORG.",
                       upper(Op).c_str()));
            break;
        default:
            P_force = static_cast<int16_t>(P_force - 1);
            return false;
    }
    check_end();
    return true;
}

void ide_bare_index(std::string& line) {
    const char c0 = line.empty() ? '\0' : line[0];
    if (c0 == '*' || c0 == '#' || c0 == '&') return;
    // The line is in tilk's form: label, blank, mnemonic, blank, operand.
    std::size_t i = line.find_first_of(" \t");
    if (i == std::string::npos) return;
    i = line.find_first_not_of(" \t", i);
    if (i == std::string::npos) return;
    const std::size_t op_end = std::min(line.find_first_of(" \t", i), line.size());
    if (!takes_indexed(mne_look(lowered(std::string_view(line).substr(i, op_end - i))))) return;
    const std::size_t from = line.find_first_not_of(" \t", op_end);
    if (from == std::string::npos) return;
    const std::size_t to = std::min(line.find_first_of(" \t", from), line.size());
    line.replace(from, to - from, bare_index(line.substr(from, to - from)));
}

bool ide_keyword(const std::string& folded) { return ide_find(folded) != nullptr; }

void ide_close_blocks(std::size_t depth, const char* macro) {
    while (Ide_blocks.size() > depth) {
        if (macro != nullptr)
            error(strf("IF block opened in macro %s has no ENDIF at the end of its expansion.",
                       macro));
        Ide_blocks.pop_back();
    }
    update_skip();
}

std::string ide_s9_record() {
    if (!Ide_has_entry) return "S9030000FC\n";
    const int entry = static_cast<uint16_t>(Ide_entry);
    return strf("S903%04X%02X\n", entry, (~(3 + hibyte(entry) + lobyte(entry))) & 0xFF);
}

void ide_hint() {
    if (Ide_hinted) return;
    if (Op != "xdef" && Op != "xref" && Op != "absentry" && Op != "section") return;
    Ide_hinted = true;
    report_terminal("note", "this source looks like the IDE dialect; --syntax=ide reads it");
}
