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
    ds_b,      // DS, DS.B: bytes
    ds_w,      // DS.W, RMD: words
    dc_w,      // words, a string filling them from the right
    dc_l,      // long words, high byte first
    dcb_l,     // count copies of a long word
    longeven,  // ALIGN 4
    offset,    // a structure or a stack frame: labels only
    section,   // relocatable: refused
    base,      // the radix of constants without a prefix
    fail,      // an error whose text is the operand
    cond_if,
    cond_ifeq,
    cond_ifne,
    cond_iflt,  // the value compared with 0, signed
    cond_ifle,
    cond_ifgt,
    cond_ifge,
    cond_ifc,  // two strings compared
    cond_ifnc,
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

// One row per keyword, sorted by name.
// clang-format off
constexpr std::array<ide_row, 55> IDE_TABLE = {{
    {"absentry", ide_kind::absentry, nullptr},
    {"align", ide_kind::align, nullptr},
    {"base", ide_kind::base, nullptr},
    {"clist", ide_kind::rename, "ttl"},
    {"dc", ide_kind::rename, "dc.b"},
    {"dc.l", ide_kind::dc_l, nullptr},
    {"dc.w", ide_kind::dc_w, nullptr},
    {"dcb", ide_kind::dcb_b, nullptr},
    {"dcb.b", ide_kind::dcb_b, nullptr},
    {"dcb.l", ide_kind::dcb_l, nullptr},
    {"dcb.w", ide_kind::dcb_w, nullptr},
    {"dcl", ide_kind::dc_l, nullptr},
    {"dcw", ide_kind::dc_w, nullptr},
    {"ds", ide_kind::ds_b, nullptr},
    {"ds.b", ide_kind::ds_b, nullptr},
    {"ds.l", ide_kind::ds_l, nullptr},
    {"ds.w", ide_kind::ds_w, nullptr},
    {"else", ide_kind::cond_else, nullptr},
    {"end", ide_kind::end, nullptr},
    {"endc", ide_kind::cond_endif, nullptr},
    {"endif", ide_kind::cond_endif, nullptr},
    {"even", ide_kind::even, nullptr},
    {"fail", ide_kind::fail, nullptr},
    {"fqb", ide_kind::dc_l, nullptr},
    {"if", ide_kind::cond_if, nullptr},
    {"ifc", ide_kind::cond_ifc, nullptr},
    {"ifdef", ide_kind::cond_ifdef, nullptr},
    {"ifeq", ide_kind::cond_ifeq, nullptr},
    {"ifge", ide_kind::cond_ifge, nullptr},
    {"ifgt", ide_kind::cond_ifgt, nullptr},
    {"ifle", ide_kind::cond_ifle, nullptr},
    {"iflt", ide_kind::cond_iflt, nullptr},
    {"ifnc", ide_kind::cond_ifnc, nullptr},
    {"ifndef", ide_kind::cond_ifndef, nullptr},
    {"ifne", ide_kind::cond_ifne, nullptr},
    {"include", ide_kind::include, nullptr},
    {"list", ide_kind::list, nullptr},
    {"llen", ide_kind::rename, "ttl"},
    {"longeven", ide_kind::longeven, nullptr},
    {"mlist", ide_kind::rename, "ttl"},
    {"nolist", ide_kind::nolist, nullptr},
    {"nopage", ide_kind::rename, "ttl"},
    {"offset", ide_kind::offset, nullptr},
    {"plen", ide_kind::rename, "ttl"},
    {"rmd", ide_kind::ds_w, nullptr},
    {"rmq", ide_kind::ds_l, nullptr},
    {"rseg", ide_kind::section, nullptr},
    {"section", ide_kind::section, nullptr},
    {"set", ide_kind::set, nullptr},
    {"tabs", ide_kind::rename, "ttl"},
    {"title", ide_kind::rename, "ttl"},
    {"xdef", ide_kind::drop, nullptr},
    {"xdef.b", ide_kind::drop, nullptr},
    {"xref", ide_kind::drop, nullptr},
    {"xrefb", ide_kind::drop, nullptr},
}};
// clang-format on
static_assert(rows_sorted(IDE_TABLE), "ide: keyword rows out of order");

// The longest keyword: a longer word is none.
constexpr std::size_t longest_name(const auto& rows) {
    std::size_t n = 0;
    for (const ide_row& r : rows) n = std::max(n, r.name.size());
    return n;
}
constexpr std::size_t IDE_NAME_MAX = longest_name(IDE_TABLE);

// The keywords' slots in an open-addressing table: the search runs on every line, and most
// words are no keyword, so a miss must cost little.
constexpr std::size_t IDE_SLOTS = 256;
constexpr uint8_t NO_ROW = 0xFF;

constexpr std::size_t slot_of(std::string_view name) {
    const auto c = [&](std::size_t i) { return static_cast<std::size_t>(name[i]); };
    return (name.size() * 7 + c(0) * 31 + c(name.size() / 2) * 5 + c(name.size() - 1)) % IDE_SLOTS;
}

constexpr std::array<uint8_t, IDE_SLOTS> keyword_slots(const auto& rows) {
    std::array<uint8_t, IDE_SLOTS> slots{};
    for (uint8_t& s : slots) s = NO_ROW;
    for (std::size_t i = 0; i < rows.size(); i++) {
        std::size_t s = slot_of(rows[i].name);
        while (slots[s] != NO_ROW) s = (s + 1) % IDE_SLOTS;
        slots[s] = static_cast<uint8_t>(i);
    }
    return slots;
}
constexpr std::array<uint8_t, IDE_SLOTS> IDE_SLOT_ROWS = keyword_slots(IDE_TABLE);
static_assert(IDE_TABLE.size() < NO_ROW && IDE_TABLE.size() * 3 < IDE_SLOTS,
              "ide: the keyword slots are too full");

// The pairs of first and last characters that keywords have, five bits of each: most words
// are turned away by one lookup, before the search.
constexpr std::array<uint32_t, 32> keyword_ends(const auto& rows) {
    std::array<uint32_t, 32> ends{};
    for (const ide_row& r : rows) ends[r.name.front() & 31] |= 1u << (r.name.back() & 31);
    return ends;
}
constexpr std::array<uint32_t, 32> IDE_ENDS = keyword_ends(IDE_TABLE);

inline bool may_be_keyword(std::string_view name) {
    return !name.empty() && name.size() <= IDE_NAME_MAX &&
           (IDE_ENDS[name.front() & 31] >> (name.back() & 31) & 1) != 0;
}

bool same_text(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); i++)
        if (a[i] != b[i]) return false;
    return true;
}

// The row of a keyword given in lower case, or null.
const ide_row* ide_find(std::string_view name) {
    if (!may_be_keyword(name)) return nullptr;
    for (std::size_t s = slot_of(name); IDE_SLOT_ROWS[s] != NO_ROW; s = (s + 1) % IDE_SLOTS) {
        const ide_row& row = IDE_TABLE[IDE_SLOT_ROWS[s]];
        if (same_text(row.name, name)) return &row;
    }
    return nullptr;
}

// The row of a keyword written in any case, or null; the word is folded without a copy on
// the heap.
const ide_row* ide_find_word(std::string_view word) {
    if (word.size() > IDE_NAME_MAX) return nullptr;
    std::array<char, IDE_NAME_MAX> folded;
    for (std::size_t i = 0; i < word.size(); i++) folded[i] = mapdn(word[i]);
    return ide_find(std::string_view(folded.data(), word.size()));
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool ends_line(char c) { return c == '\0' || c == '\n'; }

constexpr auto BLANKS = char_set(std::string_view(" \t", 2));

// One lookup a character: the columns of a line are mostly blanks.
const char* skip_blanks(const char* p) {
    while (BLANKS[static_cast<unsigned char>(*p)]) p++;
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

bool is_operator(char c) {
    switch (c) {
        case '+':
        case '-':
        case '*':
        case '/':
        case '%':
        case '&':
        case '|':
        case '^':
        case '<':
        case '>':
        case '=':
        case '!':
        case '~':
            return true;
        default:
            return false;
    }
}

// The characters of a term read one after the other: none ends the operand, opens or closes
// anything, or wants what follows (as an operator or the prefix $ or @ does).
constexpr auto NOT_PLAIN = char_set(std::string_view("\0\n; \t'\"([,#)]$@+-*/%&|^<>=!~", 28));
static_assert(NOT_PLAIN[0] && NOT_PLAIN['~']);  // the whole list was read

bool is_plain(char c) { return !NOT_PLAIN[static_cast<unsigned char>(c)]; }

// What may make an operand other than the rest of its line: blanks, quotes and a comment.
constexpr auto NOT_WHOLE = char_set(std::string_view("\0\n; \t'\"", 7));
static_assert(NOT_WHOLE[0] && NOT_WHOLE['"']);

// What ends a word of the line: a blank or the end of the line, and where asked a ';' or a
// ':'. Looked up once per character, as every line is read word by word. A backtick ends no
// word, but splits one otherwise in tilk's own form (a local label's text goes in its place).
enum : uint8_t { WORD_END = 1, AT_SEMI = 2, AT_COLON = 4, BACKTICK = 8 };
constexpr std::array<uint8_t, 256> word_stops() {
    std::array<uint8_t, 256> stops{};
    for (char c : {'\0', '\n', ' ', '\t'}) stops[static_cast<unsigned char>(c)] = WORD_END;
    stops[';'] = AT_SEMI;
    stops[':'] = AT_COLON;
    stops['`'] = BACKTICK;
    return stops;
}
constexpr std::array<uint8_t, 256> WORD_STOPS = word_stops();

// The end of the word at p: the first character that is a blank, ends the line, or is one
// of the stops asked for.
const char* word_end(const char* p, uint8_t stops) {
    stops |= WORD_END;
    while ((WORD_STOPS[static_cast<unsigned char>(*p)] & stops) == 0) p++;
    return p;
}

bool is_index_name(std::string_view s);

// out ends with ,X ,Y or ,SP: a + or - after it is an automatic increment, not an operator.
bool ends_with_index(const std::string& out) {
    std::size_t i = out.size();
    while (i > 0 && alphan(out[i - 1])) i--;
    return i > 0 && out[i - 1] == ',' && is_index_name(std::string_view(out).substr(i));
}

// The operand field as the dialect reads it: it runs to ';' or the end of the line, and a
// blank inside it is no separator where the operand cannot be complete on one side of it:
// after an operator, a comma, '#' or an opening bracket, and before an operator, a comma or
// a closing bracket. Any other blank ends the operand; the words after it are text the
// statement does not read (rest). An FCC string runs to the next occurrence of its first
// character, whatever that is; other strings keep their blanks.
struct ide_operand {
    std::string& text;  // appended to
    std::string_view rest;
};

// By length: the pair of pointers would go through the general replace.
void append_run(std::string& out, const char* from, const char* to) {
    out.append(from, static_cast<std::size_t>(to - from));
}

void read_operand(ide_operand& o, const char* p, bool fcc) {
    std::string& out = o.text;
    // Most operands run to the end of the line with nothing of that kind: taken whole.
    if (!fcc) {
        const char* end = p;
        while (!NOT_WHOLE[static_cast<unsigned char>(*end)]) end++;
        if (ends_line(*end)) {
            append_run(out, p, end);
            return;
        }
    }
    // The operand is the field less the blanks it skips: runs of the line copied whole.
    const char* run = p;
    if (fcc && !ends_line(*p) && *p != ';') {
        const char delim = *p++;
        while (!ends_line(*p) && *p != delim) p++;
        if (*p == delim) p++;
    }
    bool want_term = p == run;  // an operand, an operator or a comma is to come
    while (!ends_line(*p) && *p != ';') {
        if (is_plain(*p)) {  // the common case: a name or the digits of a number
            while (is_plain(*++p)) {
            }
            want_term = false;
            continue;
        }
        const char c = *p;
        if (is_blank(c)) {
            const char* next = skip_blanks(p);
            if (ends_line(*next) || *next == ';') break;
            const bool joins =
                want_term || is_operator(*next) || *next == ',' || *next == ')' || *next == ']';
            if (!joins) {
                // Quotes are honoured so that a ';' inside them starts no comment.
                const char* s = next;
                while (!ends_line(*s) && *s != ';') {
                    const char* close = *s == '\'' || *s == '"' ? closing_quote(s) : nullptr;
                    s = close != nullptr ? close + 1 : s + 1;
                }
                while (s > next && is_blank(s[-1])) s--;
                o.rest = std::string_view(next, static_cast<std::size_t>(s - next));
                break;
            }
            append_run(out, run, p);
            run = p = next;
            continue;
        }
        if (c == '\'' || c == '"') {
            want_term = false;
            if (c == '\'' && !ends_line(p[1]) && p[2] == '\'') {  // 'x'
                p += 3;
                continue;
            }
            if (const char* close = closing_quote(p)) {
                p = close + 1;
                continue;
            }
            // A lone quote: tilk's own character constant 'x.
            p++;
            if (!ends_line(*p)) p++;
            continue;
        }
        if (c == '(' || c == '[' || c == ',' || c == '#') {
            want_term = true;
        } else if (c == ')' || c == ']') {
            want_term = false;
        } else if (is_operator(c)) {
            // Where a term is due, * is the location counter, and signs and the prefix % of
            // a binary constant want what follows. After a term, an operator wants the next
            // one, unless it is the automatic increment or decrement of ,X+ or ,Y-.
            if (want_term) {
                want_term = c != '*';
            } else if (c == '+' || c == '-') {
                append_run(out, run, p);
                run = p;
                want_term = !ends_with_index(out);
            } else {
                want_term = true;
            }
        } else {
            want_term = want_term && (c == '$' || c == '@');  // a prefix wants its digits
        }
        p++;
    }
    append_run(out, run, p);
}

// Instructions whose operand the encoder writes itself: what follows them is a comment.
bool takes_no_operand(const oper* row) {
    if (row == nullptr) return false;
    switch (row->clss) {
        case inherent:
        case prefixed_inherent:
        case cc_aliases:
        case index_aliases:
        case transfer_aliases:
            return true;
        default:
            return false;
    }
}

// FAIL's message is the field as written, up to ';' outside quotes.
std::string raw_field(const char* p) {
    const char* s = p;
    while (!ends_line(*s) && *s != ';') {
        const char* close = *s == '\'' || *s == '"' ? closing_quote(s) : nullptr;
        s = close != nullptr ? close + 1 : s + 1;
    }
    while (s > p && is_blank(s[-1])) s--;
    return std::string(p, s);
}

bool is_index_name(std::string_view s) {
    if (s.size() == 1) return mapdn(s[0]) == 'x' || mapdn(s[0]) == 'y';
    return s.size() == 2 && (same_ignoring_case(s, "sp") || same_ignoring_case(s, "pc"));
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
// parts are the operand's commas outside strings, parentheses and brackets; a part is
// decided once the next one is known, and "0," goes in place, as most operands need none.
constexpr auto SPLITS_PARTS = char_set(std::string_view("'\"([)],", 7));

void bare_index(std::string& operand) {
    constexpr std::size_t none = std::string::npos;
    if (operand.find(',') == none) {  // one part
        if (is_index_name(operand)) operand.insert(0, "0,");
        return;
    }
    std::size_t held = none;  // where the part waiting for the next one starts, and ends
    std::size_t held_end = 0;
    const auto part = [&](std::size_t begin, std::size_t end) {
        return std::string_view(operand).substr(begin, end - begin);
    };
    // The part from begin to end is read: the one held before it is decided. Returns how
    // far the text moved.
    const auto part_read = [&](std::size_t begin, std::size_t end) -> std::size_t {
        std::size_t moved = 0;
        if (held != none) {
            const std::string_view before = part(held, held_end);
            if (is_index_name(before)) {
                operand.insert(held, "0,");
                moved = 2;
            } else if (is_index_part(part(begin, end)) && !before.starts_with('#')) {
                held = none;  // n,R; #1,X is an immediate, then 0,X
                return 0;
            }
        }
        held = begin + moved;
        held_end = end + moved;
        return moved;
    };
    int depth = 0;
    std::size_t from = 0;
    for (std::size_t i = 0; i < operand.size(); i++) {
        char c = operand[i];
        if (!SPLITS_PARTS[static_cast<unsigned char>(c)]) continue;
        if (c == '\'' || c == '"') {
            const char* close = closing_quote(operand.c_str() + i);
            if (close != nullptr) i = static_cast<std::size_t>(close - operand.c_str());
        } else if (c == '(' || c == '[') {
            depth++;
        } else if ((c == ')' || c == ']') && depth > 0) {
            depth--;
        } else if (c == ',' && depth == 0) {
            i += part_read(from, i);
            from = i + 1;
        }
    }
    part_read(from, operand.size());
    if (held != none && is_index_name(part(held, held_end))) operand.insert(held, "0,");
}

// The file named by INCLUDE, without its quotes.
std::string unquoted(const std::string& s) {
    if (s.size() >= 2 && (s.front() == '\'' || s.front() == '"') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

// What the line became, for the listing (pass 2) to tell it from a line put in its place.
void keep_rewritten(const char* text, std::size_t length) {
    if (Pass == 2) std::memcpy(Ide_rewritten, text, length + 1);
}

// ENDIF, END or a macro keyword written in column 1 is the keyword, never a label of that
// name: a body would run on to the end of the file.
bool is_column1_keyword(std::string_view word) {
    const ide_row* row = ide_find_word(word);
    if (row != nullptr) return row->kind >= ide_kind::cond_if;
    return same_ignoring_case(word, "endm") || same_ignoring_case(word, "mexit") ||
           same_ignoring_case(word, "macro");
}

// The rewritten line, written into Line as it is built: cut to the room, with an error.
// It is read from Ide_source, so the two never overlap.
struct line_text {
    static constexpr std::size_t ROOM = IDE_LINE_ROOM - 1;
    std::size_t size = 0;  // as long as it would be: it may pass the room

    void add(std::string_view s) {
        if (!s.empty() && size < ROOM)  // an empty view may hold no pointer
            std::memcpy(Line + size, s.data(), std::min(s.size(), ROOM - size));
        size += s.size();
    }
    void add(char c) {
        if (size < ROOM) Line[size] = c;
        size++;
    }

    // Whether the line was put whole.
    bool put() const {
        std::size_t n = size;
        if (n > ROOM) {
            error("Line too long once rewritten into tilk's own form.");
            n = ROOM;
        }
        Line[n] = '\0';
        if (n > 0 && Line[n - 1] != '\n') Line[n - 1] = '\n';
        keep_rewritten(Line, n);
        return n == size;
    }
};

// A line made whole here (an INCLUDE), put as the rewrite puts its own.
[[gnu::noinline]] void put_line(std::string_view text) {  // rare: kept out of rewrite
    line_text out;
    out.add(text);
    out.put();
}

// The rewrite split the line: the label is taken, and what it found kept for the stages
// after it.
void split_whole(std::string_view label, const ide_row* row, const oper* mne) {
    Label.clear();
    Label.append(label);
    Ide_known = true;
    Ide_plain = row == nullptr;
    Ide_row = static_cast<int8_t>(row != nullptr ? row - IDE_TABLE.data() : -1);
    Ide_mne = mne;
}

// The line in Line, of the length given, is copied to Ide_source and rewritten. The line as
// tilk's own form reads it is Label, Op and Operand: the rewrite fills them as it goes, and
// they stand for the line unless a backtick (a local label's text) or a colon in the
// mnemonic would split it otherwise. With keep_source, a line of tilk's own statements, so
// split, stays in Line as written: nothing reads it in tilk's form then (a macro
// definition's end and a macro call's name are found in Line, so those are put).
void rewrite(std::size_t length, bool keep_source) {
    std::memcpy(Ide_source, Line, length + 1);
    Ide_known = Ide_plain = false;
    const char* const text = Ide_source;
    const char c0 = text[0];
    // Comment lines and tilk's own "#" and "&" lines stay as they are.
    if (c0 == '*' || c0 == '#' || c0 == '&') {
        keep_rewritten(text, length);
        return;
    }
    const char* p = text;
    std::string_view label;
    if (!is_blank(c0) && !ends_line(c0) && c0 != ';') {
        p = word_end(p, AT_SEMI | AT_COLON);
        label = std::string_view(text, static_cast<std::size_t>(p - text));
        if (*p == ':') {
            p++;
        } else if (is_column1_keyword(label)) {
            p = text;
            label = {};
        }
    }
    p = skip_blanks(p);
    if (label.empty() && alpha(*p)) {  // a label with a colon anywhere before the mnemonic
        const char* q = p;
        while (alphan(*q) || *q == '\\' || *q == '@') q++;  // \@ of a macro body too
        if (*q == ':') {
            label = std::string_view(p, static_cast<std::size_t>(q - p));
            p = skip_blanks(q + 1);
        }
    }
    const char* word = p;
    p = word_end(p, AT_SEMI);
    std::string_view op(word, static_cast<std::size_t>(p - word));
    Op.assign(op.size(), ' ');
    uint8_t marks = 0;
    char* const folded = Op.data();  // through a pointer of its own: Op's size is read once
    for (std::size_t i = 0; i < op.size(); i++) {
        marks |= WORD_STOPS[static_cast<unsigned char>(op[i])];
        folded[i] = mapdn(op[i]);
    }
    const bool whole = (marks & (AT_COLON | BACKTICK)) == 0;  // the mnemonic splits as it stands
    p = skip_blanks(p);
    Operand.clear();
    ide_operand field{Operand, {}};
    read_operand(field, p, std::string_view(Op) == "fcc");
    std::string& operand = Operand;
    const ide_row* row = may_be_keyword(Op) ? ide_find(Op) : nullptr;
    const oper* mne = op.empty() ? nullptr : mne_look(Op);
    if (row != nullptr && row->kind == ide_kind::fail) {
        operand = raw_field(p);
        field.rest = {};
    }
    if (row != nullptr) {
        switch (row->kind) {
            case ide_kind::drop:
                op = {};
                operand.clear();
                break;
            case ide_kind::include:
                // Quoted, the name keeps its blanks; a label stays, and is defined.
                put_line((label.empty() ? "" : std::string(label) + " ") + "#include \"" +
                         unquoted(operand) + "\"\n");
                return;
            case ide_kind::rename:
                op = row->to;
                break;
            case ide_kind::list:
                op = "opt";
                operand = "l";
                field.rest = {};
                break;
            case ide_kind::nolist:
                op = "opt";
                operand = "nol";
                field.rest = {};
                break;
            default:
                break;
        }
    } else if (!operand.empty()) {
        if (takes_no_operand(mne)) {
            operand.clear();  // the rest of the line is a comment
            field.rest = {};
        } else if (takes_indexed(mne)) {
            bare_index(operand);
        }
    }
    if (op.empty()) {
        operand.clear();
    } else if (!operand.empty() && !field.rest.empty()) {
        // Kept after a blank and a ';', so that no statement reads it as an argument: the
        // statement reports it as text it did not read.
        operand += " ;";
        operand += field.rest;
    }
    // Split, the operand would lose the colons it starts with.
    const bool splits =
        whole && !operand.starts_with(':') && std::memchr(text, '`', length) == nullptr;
    if (keep_source && splits && row == nullptr && mne != nullptr && Macro_rec == nullptr &&
        label.size() + op.size() + operand.size() + 3 <= line_text::ROOM) {
        keep_rewritten(text, length);
        split_whole(label, row, mne);
        Op_field = {Line + (word - text), op.size()};
        return;
    }
    line_text out;
    out.add(label);
    if (!op.empty()) {
        out.add(' ');
        out.add(op);
        if (!operand.empty()) {
            out.add(' ');
            out.add(operand);
        }
    }
    out.add('\n');
    if (!out.put() || !splits) return;
    if (op.data() != word) {
        Op = lowered(op);
        row = nullptr;  // no rename names a keyword of the dialect
        mne = op.empty() ? nullptr : mne_look(Op);
    }
    split_whole(label, row, mne);
    Op_field = {Line + label.size() + 1, op.size()};  // after the blank after the label
}

void update_skip() { Ide_skip = !Ide_blocks.empty() && Ide_blocks.back().state != 0; }

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// What a conditional holds after what it reads is never a comment: a condition cut short
// would pick a branch in silence.
bool nothing_after(const std::string& keyword, const char* what, const char* p) {
    p = skip_blanks(p);
    if (ends_line(*p)) return true;
    if (*p == ';') p++;  // the mark the line stage put before the words
    error(strf("Text after the %s of %s: %s", what, keyword.c_str(), p));
    return false;
}

// One string of IFC and IFNC: in quotes (a doubled quote stands for itself), or as written
// up to the comma. Moves p past it.
std::string compared_string(const char*& p) {
    std::string s;
    p = skip_blanks(p);
    if ((*p == '\'' || *p == '"') && closing_quote(p) != nullptr) {
        const char* close = closing_quote(p);
        for (const char* c = p + 1; c < close; c++) {
            s += *c;
            if (*c == *p) c++;
        }
        p = close + 1;
        return s;
    }
    while (!ends_line(*p) && *p != ',') s += *p++;
    while (!s.empty() && is_blank(s.back())) s.pop_back();
    return s;
}

// Whether the block of a conditional is assembled.
// The name a test of a name read, and whether it was found, go to decide_once.
bool condition(ide_kind kind, const std::string& keyword, const std::string& operand,
               std::string& name, bool& found) {
    const bool by_name = kind == ide_kind::cond_ifdef || kind == ide_kind::cond_ifndef;
    const bool by_strings = kind == ide_kind::cond_ifc || kind == ide_kind::cond_ifnc;
    const char* p = skip_blanks(operand.c_str());
    if (ends_line(*p)) {
        const char* wanted = by_name ? "a name" : by_strings ? "two strings" : "an expression";
        error(strf("%s without %s.", keyword.c_str(), wanted));
        return false;
    }
    if (by_name) {
        const char* q = p;
        while (alphan(*q)) q++;
        name.assign(p, q);
        found = defined_quietly(name, nullptr);
        const bool yes = found == (kind == ide_kind::cond_ifdef);
        nothing_after(keyword, "name", q);
        return yes;
    }
    if (by_strings) {
        const std::string one = compared_string(p);
        p = skip_blanks(p);
        if (*p != ',') {
            error(strf("%s needs two strings separated by a comma.", keyword.c_str()));
            return false;
        }
        p++;
        const std::string two = compared_string(p);
        nothing_after(keyword, "strings", p);
        return (one == two) == (kind == ide_kind::cond_ifc);
    }
    Operand = operand;
    Optr = Operand.data();
    eval();
    nothing_after(keyword, "expression", Optr);
    switch (kind) {
        case ide_kind::cond_ifeq:
            return Result == 0;
        case ide_kind::cond_iflt:
            return Result < 0;
        case ide_kind::cond_ifle:
            return Result <= 0;
        case ide_kind::cond_ifgt:
            return Result > 0;
        case ide_kind::cond_ifge:
            return Result >= 0;
        default:
            return Result != 0;
    }
}

// IF and its kin: the condition is read only where lines are assembled.
void open_block(ide_kind kind, const std::string& keyword, const std::string& operand) {
    int8_t state = 2;
    int32_t test = -1;
    if (!in_false_block()) {
        std::string name;
        bool found = true;
        const bool yes = condition(kind, keyword, operand, name, found);
        state = decide_once(name, found, yes, &test) ? 0 : 1;
    }
    Ide_blocks.push_back(ide_block{Src_id, Line_num, state, false, test});
}

// ELSE and ENDIF: the innermost block must be open and belong to the file being read.
bool block_of_this_file(const std::string& keyword) {
    if (Ide_blocks.size() <= ide_blocks_at_call()) {
        error(strf("%s with no open IF block.", keyword.c_str()));
        return false;
    }
    const ide_block& b = Ide_blocks.back();
    if (expansion_depth() == 0 && b.src != Src_id) {
        error(
            strf("%s in an include file for the IF block opened on line %d of the file that "
                 "includes it.",
                 keyword.c_str(), static_cast<int>(b.line)));
        return false;
    }
    return true;
}

void do_else(const std::string& keyword) {
    if (!block_of_this_file(keyword)) return;
    ide_block& b = Ide_blocks.back();
    if (b.has_else) {
        error(strf("Second %s in the IF block opened on line %d.", keyword.c_str(),
                   static_cast<int>(b.line)));
        return;
    }
    b.has_else = true;
    if (b.state != 2) b.state = static_cast<int8_t>(1 - b.state);
}

// A count or an alignment must be known in pass 1, where the bytes after it get their
// addresses: a term defined further on makes it unknown. Pass 1 only notes it, since a
// symbol missing everywhere is reported in pass 2 as undefined.
bool eval_known(const char* what) {
    const std::size_t logged = Fwd_log.size();
    const std::size_t next = Fwd_next;
    const int32_t errors = Err_count;
    eval();
    const bool forward = Pass == 1 ? Fwd_log.size() != logged : Fwd_next != next;
    if (forward && Pass == 2 && Err_count == errors)
        error(strf("Forward reference in the %s: define the symbol before this line.", what));
    return !forward;
}

// The errors of a count or an alignment are said in pass 2, where the listing shows them in
// place; pass 1 places nothing for the same values, so the passes agree.
void value_error(const std::string& text) {
    if (Pass == 2) error(text);
}

// ALIGN n, EVEN, LONGEVEN: up to the next multiple of n, the gap filled with zero bytes;
// inside an OFFSET block only the offset moves.
void align_to(long n) {
    const auto pc = static_cast<uint16_t>(Pc);
    const long gap = (n - pc % n) % n;
    if (Ide_offset) {
        Pc = static_cast<int16_t>(pc + gap);
        Old_pc = Pc;
        return;
    }
    for (long i = 0; i < gap; i++) emit(0);
}

// The value of ALIGN n: 1 to $FFFF, as written.
long align_value() {
    if (!eval_known("ALIGN value")) return 0;
    const long n = static_cast<long>(Result);
    // A constant cut to 16 bits has been warned about: $10000 is no ALIGN 0.
    if (n > 0xFFFF || (n == 0 && !Value_warned.empty())) {
        value_error(strf("ALIGN %s is larger than the 64 KiB address space.", Operand.c_str()));
        return 0;
    }
    if (n < 1) {
        value_error("ALIGN needs a value of 1 or more.");
        return 0;
    }
    return n;
}

void define_label() {
    if (!Label.empty()) install(Label, pc_value(Pc));
}

// One unit of data, high byte first: a value read as 32 bits, sign extended.
void emit_unit(long value, int size) {
    const auto v = static_cast<uint32_t>(static_cast<int32_t>(value));
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
        emit(static_cast<int>((v >> shift) & 0xFF));
}

// DCB.B, DCB.W, DCB.L count,value: the count is 1 to 4096.
void do_dcb(int size) {
    define_label();
    const bool known = eval_known("DCB count");
    const long count = static_cast<long>(Result);
    Ide_fixed = false;  // the count only
    if (*Optr != ',') {
        error("Comma missing in DCB pseudo-op.");
        return;
    }
    Optr++;
    const std::size_t later = fwd_terms();  // a value known in pass 2 only is checked there
    eval();
    if (size == 2)
        cut_to_word();
    else if (size == 1 && Result > 255) {
        if (!Force_byte && value_final(later)) warn("Value in DCB masked to 0xff.");
    } else if (size == 1)
        check_byte_value();  // what the masked warning leaves: below -128
    const auto value = static_cast<long>(Result);
    if (!known) return;
    if (count < 1 || count > 4096) {
        value_error(strf("DCB count %ld is out of the range 1 to 4096.", count));
        return;
    }
    for (long i = 0; i < count; i++) emit_unit(value, size);
}

// The closing quote of a string item of DC.W or DC.L, or null: a quoted text that stands
// alone between commas. 'A'+1 is an expression.
const char* dc_string_close() {
    if (*Optr != '"' && *Optr != '\'') return nullptr;
    const char* close = std::strchr(Optr + 1, *Optr);
    if (close == nullptr) return nullptr;
    const char after = close[1];
    return after == '\0' || after == ',' || is_blank(after) || after == ';' ? close : nullptr;
}

// DC.W and DC.L: values, and strings of any length that fill the units from the right, the
// first unit padded with zeros on the left ("ABC" in words is 00 41 42 43).
void do_dc(int size) {
    define_label();
    for (;;) {
        while (is_blank(*Optr)) Optr++;
        if (const char* close = dc_string_close()) {
            const auto n = static_cast<std::size_t>(close - Optr - 1);
            for (std::size_t pad = (size - n % size) % size; pad > 0; pad--) emit(0);
            for (std::size_t i = 1; i <= n; i++) emit(static_cast<unsigned char>(Optr[i]));
            Optr += n + 2;
        } else {
            eval();
            if (size == 2) cut_to_word();  // a long word takes all 32 bits
            emit_unit(Result, size);
        }
        if (*Optr != ',') break;
        Optr++;
    }
}

// DS, DS.B, DS.W, DS.L, RMD, RMQ: count units reserved, the count 1 or more.
void do_ds(int size) {
    define_label();
    const int32_t errors = Err_count;
    if (!eval_known("DS count")) return;
    const long count = static_cast<long>(Result);
    if (count < 1) {
        if (Err_count == errors)  // an empty count has been reported already
            value_error(strf("%s needs a count of 1 or more.", upper(Op).c_str()));
        return;
    }
    if (count > 0xFFFF) cut_to_word();  // warned: only its low 16 bits can count
    Pc = static_cast<int16_t>(Pc + size * static_cast<long>(Result));
    f_record();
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
    list_value(Result);
}

// The statements whose value must be known where they stand: a symbol defined further down
// is refused in them.
bool fixed_value(const std::string& op, const ide_row* row) {
    if (row != nullptr) {
        switch (row->kind) {
            case ide_kind::set:
            case ide_kind::dcb_b:
            case ide_kind::dcb_w:
            case ide_kind::dcb_l:
            case ide_kind::ds_b:
            case ide_kind::ds_w:
            case ide_kind::ds_l:
            case ide_kind::offset:
                return true;
            default:
                return false;
        }
    }
    return sets_fixed_value(op);
}

// BASE n: its own operand is always decimal, so that BASE 10 goes back from any radix.
void set_base() {
    const int8_t was = Ide_base;
    Ide_base = 10;
    eval();
    if (Result == 2 || Result == 8 || Result == 10 || Result == 16) {
        Ide_base = static_cast<int8_t>(Result);
    } else {
        Ide_base = was;
        error(strf("BASE needs 2, 8, 10 or 16, not %d.", static_cast<int>(Result)));
    }
}

// FAIL "message": the message, without its quotes, is the error.
void fail() {
    std::string text = Operand;
    while (!text.empty() && (is_blank(text.back()) || text.back() == '\n')) text.pop_back();
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
        text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    error(text.empty() ? std::string("FAIL without a message.") : text);
}

// Whether a statement ends an OFFSET block: it emits code or data, or it is ORG or OFFSET.
bool ends_offset(const ide_row* row) {
    if (row != nullptr) {
        switch (row->kind) {
            case ide_kind::dcb_b:
            case ide_kind::dcb_w:
            case ide_kind::dcb_l:
            case ide_kind::dc_w:
            case ide_kind::dc_l:
            case ide_kind::offset:
                return true;
            default:
                return false;
        }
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

bool sets_fixed_value(std::string_view op) {
    if (op.size() != 3) return false;
    switch (op[0]) {  // one compare, not four, for every three-letter mnemonic
        case 'e':
            return op == "equ";
        case 'o':
            return op == "org";
        case 'r':
            return op == "rmb" || op == "rmw";
        default:
            return false;
    }
}

// A line made here (a macro expansion) is put in tilk's form whole; Line holds a NUL
// within its room.
void ide_line() { rewrite(std::strlen(Line), false); }

void ide_line(std::size_t length) { rewrite(length, true); }

const char* ide_listing_text() { return std::strcmp(Line, Ide_rewritten) == 0 ? Ide_source : Line; }

namespace {

// An IF/ELSE/ENDIF/END line, or one whose mnemonic the rewrite could not tell.
[[gnu::noinline]] bool skips_line() {
    const char c0 = Line[0];
    if (c0 == '*' || c0 == '#' || c0 == '&') return false;
    // The line is in tilk's form: label, blank, mnemonic, blank, operand.
    const char* p = word_end(Line, 0);
    const char* label_end = p;
    p = skip_blanks(p);
    const char* op = p;
    const char c1 = mapdn(*op);  // IF and its kin, ELSE, END, ENDC and ENDIF
    if (c1 != 'i' && c1 != 'e') return false;
    p = word_end(p, 0);
    if (p - op > 6) return false;
    const ide_row* row = ide_find_word(std::string_view(op, static_cast<std::size_t>(p - op)));
    if (row == nullptr || row->kind < ide_kind::cond_if) return false;
    const std::string label(static_cast<const char*>(Line), label_end);
    const std::string keyword = upper(std::string_view(op, static_cast<std::size_t>(p - op)));
    p = skip_blanks(p);
    const char* end = p;
    while (!ends_line(*end)) end++;
    const std::string operand(p, end);
    switch (row->kind) {
        case ide_kind::cond_else:
            do_else(keyword);
            break;
        case ide_kind::cond_endif:
            if (block_of_this_file(keyword)) {
                block_closed(Ide_blocks.back().test);
                Ide_blocks.pop_back();
            }
            break;
        case ide_kind::end:
            if (!in_false_block()) Ide_end_src = written_src();
            break;
        default:
            // A label on an IF line takes the location counter, as on any other line.
            if (!in_false_block()) {
                if (Expansion_cut) report_cut_expansion();
                if (!label.empty()) install(label, pc_value(Pc));
            }
            open_block(row->kind, keyword, operand);
            break;
    }
    update_skip();
    return true;
}

}  // namespace

bool ide_block_line() {
    if (Ide_known &&
        (Ide_row < 0 || IDE_TABLE[static_cast<std::size_t>(Ide_row)].kind < ide_kind::cond_if))
        return false;
    return skips_line();
}

void ide_file_end() {
    while (!Ide_blocks.empty() && Ide_blocks.back().src == Src_id) {
        // After END the blocks still open end with the file, as the rest of it is not read.
        if (Ide_end_src != Src_id)
            error(strf("IF block opened on line %d has no ENDIF at the end of the file.",
                       static_cast<int>(Ide_blocks.back().line)));
        Ide_blocks.pop_back();
    }
    update_skip();
    if (Ide_end_src == Src_id) Ide_end_src = 0;
}

namespace {

[[gnu::noinline]] bool process_statement(const ide_row* row) {
    Ide_fixed = fixed_value(Op, row);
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
            cut_to_word();
            if (Pass == 2) {
                Ide_entry = static_cast<int16_t>(Result);
                Ide_has_entry = true;
            }
            break;
        case ide_kind::set:
            do_set();
            break;
        case ide_kind::dcb_b:
            do_dcb(1);
            break;
        case ide_kind::dcb_w:
            do_dcb(2);
            break;
        case ide_kind::dcb_l:
            do_dcb(4);
            break;
        case ide_kind::dc_w:
            do_dc(2);
            break;
        case ide_kind::dc_l:
            do_dc(4);
            break;
        case ide_kind::align:
            // The listing shows where the zeros start; a label takes the address after them.
            if (const long n = align_value()) align_to(n);
            define_label();
            break;
        case ide_kind::even:
            check_off();  // what follows EVEN is a comment
            align_to(2);
            define_label();
            break;
        case ide_kind::longeven:
            align_to(4);
            define_label();
            break;
        case ide_kind::ds_b:
            do_ds(1);
            break;
        case ide_kind::ds_w:
            do_ds(2);
            break;
        case ide_kind::ds_l:
            do_ds(4);
            break;
        case ide_kind::offset:
            define_label();
            eval();
            f_record();
            Ide_offset_pc = Pc;
            cut_to_word();
            Pc = static_cast<int16_t>(Result);
            Old_pc = Pc;
            Ide_offset = true;
            break;
        case ide_kind::base:
            P_force = 0;
            set_base();
            break;
        case ide_kind::fail:
            P_force = 0;
            check_off();
            fail();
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

}  // namespace

bool ide_statement() {
    const ide_row* row =
        Ide_known    ? (Ide_row < 0 ? nullptr : &IDE_TABLE[static_cast<std::size_t>(Ide_row)])
        : Op.empty() ? nullptr
                     : ide_find(Op);
    return process_statement(row);
}

void ide_forward_refused(const std::string& name) {
    if (defined_quietly(name, nullptr))
        error(strf("Symbol %s is defined further down; %s needs its value here.", name.c_str(),
                   upper(Op).c_str()));
}

bool ide_text_after(const std::string& text, std::size_t at) {
    // A ';' here is the line stage's mark, met by a statement that skipped the blank.
    if (!is_blank(text[at]) && text[at] != ';') return false;
    std::size_t from = text.find_first_not_of(" \t", at);
    if (from == std::string::npos) return true;
    if (text[from] == ';') from++;  // the mark the line stage put before the words
    const std::string rest = text.substr(from);
    if (Op == "equ" || Op == "set" || Op == "org")
        error(strf("Text after the expression of %s: %s", upper(Op).c_str(), rest.c_str()));
    else
        warn("Ignored text after operand: " + rest);
    return true;
}

bool ide_keyword(const std::string& folded) { return ide_find(folded) != nullptr; }

bool ide_cut_in_comment(const char* line) {
    if (*line == '*' || *line == ';') return true;
    for (const char* p = line; !ends_line(*p); p++) {
        if (*p == ';') return true;
        if (*p == '\'' || *p == '"') {
            const char* close = closing_quote(p);
            if (close == nullptr) return false;
            p = close;
        }
    }
    return false;
}

void ide_close_blocks(std::size_t depth, const char* macro) {
    while (Ide_blocks.size() > depth) {
        if (macro != nullptr && Ide_end_src != written_src())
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
