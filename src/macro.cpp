// Macros: definitions recorded as text, and their expansions handed to the splitter as
// ordinary lines, between the source reader and the statement splitter.
#include <array>
#include <cstring>

#include "funcs12.h"

// The slots of a body line; defined beside substitute_macro_line.
std::vector<macro_slot> macro_slots(const std::string& text);

namespace {

// Macro names ignore case as mnemonics do in the IDE dialect, and as symbols do with
// --ignore-case.
bool macro_names_fold() { return Ignore_case || Syntax_ide; }

// A name as the table keys it: as written, or folded when names ignore case.
std::string macro_key(const std::string& name) { return macro_names_fold() ? lowered(name) : name; }

// The mnemonic field of a raw line, folded, as the splitter would find it; empty for the
// lines the splitter never splits (comments, # lines, & lines).
std::string raw_mnemonic(char* p) {
    std::string op;
    if (*p == '*' || *p == '#' || *p == '&') return op;
    const bool indented = *p == ' ' || *p == '\t';
    while (*p != '\0' && !delim(*p)) p++;
    p = skip_white(p);
    const char* word = p;
    while (*p != '\0' && !delim(*p)) op += mapdn(*p++);
    // An indented word right before a colon is a label, as split_fields reads it ("\@" of
    // the body included): the mnemonic is the next word.
    if (!indented || *p != ':' || op.empty() || !alpha(*word) || mne_look(op) != nullptr) return op;
    for (const char* c = word; c != p; c++)
        if (!alphan(*c) && *c != '`' && *c != '\\' && *c != '@') return op;
    op.clear();
    p = skip_white(p);
    while (*p != '\0' && !delim(*p)) op += mapdn(*p++);
    return op;
}

// The mnemonic as written: Op is folded. Found again in Line: the first word that folds to
// Op, after the label when the line starts with it.
std::string_view search_written_mnemonic() {
    const char* p = Line;
    while (*p == ' ' || *p == '\t') p++;
    bool label_skipped = Label.empty();
    while (*p != '\0' && *p != '\n') {
        std::size_t n = 0;
        while (p[n] != '\0' && !delim(p[n])) n++;
        std::string_view word(p, n);
        bool is_label = !label_skipped && word == Label;
        label_skipped = true;
        if (!is_label && n == Op.size()) {
            std::size_t i = 0;
            while (i < n && mapdn(word[i]) == Op[i]) i++;
            if (i == n) return word;
        }
        p += n;
        while (*p != '\0' && *p != '\n' && delim(*p)) p++;
    }
    return {};
}

// The common call has no label and no backtick in its mnemonic: the word the search would
// find is then the field the splitter read, since blanks and colons alone come before it.
std::string_view written_mnemonic() {
    if (!Label.empty() || (Line[0] != ' ' && Line[0] != '\t' && Line[0] != ':'))
        return search_written_mnemonic();
    for (char c : Op_field)
        if (c == '`') return search_written_mnemonic();
    return Op_field;
}

// The first call of each name that was not yet a macro, by folded name: a definition
// further down then says where the call was.
std::unordered_map<std::string, std::string> Calls_too_early;

// A definition whose name an earlier line called: a note at that call.
void note_early_call(const std::string& name) {
    auto it = Calls_too_early.find(lowered(name));
    if (it == Calls_too_early.end()) return;
    note_at(it->second, strf("macro %s is defined later, at %s:%d; a macro must be defined above "
                             "its first call",
                             name.c_str(), Cur_file.c_str(), static_cast<int>(Line_num)));
    Calls_too_early.erase(it);
}

void open_definition() {
    const std::string& name = Label;
    macro_def* def = nullptr;
    if (Line_expanded) {
        error("Macro definition inside a macro definition.");
    } else if (name.empty()) {
        error("Macro definition without a name.");
    } else if (!alpha(name[0])) {
        error(strf("Macro name %s contains an illegal character.", name.c_str()));
    } else {
        const std::string folded = lowered(name);
        std::string key = macro_key(name);
        if (mne_look(folded) != nullptr || folded == "macro" || folded == "endm" ||
            folded == "mexit" || (Syntax_ide && ide_keyword(folded))) {
            error(strf("Macro name %s is a mnemonic or directive.", name.c_str()));
        } else if (Macros.contains(key)) {
            error(strf("Macro %s is defined more than once in program.", name.c_str()));
        } else {
            def = &Macros[key];
            def->name = name;
            if (!Calls_too_early.empty()) note_early_call(name);
        }
    }
    Macro_rec_keep = def != nullptr;
    if (def == nullptr) {
        Macro_refused = macro_def{name, {}};
        def = &Macro_refused;
    }
    Macro_rec = def;
    Macro_rec_src = Src_id;
    Macro_rec_file = Cur_file;
    Macro_rec_line = Line_num;
}

void close_definition() {
    Macro_rec = nullptr;
    Macro_rec_keep = false;
    Macro_refused = macro_def{};
}

// The unread part of every expansion is dropped: each pops at the next line.
void abandon_expansions() {
    for (std::size_t i = 0; i < Expansion_depth; i++) Expansions[i].next = Expansions[i].end;
    // The lines dropped may have closed the IDE blocks the expansions opened.
    if (Syntax_ide) ide_close_blocks(Expansions[0].ide_blocks, nullptr);
}

// What \@ stands for: '_' and the count in at least width digits, zeros in front. Made for
// every call, so without a formatter.
void expansion_number(std::string& out, int32_t count, int width) {
    char text[16];
    char* const end = text + sizeof text;
    char* p = end;
    auto v = static_cast<uint32_t>(count);
    do {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (end - p < width) *--p = '0';
    *--p = '_';
    out.assign(p, end);
}

// The characters that end, split, open or close something in the arguments of a call.
constexpr auto ARG_MARKS = char_set(std::string_view("\0\n \t;\"'()[],", 12));
static_assert(ARG_MARKS[0] && ARG_MARKS[',']);  // the whole list was read

// The arguments of a call: the operand up to a blank, tab or ";" outside quotes, split at
// the commas outside quotes, parentheses and brackets. Blanks right after a comma are
// skipped. A quote runs to the same quote character; without one later on the line it is
// a character constant and takes the one character after it. Returns where reading ended.
template <typename Text>
const char* split_args(const char* text, std::vector<Text>& args) {
    args.clear();
    args.reserve(4);  // most calls have a few: one allocation
    const char* p = text;
    if (*p == '\0' || *p == ' ' || *p == '\t' || *p == ';' || *p == '\n') return p;
    // An argument is the text from its start to its end, taken whole.
    const char* start = p;
    int depth = 0;  // parentheses and brackets open
    for (;;) {
        while (!ARG_MARKS[static_cast<unsigned char>(*p)]) p++;  // the plain text of an argument
        switch (*p) {
            case '"':
            case '\'': {
                const char* close = std::strchr(p + 1, *p);
                const char* nl = std::strchr(p + 1, '\n');
                if (close != nullptr && (nl == nullptr || close < nl)) {
                    p = close + 1;
                } else {
                    p++;
                    if (*p != '\0' && *p != '\n') p++;
                }
                continue;
            }
            case '(':
            case '[':
                depth++;
                break;
            case ')':
            case ']':
                if (depth > 0) depth--;
                break;
            case ',':
                if (depth > 0) break;
                args.emplace_back(start, static_cast<std::size_t>(p - start));
                p++;
                while (*p == ' ' || *p == '\t') p++;
                start = p;
                continue;
            default:  // the end: a NUL, newline, blank, tab or semicolon
                args.emplace_back(start, static_cast<std::size_t>(p - start));
                return p;
        }
        p++;
    }
}

// called: the mnemonic as the call writes it (written_mnemonic), which reports name the
// macro by, as they name symbols.
void call_macro(const macro_def& def, std::string_view size, std::string_view written) {
    // The record keeps the name as written only when it differs from the definition's.
    const bool as_defined = written.empty() || written == def.name;
    const std::string_view called = as_defined ? std::string_view(def.name) : written;
    // In an OFFSET block the label waits: a line of the body that emits ends the block, and
    // the label is the address of the first byte of the expansion.
    std::string pending;
    if (Syntax_ide && Ide_offset)
        pending = Label;
    else if (!Label.empty())
        install(Label, pc_value(Pc));
    if (Expansion_depth >= MACRO_DEPTH) {
        error(strf("Macro %s not expanded: calls nested more than %d deep.",
                   std::string(called).c_str(), MACRO_DEPTH));
        abandon_expansions();  // a macro that calls itself: stop the whole chain
        if (!pending.empty()) install(pending, pc_value(Pc));
        return;
    }
    // The record of the next level, not yet under way: reports about the call line are
    // not said inside it.
    expansion& e = Expansions[Expansion_depth];
    std::vector<std::string_view>& args = e.args;
    // A comment that begins with a comma is the rest of the arguments, split by a blank.
    const char* end = split_args(Operand.c_str(), args);
    // The record keeps the text of all of them, once; the views move into it.
    e.arg_text.assign(Operand.c_str(), end);
    for (std::string_view& arg : args)
        arg = {e.arg_text.data() + (arg.data() - Operand.c_str()), arg.size()};
    Optr = Operand.data() + (end - Operand.c_str());
    check_here();
    check_end();
    const std::size_t most = Syntax_ide ? 35 : 9;  // \1..\9, and \A..\Z in the IDE dialect
    if (args.size() > most)
        error(strf("Macro %s called with more than %d arguments.", std::string(called).c_str(),
                   static_cast<int>(most)));
    Macro_count++;
    e.def = &def;
    e.next = def.body.data();
    e.end = e.next + def.body.size();
    // The IDE dialect's listings number the expansions in five digits.
    if (def.numbered)
        expansion_number(e.unique, Macro_count, Syntax_ide ? 5 : 3);
    else
        e.unique.clear();
    e.caller_src = Src_id;
    e.in_if = InIf;
    e.if_true = IfTrue;
    e.ide_blocks = Ide_blocks.size();
    e.call_pc = Pc;
    // Most of these are empty, in the record as in the call.
    e.label.clear();
    e.size.clear();
    e.called.clear();
    if (!pending.empty()) e.label = pending;
    if (!size.empty()) e.size = size;
    if (!as_defined) e.called = written;
    Expansion_depth++;
}

// Defined beside substitute_macro_line.
std::size_t substitute_into_line(const macro_line& body, const std::vector<std::string_view>& args,
                                 const std::string& unique, const std::string& size,
                                 std::size_t room);

// The name the reports give an expansion: as its call wrote it.
const std::string& expansion_name(const expansion& e) {
    return e.called.empty() ? e.def->name : e.called;
}

// The next line of the innermost expansion into Line, or 0 when none has lines left.
int expanded_line() {
    while (Expansion_depth > 0) {
        expansion& e = Expansions[Expansion_depth - 1];
        if (e.next == e.end) {
            // Said while the expansion is still the innermost, for the notes.
            if (Syntax_ide) ide_close_blocks(e.ide_blocks, expansion_name(e).c_str());
            if (!e.label.empty()) install(e.label, pc_value(e.call_pc));  // the block went on
            Src_id = e.caller_src;
            Expansion_depth--;
            continue;
        }
        if (++Macro_lines > MACRO_LINES)
            fatal_at(strf("More than %lld lines expanded from macros in one pass.",
                          static_cast<long long>(MACRO_LINES)));
        // The text, then the newline and the NUL. A line cut short is an error only where
        // it is assembled, and never when the cut falls in a comment of the IDE dialect.
        const std::size_t room = (Syntax_ide ? IDE_LINE_ROOM : LINE_ROOM) - 2;
        std::size_t n = substitute_into_line(*e.next++, e.args, e.unique, e.size, room);
        // Each expanded line is a place of its own for the forward-reference log, the same
        // in both passes, though all of them report the call's line number.
        Src_id = ++Src_count;
        Line_expanded = true;
        if (n > room) {
            n = room;
            Line[n] = '\0';
            Expansion_cut = !Syntax_ide || !ide_cut_in_comment(Line);
        }
        Line[n] = '\n';
        Line[n + 1] = '\0';
        // The IDE dialect's body is kept as written: the line is rewritten once its arguments
        // are in place (a bare index register among them is then offset 0 of it).
        if (Syntax_ide) ide_line();
        return 1;
    }
    return 0;
}

}  // namespace

int next_expanded_line() {
    if (expanded_line()) return 1;
    Line_expanded = false;  // the last expansion has ended
    return getaline();
}

int record_line() {
    if (Src_id != Macro_rec_src) {
        // The include file that held the definition ended: this line is the including
        // file's, and is assembled.
        macro_end_of_file();
        return 0;
    }
    std::string op = raw_mnemonic(Line);
    if (op == "endm") {
        close_definition();
        return 1;
    }
    if (op == "macro") {
        error("Macro definition inside a macro definition.");
        return 1;
    }
    if (!Macro_rec_keep) return 1;
    // The IDE dialect's lines are kept as written, and rewritten when expanded.
    const char* text = Syntax_ide ? Ide_source : Line;
    std::size_t n = std::strlen(text);
    if (n > 0 && text[n - 1] == '\n') n--;
    macro_line& line = Macro_rec->body.emplace_back();
    line.text.assign(text, n);
    line.slots = macro_slots(line.text);
    for (const macro_slot& slot : line.slots)
        if (slot.what == macro_slot::UNIQUE) Macro_rec->numbered = true;
    return 1;
}

void macro_reinit() {
    Macros.clear();
    close_definition();
    Expansion_depth = 0;
    Macro_rec_src = 0;
    Macro_rec_file.clear();
    Macro_rec_line = 0;
    Calls_too_early.clear();
    Macro_count = 0;
    Macro_lines = 0;
    Line_expanded = false;
    Expansion_cut = false;
}

void macro_end_of_file() {
    if (Macro_rec == nullptr) return;
    // Reported at the macro line that opened it, in the file that ends.
    const int32_t line = Line_num;
    Line_num = Macro_rec_line;
    error(strf("Macro %s not closed: endm missing at the end of %s.", Macro_rec->name.c_str(),
               Macro_rec_file.c_str()));
    Line_num = line;
    close_definition();
}

void macro_hints() {
    if (Op.empty() || !alpha(Op[0])) return;
    if (!Ignore_case) {
        for (const auto& [key, def] : Macros) {
            if (lowered(def.name) != Op) continue;
            report_terminal("note",
                            strf("a macro %s exists, in another case; --ignore-case makes "
                                 "%s call it",
                                 def.name.c_str(), std::string(written_mnemonic()).c_str()));
            return;
        }
    }
    if (Pass == 1 && Calls_too_early.size() < 1000)
        Calls_too_early.try_emplace(Op,
                                    strf("%s:%d", Cur_file.c_str(), static_cast<int>(Line_num)));
}

int macro_statement() {
    const std::string_view op = Op;
    if (op == "macro") {
        open_definition();
        return 1;
    }
    if (op == "endm") {
        error("endm without a macro definition.");
        return 1;
    }
    if (op == "mexit") {
        if (Expansion_depth == 0) {
            error("mexit outside a macro expansion.");
            return 1;
        }
        // The lines skipped may have closed a conditional block the expansion opened.
        expansion& e = Expansions[Expansion_depth - 1];
        e.next = e.end;
        InIf = e.in_if;
        IfTrue = e.if_true;
        if (Syntax_ide) ide_close_blocks(e.ide_blocks, nullptr);
        return 1;
    }
    if (Macros.empty()) return 0;
    const std::string_view written = written_mnemonic();
    auto it = Macros.find(macro_names_fold() ? op : written);
    std::string_view size;
    if (it == Macros.end() && Syntax_ide) {
        // NAME.B args: the size after the name is \0 of the expansion, as written.
        const std::size_t dot = Op.rfind('.');
        if (dot == std::string::npos || dot == 0) return 0;
        it = Macros.find(op.substr(0, dot));
        if (it == Macros.end()) return 0;
        size = written.size() == Op.size() ? written.substr(dot + 1) : op.substr(dot + 1);
    }
    if (it == Macros.end()) return 0;
    call_macro(it->second, size, written);
    return 1;
}

void report_cut_expansion() {
    // Counted as the reader counts: tilk's own dialect with the newline, the IDE's without.
    error(strf("Line longer than %d characters after macro substitution.",
               Syntax_ide ? IDE_LINE_ROOM - 2 : LINE_ROOM - 1));
    Expansion_cut = false;
}

int expansion_depth() { return static_cast<int>(Expansion_depth); }

std::size_t ide_blocks_at_call() {
    return Expansion_depth == 0 ? 0 : Expansions[Expansion_depth - 1].ide_blocks;
}

int32_t written_src() { return Expansion_depth == 0 ? Src_id : Expansions[0].caller_src; }

void define_call_labels() {
    for (std::size_t i = 0; i < Expansion_depth; i++) {
        expansion& e = Expansions[i];
        if (!e.label.empty()) install(e.label, pc_value(Pc));
        e.label.clear();
    }
}

const std::string& expansion_name(int level) { return expansion_name(Expansions[level]); }

// The arguments as strings, for the tests (split_args).
const char* split_macro_args(const char* text, std::vector<std::string>& args) {
    return split_args(text, args);
}

// The argument a character after a backslash names: 1 to 9 the first nine, and in the IDE
// dialect A to Z (either case) the tenth to the thirty-sixth; -1 for none.
int argument_index(char n) {
    if (n >= '1' && n <= '9') return n - '1';
    if (!Syntax_ide) return -1;
    if (n >= 'A' && n <= 'Z') return n - 'A' + 9;
    if (n >= 'a' && n <= 'z') return n - 'a' + 9;
    return -1;
}

namespace {

// substitute_macro_line, each piece of the line handed to put(text, length) in order.
template <typename Text, typename Put>
void substitute_pieces(const macro_line& body, const std::vector<Text>& args,
                       const std::string& unique, const std::string& size, Put put) {
    const char* text = body.text.data();
    std::size_t from = 0;
    for (const macro_slot& slot : body.slots) {
        put(text + from, slot.at - from);
        const std::string_view value =
            slot.what == macro_slot::UNIQUE ? std::string_view(unique)
            : slot.what == macro_slot::SIZE ? std::string_view(size)
            : static_cast<std::size_t>(slot.what) < args.size()
                ? std::string_view(args[static_cast<std::size_t>(slot.what)])
                : std::string_view();
        put(value.data(), value.size());
        from = slot.at + 2;
    }
    put(text + from, body.text.size() - from);
}

// The line substituted straight into Line, as far as room: returns the length it has in
// full, which may pass the room.
std::size_t substitute_into_line(const macro_line& body, const std::vector<std::string_view>& args,
                                 const std::string& unique, const std::string& size,
                                 std::size_t room) {
    std::size_t n = 0;
    substitute_pieces(body, args, unique, size, [&](const char* text, std::size_t length) {
        if (length != 0 && n < room) std::memcpy(Line + n, text, std::min(length, room - n));
        n += length;
    });
    return n;
}

}  // namespace

// The slots of a body line: a backslash and the character after it that names an argument,
// \@, or \0 in the IDE dialect. Other backslashes stay as written.
std::vector<macro_slot> macro_slots(const std::string& text) {
    std::vector<macro_slot> slots;
    for (std::size_t i = text.find('\\'); i != std::string::npos; i = text.find('\\', i)) {
        const char n = i + 1 < text.size() ? text[i + 1] : '\0';
        const int k = argument_index(n);
        int8_t what = 0;
        if (k >= 0)
            what = static_cast<int8_t>(k);
        else if (n == '0' && Syntax_ide)
            what = macro_slot::SIZE;
        else if (n == '@')
            what = macro_slot::UNIQUE;
        else {
            i++;  // a backslash that stays as written
            continue;
        }
        slots.push_back(macro_slot{static_cast<uint32_t>(i), what});
        i += 2;
    }
    return slots;
}

// \1 to \9 (to \Z in the IDE dialect) become the arguments (a missing one nothing), \@
// the expansion's own text, \0 in the IDE dialect the size of the call; every other
// character, other backslashes included, stays as written.
std::string substitute_macro_line(const std::string& body, const std::vector<std::string>& args,
                                  const std::string& unique, const std::string& size) {
    const macro_line line{body, macro_slots(body)};
    std::string out;
    substitute_pieces(line, args, unique, size,
                      [&](const char* text, std::size_t length) { out.append(text, length); });
    return out;
}
