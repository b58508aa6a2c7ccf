// Every function of the assembler, by module.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "table12.h"
#include "vars12.h"

// ---- tilk: the run ----
int tilk_main(int argc, char** argv);  // one whole run in-process; returns the exit status
void reset_state();
void initialize();
void re_init();
void make_pass();
int getaline();
int is_inside_include();
void push_include(const std::string& new_fname);
// An existing path that matches path with each component's case ignored, or "".
std::string path_ignoring_case(const std::string& path);
void pop_include();
int parse_line();
// Whether a symbol is defined, without reporting it undefined; its value into *value.
bool defined_quietly(const std::string& name, int32_t* value);
// A conditional as a single reading decides it: pass 2 takes pass 1's decision. The test of
// name found it (none: empty); *entry takes its place in Cond_log, for block_closed.
bool decide_once(const std::string& name, bool found, bool yes, int32_t* entry);
void block_closed(int32_t entry);  // the block opened by the test of entry ends here
bool in_false_block();             // inside a conditional block that is not assembled
char* get_start_of_next_word(char* ptrfrm);
char* word_to_string(std::string& string, char* ptr1, const char* delimiter_list);
void process();
void Lprintf(const std::string& str);
void Lflush();  // pushes the listing out; a failure is fatal
void Lclose();  // ends the listing file; later text goes to standard output
// An include file that is an output would be replaced by it: a fatal error, before the file
// is opened.
void refuse_output_source(const std::string& path);

// ---- macro ----
// The stage between the reader and the splitter: lines of the innermost expansion first,
// then the reader's. Definitions and calls are found by process on the split fields.
[[gnu::noinline]] int next_expanded_line();  // next_line while an expansion is under way
// Like getaline: 1 when Line holds a line, 0 at the end. A program without macros pays
// one test a line.
inline int next_line() {
    if (Expansion_depth == 0) [[likely]]
        return getaline();
    return next_expanded_line();
}
int record_line();         // a line while a definition is open: 1 when the definition took it
void macro_reinit();       // start of a pass: no macros, no expansion
void macro_end_of_file();  // the file that holds an open definition ends: an error
void macro_hints();     // notes after "Unknown mnemonic": a macro in another case, or further down
int macro_statement();  // process found no mnemonic: 1 when Op was a macro keyword or call
int expansion_depth();  // expansions under way, 0 for a written line
std::size_t ide_blocks_at_call();  // IDE blocks open at the innermost call, 0 outside
int32_t written_src();             // Src_id of the file whose line is assembled or calls the macros
void define_call_labels();         // an OFFSET block ends: the labels of the calls under way
const std::string& expansion_name(int level);  // the macro of expansion level, 0 outermost
[[gnu::cold]] void report_cut_expansion();     // the expanded line was cut, and is assembled
// Argument splitting and substitution, for the stage and its tests.
const char* split_macro_args(const char* text, std::vector<std::string>& args);
std::string substitute_macro_line(const std::string& body, const std::vector<std::string>& args,
                                  const std::string& unique, const std::string& size = {});

// ---- util: reports, characters, object output, listing ----
std::string strf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Reports are rare: cold, so that the paths that lead to them stay out of the way.
[[gnu::cold]] void error(const std::string& str);
[[gnu::cold]] void warn(const std::string& str);
[[noreturn, gnu::cold]] void fatal(const std::string& str);
// A note on standard error about the line at place ("FILE:LINE"), not the current one.
[[gnu::cold]] void note_at(const std::string& place, const std::string& str);
// A fatal error about the current line: the terminal form names its place and why.
[[noreturn, gnu::cold]] void fatal_at(const std::string& str, const std::string& why = {});
// The same, with a terminal line of its own (the listing keeps its text): names and reasons.
[[noreturn, gnu::cold]] void fatal(const std::string& str, const std::string& terminal);
void report_terminal(const char* kind, const std::string& str);  // the stderr form of a report
// The operand check point: text a statement leaves unread is reported in pass 2.
void check_begin();                    // a statement starts: its error count and operand text
void check_operand_text();             // the operand changed before any of it was read
void check_here();                     // reading stopped at the cursor, whatever moves it later
void check_off();                      // the statement's operand is not checked
void check_after_bracket(long after);  // an indirect operand was read: check after its ]
void check_end();                      // report what lies at the check point, if anything

// Warnings about values: pass 2 only, once per line and text.
void warn_value(const std::string& str);
// A line or statement starts: no value warned about yet. Out of line, as the list is
// nearly always empty already.
[[gnu::cold, gnu::noinline]] void clear_value_warnings();
[[gnu::cold]] void warn_byte_value();  // the value eval just left does not fit in a byte
// The value eval just left goes into one byte: does it fit? -128 to 255 are taken as meant
// (a byte read signed or unsigned); a leading '<' says the cut is intended. Inline: nearly
// every value fits.
inline void check_byte_value() {
    if (Force_byte || (Result >= -128 && Result <= 255)) return;
    warn_byte_value();
}
[[gnu::cold, gnu::noinline]] void warn_word_value();  // ... does not fit in a word
// The value eval just left is used as a word (an address, an offset, a 16-bit immediate, a
// count): -32768 to 65535 fit. Result keeps its low 16 bits, read signed, as the encoders
// read a word. Inline: nearly every value fits.
inline void cut_to_word() {
    if (Result < -32768 || Result > 65535) [[unlikely]]
        warn_word_value();
    Result = static_cast<int16_t>(Result);
}
// An equ, set or redef line lists its value where the address goes: eight hex digits when
// it does not fit in 16 bits.
inline void list_value(int32_t v) {
    Old_pc = static_cast<int16_t>(v);
    Equ_value = v;
    Equ_wide = v < -32768 || v > 65535;
}
// The value of a label: the location counter, an address from 0 to 65535.
inline int32_t pc_value(int16_t pc) { return static_cast<uint16_t>(pc); }
int any(char c, const char* str);
// Character classes, called per character: defined here so that every caller inlines them,
// and read from one table, one load a character.
namespace char_class {
enum : uint8_t { DELIM = 1, WHITE = 2, ALPHA = 4, ALPHAN = 8 };
constexpr bool is_delim(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == ';' || c == ':';
}
constexpr bool is_white(char c) { return c == ' ' || c == '\t' || c == ':'; }
constexpr bool is_alpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '.';
}
constexpr bool is_alphan(char c) { return is_alpha(c) || (c >= '0' && c <= '9') || c == '$'; }
inline constexpr auto TABLE = [] {
    std::array<uint8_t, 256> t{};
    for (int i = 0; i < 256; i++) {
        char c = static_cast<char>(i);
        t[i] = static_cast<uint8_t>((is_delim(c) ? DELIM : 0) | (is_white(c) ? WHITE : 0) |
                                    (is_alpha(c) ? ALPHA : 0) | (is_alphan(c) ? ALPHAN : 0));
    }
    return t;
}();
constexpr uint8_t of(char c) { return TABLE[static_cast<unsigned char>(c)]; }
}  // namespace char_class

constexpr int delim(char c) { return (char_class::of(c) & char_class::DELIM) != 0; }
inline char* skip_white(char* ptr) {
    while (char_class::of(*ptr) & char_class::WHITE) ptr++;
    return ptr;
}
// A character constant read as get_term reads it: the quote, the character after it, and a
// closing quote. Scans step over it whole, so a quoted ',' ';' ':' '#' ' ' or '[' is data.
inline char* skip_char_const(char* p) {
    if (*++p == '\0') return p;
    if (*++p == '\'') p++;
    return p;
}
inline char mapdn(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
// The text with its ASCII letters in lower case.
inline std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = mapdn(c);
    return out;
}
// Equal but for the case of their ASCII letters.
inline bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); i++)
        if (mapdn(a[i]) != mapdn(b[i])) return false;
    return true;
}
constexpr int alpha(char c) { return (char_class::of(c) & char_class::ALPHA) != 0; }
constexpr int alphan(char c) { return (char_class::of(c) & char_class::ALPHAN) != 0; }

// The characters of chars as a table, for scans that test one character at a time. A NUL
// in chars (a string_view literal may hold one) marks the end of a string too.
constexpr std::array<bool, 256> char_set(std::string_view chars) {
    std::array<bool, 256> set{};
    for (char c : chars) set[static_cast<unsigned char>(c)] = true;
    return set;
}
int head(const char* str1, const char* str2);
inline int lobyte(int i) { return i & 0xFF; }
inline int hibyte(int i) { return (i >> 8) & 0xFF; }
int emit(int byte);
void eword(int wd);
int f_record();
int s0_record();
void hexout(int byte);
void print_line();
int is_sep(char c);  // a directory separator: '/' or '\'

// ---- symtab ----
int hash(const char* s);
int install(const std::string& str, int32_t val);
// A label takes pc_value(Pc): the location counter read signed would make an address of
// $8000 or more negative.
int install(const std::string& str, int16_t val) = delete;
nlist* lookup(const std::string& name);
nlist* lookup_term(const std::string& name);  // the same, for a symbol term of an expression
void sym_prefetch(const char* name, std::size_t size);  // a hint: the name is looked up soon
const oper* mne_look(const std::string& str);

// ---- eval ----
int eval();
int get_term();
int is_op(char c);

// ---- fwdref ----
void fwdinit();
void fwdreinit();
void fwdmark();
// Terms read so far that pass 1 met before their symbol's definition, in either pass: pass 1
// counts such a symbol as 0, so a value read while the count grew is known in pass 2 only.
// Inline: every indexed offset asks.
inline std::size_t fwd_terms() { return Pass == 1 ? Fwd_log.size() : Fwd_next; }
// A value read since fwd_terms() gave `since` is final in this pass, so a report about it
// belongs here: always in pass 2, in pass 1 only when it used no later symbol.
inline bool value_final(std::size_t since) { return Pass == 2 || fwd_terms() == since; }
void fwdnext();
void fwdskip();

// ---- do12: instruction encoders ----
void do_op(int opcode, cls clss);
int do_gen(int op, int mode);
int do_indexed(int lim_5bit, int tail = 0);  // tail: bytes after the operand, for pcr
int is_index_reg(const char* peek1);
int suck_out_commas();
int parse_reg(int which_temp);
int do_xfer_ex(int post_byte);
int bitop(int op, int mode, cls clss);

// ---- cycles: the CPU's cycle counts ----
int cycles_of(const oper& row, form f);  // the count of an instruction row in form f
form postbyte_form(int xb);              // the indexed form an indexed postbyte stands for

// ---- ide: the IDE dialect (--syntax=ide) ----
void ide_line();                    // rewrites the line just read into tilk's own form
void ide_line(std::size_t length);  // the same, the line's length known
bool ide_block_line();              // an IF/ELSE/ENDIF/END line, done: not assembled
// ide_block_line, or a line after END: not assembled. Inline for the common line.
inline bool ide_skips_line() {
    Ide_fixed = false;  // only the statements ide_process names refuse forward references
    // END in a macro body ends the file that holds the outermost call.
    if (Ide_end_src == written_src()) return true;
    return !Ide_plain && ide_block_line();
}
void ide_file_end();   // the reader met the end of a file: blocks it left open
bool ide_statement();  // a directive of the dialect, done; ends an OFFSET block
bool sets_fixed_value(std::string_view op);  // equ, org, rmb, rmw: values known where they stand
// ide_statement, inline for the common line: one of tilk's own statements.
inline bool ide_process() {
    if (!Ide_plain || Ide_offset) return ide_statement();
    Ide_fixed = sets_fixed_value(Op);
    return false;
}
const char* ide_listing_text();  // what the listing shows for the line
std::string ide_s9_record();     // the S9 record: the ABSENTRY address, else 0
void ide_hint();                 // tilk's own dialect met a mnemonic of the IDE dialect
bool ide_keyword(const std::string& folded);  // a keyword of the dialect, given in lower case
void ide_close_blocks(std::size_t depth, const char* macro);  // an expansion ends: null, quietly
bool ide_cut_in_comment(const char* line);  // a line cut at its end: was the cut in a comment?

// Pass 2: a symbol defined further down, in a statement whose value must be known at once.
void ide_forward_refused(const std::string& name);
// Words left after a blank at the check point: reported, and true; false for glued text.
bool ide_text_after(const std::string& text, std::size_t at);

// ---- pseudo: directives ----
int do_pseudo(int op);
int pseudo_init();
bool negative_count();  // a storage count in Result below zero: reported, true
