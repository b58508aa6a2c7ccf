// Reports, character classes, the object byte buffer, S-records and the listing line.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "funcs12.h"

std::string strf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    va_list ap2;
    va_copy(ap2, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    std::string out(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(out.data(), out.size() + 1, fmt, ap2);
    va_end(ap2);
    return out;
}

// ---------------------------------------------------------------- reports

// The file the line is in: the command-line file as typed, an include file by the path
// that opened it, so that the line number and the name belong together.
static void report_place() {
    std::string name = This_File;
    if (!This_Files_Path.empty()) name = This_Files_Path + This_Sep + This_File;
    if (is_inside_include()) name = Cur_file;
    Lprintf("File \"" + name + "\"");
    Lprintf(strf("; line %d\n", static_cast<int>(Line_num)));
    // A line of an expansion carries the call's line: the macros say where it came from.
    for (int i = expansion_depth(); i-- > 0;)
        Lprintf("## In expansion of macro " + expansion_name(i) + "\n");
}

// The terminal form of a report about the current line: the chain of include directives
// that led to it, then the file it was really read from and its line.
static std::string terminal_line(const char* kind, const std::string& msg) {
    std::string out;
    for (int i = 0; i < MAX_INCLUDE && !FN_Array[i].empty(); i++)
        out += strf("In file included from %s:%d:\n", FN_Array[i].c_str(),
                    static_cast<int>(LN_Array[i]));
    out += strf("%s:%d: %s: %s\n", Cur_file.c_str(), static_cast<int>(Line_num), kind, msg.c_str());
    return out;
}

// The same report on standard error, in the form editors and build tools read: the file
// the line was really read from, after the chain of include directives that led to it.
// A fatal error names the program only: it is about the run, not about a line (fatal_at
// is the one about a line).
void report_terminal(const char* kind, const std::string& str) {
    std::string msg = str;
    while (!msg.empty() && msg.back() == '\n') msg.pop_back();
    std::string out;
    if (Cur_file.empty() || std::strcmp(kind, "fatal") == 0) {  // or no source yet: -d
        out = strf("%s: %s: %s\n", PROG_NAME, kind, msg.c_str());
    } else {
        out = terminal_line(kind, msg);
        for (int i = expansion_depth(); i-- > 0;)
            out += strf("%s:%d: note: in expansion of macro %s\n", Cur_file.c_str(),
                        static_cast<int>(Line_num), expansion_name(i).c_str());
    }
    std::fputs(out.c_str(), Term_out);
}

void note_at(const std::string& place, const std::string& str) {
    std::fputs(strf("%s: note: %s\n", place.c_str(), str.c_str()).c_str(), Term_out);
}

void error(const std::string& str) {
    if (Holding_reports) {
        Held_reports += "## Error -- " + str + "\n";
        Err_count++;
        report_terminal("error", str);
        return;
    }
    Lprintf("## Error -- " + str + "\n");
    report_place();
    Err_count++;
    report_terminal("error", str);
}

void warn(const std::string& str) {
    if (Holding_reports) {
        Held_reports += "## Warning -- " + str + "\n";
        Warn_count++;
        report_terminal("warning", str);
        return;
    }
    Lprintf("## Warning -- " + str + "\n");
    report_place();
    Warn_count++;
    report_terminal("warning", str);
}

// The listing's part of a fatal error, after its terminal line (the one report that
// survives a failed sink). When the sink itself has failed for good (-2) only the terminal
// line is written. A sink that fails while taking the report raises its own fatal error,
// which unwinds instead.
[[noreturn]] static void fatal_listing(const std::string& str) {
    if (Lstflag == -2) throw Run_stop{255};
    Lprintf("Fatal error -- " + str + "\n");
    Lflush();
    throw Run_stop{255};
}

void fatal(const std::string& str) { fatal(str, str); }

void fatal(const std::string& str, const std::string& terminal) {
    report_terminal("fatal", terminal);
    fatal_listing(str);
}

void fatal_at(const std::string& str, const std::string& why) {
    std::string msg = str;
    while (!msg.empty() && msg.back() == '\n') msg.pop_back();
    std::fputs(terminal_line("fatal", why.empty() ? msg : msg + ": " + why).c_str(), Term_out);
    fatal_listing(str);
}

// ---------------------------------------------------------------- operand check point

namespace {

long cursor_offset() { return Optr - Operand.data(); }

long check_offset() {
    if (Check.how == check_point::offset) return Check.at;
    long at = cursor_offset();
    return Check.bracket && at == Check.bracket_cursor ? Check.after_bracket : at;
}

}  // namespace

void check_begin() {
    // Reset field by field: the copy keeps its room, so a statement allocates nothing.
    Check.how = check_point::cursor;
    Check.at = 0;
    Check.bracket = false;
    Check.bracket_cursor = 0;
    Check.after_bracket = 0;
    Check.errors = Err_count;
    if (!Value_warned.empty()) clear_value_warnings();
    if (Pass == 2) check_operand_text();  // only pass 2 checks
}

// Out of line: check_begin then saves no register in pass 1.
[[gnu::noinline]] void check_operand_text() { Check.text.assign(Operand); }

void check_here() {
    Check.how = check_point::offset;
    Check.at = cursor_offset();
}

void check_off() { Check.how = check_point::unchecked; }

void check_after_bracket(long after) {
    Check.bracket = true;
    Check.bracket_cursor = cursor_offset();
    Check.after_bracket = after;
}

namespace {

// Text is left at start of the operand copy: a warning, unless it is a comment. Out of
// line, so that the statements read to their end return from check_end at once.
[[gnu::noinline]] void text_after_operand(std::size_t start) {
    const std::string& text = Check.text;
    // Text glued to what was read is no comment: the operand holds something it cannot mean.
    bool glued = text[start] != ' ' && text[start] != '\t';
    // A blank ends the operand and starts its comment; a comment that begins with a comma
    // is the rest of a list split by that blank, one that begins with an operator and a
    // term the rest of an expression.
    if (!glued) {
        start = text.find_first_not_of(" \t", start);
        if (start == std::string::npos) return;
        if (text[start] != ',') {
            if (!any(text[start], "+-*/&|%^")) return;
            auto term = text.find_first_not_of(" \t", start + 1);
            if (term != std::string::npos && !alphan(text[term]) && !any(text[term], "%@'("))
                return;
            auto end = term == std::string::npos ? text.size() : term;
            while (end < text.size() && !delim(text[end])) end++;
            warn("Ignored text after operand: " + text.substr(start, end - start));
            return;
        }
    }
    auto end = start;
    while (end < text.size() && !delim(text[end])) {
        if (text[end] != '\'') {
            end++;
            continue;
        }
        // A character constant is reported whole, a quoted blank included.
        end++;
        if (end < text.size()) end++;
        if (end < text.size() && text[end] == '\'') end++;
    }
    if (end == start) return;
    const std::string ignored = "Ignored text after operand: " + text.substr(start, end - start);
    if (glued)
        error(ignored);
    else
        warn(ignored);
}

}  // namespace

void check_end() {
    if (Pass != 2 || Err_count != Check.errors || Check.how == check_point::unchecked) return;
    long at = check_offset();
    if (at < 0 || at >= static_cast<long>(Check.text.size())) return;
    if (Syntax_ide && ide_text_after(Check.text, static_cast<std::size_t>(at))) return;
    text_after_operand(static_cast<std::size_t>(at));
}

void clear_value_warnings() { Value_warned.clear(); }

void warn_value(const std::string& str) {
    if (Pass != 2) return;
    for (const std::string& given : Value_warned)
        if (given == str) return;
    Value_warned.push_back(str);
    warn(str);
}

namespace {

// A value as the messages show it: four hex digits when it fits in a word, else eight.
std::string value_hex(int32_t v) {
    if (v >= -32768 && v <= 65535) return strf("$%04X", static_cast<unsigned>(v & 0xFFFF));
    return strf("$%08X", static_cast<unsigned>(v));
}

}  // namespace

void warn_byte_value() {
    warn_value(
        strf("Value %s does not fit in 8 bits; its low byte is used.", value_hex(Result).c_str()));
}

void warn_word_value() {
    warn_value(strf("Value %s does not fit in 16 bits; its low 16 bits are used.",
                    value_hex(Result).c_str()));
}

// ---------------------------------------------------------------- characters

int any(char c, const char* str) {
    if (c == '\0') return 0;
    for (; *str != '\0'; str++)  // the sets are short: a loop beats a call to strchr
        if (*str == c) return 1;
    return 0;
}

int head(const char* str1, const char* str2) {
    std::size_t n = std::strlen(str2);
    if (std::strncmp(str1, str2, n) != 0) return 0;
    return str1[n] == '\0' || any(str1[n], " \t\n,+-];*");
}

int is_sep(char c) { return c == '/' || c == '\\'; }

// ---------------------------------------------------------------- object output

int emit(int byte) {
    if (Debug) {
        Lprintf(strf("%2x @ %4x\n", static_cast<unsigned>(static_cast<uint16_t>(byte)),
                     static_cast<unsigned>(static_cast<uint16_t>(Pc))));
    }
    if (Pass == 1) {
        Pc++;
        return 1;
    }
    // A record never runs past $FFFF: bytes after the wrap start a new one at $0000.
    if (E_total > 0 && Pc == 0) f_record();
    if (P_total < P_MAX) P_bytes[P_total++] = static_cast<int16_t>(byte);
    E_bytes[E_total++] = static_cast<int16_t>(byte);
    Pc++;
    if (E_total == 16) f_record();
    return 0;
}

void eword(int wd) {
    emit(hibyte(wd));
    emit(lobyte(wd));
}

// Every piece of a record goes through here, so no failed write of the object file passes
// unnoticed (a buffered one shows at a later write or at the close).
static void obj_put(const char* text, std::size_t n) {
    if (fwrite_unlocked(text, 1, n, Objfil) != n)
        fatal(strf("Can't write file %s.", Obj_name.c_str()));
}

static void obj_put(const char* text) { obj_put(text, std::strlen(text)); }

void hexout(int byte) {
    byte = lobyte(byte);
    const char digits[2] = {hexstr[byte >> 4], hexstr[byte & 15]};
    obj_put(digits, 2);
}

namespace {

// Two upper-case hexadecimal digits of a byte into a record's text.
char* hex_pair(char* at, int byte) {
    byte = lobyte(byte);
    at[0] = hexstr[byte >> 4];
    at[1] = hexstr[byte & 15];
    return at + 2;
}

}  // namespace

int f_record() {
    if (Pass == 1) return 0;
    if (E_total == 0) {
        E_pc = Pc;
        return 0;
    }
    // The whole record is built here and written at once.
    char text[2 + 2 * (3 + 16 + 1) + 1];
    int count = E_total + 3;
    int chksum = count + hibyte(E_pc) + lobyte(E_pc);
    char* at = text;
    *at++ = 'S';
    *at++ = '1';
    at = hex_pair(at, count);
    at = hex_pair(at, hibyte(E_pc));
    at = hex_pair(at, lobyte(E_pc));
    for (int i = 0; i < E_total; i++) {
        chksum += lobyte(E_bytes[i]);
        at = hex_pair(at, E_bytes[i]);
    }
    at = hex_pair(at, ~chksum);
    *at++ = '\n';
    obj_put(text, static_cast<std::size_t>(at - text));
    E_pc = Pc;
    E_total = 0;
    return 0;
}

// One S0 record of up to 26 header characters at address 0000.
static void s0_line(const char* chars, int n) {
    int chksum = n + 3;
    obj_put("S0");
    hexout(n + 3);
    hexout(0);
    hexout(0);
    for (int i = 0; i < n; i++) {
        chksum += chars[i];
        hexout(chars[i]);
    }
    hexout(~chksum);
    obj_put("\n");
}

int s0_record() {
    if (Pass == 1) return 0;
    char out_string[26];
    int e_total = 0;
    for (char c : S0_buffer) {
        out_string[e_total++] = static_cast<char>(c & 0x7F);
        if (e_total == 26) {
            s0_line(out_string, e_total);
            e_total = 0;
        }
    }
    s0_line(out_string, e_total);
    return 0;
}

// ---------------------------------------------------------------- listing line

namespace {

constexpr const char* hexlow = "0123456789abcdef";

// " %02x": a blank and two lower-case hexadecimal digits.
char* byte_slot(char* at, int byte) {
    byte = lobyte(byte);
    at[0] = ' ';
    at[1] = hexlow[byte >> 4];
    at[2] = hexlow[byte & 15];
    return at + 3;
}

// Decimal right-aligned in width positions, like printf's "%*d".
char* decimal(char* at, long value, int width) {
    char digits[24];
    char* end = digits + sizeof digits;
    char* p = end;
    unsigned long u = value < 0 ? 0ul - static_cast<unsigned long>(value) : value;
    do {
        *--p = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (value < 0) *--p = '-';
    for (long pad = width - (end - p); pad > 0; pad--) *at++ = ' ';
    std::memcpy(at, p, static_cast<std::size_t>(end - p));
    return at + (end - p);
}

// The source text with each backtick followed by the local-label digits it stood for.
void expand_source(std::string& out) {
    const char* ptr = Syntax_ide ? ide_listing_text() : Line;
    bool for_verilog = ptr[0] == '&' || ptr[0] == ';';
    for (;;) {
        std::size_t n = std::strcspn(ptr, "\n`");
        out.append(ptr, n);
        ptr += n;
        if (*ptr != '`') break;
        out += '`';
        if (!for_verilog) {
            out += Loc_Lab;
        } else if (ptr[1] == '`') {
            out += Loc_Lab;
            ptr++;
        }
        ptr++;
    }
}

}  // namespace

void print_line() {
    static std::string out;  // keeps the room of the longest entry so far
    out.clear();
    // The fields before the source: address, six byte slots, the cycle counts; each at most
    // 24 characters wide, as the decimals of 16- and 32-bit values.
    char head[4 + 6 * 3 + 2 + 1 + 24 + 2 + 24 + 2];
    char* at = head;
    int wide = 0;  // the digits of a wide value beyond four take room from the byte slots
    if (Equ_wide && (P_total || P_force)) [[unlikely]] {
        wide = 4;
        for (int shift = 28; shift >= 0; shift -= 4)
            *at++ = hexlow[(static_cast<uint32_t>(Equ_value) >> shift) & 15];
    } else if (P_total || P_force) {
        auto pc = static_cast<uint16_t>(Old_pc);
        *at++ = hexlow[pc >> 12];
        *at++ = hexlow[(pc >> 8) & 15];
        *at++ = hexlow[(pc >> 4) & 15];
        *at++ = hexlow[pc & 15];
    } else {
        at = std::fill_n(at, 4, ' ');
    }
    int i = 0;
    for (; i < P_total && i < 6; i++) at = byte_slot(at, P_bytes[i]);
    at = std::fill_n(at, 3 * (6 - i) + 2 - wide, ' ');
    if (Line_expanded) at[-1] = '+';  // a line of a macro expansion: the column before the source
    if (Cflag) {
        if (Cycles) {
            *at++ = '[';
            at = decimal(at, Cycles, 2);
            *at++ = ']';
            *at++ = '[';
            // The total shows its last six digits, so the source keeps its column.
            at = decimal(at, static_cast<long>(static_cast<uint32_t>(Ctotal) % 1000000u), 6);
            *at++ = ']';
            *at++ = ' ';
        } else {
            at = std::fill_n(at, 13, ' ');  // as wide as the filled form
        }
    }
    out.append(head, at);
    expand_source(out);
    // The bytes past the sixth, six to a row: at most P_MAX bytes.
    char rows[(P_MAX / 6 + 1) * (5 + 6 * 3) + 1];
    at = rows;
    for (i = 6; i < P_total; i++) {
        if (i % 6 == 0) at = std::copy_n("\n    ", 5, at);
        at = byte_slot(at, P_bytes[i]);
    }
    *at++ = '\n';
    out.append(rows, at);
    Lprintf(out);
}
