// Expressions: terms, strict left-to-right operators, parentheses, size prefixes.
#include <cstring>
#include <type_traits>

#include "funcs12.h"

namespace {

constexpr int MAX_DEPTH = 10;  // nested parentheses

// Values are 32-bit and wrap: the arithmetic runs unsigned, so no overflow is undefined.
int32_t wrap(uint32_t v) { return static_cast<int32_t>(v); }
uint32_t bits(int32_t v) { return static_cast<uint32_t>(v); }

// A digit's value in bases up to 16, or 16 for any other character.
int digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 16;
}

// A constant wider than 32 bits is a mistake in the source, unlike the wrap of the
// arithmetic. Out of line: the constants that fit pay only the test.
[[gnu::noinline, gnu::cold]] void wide_constant(const char* start) {
    warn_value(strf("Constant %.*s does not fit in 32 bits; its low 32 bits are used.",
                    static_cast<int>(Optr - start), start));
}

// The digits of a constant that starts (with its prefix) at start.
int32_t digits(int base, const char* start) {
    uint64_t val = 0;
    uint64_t seen = 0;  // every partial value ORed: above 32 bits once the constant was
    for (;;) {
        int d = digit_value(*Optr);
        if (d >= base) break;
        val = val * base + d;
        seen |= val;
        val &= 0xFFFFFFFF;
        Optr++;
    }
    if (seen > 0xFFFFFFFF) [[unlikely]]
        wide_constant(start);
    return wrap(static_cast<uint32_t>(val));
}

int32_t symbol_term() {
    static std::string hold;  // keeps its room from term to term
    const char* start = Optr;
    while (alphan(*Optr)) Optr++;
    hold.assign(start, static_cast<std::size_t>(Optr - start));
    int32_t val = 0;
    if (lookup_term(hold) != nullptr) {
        val = Last_sym;
    } else if (Pass == 1) {
        fwdmark();
        if (!Force_byte) Force_word++;
    }
    // Pass 2: the term that was undefined in pass 1 takes its entry, and only that term, so
    // a statement's other expressions keep the size they had in pass 1.
    if (Pass == 2 && Line_num == F_ref && Cfn == Ffn && Src_id == F_src && Term_num == F_term &&
        Line_piece == F_piece) {
        if (Ide_fixed) [[unlikely]]
            ide_forward_refused(hold);
        if (!Force_byte) Force_word++;
        fwdnext();
    }
    Term_num++;
    return val;
}

int32_t divide(int32_t l, int32_t r, bool remainder) {
    if (r == 0) {
        // In pass 1 the divisor is often a symbol still undefined; say nothing there.
        if (Pass == 2) error("Division by zero.");
        return 0;
    }
    if (r == -1) return remainder ? 0 : wrap(0u - bits(l));  // the lowest value wraps
    return remainder ? l % r : l / r;
}

int32_t combine(char o, int32_t l, int32_t r) {
    switch (o) {
        case ' ':
            return r;
        case '+':
            return wrap(bits(l) + bits(r));
        case '-':
            return wrap(bits(l) - bits(r));
        case '*':
            return wrap(bits(l) * bits(r));
        case '/':
            return divide(l, r, false);
        case '%':
            return divide(l, r, true);
        case '&':
            return l & r;
        case '|':
            return l | r;
        case '^':
            return l ^ r;
        default:
            return l;
    }
}

// ---- C precedence (the IDE dialect): unary + - ~ !, then * / %, + -, << >>, < <= > >=,
// == !=, &, ^, |. Values are 32-bit: comparisons and >> read them signed, and an address
// is never negative.

// clang-format off
enum c_op : int8_t { c_mul, c_div, c_mod, c_add, c_sub, c_shl, c_shr, c_lt, c_le, c_gt, c_ge,
                     c_eq, c_ne, c_and, c_xor, c_or };
// clang-format on

// The width of a value, as the result holds it.
using c_value = std::remove_cv_t<decltype(Result)>;

struct c_state {
    int depth = 0;          // parentheses open around the cursor
    bool too_deep = false;  // the nesting limit was reported
    bool unbalanced = false;
    bool refused = false;  // a logical operator was reported
};

struct c_binary_row {
    const char* text;
    c_op op;
    int8_t prec;  // higher binds tighter
};

// Two-character operators first, so that << is never read as <. = is ==, <> is !=.
// clang-format off
constexpr std::array<c_binary_row, 18> C_BINARY = {{
    {"<<", c_shl, 8}, {">>", c_shr, 8}, {"<=", c_le, 7}, {">=", c_ge, 7},
    {"==", c_eq, 6},  {"!=", c_ne, 6},  {"<>", c_ne, 6}, {"*", c_mul, 10},
    {"/", c_div, 10}, {"%", c_mod, 10}, {"+", c_add, 9},  {"-", c_sub, 9},
    {"<", c_lt, 7},   {">", c_gt, 7},   {"=", c_eq, 6},  {"&", c_and, 5},
    {"^", c_xor, 4},  {"|", c_or, 3},
}};
// clang-format on

// The characters an operator of the table starts with: most terms end at a comma or at the
// end of the operand, which then need not be compared with every row.
constexpr std::array<bool, 256> C_BINARY_START = [] {
    std::array<bool, 256> starts{};
    for (const c_binary_row& r : C_BINARY) starts[static_cast<unsigned char>(r.text[0])] = true;
    return starts;
}();

// The binary operator at the cursor, or null.
const c_binary_row* binary_at(const char* p) {
    if (!C_BINARY_START[static_cast<unsigned char>(p[0])]) return nullptr;
    for (const c_binary_row& r : C_BINARY)
        if (p[0] == r.text[0] && (r.text[1] == '\0' || p[1] == r.text[1])) return &r;
    return nullptr;
}

// The operators tilk's own expressions have too are combined as there.
int32_t c_apply(const c_binary_row& o, int32_t l, int32_t r) {
    const uint32_t count = bits(r);  // a negative count is a large one
    switch (o.op) {
        case c_shl:
            return count >= 32 ? 0 : wrap(bits(l) << count);
        case c_shr:
            // The sign stays: -4 >> 1 is -2, as -4 / 2 is.
            return count >= 32 ? (l < 0 ? -1 : 0) : l >> count;
        case c_lt:
            return l < r;
        case c_le:
            return l <= r;
        case c_gt:
            return l > r;
        case c_ge:
            return l >= r;
        case c_eq:
            return l == r;
        case c_ne:
            return l != r;
        default:
            return combine(o.text[0], l, r);
    }
}

int32_t c_binary(c_state& st, int min_prec);

// The logical operators are not in the dialect: refused, so that no expression is read in a
// way its author did not mean. Reported once an expression; they are then read as & | and
// not, only to go on reading.
[[gnu::cold]] void logical_refused(c_state& st, const char* op) {
    if (st.refused) return;
    st.refused = true;
    const char* instead = op[0] == '!'   ? "compare with 0 instead (value == 0)"
                          : op[0] == '&' ? "& of two comparisons gives the same 1 or 0"
                                         : "| of two comparisons gives the same 1 or 0";
    error(strf("Operator %s is not in the IDE dialect; %s.", op, instead));
}

// A parenthesised expression at the cursor, which stands past the opening parenthesis.
c_value c_parens(c_state& st) {
    if (++st.depth > MAX_DEPTH && !st.too_deep) {
        error("Parentheses nesting exceeded limit of 10.");
        st.too_deep = true;
    }
    c_value v = c_binary(st, 0);
    st.depth--;
    if (*Optr == ')') {
        Optr++;
    } else if (!st.unbalanced) {
        error("Unbalanced parentheses in expression.");
        st.unbalanced = true;
    }
    return v;
}

// PAGE(expr): bits 16 to 23 of the value, the page of a paged address.
bool at_page(const char* p) {
    return (p[0] | 0x20) == 'p' && (p[1] | 0x20) == 'a' && (p[2] | 0x20) == 'g' &&
           (p[3] | 0x20) == 'e' && p[4] == '(';
}

// A symbol with .B or .W after it: the 8-bit or the 16-bit form, as < and > give. The
// suffix is hidden from the symbol reader for the time it reads the name.
c_value c_symbol() {
    if (!alpha(*Optr)) return static_cast<c_value>(get_term());  // a number, *, a character
    char* end = Optr;
    while (alphan(*end)) end++;
    if (end - Optr < 3 || !alpha(*Optr) || end[-2] != '.') return static_cast<c_value>(get_term());
    const char size = static_cast<char>(end[-1] | 0x20);
    if (size != 'b' && size != 'w') return static_cast<c_value>(get_term());
    if (size == 'b')
        Force_byte = 1;
    else
        Force_word = 1;
    end[-2] = '\0';
    auto v = static_cast<c_value>(get_term());
    end[-2] = '.';
    Optr = end;
    return v;
}

int32_t c_unary(c_state& st) {
    if (at_page(Optr)) {
        Optr += 5;
        auto v = c_parens(st);
        // A 16-bit value is an address of page 0; a wider one carries its page.
        const auto u = static_cast<uint32_t>(static_cast<std::make_unsigned_t<decltype(v)>>(v));
        return static_cast<c_value>(u >> 16 & 0xFF);
    }
    switch (*Optr) {
        case '-':
            Optr++;
            return wrap(0u - bits(c_unary(st)));
        case '+':
            Optr++;
            return c_unary(st);
        case '~':
            Optr++;
            return ~c_unary(st);
        case '!':
            logical_refused(st, "!");
            Optr++;
            return c_unary(st) == 0;
        case '(':
            Optr++;
            return c_parens(st);
        default:
            return c_symbol();
    }
}

// The operators from the cursor on, l read before them.
int32_t c_climb(c_state& st, int min_prec, int32_t l) {
    for (;;) {
        if ((Optr[0] == '&' || Optr[0] == '|') && Optr[1] == Optr[0]) [[unlikely]] {
            logical_refused(st, Optr[0] == '&' ? "&&" : "||");
            Optr++;  // read as the single operator
        }
        const c_binary_row* o = binary_at(Optr);
        if (o == nullptr || o->prec < min_prec) return l;
        Optr += std::strlen(o->text);
        l = c_apply(*o, l, c_binary(st, o->prec + 1));
    }
}

int32_t c_binary(c_state& st, int min_prec) { return c_climb(st, min_prec, c_unary(st)); }

// What c_unary does more than read a term starts with one of these.
constexpr auto C_UNARY_START = char_set(std::string_view("-+~!(pP", 7));

void show_result() {
    if (!Debug) return;
    // A value that fits in a word shows its low 16 bits, as the listing does.
    const bool word = Result >= -32768 && Result <= 65535;
    Lprintf(strf("Result=%x\n", static_cast<unsigned>(word ? Result & 0xFFFF : Result)));
    Lprintf(strf("Force_byte=%d  Force_word=%d\n", Force_byte, Force_word));
}

int eval_c() {
    c_state st;
    // Most operands are a lone term: it is read at once.
    int32_t v = C_UNARY_START[static_cast<unsigned char>(*Optr)] ? c_binary(st, 0)
                                                                 : c_climb(st, 0, c_symbol());
    if (*Optr == ')') {
        error("Too many right parentheses in expression.");
        Optr++;
    }
    return v;
}

}  // namespace

int is_op(char c) {
    switch (c) {
        case '+':
        case '-':
        case '*':
        case '/':
        case '&':
        case '%':
        case '|':
        case '^':
        case ')':
        case '(':
            return 1;
        default:
            return 0;
    }
}

namespace {

// The character before the cursor when the cursor is inside the operand, else 0.
char before_cursor() {
    const char* start = Operand.data();
    if (Optr <= start || Optr > start + Operand.size()) return 0;
    return Optr[-1];
}

// A term that is not there: after a prefix, an operator, or nothing at all. Read as 0 it
// would assemble some other value without a word.
[[gnu::cold, gnu::noinline]] void missing_value(char after) {
    if (Pass != 2) return;  // said once, with the listing of every line around it
    if (after == 0 && Optr == Operand.data() && !Op.empty())
        error(strf("Missing value after %s.", Op.c_str()));
    else if (after != 0 && any(after, "#+-*/%&|^!~<>('"))
        error(strf("Missing value after %s.", std::string(1, after).c_str()));
    else
        error("Missing value.");
}

// A prefix with no digit of its base after it.
[[gnu::cold, gnu::noinline]] void missing_digits(char prefix) {
    if (Pass == 2) error(strf("Missing digits after %s.", std::string(1, prefix).c_str()));
}

}  // namespace

int get_term() {
    bool minus = false;
    int32_t val = 0;
    char after = 0;  // the prefix read, for the report of a missing value
    if (*Optr == '-') {
        minus = true;
        Optr++;
        after = '-';
    }
    if (*Optr == '#') {
        after = '#';
        while (*Optr == '#') Optr++;
        if (!minus && *Optr == '-') {
            if (Optr[1] == '(') return 0;  // #-(1) reads as 0-(1), which is -1
            minus = true;                  // #-1 as -1
            Optr++;
            after = '-';
        }
    }
    char c = *Optr;
    const char* start = Optr;
    if (c == '%' || c == '@' || c == '$') {
        Optr++;
        const int base = c == '%' ? 2 : c == '@' ? 8 : 16;
        if (digit_value(*Optr) >= base) [[unlikely]]
            missing_digits(c);
        val = digits(base, start);
    } else if (c == '0' && (Optr[1] == 'x' || Optr[1] == 'X') && digit_value(Optr[2]) < 16) {
        Optr += 2;
        val = digits(16, start);
    } else if (c >= '0' && c <= '9') {
        val = digits(Ide_base, start);  // BASE of the IDE dialect; 10 otherwise
    } else if (c == '*') {
        Optr++;
        val = pc_value(Old_pc);
    } else if (c == '\'') {
        Optr++;
        if (*Optr != '\0') {
            val = static_cast<signed char>(*Optr++);
            if (*Optr == '\'') Optr++;  // the closing quote of 'A' belongs to the constant
        } else {
            missing_value('\'');
        }
    } else if (alpha(c)) {
        val = symbol_term();
    } else [[unlikely]] {
        missing_value(after != 0 ? after : before_cursor());
    }
    return minus ? wrap(0u - bits(val)) : val;
}

int eval() {
    if (Debug) Lprintf(strf("Evaluating %s\n", Optr));
    Force_byte = 0;
    Force_word = 0;
    if (*Optr == '<') {
        Force_byte = 1;
        Optr++;
    } else if (*Optr == '>') {
        Force_word = 1;
        Optr++;
    }
    if (Syntax_ide) {
        Result = eval_c();
        show_result();
        return 1;
    }
    int32_t larg[MAX_DEPTH + 1] = {}, rarg[MAX_DEPTH + 1] = {};
    char last_op[MAX_DEPTH + 1];
    for (char& c : last_op) c = '_';
    int depth = 0;
    char o = ' ';

    // A level beyond the tenth is reported and folded into the tenth.
    auto open_level = [&depth]() {
        if (depth == MAX_DEPTH) {
            error("Parentheses nesting exceeded limit of 10.");
            return;
        }
        depth++;
    };

    if (*Optr != '(') larg[0] = get_term();

    while (is_op(*Optr)) {
        if (*Optr != '(' && Optr[1] == '(') o = *Optr++;
        if (*Optr == '(') {
            last_op[depth] = o;
            o = ' ';
            open_level();
            Optr++;
            while (*Optr == '(') {
                last_op[depth] = ' ';
                open_level();
                Optr++;
            }
            larg[depth] = get_term();
            o = '_';
            continue;
        }
        if (*Optr == ')') {
            if (--depth < 0) {
                error("Too many right parentheses in expression.");
                depth = 0;
            }
            o = last_op[depth];
            rarg[depth] = larg[depth + 1];
            Optr++;
        } else {
            o = *Optr++;
            rarg[depth] = get_term();
        }
        larg[depth] = combine(o, larg[depth], rarg[depth]);
    }
    if (depth != 0) error("Unbalanced parentheses in expression.");
    Result = larg[depth];
    show_result();
    return 1;
}
