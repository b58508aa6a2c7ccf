// The whole state of an assembly run. Every module reads and writes it by name;
// reset_state() returns all of it to its program-start values.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "table12.h"

// Program identity, as printed in the usage text, the banner and the S0 header.
inline constexpr const char* PROG_NAME = "tilk";
inline constexpr const char* PROG_VERSION = "(v1.2)";
inline constexpr const char* PROG_DESC = "absolute assembler for the Tessarik CPU12";

// A source file, read through a buffer a piece at a time; never held whole.
inline constexpr std::size_t SRC_BUF = 65536;
struct src_file {
    int fd = -1;
    std::size_t pos = 0;  // the unread text is buf[pos, end), carriage returns already dropped
    std::size_t end = 0;
    bool drained = false;  // nothing more to read from fd
    bool held_cr = false;  // a CR ended the last read: the next byte decides whether it ends a line
    bool at_start = true;  // nothing read yet: a byte-order mark may come
    char buf[SRC_BUF];     // buf[0] is kept free for the line end of a held lone CR
};

// Symbol record; the table owns the records and their names until the next reset. A short
// name is kept inside the record, so that a lookup reads one record and nothing else.
struct alignas(32) nlist {
    const char* text = nullptr;  // the name: inside the record or in the table's name store
    uint32_t size = 0;
    uint32_t key = 0;  // the name's table hash, kept for growing the index
    int32_t def = 0;
    char inside[12] = {};
    std::string_view name() const { return {text, size}; }
};

// Room for large tables in 2 MB pages where the system offers them on request: the symbol
// index is read at random, and small pages make every read a page-table walk too.
template <class T>
struct big_alloc {
    using value_type = T;
    big_alloc() = default;
    template <class U>
    big_alloc(const big_alloc<U>&) {}
    T* allocate(std::size_t n);
    void deallocate(T* p, std::size_t) { std::free(p); }
    bool operator==(const big_alloc&) const { return true; }
};
void* big_block(std::size_t bytes);
template <class T>
T* big_alloc<T>::allocate(std::size_t n) {
    return static_cast<T*>(big_block(n * sizeof(T)));
}

// An index slot: the name's hash beside its record number, so that a probe reads the record
// only when the hashes agree.
struct sym_slot {
    uint32_t key;
    uint32_t number;  // record number + 1; 0 is empty
};

// The symbol table: records and name texts in blocks that never move (lookup hands out
// record pointers), found through an open-addressing index of record numbers.
struct sym_table {
    struct block_free {
        void operator()(nlist* p) const { std::free(p); }
    };
    std::vector<std::unique_ptr<nlist, block_free>> records;  // blocks from big_block
    std::vector<std::unique_ptr<char[]>> texts;               // name texts
    char* text_next = nullptr;                                // free bytes in texts.back()
    std::size_t text_room = 0;
    std::vector<sym_slot, big_alloc<sym_slot>> slots;
    uint32_t count = 0;
    uint32_t cursor = 0;  // the record after the last definition met: pass 2 meets the
                          // definitions in pass 1's order, so the next one is usually there
    // The record each symbol term of pass 1 found (number + 1, 0 for none), in order: pass 2
    // reads the same terms in the same order, so it reads its guesses from here, ahead of
    // time, instead of searching the index. A guess is taken only when the names agree.
    std::vector<std::unique_ptr<uint32_t[]>> terms;
    std::size_t n_terms = 0;  // logged by pass 1
    std::size_t term_at = 0;  // the next one pass 2 reads
};

// One forward-reference entry: the statement that used a symbol before its definition.
struct fref {
    int16_t f_fno;
    int32_t f_line;
    int32_t f_src;    // which opened file: include files repeat the including file's line numbers
    int32_t f_term;   // which symbol term of the line was undefined, counted from 0
    int32_t f_piece;  // which piece of a physical line longer than a line
};

// --- current statement ---
inline constexpr int LINE_ROOM = 254;  // a line read into Line never passes position 253
// The IDE dialect reads lines of up to 1023 characters whole: room for them, the newline and
// the NUL.
inline constexpr int IDE_LINE_ROOM = 1025;
inline char Line[IDE_LINE_ROOM + 1];
inline std::string Label;
inline std::string Op;
inline std::string_view Op_field;  // Op's field in Line as split, unfolded, backticks unreplaced
inline std::string Operand;
inline char* Optr = nullptr;  // operand cursor, always inside Operand

// --- expression results ---
// Values are 32-bit; they are cut to 16 or 8 bits where they are used.
inline int32_t Result;
inline int16_t Force_byte;
inline int16_t Force_word;
inline int32_t Last_sym;
inline int32_t Equ_value;  // the value an equ, set or redef line lists
inline bool Equ_wide;      // it does not fit in 16 bits: the listing shows eight digits

// --- location ---
inline int16_t Pc;
inline int16_t Old_pc;

// --- pass and mode ---
inline int16_t Pass;
inline int16_t Debug;

// --- source files and the include stack ---
inline constexpr int MAX_INCLUDE = 50;  // include files open at once: the IDE dialect's limit
inline constexpr int TILK_INCLUDE = 5;  // and tilk's own dialect's
inline int16_t N_files;
inline int16_t Cfn;
inline src_file* Fd = nullptr;
inline src_file* F_Array[MAX_INCLUDE];
inline int32_t LN_Array[MAX_INCLUDE];
inline int32_t Line_num;
inline int32_t Src_id;     // ordinal of the file being read, counted per pass in opening order
inline int32_t Src_count;  // files opened so far in this pass
inline int32_t SI_Array[MAX_INCLUDE];
// Per include depth, where reading stands in the current physical line: 0 at its start,
// 1 after its first piece was cut at 253 characters, 2 further on.
inline int8_t Piece_state[MAX_INCLUDE + 1];
// Per include depth, the pieces of the current physical line read so far; Line_piece is the
// place of the last piece read in its line. Pieces of one line share its number, so the
// forward-reference log tells them apart by this.
inline int32_t Piece_count[MAX_INCLUDE + 1];
inline int32_t Line_piece;
// Names for the terminal diagnostics: the file being read (the command-line file as typed,
// an include file by the path that opened) and, per suspended level, the including file.
inline std::string Cur_file;
inline std::string FN_Array[MAX_INCLUDE];
inline std::string This_Files_Path;
inline char This_Sep = '\\';  // the separator the command-line name had, for reports
inline std::string This_File;
inline std::string Master_Libs;
inline std::string Part_Number;
// The include search that ignores case reads each folder once a run: per folder, each name
// in lower case with the first in byte order of the names that fold to it.
inline std::unordered_map<std::string, std::unordered_map<std::string, std::string>> Folder_names;
inline int32_t Folder_reads;  // folders read so far for Folder_names

// --- forward-reference log ---
inline int16_t Ffn;
inline int32_t F_ref;
inline int32_t F_src;
inline int32_t F_term;
inline int32_t F_piece;
inline int32_t Term_num;  // symbol terms read so far on the current line
inline std::vector<fref, big_alloc<fref>> Fwd_log;
inline std::size_t Fwd_next;  // index of the entry fwdnext reads next

// --- output files ---
// An output that is a regular file, or none yet, is written under a temporary name in its
// folder and renamed over its own name at the end, so that no file the run still reads is
// truncated before the run is over.
struct out_file {
    std::string path;        // the host path it ends up under, a symbolic link followed
    std::string temp;        // the file written meanwhile; empty when written in place
    bool scratch = false;    // written in a scratch file elsewhere, copied over path at the end
    bool was_there = false;  // a file of that name existed when the output was opened:
    dev_t dev = 0;           // these name it, so that an include file can be told to be it
    ino_t ino = 0;
};
inline out_file Obj_out;
inline out_file Lst_out;

// --- object output ---
inline std::string Obj_name;
inline std::FILE* Objfil = nullptr;
inline std::string S0_buffer;
inline int16_t E_total;
inline int16_t E_bytes[16];
inline int16_t E_pc;
inline constexpr const char* hexstr = "0123456789ABCDEF";

// --- listing ---
inline constexpr int P_MAX = 64;  // bytes of one statement shown on the listing
inline int16_t Lflag = 1;
inline int16_t P_force;
inline int16_t P_total;
inline int16_t P_bytes[P_MAX];
inline int16_t Cflag;
inline int16_t Cycles;
inline form Form = form::none;  // the form the encoder assembled the statement in
inline int32_t Ctotal;
inline std::string Lst_name;
inline std::FILE* Lstfil = nullptr;
inline int16_t Lstflag;  // 0 undecided, 1 listing file, -1 standard output

// --- local labels ---
inline std::string Loc_Lab;
inline int16_t LocLab;
inline constexpr const char* hexstr2 = "0123456789";

// --- conditional assembly ---
inline int8_t InIf;
inline int8_t IfTrue;
// Each decision of a conditional in pass 1, taken back in order by pass 2, so that both passes
// assemble the same lines whatever pass 1 defined further down.
struct cond_entry {
    std::string name;     // the symbol tested, empty for a bare value
    bool yes;             // the block is assembled
    bool name_missing;    // the symbol was not defined above the test
    bool defined_inside;  // ... and its block defined it (an include guard)
};
inline std::vector<cond_entry> Cond_log;
inline std::size_t Cond_at;     // pass 2: the next entry
inline int32_t Cond_open = -1;  // the entry of the open "#" block

// --- macros ---
inline constexpr int MACRO_DEPTH = 16;           // calls nested inside expansions
inline constexpr int64_t MACRO_LINES = 1000000;  // lines expanded in one pass
// A place in a body line that an expansion fills: \1 to \9 (to \Z in the IDE dialect),
// \@, or \0 in the IDE dialect. Found once, when the line is recorded.
struct macro_slot {
    static constexpr int8_t UNIQUE = -1, SIZE = -2;
    uint32_t at;  // the backslash; the slot is two characters long
    int8_t what;  // an argument, from 0, or UNIQUE or SIZE
};
// A line of a body: its text without the newline, and its slots in order.
struct macro_line {
    std::string text;
    std::vector<macro_slot> slots;
};
// A macro: its name as defined and its body, kept as text.
struct macro_def {
    std::string name;
    std::vector<macro_line> body;
    bool numbered = false;  // some line has \@: each call makes its text
};
// One expansion under way. Its lines carry the call's file and line number.
struct expansion {
    const macro_def* def;
    const macro_line* next;              // the body line delivered next
    const macro_line* end;               // past the last
    std::string arg_text;                // the call's arguments as written
    std::vector<std::string_view> args;  // \1 to \9 (to \Z in the IDE dialect), in arg_text
    std::string unique;                  // what \@ stands for
    int32_t caller_src;                  // Src_id of the line that called, back at the end
    int8_t in_if, if_true;               // the conditional state at the call, back after mexit
    std::size_t ide_blocks;              // IDE blocks open at the call: those above it are its own
    std::string label;   // the call's label while an OFFSET block is open, not yet defined
    int16_t call_pc;     // the location counter at the call
    std::string size;    // what \0 stands for: the size after the name of an IDE call
    std::string called;  // the name as the call wrote it, when not as defined (reports)
};
// The macros of this pass, by name (folded with --ignore-case). Pass 2 defines them again.
// Found by the name as a call writes it, without making a string of it.
struct macro_name_hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
        return std::hash<std::string_view>{}(name);
    }
};
inline std::unordered_map<std::string, macro_def, macro_name_hash, std::equal_to<>> Macros;
inline macro_def* Macro_rec = nullptr;  // the open definition: lines are stored, not assembled
inline bool Macro_rec_keep;             // false: the definition was refused, its lines dropped
inline macro_def Macro_refused;         // the name of a refused open definition
inline int32_t Macro_rec_src;           // Src_id of the file holding the open definition
inline std::string Macro_rec_file;      // and its name, for the report when it ends first
inline int32_t Macro_rec_line;          // the line of its macro statement, for that report
// The expansions under way are the first Expansion_depth records, innermost last. The
// records after them have ended: a call reuses their strings' room.
inline std::array<expansion, MACRO_DEPTH> Expansions;
inline std::size_t Expansion_depth;
inline int32_t Macro_count;  // expansions begun this pass: \@ numbers them
inline int64_t Macro_lines;  // lines expanded this pass
inline bool Line_expanded;   // Line came from an expansion, not from the reader
inline bool Expansion_cut;   // that line was cut to the line length: an error if it is assembled

// --- operand check point (one statement) ---
// Where a statement's reading stopped. The live operand has commas and brackets blanked,
// so the text there is looked up in a copy of the operand as the statement received it.
struct check_point {
    enum { cursor, offset, unchecked } how = cursor;
    long at = 0;              // the offset, when how is offset
    bool bracket = false;     // an indirect operand was read
    long bracket_cursor = 0;  // the cursor when it was finished
    long after_bracket = 0;   // just past its closing bracket
    int32_t errors = 0;       // the error count when the statement began
    std::string text;         // the operand as received
};

inline check_point Check;

// --- value warnings (one line) ---
// The warnings about values this line has given: each is given once per line and value.
inline std::vector<std::string> Value_warned;

// --- diagnostics ---
inline int32_t Err_count;
inline int32_t Warn_count;

// --- long options (--name) ---
inline bool Fatal_warnings;  // --fatal-warnings: warnings count in the exit status
inline bool Ignore_case;     // --ignore-case: symbol names compare without regard to case
inline bool Syntax_ide;      // --syntax=ide: sources are read in the IDE dialect

// --- the IDE dialect (--syntax=ide) ---
// One open IF block: the file that opened it, its line, and whether its lines are assembled.
struct ide_block {
    int32_t src;        // Src_id of the file that opened it
    int32_t line;       // Line_num of its IF
    int8_t state;       // 0 assembled, 1 not (ELSE may turn it), 2 inside a block not assembled
    bool has_else;      // its ELSE was met: a second one is an error
    int32_t test = -1;  // its entry in Cond_log
};
inline std::vector<ide_block> Ide_blocks;
inline bool Ide_skip;          // the innermost IF block is not assembled
inline int32_t Ide_end_src;    // the file whose END was met, 0 for none
inline bool Ide_offset;        // inside an OFFSET block: labels only, nothing emitted
inline int16_t Ide_offset_pc;  // the location counter the block will give back
inline bool Ide_has_entry;     // ABSENTRY was given: the S9 record carries Ide_entry
inline int16_t Ide_entry;
inline int8_t Ide_base = 10;  // the radix of constants without a prefix (BASE)
inline bool Ide_fixed;        // the value read must not use a symbol defined further down
inline bool Ide_hinted;       // the note that a source looks like the dialect was given
inline char Ide_source[IDE_LINE_ROOM + 1];  // the line as written, which the listing shows
inline char
    Ide_rewritten[IDE_LINE_ROOM + 1];  // what it became; a line that differs is listed as is
// What the rewrite found of the mnemonic it put into Line, so that splitting and assembling
// the line need not look it up again; Ide_known is false where it could not tell.
inline bool Ide_known;
inline bool Ide_plain;       // known, and no keyword of the dialect: the common line
inline int8_t Ide_row = -1;  // the dialect's keyword, -1 for none
inline const oper* Ide_mne;  // the instruction or directive, or null

// --- tables ---
inline constexpr int HASHSIZE = 100;  // buckets of hash(), the classic name sum
inline sym_table Symtab;
inline int16_t Total_Pseudo;

// --- run information ---
inline std::time_t timer;
inline std::tm* timeptr = nullptr;
inline const char* Version = "";
inline const char* command_line = "";
// Where the terminal form of the reports goes. A setting of the process, not of a run:
// reset_state leaves it, so a harness (the fuzzer) can keep reports off the terminal.
inline std::FILE* Term_out = stderr;
// Reports made while the options are read (-d) wait for the banner to enter the listing:
// the listing's name may still come, and they belong to no line.
inline bool Holding_reports;
inline std::string Held_reports;

// Thrown by fatal() and the usage exits: unwinds to the run's entry with its status.
struct Run_stop {
    int status;
};
