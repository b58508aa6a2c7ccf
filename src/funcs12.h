// Every function of the assembler, by module.
#pragma once

#include <array>
#include <cstdint>
#include <string>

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
void pop_include();
int parse_line();
bool in_false_block();  // inside a conditional block that is not assembled
char* get_start_of_next_word(char* ptrfrm);
char* word_to_string(std::string& string, char* ptr1, const char* delimiter_list);
void process();
void Lprintf(const std::string& str);
void Lflush();  // pushes the listing out; a failure is fatal
void Lclose();  // ends the listing file; later text goes to standard output

// ---- util: reports, characters, object output, listing ----
std::string strf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Reports are rare: cold, so that the paths that lead to them stay out of the way.
[[gnu::cold]] void error(const std::string& str);
[[gnu::cold]] void warn(const std::string& str);
[[noreturn, gnu::cold]] void fatal(const std::string& str);
void report_terminal(const char* kind, const std::string& str);  // the stderr form of a report
// The operand check point: text a statement leaves unread is reported in pass 2.
void check_begin();                    // a statement starts: its error count and operand text
void check_operand_text();             // the operand changed before any of it was read
void check_here();                     // reading stopped at the cursor, whatever moves it later
void check_off();                      // the statement's operand is not checked
void check_after_bracket(long after);  // an indirect operand was read: check after its ]
void check_end();                      // report what lies at the check point, if anything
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
inline char mapdn(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr int alpha(char c) { return (char_class::of(c) & char_class::ALPHA) != 0; }
constexpr int alphan(char c) { return (char_class::of(c) & char_class::ALPHAN) != 0; }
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
int install(const std::string& str, int16_t val);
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
void fwdnext();
void fwdskip();

// ---- do12: instruction encoders ----
void do_op(int opcode, cls clss);
int do_gen(int op, int mode);
int do_indexed(int lim_5bit);
int is_index_reg(const char* peek1);
int suck_out_commas();
int parse_reg(int which_temp);
int do_xfer_ex(int post_byte);
int bitop(int op, int mode, cls clss);

// ---- ide: the IDE dialect (--syntax=ide) ----
void ide_line();                 // rewrites the line just read into tilk's own form
bool ide_skips_line();           // an IF/ELSE/ENDIF/END line, or a line after END: not assembled
void ide_file_end();             // the reader met the end of a file: blocks it left open
bool ide_process();              // a directive of the dialect, done; ends an OFFSET block
const char* ide_listing_text();  // what the listing shows for the line
std::string ide_s9_record();     // the S9 record: the ABSENTRY address, else 0
void ide_hint();                 // tilk's own dialect met a mnemonic of the IDE dialect

// ---- pseudo: directives ----
int do_pseudo(int op);
int pseudo_init();
