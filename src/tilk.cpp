// The run: command line, passes, source reading, statement splitting, dispatch and the
// listing sink.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "funcs12.h"

namespace {

// On this host both separators name directories; files are opened with '/'.
std::string host_path(std::string name) {
    for (char& c : name)
        if (c == '\\') c = '/';
    return name;
}

// Buffers of our own: with a null buffer setvbuf takes the file's block size whatever size
// is asked for, and the listing went out in 4 KiB pieces.
constexpr std::size_t OUT_BUF = 1 << 16;
char Obj_buffer[OUT_BUF];
char Lst_buffer[OUT_BUF];

// The temporary files of the outputs, by names a signal handler may read: it unlinks the
// live ones. Slot 0 is the object's, slot 1 the listing's.
constexpr std::size_t TEMP_ROOM = 4096;
char Temp_paths[2][TEMP_ROOM];
volatile sig_atomic_t Temp_live[2];

int temp_slot(const out_file& out) { return &out == &Lst_out ? 1 : 0; }

void keep_temp(const out_file& out) {
    int slot = temp_slot(out);
    Temp_live[slot] = 0;
    if (out.temp.size() >= TEMP_ROOM) return;  // longer than a path can be: never created
    std::memcpy(Temp_paths[slot], out.temp.c_str(), out.temp.size() + 1);
    Temp_live[slot] = 1;
}

void forget_temp(const out_file& out) { Temp_live[temp_slot(out)] = 0; }

// The signals that end a run from outside: their temporary files go, the earlier outputs
// stay, and the process ends by the signal as it would have without the handler.
constexpr int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction Old_stop_actions[std::size(STOP_SIGNALS)];

extern "C" void on_stop_signal(int sig) {
    for (int slot = 0; slot < 2; slot++)
        if (Temp_live[slot]) ::unlink(Temp_paths[slot]);
    // The action is the default again (SA_RESETHAND); the signal comes back once the
    // handler returns.
    ::raise(sig);
}

void catch_stop_signals() {
    for (std::size_t i = 0; i < std::size(STOP_SIGNALS); i++) {
        struct sigaction act = {};
        act.sa_handler = on_stop_signal;
        act.sa_flags = SA_RESETHAND;
        sigemptyset(&act.sa_mask);
        for (int sig : STOP_SIGNALS) sigaddset(&act.sa_mask, sig);
        sigaction(STOP_SIGNALS[i], nullptr, &Old_stop_actions[i]);
        // A signal the caller ignores (nohup) stays ignored.
        if (Old_stop_actions[i].sa_handler != SIG_IGN) sigaction(STOP_SIGNALS[i], &act, nullptr);
    }
}

void restore_stop_signals() {
    for (std::size_t i = 0; i < std::size(STOP_SIGNALS); i++)
        sigaction(STOP_SIGNALS[i], &Old_stop_actions[i], nullptr);
}

// An output named by a symbolic link is written through it, also when the file it names
// does not exist yet: path becomes that file. 0, or ELOOP for a link that leads nowhere.
int follow_links(std::string& path) {
    for (int hops = 0; hops < 40; hops++) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
        std::vector<char> text(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4095) + 1);
        ssize_t n = ::readlink(path.c_str(), text.data(), text.size());
        if (n <= 0) return n < 0 ? errno : ENOENT;
        std::string target(text.data(), static_cast<std::size_t>(n));
        std::size_t sep = path.rfind('/');
        if (target[0] != '/' && sep != std::string::npos) target = path.substr(0, sep + 1) + target;
        path = target;
    }
    return ELOOP;
}

// A file of our own outside the output's folder, with no name, for an output whose folder
// takes no new file: it is copied over the output at the end.
int scratch_file() {
    const char* dir = std::getenv("TMPDIR");
    std::string folder = dir != nullptr && *dir != '\0' ? dir : "/tmp";
    int fd = -1;
#ifdef O_TMPFILE
    fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
#endif
    std::string name = folder + "/tilk-XXXXXX";
    fd = ::mkstemp(name.data());
    if (fd >= 0) ::unlink(name.c_str());
    return fd;
}

// The temporary name beside the output: ".NAME.PID-N~", NAME cut short when the whole would
// pass the folder's limit on a name; the process number and N keep it unique.
std::string temp_name(const std::string& folder, const std::string& base, int n) {
    long room = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    if (room <= 0) room = 255;
    std::string tail = strf(".%ld-%d~", static_cast<long>(getpid()), n);
    std::size_t keep = static_cast<std::size_t>(room) > tail.size() + 1
                           ? static_cast<std::size_t>(room) - tail.size() - 1
                           : 0;
    return folder + "." + base.substr(0, keep) + tail;
}

// Opens an output for writing; nullptr with errno set when it cannot be created. A regular
// file, or none yet, is written under a temporary name beside it that takes the file's mode
// (or the mode a new file gets) and is renamed over it at the end. When its folder takes no
// new file, an existing file is written in a scratch file elsewhere and copied over it at
// the end: no file the run reads is ever written while the run goes on. A device or FIFO is
// opened as it is; with fifo_now a FIFO that nobody reads is refused at once instead of
// waiting for a reader.
std::FILE* open_output(const std::string& name, out_file& out, bool fifo_now, char* buffer) {
    out = out_file{};
    out.path = host_path(name);
    if (int why = follow_links(out.path); why != 0) {
        errno = why;
        return nullptr;
    }
    struct stat st;
    std::FILE* f = nullptr;
    if (::stat(out.path.c_str(), &st) == 0) {
        out.was_there = true;
        out.dev = st.st_dev;
        out.ino = st.st_ino;
        if (!S_ISREG(st.st_mode)) {
            int fd = ::open(out.path.c_str(), O_WRONLY | O_CLOEXEC | (fifo_now ? O_NONBLOCK : 0));
            if (fd < 0) return nullptr;
            int flags = ::fcntl(fd, F_GETFL);
            if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
            f = ::fdopen(fd, "w");
            if (f == nullptr) ::close(fd);
        } else if (::access(out.path.c_str(), W_OK) != 0) {
            return nullptr;  // a file that may not be written is not replaced either
        } else if (char* real = ::realpath(out.path.c_str(), nullptr)) {
            out.path = real;  // through symbolic links to the file they name
            std::free(real);
        }
    }
    if (f == nullptr && (!out.was_there || S_ISREG(st.st_mode))) {
        std::size_t sep = out.path.rfind('/');
        std::string folder = sep == std::string::npos ? "" : out.path.substr(0, sep + 1);
        std::string base = out.path.substr(sep == std::string::npos ? 0 : sep + 1);
        int fd = -1;
        for (int i = 0; i < 100 && fd < 0; i++) {
            out.temp = temp_name(folder, base, i);
            fd = ::open(out.temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST) break;
        }
        if (fd >= 0) {
            keep_temp(out);
            if (out.was_there) ::fchmod(fd, st.st_mode & 07777);
        } else {
            out.temp.clear();
            if (!out.was_there) return nullptr;  // the folder takes no new file at all
            int why = errno;
            fd = scratch_file();
            if (fd < 0) {
                errno = why;
                return nullptr;
            }
            out.scratch = true;
        }
        f = ::fdopen(fd, out.scratch ? "w+" : "w");
        if (f == nullptr) {
            int why = errno;
            ::close(fd);
            if (!out.temp.empty()) {
                forget_temp(out);
                ::unlink(out.temp.c_str());
            }
            out = out_file{};
            errno = why;
            return nullptr;
        }
    }
    if (f != nullptr) std::setvbuf(f, buffer, _IOFBF, OUT_BUF);
    return f;
}

// Copies a scratch file over its output, with the stop signals held back so that the copy
// is whole once begun. A copy that fails leaves the output empty and dated 1970, so that
// no build tool takes a damaged file for a fresh one.
bool copy_scratch(std::FILE* f, const out_file& out) {
    sigset_t stop, old;
    sigemptyset(&stop);
    for (int sig : STOP_SIGNALS) sigaddset(&stop, sig);
    sigprocmask(SIG_BLOCK, &stop, &old);
    bool ok = std::fflush(f) == 0;
    int from = fileno(f);
    int to = ok ? ::open(out.path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC) : -1;
    static char chunk[OUT_BUF];
    for (off_t at = 0; ok && to >= 0;) {
        ssize_t n = ::pread(from, chunk, sizeof chunk, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        for (ssize_t done = 0; ok && done < n;) {
            ssize_t w = ::write(to, chunk + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            ok = w > 0;
            done += w > 0 ? w : 0;
        }
        at += n;
    }
    if (to < 0) ok = false;
    if (to >= 0 && ::close(to) != 0) ok = false;
    if (!ok && to >= 0) {
        int fd = ::open(out.path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd >= 0) {
            const struct timespec epoch[2] = {{0, 0}, {0, 0}};
            ::futimens(fd, epoch);
            ::close(fd);
        }
    }
    sigprocmask(SIG_SETMASK, &old, nullptr);
    return ok;
}

// Reads until n bytes or the end of the file. A read error is no end of the file: the
// text after it would be lost without a word.
std::size_t read_all(int fd, char* dst, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
        ssize_t r = ::read(fd, dst + got, n - got);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            std::string why = std::strerror(errno);
            fatal(strf("Can't read file %s.", Cur_file.c_str()),
                  strf("Can't read file %s: %s", Cur_file.c_str(), why.c_str()));
        }
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    return got;
}

// Line ends of every kind become LF in buf[from, to): a CR directly before a LF is dropped,
// a lone CR (old Mac editors) is a line end of its own, and a CR at the very end of the file
// goes, since the text ends there anyway. A CR ending a read that is not the last is held
// for the next byte to decide. Returns the new end of the text.
std::size_t drop_crs(src_file* f, std::size_t from, std::size_t to) {
    char* buf = f->buf;
    auto* cr = static_cast<char*>(std::memchr(buf + from, '\r', to - from));
    if (cr == nullptr) return to;
    std::size_t w = static_cast<std::size_t>(cr - buf);
    for (std::size_t i = w; i < to; i++) {
        char c = buf[i];
        if (c == '\r') {
            if (i + 1 == to) {
                if (!f->drained) f->held_cr = true;
                continue;
            }
            if (buf[i + 1] == '\n') continue;
            c = '\n';
        }
        buf[w++] = c;
    }
    return w;
}

// Refills the buffer once everything in it has been read. False at the end of the file.
bool fill(src_file* f) {
    while (!f->drained) {
        char* buf = f->buf;
        std::size_t got = read_all(f->fd, buf + 1, SRC_BUF - 1);
        if (got < SRC_BUF - 1) f->drained = true;
        std::size_t from = 1;
        if (f->at_start) {
            f->at_start = false;
            // A UTF-8 byte-order mark is no part of the text.
            if (got >= 3 && std::memcmp(buf + 1, "\xEF\xBB\xBF", 3) == 0) from = 4;
        }
        if (f->held_cr) {
            f->held_cr = false;
            if (got > 0 && buf[1] != '\n') {
                buf[0] = '\n';  // a lone CR: the line ended there
                from = 0;
            }
        }
        f->pos = from;
        f->end = drop_crs(f, from, 1 + got);
        if (f->pos < f->end) return true;
    }
    f->pos = f->end = 0;
    return false;
}

// What ends a field: a bit for the label and mnemonic, one for the operand, which runs to
// the end of the line.
enum : uint8_t { ENDS_WORD = 1, ENDS_OPERAND = 2 };
constexpr auto FIELD_ENDS = [] {
    std::array<uint8_t, 256> e{};
    for (char c : {'\0', '\n', '`'}) e[static_cast<unsigned char>(c)] = ENDS_WORD | ENDS_OPERAND;
    for (char c : {' ', '\t', ';', ':'}) e[static_cast<unsigned char>(c)] = ENDS_WORD;
    return e;
}();

// Pass 1 defines the label of the next line, most likely a new name: its place in the
// symbol index is fetched into the cache while this line is assembled.
void prefetch_label(const src_file* f) {
    const char* p = f->buf + f->pos;
    const char* end = f->buf + f->end;
    if (p == end || !alpha(*p)) return;
    const char* q = p;
    while (q != end && !(FIELD_ENDS[static_cast<unsigned char>(*q)] & ENDS_WORD)) q++;
    if (q != end && *q != '`') sym_prefetch(p, static_cast<std::size_t>(q - p));
}

// What open_source reports for a file that opens but is no regular file, nor a directory.
constexpr int NOT_REGULAR = -1;

// Only regular files are sources: a directory, FIFO or device is a file that cannot be
// opened. O_NONBLOCK keeps the open of a FIFO from waiting for a writer. *why, when given,
// takes the reason of a failure: an errno value, or NOT_REGULAR.
src_file* open_source(const std::string& name, int* why = nullptr) {
    int fd = ::open(host_path(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (why != nullptr) *why = errno;
        return nullptr;
    }
    struct stat st;
    bool known = ::fstat(fd, &st) == 0;
    if (!known || !S_ISREG(st.st_mode)) {
        if (why != nullptr) *why = !known ? errno : S_ISDIR(st.st_mode) ? EISDIR : NOT_REGULAR;
        ::close(fd);
        return nullptr;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    auto* f = new src_file;
    f->fd = fd;
    return f;
}

// The reason a name gives none of its candidates: the first that says more than that the
// file is not there.
std::string open_reason(const std::vector<int>& whys) {
    for (int why : whys) {
        if (why == NOT_REGULAR) return "Not a regular file";
        if (why != ENOENT && why != ENOTDIR) return std::strerror(why);
    }
    return std::strerror(ENOENT);
}

void close_source(src_file*& f) {
    if (f != nullptr) ::close(f->fd);
    delete f;
    f = nullptr;
}

// Reads like the C library's line reader: up to and including a newline, at most room - 1
// characters, NUL-terminated. Returns the number of bytes taken (NUL bytes of the source
// included), or -1 when nothing could be read; getaline tells from it how the piece ended.
int read_piece(char* dst, int room) {
    src_file* f = Fd;
    if (room <= 1) {  // no room: nothing taken, yet a line was read
        if (room == 1) dst[0] = '\0';
        return 0;
    }
    const std::size_t want = static_cast<std::size_t>(room - 1);
    std::size_t n = 0;
    bool newline = false;
    while (n < want) {
        if (f->pos == f->end && !fill(f)) break;
        const char* from = f->buf + f->pos;
        std::size_t take = std::min(f->end - f->pos, want - n);
        const void* nl = std::memchr(from, '\n', take);
        if (nl != nullptr) take = static_cast<std::size_t>(static_cast<const char*>(nl) - from) + 1;
        std::memcpy(dst + n, from, take);
        n += take;
        f->pos += take;
        if (nl != nullptr) {
            newline = true;
            break;
        }
    }
    if (Pass == 1 && newline) prefetch_label(f);
    if (n == 0) return -1;
    dst[n] = '\0';
    return static_cast<int>(n);
}

// Skips what is left of the physical line being read, its newline included.
void skip_line_rest(src_file* f) {
    for (;;) {
        if (f->pos == f->end && !fill(f)) return;
        const char* from = f->buf + f->pos;
        const void* nl = std::memchr(from, '\n', f->end - f->pos);
        if (nl != nullptr) {
            f->pos += static_cast<std::size_t>(static_cast<const char*>(nl) - from) + 1;
            return;
        }
        f->pos = f->end;
    }
}

// The IDE dialect reads a line whole: what passes its room is dropped, never read as the
// next line. Cut in a comment, nothing is lost; cut in a statement, it is an error.
void cut_ide_line(char* line_end) {
    skip_line_rest(Fd);
    line_end[-1] = '\n';
    line_end[0] = '\0';
    if (Pass == 2 && !ide_cut_in_comment(Line))
        error(strf("Line longer than %d characters.", IDE_LINE_ROOM - 2));
}

// Ends an output: closes it and puts the temporary file in its place. False when either
// fails; the temporary file is then gone.
bool finish_output(std::FILE*& f, out_file& out) {
    bool ok = f == nullptr || !out.scratch || copy_scratch(f, out);
    ok = (f == nullptr || std::fclose(f) == 0) && ok;
    f = nullptr;
    out.scratch = false;
    if (!out.temp.empty()) {
        if (ok) ok = std::rename(out.temp.c_str(), out.path.c_str()) == 0;
        if (!ok) std::remove(out.temp.c_str());
        forget_temp(out);  // only now: a signal before the rename still finds it
        out.temp.clear();
    }
    return ok;
}

// Gives an output up: the temporary or scratch file goes, and a file of that name stays as
// it was.
void drop_output(std::FILE*& f, out_file& out) {
    if (f != nullptr) std::fclose(f);
    f = nullptr;
    out.scratch = false;
    if (!out.temp.empty()) std::remove(out.temp.c_str());
    forget_temp(out);
    out.temp.clear();
}

// Whether the file at path begins as a listing of tilk does (the banner, or the debugging
// printout that comes before it).
bool holds_listing(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    char head[64];
    ssize_t n = ::read(fd, head, sizeof head);
    ::close(fd);
    std::string_view text(head, n > 0 ? static_cast<std::size_t>(n) : 0);
    return text.starts_with(strf("\n%s  ", PROG_NAME)) || text.starts_with("Initializing...\n");
}

// A run that ends early may not have reached every include file: its listing, with the
// fatal report, goes into place over no file or an earlier listing, and any other file of
// that name stays as it was.
void finish_fatal_listing() {
    bool replaces = Lst_out.was_there && (!Lst_out.temp.empty() || Lst_out.scratch);
    if (Lstfil != nullptr && replaces && !holds_listing(Lst_out.path))
        drop_output(Lstfil, Lst_out);
    else
        finish_output(Lstfil, Lst_out);
}

// Where the extension starts: the first full stop of the file-name part, or npos.
std::size_t extension_at(const std::string& name) {
    std::size_t base = name.find_last_of("/\\");
    return name.find('.', base == std::string::npos ? 0 : base + 1);
}

// A name that exists as a device or FIFO (-o/dev/null) is taken as it is: the extension
// would name a new regular file beside it.
std::string with_extension(const std::string& name, const char* ext) {
    struct stat st;
    if (::stat(host_path(name).c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
        return name;
    return extension_at(name) == std::string::npos ? name + ext : name;
}

void usage() {
    std::printf("\n%s  %s  %s", PROG_NAME, PROG_VERSION, PROG_DESC);
    std::printf("\nInvocation:  %s  infile.asm  <options>", PROG_NAME);
    std::printf("\nOptions always begin with a hyphen (-).");
    std::printf("\n-oname   define object file (default extension is .s19)");
    std::printf("\n-dname   define the symbol 'name' with a value of 1");
    std::printf(
        "\n-dname=value  define the symbol 'name' with a constant value, such as -dBAUD=9600");
    std::printf("\n-llib    define a library directory with path 'lib'");
    std::printf("\n-Lname   define listing file (default extension is .lst)");
    std::printf("\n-D       turn on debugging printout");
    std::printf("\n-p       define MCU part number, such as 68hc12a4 (see #ifp)");
    std::printf("\n--fatal-warnings  count warnings in the exit status as errors");
    std::printf("\n--ignore-case     symbol names compare without regard to case");
    std::printf("\n--syntax=ide      read the sources in the IDE dialect (default --syntax=tilk)");
    std::printf("\n");
}

// "Sun Dec 03 18:39:12 2026" with English names whatever the locale.
std::string time_text(const std::tm* t) {
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return strf("%.3s %.3s %02d %02d:%02d:%02d %4d\n", days[t->tm_wday % 7], months[t->tm_mon % 12],
                t->tm_mday, t->tm_hour, t->tm_min, t->tm_sec, t->tm_year + 1900);
}

// The time shown on the Executed line. SOURCE_DATE_EPOCH, a decimal count of seconds up to
// the end of year 9999, replaces the clock (shown in UTC) so that a listing can be
// reproduced byte for byte; any other value is ignored.
std::tm* run_time() {
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (epoch != nullptr) {
        const char* end = epoch + std::strlen(epoch);
        long long secs = -1;
        bool digits = epoch != end && std::strspn(epoch, "0123456789") == std::strlen(epoch);
        if (digits && std::from_chars(epoch, end, secs).ec == std::errc() &&
            secs <= 253402300799LL) {
            timer = static_cast<std::time_t>(secs);
            if (std::tm* t = std::gmtime(&timer)) return t;
        }
    }
    timer = std::time(nullptr);
    return std::localtime(&timer);
}

// Splits a command-line file name at its last separator of either kind.
void split_name(const std::string& name) {
    This_Files_Path.clear();
    This_File = name;
    This_Sep = '\\';
    std::size_t sep = name.find_last_of("/\\");
    if (sep == std::string::npos) return;
    This_File = name.substr(sep + 1);
    This_Sep = name[sep];
    if (sep > 0) This_Files_Path = name.substr(0, sep);
}

// Copies a field up to its end, each backtick replaced by the local-label text.
[[gnu::always_inline]] inline char* copy_field(std::string& field, char* p, bool fold,
                                               uint8_t ends = ENDS_WORD) {
    field.clear();
    for (;;) {
        char* q = p;
        while (!(FIELD_ENDS[static_cast<unsigned char>(*q)] & ends)) q++;
        std::size_t from = field.size();
        field.append(p, q);
        if (fold)
            for (std::size_t i = from; i < field.size(); i++) field[i] = mapdn(field[i]);
        if (*q != '`') return q;
        field += Loc_Lab;
        p = q + 1;
    }
}

// An indented word directly followed by a colon is a label, unless it names a mnemonic or a
// directive: "   nop:" and "   org: $1000" kept that meaning before labels could be indented.
bool indented_label(const char* start, const char* end) {
    if (*end != ':' || !alpha(*start)) return false;
    for (const char* p = start; p != end; p++)
        if (!alphan(*p) && *p != '`') return false;
    return mne_look(Op) == nullptr;
}

// The indented label found: it takes the word, and the mnemonic is the next one. Kept out
// of split_fields, so that the common line's copies stay inline there.
[[gnu::noinline]] char* split_indented_label(char* word, char* p) {
    copy_field(Label, word, false);
    char* op = skip_white(p);
    char* end = copy_field(Op, op, true);
    Op_field = {op, static_cast<std::size_t>(end - op)};
    return end;
}

void split_fields() {
    if (!Ide_known) {  // the IDE dialect's rewrite split the line as it went
        char* p = copy_field(Label, Line, false);
        char* word = skip_white(p);
        p = copy_field(Op, word, true);
        Op_field = {word, static_cast<std::size_t>(p - word)};
        if (*p == ':' && p != word && (Line[0] == ' ' || Line[0] == '\t') &&
            indented_label(word, p))
            p = split_indented_label(word, p);
        copy_field(Operand, skip_white(p), false, ENDS_OPERAND);
    }
    Optr = Operand.data();
    if (Debug) {
        Lprintf(strf("Label '%s'     ", Label.c_str()));
        Lprintf(strf("Op '%s'        ", Op.c_str()));
        Lprintf(strf("Operand  '%s'\n", Operand.c_str()));
    }
}

}  // namespace

// A line here is listed but not assembled.
bool in_false_block() { return (InIf && !IfTrue) || Ide_skip; }

// The symbol test of a conditional never reports an undefined symbol.
bool defined_quietly(const std::string& name, int32_t* value) {
    int16_t saved = Pass;
    Pass = 1;
    nlist* np = lookup(name);
    Pass = saved;
    if (np != nullptr && value != nullptr) *value = np->def;
    return np != nullptr;
}

bool decide_once(const std::string& name, bool found, bool yes, int32_t* entry) {
    if (Pass == 1) {
        *entry = static_cast<int32_t>(Cond_log.size());
        Cond_log.push_back(cond_entry{name, yes, !name.empty() && !found, false});
        return yes;
    }
    if (Cond_at >= Cond_log.size()) {  // pass 2 meets the tests pass 1 met: never so
        *entry = -1;
        return yes;
    }
    *entry = static_cast<int32_t>(Cond_at);
    const cond_entry& e = Cond_log[Cond_at++];
    if (e.name_missing) {
        // A name its own block defines is an include guard, tested on purpose.
        if (found && !e.defined_inside)
            warn(strf("Symbol %s is defined after this test; here it counts as undefined.",
                      name.c_str()));
    } else if (yes != e.yes) {
        warn("Condition reads a symbol defined after this test; here it counts as 0.");
    }
    return e.yes;
}

void block_closed(int32_t entry) {
    if (Pass != 1 || entry < 0 || static_cast<std::size_t>(entry) >= Cond_log.size()) return;
    cond_entry& e = Cond_log[static_cast<std::size_t>(entry)];
    if (e.name_missing && defined_quietly(e.name, nullptr)) e.defined_inside = true;
}

namespace {

void open_block(const std::string& name, bool found, bool yes) {
    IfTrue = decide_once(name, found, yes, &Cond_open) ? 1 : 0;
    InIf = 1;
}

// The file name of an #include line, at word: double quotes or angle brackets around it
// are no part of it, and inside them a blank is.
void include_named(char* word) {
    std::string name;
    const char close = *word == '<' ? '>' : '"';
    char* end = *word == '"' || *word == '<'
                    ? word_to_string(name, word + 1, close == '>' ? ">\n" : "\"\n")
                    : nullptr;
    if (end == nullptr || *end != close) word_to_string(name, word, " \t;\n");
    // Its lines would come after the expansion's: refused.
    if (Line_expanded)
        error("#include inside a macro expansion.");
    else
        push_include(name);
}

void hash_line() {
    const char* key = Line + 1;
    char* word = get_start_of_next_word(Line);
    bool suppressed = in_false_block();
    std::string string;
    if (std::strncmp(key, "ife", 3) == 0) {
        char* end = skip_white(word_to_string(Label, word, " \t;\n,"));
        if (*end != ',') {
            error("Expected comma in #ifeq statement.");
            return;
        }
        Operand = skip_white(end + 1);  // both values are read across blanks
        Optr = Operand.data();
        eval();
        int32_t value = 0;
        bool found = defined_quietly(Label, &value);
        open_block(Label, found, found && value == Result);
    } else if (std::strncmp(key, "ifd", 3) == 0) {
        word_to_string(Label, word, " \t;\n");
        bool found = defined_quietly(Label, nullptr);
        open_block(Label, found, found);
    } else if (std::strncmp(key, "ifp", 3) == 0) {
        word_to_string(string, word, " \t;\n");
        open_block("", true, string == Part_Number);
    } else if (std::strncmp(key, "inc", 3) == 0) {
        if (suppressed) return;
        include_named(word);
    } else if (std::strncmp(key, "ifn", 3) == 0) {
        word_to_string(Label, word, " \t;\n");
        bool found = defined_quietly(Label, nullptr);
        open_block(Label, found, !found);
    } else if (std::strncmp(key, "els", 3) == 0) {
        if (InIf)
            IfTrue = !IfTrue;
        else
            error("#else statement with no prior #ifdef or #ifeq.");
    } else if (std::strncmp(key, "end", 3) == 0) {
        if (InIf) {
            InIf = 0;
            block_closed(Cond_open);
            Cond_open = -1;
        } else
            error("#end statement with no prior #ifdef or #ifeq.");
    } else if (Pass == 2 && alpha(*key)) {
        // Said even in a false block: "#" lines are read there, and an #elif or #if
        // there is the mistake that assembles the wrong branch. A "#" with no word after
        // it is a remark.
        int word = static_cast<int>(std::strcspn(Line, " \t\n;"));
        warn(strf("Unknown directive %.*s ignored.", word, Line));
    }
}

// An option whose value must be joined to its letter was given alone.
int missing_value(char letter) {
    if (letter == 'd')
        std::printf("\nOption -d needs a symbol name joined to it, as in -dDEBUG.");
    else if (letter == 'l')
        std::printf("\nOption -l needs a folder name joined to it, as in -linclude.");
    else if (letter == 'p')
        std::printf("\nOption -p needs a part number joined to it, as in -p68hc12a4.");
    else
        std::printf("\nOption -%c needs a file name joined to it, as in -%cout%s.", letter, letter,
                    letter == 'o' ? ".s19" : ".lst");
    usage();
    return 1;
}

// The same file: one inode when both exist, else one name once separators are read alike.
bool same_file(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    if (stat(host_path(a).c_str(), &sa) == 0 && stat(host_path(b).c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path pa = fs::absolute(host_path(a), ec).lexically_normal();
    fs::path pb = fs::absolute(host_path(b), ec).lexically_normal();
    return ec ? host_path(a) == host_path(b) : pa == pb;
}

// The value of -dNAME=VALUE: one constant of the source notation (decimal, $hex, %binary,
// @octal, 'c'), a minus before it allowed. The evaluator reads it, so both agree.
bool define_value(const std::string& text, int32_t* value) {
    std::size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
    if (at + 1 > text.size()) return false;
    char c = text[at];
    bool prefix = c == '$' || c == '%' || c == '@' || c == '\'';
    if (!prefix && !(c >= '0' && c <= '9')) return false;
    if (prefix && at + 2 > text.size()) return false;  // a prefix alone
    Operand = text;
    Optr = Operand.data();
    const int16_t pass = Pass;
    Pass = 2;  // a constant wider than 32 bits is warned about now, as in a source line
    *value = get_term();
    Pass = pass;
    clear_value_warnings();
    bool whole = *Optr == '\0';
    Operand.clear();
    Optr = Operand.data();
    return whole;
}

// -dNAME or -dNAME=VALUE. A bad value is reported as a bad name is: shown, not counted.
void define_symbol(const std::string& arg) {
    std::size_t eq = arg.find('=');
    if (eq == std::string::npos) {
        install(arg, 1);
        return;
    }
    std::string name = arg.substr(0, eq), text = arg.substr(eq + 1);
    int32_t value = 0;
    if (!define_value(text, &value)) {
        error(strf("Value %s of symbol %s is not a constant.", text.c_str(), name.c_str()));
        return;
    }
    install(name, value);
}

// The files a command line names, read without acting on any option.
struct cmd_names {
    std::vector<std::string> sources;
    std::string object, listing;
    bool usage_error = false;  // the options loop will stop with status 1
};

// An argument that begins with "--" is a long option, a whole word with its value.
bool is_long_option(const std::string& arg) { return arg.starts_with("--"); }

struct long_opt {
    const char* name;
    bool* flag;
    bool value;
};
constexpr long_opt LONG_OPTIONS[] = {
    {"--fatal-warnings", &Fatal_warnings, true},
    {"--ignore-case", &Ignore_case, true},
    {"--syntax=ide", &Syntax_ide, true},
    {"--syntax=tilk", &Syntax_ide, false},
};

const long_opt* find_long_option(const std::string& arg) {
    for (const long_opt& o : LONG_OPTIONS)
        if (arg == o.name) return &o;
    return nullptr;
}

cmd_names read_names(const std::vector<std::string>& args) {
    cmd_names n;
    for (const std::string& arg : args) {
        if (arg.empty() || arg[0] != '-') {
            n.sources.push_back(arg);
            continue;
        }
        if (is_long_option(arg)) {
            if (find_long_option(arg) == nullptr) n.usage_error = true;
            continue;
        }
        std::string value = arg.size() > 2 ? arg.substr(2) : "";
        char letter = arg.size() > 1 ? arg[1] : '\0';
        if (letter == 'L' || letter == 'o' || letter == 'd' || letter == 'l' || letter == 'p') {
            if (value.empty()) n.usage_error = true;
            if (letter == 'L') n.listing = with_extension(value, ".lst");
            if (letter == 'o') n.object = with_extension(value, ".s19");
        } else if (letter != 'D') {
            n.usage_error = true;
        }
    }
    if (n.object.empty() && !n.sources.empty())
        n.object = n.sources[0].substr(0, extension_at(n.sources[0])) + ".s19";
    if (n.object.empty()) n.usage_error = true;  // nothing to name the object after
    return n;
}

// Runs before any option acts, since a -d message already opens the listing. An output
// over a source would lose the source before pass 1 reads it; the report goes to standard
// output, never into the listing file, which may be that source. A command line that ends
// in a usage error writes no file at all: its -d messages go to standard output.
void check_outputs(const cmd_names& n) {
    if (n.usage_error) {
        Lstflag = -1;
        return;
    }
    for (const std::string& out : {n.object, n.listing}) {
        if (out.empty()) continue;
        // Replacing the link by a file would drop it without a word.
        std::string target = host_path(out);
        if (follow_links(target) == ELOOP) {
            Lstflag = -1;
            fatal(strf("Output file %s is a symbolic link loop.", out.c_str()));
        }
        for (const std::string& src : n.sources) {
            if (!same_file(out, src)) continue;
            Lstflag = -1;
            fatal(strf("Output file %s would overwrite source file %s.", out.c_str(), src.c_str()));
        }
    }
}

int run(int argc, char** argv) {
    if (argc < 2) {
        usage();
        return 1;
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    const cmd_names names = read_names(args);
    // Object and listing in one file would each replace the other's text; a device such as
    // /dev/null takes both.
    struct stat st;
    if (!names.object.empty() && !names.listing.empty() && same_file(names.object, names.listing) &&
        (::stat(host_path(names.listing).c_str(), &st) != 0 || S_ISREG(st.st_mode))) {
        std::printf("\nOptions -o and -L name the same file %s.", names.listing.c_str());
        usage();
        return 1;
    }
    check_outputs(names);
    Holding_reports = true;
    // Names are entered as the table will compare them, whatever stands before the option.
    Ignore_case = std::find(args.begin(), args.end(), "--ignore-case") != args.end();
    // The options act in command-line order: a -d message before -L already opens the
    // listing sink on standard output.
    for (const std::string& arg : args) {
        if (arg.empty() || arg[0] != '-') continue;
        if (const long_opt* o = is_long_option(arg) ? find_long_option(arg) : nullptr) {
            *o->flag = o->value;
            continue;
        }
        std::string value = arg.size() > 2 ? arg.substr(2) : "";
        switch (is_long_option(arg) ? '\0' : arg.size() > 1 ? arg[1] : '\0') {
            case 'D':
                Debug = 1;
                break;
            case 'L':
                if (value.empty()) return missing_value('L');
                Lst_name = with_extension(value, ".lst");
                break;
            case 'd':
                if (value.empty()) return missing_value('d');
                define_symbol(value);
                break;
            case 'l':
                if (value.empty()) return missing_value('l');
                Master_Libs = host_path(value);
                break;
            case 'o':
                if (value.empty()) return missing_value('o');
                break;
            case 'p':
                if (value.empty()) return missing_value('p');
                Part_Number = value;
                break;
            default:
                std::printf("\nIllegal or unknown option %s.", arg.c_str());
                std::printf("\nType '%s' with no arguments to get a short help file.", PROG_NAME);
                return 1;
        }
    }
    if (names.object.empty()) {  // no source and no -o: nothing to name the object after
        usage();
        return 1;
    }
    Obj_name = names.object;
    const std::vector<std::string>& files = names.sources;
    N_files = static_cast<int16_t>(files.size());

    initialize();
    S0_buffer = strf("Binary Creator: %s %s\n", argv[0], Version);
    S0_buffer += strf("Command Line: %s\n", command_line);
    Lprintf(strf("\n%s  %s    %s\n", PROG_NAME, PROG_VERSION, PROG_DESC));
    timeptr = run_time();
    Lprintf("Executed: " + time_text(timeptr) + "\n\n");
    Holding_reports = false;
    if (!Held_reports.empty()) Lprintf(Held_reports);
    Held_reports.clear();

    for (Pass = 1; Pass <= 2; Pass++) {
        re_init();
        Cfn = 0;
        for (const std::string& name : files) {
            Cfn++;
            split_name(name);
            Cur_file = name;
            int why = 0;
            Fd = open_source(name, &why);
            if (Fd == nullptr) {
                Lprintf(strf("Can't open file %s in pass %d\n", name.c_str(), Pass));
                fatal("Missing files",
                      strf("Can't open file %s: %s", name.c_str(), open_reason({why}).c_str()));
            }
            if (Pass == 2)
                s0_record();
            else
                S0_buffer += "File: " + name + "\n";
            Line_num = 0;
            Src_id = ++Src_count;
            make_pass();
            close_source(Fd);
        }
        if (Pass == 1 && Err_count != 0) break;
    }

    // Until the object goes in place, a fatal ending drops what was written.
    bool written = std::fputs(ide_s9_record().c_str(), Objfil) >= 0;
    if (std::fflush(Objfil) != 0 || !written) fatal(strf("Can't write file %s.", Obj_name.c_str()));
    Lprintf(strf("Total errors: %d\n", static_cast<int>(Err_count)));
    Lprintf(strf("Total warnings: %d\n\n", static_cast<int>(Warn_count)));
    Lclose();
    // The object goes in place last, once nothing can fail any more but its own close.
    if (!finish_output(Objfil, Obj_out)) fatal(strf("Can't write file %s.", Obj_name.c_str()));
    // 255 is the fatal status, 0 success, and 126 and up read to shells as "not
    // executable", "not found" or a signal: a count never reads as any of them.
    long count = Err_count;
    if (Fatal_warnings) count += Warn_count;
    return count > 125 ? 125 : static_cast<int>(count);
}

}  // namespace

// ---------------------------------------------------------------- the listing sink

namespace {

// A listing that cannot be written: what follows, the fatal report first, goes to standard
// output; when standard output fails too, the sink is closed (-2) and fatal() turns to the
// error stream. Each failure moves the sink one step on, so reporting one never loops.
[[noreturn]] void sink_failed() {
    std::string name = "standard output";
    if (Lstflag == 1) {
        name = Lst_name;
        finish_fatal_listing();  // what it took stays readable, as a partial listing
        Lstflag = -1;
    } else {
        Lstflag = -2;
    }
    fatal(strf("Can't write file %s.", name.c_str()));
}

}  // namespace

void Lprintf(const std::string& str) {
    if (Lstflag == 0) {
        Lstflag = -1;
        if (!Lst_name.empty()) {
            Lstfil = open_output(Lst_name, Lst_out, false, Lst_buffer);
            if (Lstfil != nullptr) Lstflag = 1;
        }
    }
    if (Lstflag == -2) return;
    // One thread writes: the stream lock is not needed.
    if (fwrite_unlocked(str.data(), 1, str.size(), Lstflag == 1 ? Lstfil : stdout) != str.size())
        sink_failed();
}

void Lflush() {
    if (Lstflag == 1 || Lstflag == -1) {
        if (std::fflush(Lstflag == 1 ? Lstfil : stdout) != 0) sink_failed();
    }
}

void Lclose() {
    Lflush();
    if (Lstflag != 1) return;
    if (!finish_output(Lstfil, Lst_out)) sink_failed();
    Lstflag = -1;  // anything after the listing, such as a fatal report, goes to standard output
}

// ---------------------------------------------------------------- run state

void reset_state() {
    for (src_file*& f : F_Array) close_source(f);
    close_source(Fd);
    drop_output(Objfil, Obj_out);
    drop_output(Lstfil, Lst_out);
    Obj_out = out_file{};
    Lst_out = out_file{};
    std::fflush(stdout);
    Check = check_point{};
    Value_warned.clear();
    Symtab = sym_table{};

    std::memset(Line, 0, sizeof Line);
    Label.clear();
    Op.clear();
    Operand.clear();
    Optr = Operand.data();
    Result = Force_byte = Force_word = Last_sym = 0;
    Pc = Old_pc = 0;
    Pass = Debug = 0;
    N_files = Cfn = 0;
    for (int32_t& n : LN_Array) n = 0;
    for (int32_t& n : SI_Array) n = 0;
    for (std::string& n : FN_Array) n.clear();
    Cur_file.clear();
    Holding_reports = false;
    Held_reports.clear();
    Line_num = 0;
    Src_id = Src_count = 0;
    for (int8_t& state : Piece_state) state = 0;
    for (int32_t& n : Piece_count) n = 0;
    Line_piece = 0;
    This_Files_Path.clear();
    This_Sep = '\\';
    This_File.clear();
    Master_Libs.clear();
    Part_Number.clear();
    Folder_names.clear();
    Folder_reads = 0;
    Ffn = 0;
    F_ref = 0;
    F_src = 0;
    F_term = 0;
    F_piece = 0;
    Term_num = 0;
    Fwd_log.clear();
    Fwd_next = 0;
    Obj_name.clear();
    Objfil = nullptr;
    S0_buffer.clear();
    E_total = E_pc = 0;
    std::memset(E_bytes, 0, sizeof E_bytes);
    Lflag = 1;
    P_force = P_total = 0;
    std::memset(P_bytes, 0, sizeof P_bytes);
    Cflag = Cycles = 0;
    Form = form::none;
    Ctotal = 0;
    Lst_name.clear();
    Lstfil = nullptr;
    Lstflag = 0;
    Loc_Lab.clear();
    LocLab = 0;
    InIf = IfTrue = 0;
    Cond_log.clear();
    Cond_at = 0;
    Cond_open = -1;
    macro_reinit();
    Err_count = Warn_count = 0;
    Fatal_warnings = Ignore_case = Syntax_ide = false;
    Ide_blocks.clear();
    Ide_skip = Ide_offset = Ide_has_entry = Ide_hinted = Ide_fixed = Ide_known = Ide_plain = false;
    Ide_row = -1;
    Ide_mne = nullptr;
    Ide_base = 10;
    Ide_end_src = 0;
    Ide_offset_pc = Ide_entry = 0;
    std::memset(Ide_source, 0, sizeof Ide_source);
    std::memset(Ide_rewritten, 0, sizeof Ide_rewritten);
    Total_Pseudo = 0;
    timer = 0;
    timeptr = nullptr;
}

int tilk_main(int argc, char** argv) {
    // A standard stream that is closed would hand its number to the first file opened, and
    // the reports meant for it would land there: each one closed is opened on /dev/null.
    for (int fd = 0; fd <= 2; fd++)
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF)
            ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    // A reader that has gone or a file size limit is a failed write, reported as one; the
    // default action would end the run without a word and leave a partial object file.
    struct sigaction ignore = {}, old_pipe = {}, old_fsize = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &old_pipe);
    sigaction(SIGXFSZ, &ignore, &old_fsize);
    catch_stop_signals();
    reset_state();
    int status;
    try {
        status = run(argc, argv);
    } catch (const Run_stop& stop) {
        status = stop.status;
    }
    Holding_reports = false;  // a run that ended before its banner drops them
    Held_reports.clear();
    if (std::fflush(stdout) != 0 && Lstflag == -1) {
        // Standard output took the listing and failed at its last flush: only the terminal
        // line can carry the report.
        report_terminal("fatal", "Can't write file standard output.");
        status = 255;
    }
    // An empty or partial object file must not pass for a build product: its temporary or
    // scratch file goes, and a regular file is never written in place.
    drop_output(Objfil, Obj_out);
    // The listing stays, with the fatal report in it.
    if (status == 255)
        finish_fatal_listing();
    else
        finish_output(Lstfil, Lst_out);
    sigaction(SIGPIPE, &old_pipe, nullptr);
    sigaction(SIGXFSZ, &old_fsize, nullptr);
    restore_stop_signals();
    return status;
}

// ---------------------------------------------------------------- passes

void initialize() {
    if (Debug) Lprintf("Initializing...\n");
    for (src_file*& f : F_Array) f = nullptr;
    Err_count = 0;  // errors of -d options are shown but not counted
    Pc = 0;
    Pass = 1;
    Lflag = 1;
    InIf = 0;
    Cflag = 0;
    Line[255] = '\n';
    Total_Pseudo = static_cast<int16_t>(pseudo_init());
    Objfil = open_output(Obj_name, Obj_out, true, Obj_buffer);
    if (Objfil == nullptr) {
        std::string why = std::strerror(errno);
        fatal("Can't create Srecord file.  Most likely permission problems.",
              strf("Can't create object file %s: %s", Obj_name.c_str(), why.c_str()));
    }
    fwdinit();
}

void re_init() {
    if (Debug) Lprintf("Reinitializing...\n");
    Pc = 0;
    E_total = 0;
    P_total = 0;
    Lflag = 1;
    Cflag = 0;
    LocLab = 0;
    Ctotal = 0;
    InIf = 0;
    if (Pass == 1) Cond_log.clear();
    Cond_at = 0;
    Cond_open = -1;
    Ide_blocks.clear();
    Ide_skip = Ide_offset = Ide_has_entry = Ide_fixed = false;
    Ide_base = 10;
    Ide_end_src = 0;
    fwdreinit();
    macro_reinit();
    Total_Pseudo = static_cast<int16_t>(pseudo_init());
}

void make_pass() {
    if (Debug) Lprintf(strf("Pass %d\n", Pass));
    while (next_line()) {
        P_force = 0;
        Term_num = 0;
        if (!Value_warned.empty()) clear_value_warnings();
        if ((Macro_rec == nullptr || !record_line()) && parse_line()) process();
        fwdskip();
        if (Pass == 2 && Lflag) print_line();
        P_total = 0;
        Equ_wide = false;
        Cycles = 0;
        Op.clear();
        Operand.clear();
        Optr = Operand.data();
        Label.clear();
        Line[0] = '\0';
        Ide_known = Ide_plain = false;
        Expansion_cut = false;
    }
    macro_end_of_file();
    f_record();
}

// ---------------------------------------------------------------- source reader

void refuse_output_source(const std::string& path) {
    struct stat st;
    // A device or FIFO is no include file anyway: open_source says why.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    auto is = [&st](const out_file& o) {
        return o.was_there && o.dev == st.st_dev && o.ino == st.st_ino;
    };
    std::string out;
    if (Objfil != nullptr && is(Obj_out)) {
        out = Obj_name;
    } else if (Lstflag == 1 && is(Lst_out)) {
        out = Lst_name;
        // The listing is given up, so the file stays as it was; the report goes to
        // standard output.
        drop_output(Lstfil, Lst_out);
        Lstflag = -1;
    } else {
        return;
    }
    fatal(strf("Output file %s would overwrite source file %s.", out.c_str(), path.c_str()));
}

int is_inside_include() { return F_Array[0] != nullptr; }

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

// Whether the joined text from Line to end is a comment at end: a backslash there ends a
// remark, not a statement, and joins nothing. A comment is a line that starts with * or ;,
// the text after a ; that stands outside quotes and, in tilk's own dialect, the field after
// the blank that ends an operand.
[[gnu::noinline]] bool ends_in_comment(const char* end) {
    const char* p = Line;
    if (*p == '*' || *p == ';') return true;
    if (Syntax_ide) {
        for (char quote = 0; p < end; p++) {
            if (quote != 0) {
                if (*p == quote) quote = 0;
            } else if (*p == '"' || *p == '\'') {
                quote = *p;
            } else if (*p == ';') {
                return true;
            }
        }
        return false;
    }
    // Label and mnemonic.
    const char* op = p;
    for (int field = 0; field < 2; field++) {
        op = p;
        for (; p < end && !blank(*p); p++)
            if (*p == ';') return true;
        while (p < end && blank(*p)) p++;
    }
    if (p == end) return false;  // no operand yet: the next line may hold it
    // FCC's operand runs to its closing delimiter, whatever it holds.
    if (op + 3 < end && blank(op[3]) && lowered(std::string_view(op, 3)) == "fcc") {
        const char* close = std::find(p + 1, end, *p);
        if (close == end) return false;
        p = close + 1;
    }
    while (p < end && !blank(*p)) {
        if (*p == ';') return true;
        if (*p == '"') {
            const char* close = std::find(p + 1, end, '"');
            if (close == end) return false;  // a string goes on
            p = close + 1;
        } else if (*p == '\'') {  // a character constant, a quoted blank included
            p++;
            if (p < end) p++;
            if (p < end && *p == '\'') p++;
        } else {
            p++;
        }
    }
    return p < end;
}

}  // namespace

int getaline() {
    for (;;) {
        char* at = Line;
        int room = Syntax_ide ? IDE_LINE_ROOM : LINE_ROOM;
        bool resumed = false;
        while (!resumed) {
            int depth = 0;  // where this file stands on the include stack
            while (depth < MAX_INCLUDE && F_Array[depth] != nullptr) depth++;
            int8_t& state = Piece_state[depth];
            int n = read_piece(at, room);
            // A byte $1A at the start of a line is the old end-of-file mark: the file ends.
            if (n > 0 && state == 0 && at[0] == '\x1a') {
                Fd->pos = Fd->end;
                Fd->drained = true;
                n = -1;
            }
            if (n < 0) {
                state = 0;
                if (Syntax_ide) ide_file_end();
                // A line still being joined from the ended file is dropped.
                if (!is_inside_include()) return 0;
                pop_include();
                resumed = true;
                continue;
            }
            // A piece that goes on with a cut line keeps its line's number. A read with no
            // room takes nothing of the next line, which is counted when it is read.
            if (n > 0) {
                Piece_count[depth] = state == 0 ? 0 : Piece_count[depth] + 1;
                if (state == 0) Line_num++;
                Line_piece = Piece_count[depth];
            }
            // Reported once per physical line: only the piece right after its first piece.
            if (Pass == 2 && state == 1 && at == Line)
                warn("Line longer than 253 characters; the rest is read as the next line.");
            int k = static_cast<int>(std::strlen(at));
            if (Pass == 2 && k < n) warn("NUL byte in line; the rest of the line is ignored.");
            if (n > 0 && at[n - 1] == '\n') {
                state = 0;
            } else if (n > 0 && n == room - 1 && Syntax_ide) {
                cut_ide_line(at + n);
                ide_line(
                    static_cast<std::size_t>(at + k - Line));  // whole: it never joins the next
                state = 0;
                return 1;
            } else if (n > 0 && n == room - 1) {  // cut for room: the physical line goes on
                state = state == 0 && n == LINE_ROOM - 1 ? 1 : 2;  // 253: a line's first piece
            } else if (n > 0) {
                state = 0;  // the file ends here
            }
            if (k <= 2 || at[k - 2] != '\\' || ends_in_comment(at + k - 2)) {
                if (Syntax_ide) ide_line(static_cast<std::size_t>(at + k - Line));
                return 1;
            }
            // The next piece overwrites the backslash and the newline after it.
            at += k - 2;
            room -= k;
            if (room < 3) warn("Continuation too long");
        }
    }
}

namespace {

// Where an include file is looked for, in order: the command-line file's folder, the name
// as written, the -l folder, and the folder of the file that holds the #include line.
std::vector<std::string> include_candidates(const std::string& name) {
    std::vector<std::string> c;
    if (!This_Files_Path.empty()) c.push_back(host_path(This_Files_Path) + "/" + name);
    c.push_back(name);
    if (!Master_Libs.empty()) c.push_back(Master_Libs + "/" + name);
    std::string holder = host_path(Cur_file);
    std::size_t sep = holder.find_last_of('/');
    if (sep != std::string::npos) {
        std::string beside = holder.substr(0, sep + 1) + name;
        if (std::find(c.begin(), c.end(), beside) == c.end()) c.push_back(beside);
    }
    return c;
}

}  // namespace

namespace {

// The names of a folder by their lower-case form, read at the first search there; a folder
// that cannot be read has none. Of several names that fold alike, the first in byte order
// wins: the same every run.
const std::unordered_map<std::string, std::string>& folder_names(const std::string& folder) {
    auto [it, fresh] = Folder_names.try_emplace(folder);
    if (!fresh) return it->second;
    Folder_reads++;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(dir)) {
            auto [name, added] = it->second.try_emplace(lowered(e->d_name), e->d_name);
            if (!added && e->d_name < name->second) name->second = e->d_name;
        }
        ::closedir(dir);
    }
    return it->second;
}

}  // namespace

// Sources were written on file systems that ignore case: a name with a component in
// another case is found when no candidate exists as written.
std::string path_ignoring_case(const std::string& path) {
    std::string out;
    std::size_t i = 0;
    if (path.starts_with('/')) {
        out = "/";
        i = 1;
    }
    for (;;) {
        std::size_t j = std::min(path.find('/', i), path.size());
        std::string part = path.substr(i, j - i);
        std::string at = out + part;
        struct stat st;
        if (!part.empty() && part != "." && part != ".." && ::stat(at.c_str(), &st) != 0) {
            const auto& names = folder_names(out.empty() ? "." : out);
            auto match = names.find(lowered(part));
            if (match == names.end()) return "";
            at = out + match->second;
        }
        out = at;
        if (j == path.size()) return out;
        out += '/';
        i = j + 1;
    }
}

void push_include(const std::string& new_fname) {
    std::string name = host_path(new_fname);
    const std::vector<std::string> candidates = include_candidates(name);
    src_file* f = nullptr;
    std::string path;  // the candidate that opened, for the terminal diagnostics
    std::vector<int> whys;
    // Each candidate is told from the outputs before it is opened.
    for (const std::string& c : candidates) {
        whys.push_back(0);
        refuse_output_source(path = c);
        if ((f = open_source(path, &whys.back())) != nullptr) break;
    }
    for (std::size_t i = 0; f == nullptr && i < candidates.size(); i++) {
        path = path_ignoring_case(candidates[i]);
        if (path.empty() || path == candidates[i]) continue;
        whys.push_back(0);
        refuse_output_source(path);
        f = open_source(path, &whys.back());
    }
    if (f == nullptr)
        fatal_at(strf("Can't open #include file %s\n", new_fname.c_str()), open_reason(whys));
    const int most = Syntax_ide ? MAX_INCLUDE : TILK_INCLUDE;
    if (F_Array[most - 1] != nullptr) {
        close_source(f);
        fatal_at(strf("Maximum #include depth (%d) exceeded!", most));
    }
    for (int i = MAX_INCLUDE - 1; i > 0; i--) {
        F_Array[i] = F_Array[i - 1];
        LN_Array[i] = LN_Array[i - 1];
        SI_Array[i] = SI_Array[i - 1];
        FN_Array[i] = FN_Array[i - 1];
    }
    FN_Array[0] = Cur_file;
    Cur_file = path;
    F_Array[0] = Fd;
    LN_Array[0] = Line_num;
    SI_Array[0] = Src_id;
    Line_num = 0;
    Src_id = ++Src_count;
    Fd = f;
}

void pop_include() {
    // A definition left open ends with the file that holds it, reported in that file.
    if (Macro_rec != nullptr && Macro_rec_src == Src_id) macro_end_of_file();
    close_source(Fd);
    Fd = F_Array[0];
    Line_num = LN_Array[0];
    Src_id = SI_Array[0];
    Cur_file = FN_Array[0];
    for (int i = 0; i < MAX_INCLUDE - 1; i++) {
        F_Array[i] = F_Array[i + 1];
        LN_Array[i] = LN_Array[i + 1];
        SI_Array[i] = SI_Array[i + 1];
        FN_Array[i] = FN_Array[i + 1];
    }
    F_Array[MAX_INCLUDE - 1] = nullptr;
    LN_Array[MAX_INCLUDE - 1] = 0;
    SI_Array[MAX_INCLUDE - 1] = 0;
    FN_Array[MAX_INCLUDE - 1].clear();
}

// ---------------------------------------------------------------- statement splitter

char* get_start_of_next_word(char* ptrfrm) {
    char* p = ptrfrm + 1;
    while (alpha(*p)) p++;
    while (*p == ' ' || *p == '\t' || *p == ':') p++;
    return p;
}

char* word_to_string(std::string& string, char* ptr1, const char* delimiter_list) {
    string.clear();
    while (*ptr1 != '\0' && !any(*ptr1, delimiter_list)) {
        if (*ptr1 != '#') {
            string += *ptr1++;
            continue;
        }
        // "#p" stands for the part number; any other "#x" pair is dropped.
        if (ptr1[1] == '\0') {
            ptr1++;
            break;
        }
        if (ptr1[1] == 'p') string += Part_Number;
        ptr1 += 2;
    }
    return ptr1;
}

int parse_line() {
    if (Syntax_ide && ide_skips_line()) return 0;
    char c = Line[0];
    if (c == '&') return 0;
    if (c == '#') {
        if (Expansion_cut && !in_false_block()) report_cut_expansion();
        hash_line();
        return 0;
    }
    if (c == '*' || c == '\n' || c == '\0') return 0;
    if (in_false_block()) return 0;
    if (Expansion_cut) [[unlikely]]
        report_cut_expansion();
    split_fields();
    return 1;
}

// ---------------------------------------------------------------- dispatch

void process() {
    Old_pc = Pc;
    Optr = Operand.data();
    check_begin();
    if (Syntax_ide && ide_process()) return;
    if (Op.empty()) {
        if (!Label.empty()) install(Label, pc_value(Pc));
        return;
    }
    const oper* i = Syntax_ide && Ide_known ? Ide_mne : mne_look(Op);
    if (i == nullptr) {
        if (macro_statement()) return;
        // An indented #include, or the IDE dialect's INCLUDE with a label.
        if (Op == "#include") {
            if (!Label.empty()) install(Label, pc_value(Pc));
            include_named(skip_white(Operand.data()));
            return;
        }
        error(strf("Unknown mnemonic: %s", Op.c_str()));
        if (!Syntax_ide) ide_hint();
        if (!Syntax_ide && Op == "include")
            report_terminal("note", "#include reads a file: write it with its #");
        macro_hints();
        return;
    }
    if (i->clss == directive) {
        do_pseudo(i->opcode);
        return;
    }
    if (!Label.empty()) install(Label, pc_value(Pc));
    Form = form::none;
    do_op(i->opcode, i->clss);
    // The total wraps modulo 2^32 and reads as signed, as 16-bit values wrap in 16 bits.
    if (Cflag) {
        Cycles = static_cast<int16_t>(cycles_of(*i, Form));
        Ctotal =
            static_cast<int32_t>(static_cast<uint32_t>(Ctotal) + static_cast<uint32_t>(Cycles));
    }
}
