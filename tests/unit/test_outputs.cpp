// Output files that go in place only at the end, and standard streams that are closed or go
// away. Runs that change the process's streams, limits or signals run in a child process.
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include "harness.h"

namespace fs = std::filesystem;

namespace {

// Fixture helpers: files and files_in list a folder sorted, so a test can compare whole listings;
// run_args calls tilk_main in this process; in_child runs it in a forked child; in_locked_folder
// adds a folder where the child's user may not create files. Tests that only swap Term_out run in
// this process. Tests that close streams, set limits or change user fork.
class Outputs : public Scratch_run {
  protected:
    // Every file left in the scratch folder, hidden ones (temporary files) included.
    std::vector<std::string> files() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
        // directory_iterator gives no set order, so the names are sorted byte by byte and the
        // expected lists are written that way, for example "prog.asm" before "prog.lst" before
        // "prog.s19", with any dot name first.
        std::sort(names.begin(), names.end());
        return names;
    }
    int run_args(std::vector<std::string> args) {
        args.insert(args.begin(), "tilk");
        std::vector<char*> argv;
        // The pointers reach into the strings held by args, which lives until tilk_main returns;
        // the loop takes a reference so that no short-lived copy is pointed at.
        for (std::string& a : args) argv.push_back(a.data());
        // A null entry ends argv as it ends a real main's argv, and argc leaves it out of the
        // count.
        argv.push_back(nullptr);
        return tilk_main(static_cast<int>(args.size()), argv.data());
    }
    std::string at(const std::string& name) { return (dir_ / name).string(); }
    // Runs tilk in a child after prepare(); standard error goes to err.txt unless prepare
    // changes it. Returns the wait status.
    int in_child(const std::function<void()>& prepare, const std::vector<std::string>& args) {
        // Flushes every stdio buffer before the fork, so text buffered in the parent is not
        // written twice, once by each process.
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            // The redirect comes before prepare, so a prepare that closes or moves descriptor 2
            // has the last word.
            int err = ::open(at("err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(err, 2);
            close(err);
            prepare();
            int status = run_args(args);
            std::fflush(nullptr);
            // _exit skips the parent's atexit handlers and static destructors, which the child
            // shares after fork; the flush just before it is needed because _exit does not flush
            // stdio.
            _exit(status);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }
    // Runs tilk as a user who may not create files in the folder "locked" (nobody, when the
    // tests run as root), though the files there may be written. The wait status, or -1
    // when no such user can be had.
    int in_locked_folder(const std::vector<std::string>& args) {
        // The scratch folder and locked become 0755, so a user who is not the owner can still pass
        // through both and read them, but cannot add entries.
        fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        fs::permissions(at("locked"), fs::perms::owner_all | fs::perms::group_read |
                                          fs::perms::group_exec | fs::perms::others_read |
                                          fs::perms::others_exec);
        // all without the execute bits is 0666, so the files already in locked stay writable by
        // anyone even though locked takes no new names.
        for (const auto& e : fs::directory_iterator(dir_ / "locked"))
            fs::permissions(e.path(),
                            fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                               fs::perms::others_exec));
        // A non-root owner is shut out by dropping owner write. Root passes permission checks
        // anyway, so for root the child changes user instead.
        if (geteuid() != 0)
            fs::permissions(at("locked"), fs::perms::owner_write, fs::perm_options::remove);
        std::string locked = at("locked");
        int status = in_child(
            [&locked] {
                // setgroups and setgid must come before setuid, because once the uid is no longer
                // root the process may not change its groups. Exit code 77 means that no such user
                // could be had.
                if (geteuid() == 0 &&
                    (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
                    _exit(77);
                // If the user can still write to locked, the run would show nothing, so this case
                // also exits 77.
                if (access(locked.c_str(), W_OK) == 0) _exit(77);  // no user it is closed to
            },
            args);
        // Owner write comes back so the parent can write into locked for the next row; adding it
        // when it was never removed changes nothing.
        fs::permissions(at("locked"), fs::perms::owner_write, fs::perm_options::add);
        // 77 becomes -1, which the caller turns into a skip; every other wait status goes back
        // unchanged.
        return WIFEXITED(status) && WEXITSTATUS(status) == 77 ? -1 : status;
    }
    // Every file of the folder, hidden ones included.
    std::vector<std::string> files_in(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_ / folder))
            names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// The missing include makes the run fatal (255). prog.s19 must keep its earlier text, and no
// dot-named temporary may be left, though prog.lst is present. Term_out takes the terminal text in
// a tmpfile and goes back to stderr afterwards.
TEST_F(Outputs, FatalErrorKeepsThePreviousObjectAndLeavesNoTemporaryFile) {
    write("prog.asm", " nop\n#include nothere.inc\n");
    write("prog.s19", "previous\n");
    Term_out = std::tmpfile();
    EXPECT_EQ(run_args({at("prog.asm"), "-L" + at("prog")}), 255);
    std::fclose(Term_out);
    Term_out = stderr;
    EXPECT_EQ(read("prog.s19"), "previous\n");
    EXPECT_EQ(files(), (std::vector<std::string>{"prog.asm", "prog.lst", "prog.s19"}));
}

TEST_F(Outputs, SuccessReplacesTheObjectAndKeepsItsMode) {
    write("prog.asm", " nop\n");
    write("prog.s19", "previous\n");
    // 0640 is set so that the replaced file can be checked for keeping a mode of its own.
    ASSERT_EQ(chmod(at("prog.s19").c_str(), 0640), 0);
    EXPECT_EQ(run_args({at("prog.asm"), "-L" + at("prog")}), 0);
    EXPECT_TRUE(read("prog.s19").ends_with("S9030000FC\n"));
    struct stat st;
    ASSERT_EQ(stat(at("prog.s19").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(files(), (std::vector<std::string>{"prog.asm", "prog.lst", "prog.s19"}));
}

// The link must still be a link afterwards, and the new records must be in its target.
TEST_F(Outputs, SymbolicLinkIsWrittenThrough) {
    write("prog.asm", " nop\n");
    write("real.s19", "previous\n");
    fs::create_symlink("real.s19", dir_ / "link.s19");
    EXPECT_EQ(run_args({at("prog.asm"), "-o" + at("link.s19"), "-L" + at("prog")}), 0);
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.s19"));
    EXPECT_TRUE(read("real.s19").ends_with("S9030000FC\n"));
}

// For each of -L and -o naming the include file, the run must fail with 255, leave regs.inc as it
// was and leave no dot file behind.
TEST_F(Outputs, IncludeFileThatIsAnOutputStaysAsItWas) {
    struct row {
        std::string option, output;
    };
    for (const row& r : {row{"-L", "regs.inc"}, row{"-o", "regs.inc"}}) {
        SCOPED_TRACE(r.option);
        write("main.asm", "#include regs.inc\n nop\n");
        write("regs.inc", "PORTA equ 0\n");
        std::vector<std::string> args = {at("main.asm"), r.option + at(r.output)};
        // With -o on regs.inc, the listing gets a name of its own, so only the object collides
        // with the source.
        if (r.option == "-o") args.push_back("-L" + at("main"));
        Term_out = std::tmpfile();
        int status = run_args(args);
        std::fclose(Term_out);
        Term_out = stderr;
        EXPECT_EQ(status, 255);
        EXPECT_EQ(read("regs.inc"), "PORTA equ 0\n");
        for (const std::string& f : files()) EXPECT_FALSE(f.starts_with(".")) << f;
        // Removes the listing of the -o row; fs::remove returns false without error when the file
        // is absent, as after the -L row.
        fs::remove(dir_ / "main.lst");
    }
}

TEST_F(Outputs, ClosedStandardErrorNeverTakesAnOutput) {
    write("prog.asm", " ldaa #1 ,2\n");  // a warning
    int status =
        in_child([] { close(2); }, {at("prog.asm"), "-o" + at("prog.s19"), "-L" + at("prog")});
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(read("prog.s19").starts_with("S0"));
}

TEST_F(Outputs, ListingReaderThatHasGoneIsAFailedWrite) {
    std::string text;
    for (int i = 0; i < 20000; i++) text += " nop\n";
    write("prog.asm", text);
    int status = in_child(
        [] {
            int p[2];
            if (pipe(p) != 0) _exit(100);
            close(p[0]);
            dup2(p[1], 1);
            close(p[1]);
            // Standard output is a pipe whose read end is already closed. SIGPIPE is put back to
            // its default action, yet the test expects a normal exit with 255 and the message, not
            // death by the signal.
            std::signal(SIGPIPE, SIG_DFL);
        },
        {at("prog.asm"), "-o" + at("prog.s19")});
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 255);
    EXPECT_EQ(read("err.txt"), "tilk: fatal: Can't write file standard output.\n");
    // No prog.s19 may be left after the failed write.
    EXPECT_EQ(files(), (std::vector<std::string>{"err.txt", "prog.asm"}));
}

TEST_F(Outputs, FileSizeLimitIsAFailedWrite) {
    std::string text;
    // Each nop is one byte (A7). S1 records of 16 data bytes, as in the last test, take about 43
    // characters each, so 250 of them come to about 11 KB, well past the 4096-byte limit.
    for (int i = 0; i < 4000; i++) text += " nop\n";  // an object file of some 11 KB
    write("prog.asm", text);
    int status = in_child(
        [] {
            int null = ::open("/dev/null", O_WRONLY);
            dup2(null, 1);
            close(null);
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit small{4096, 4096};
            // SIGXFSZ is at its default action, which would kill the child; the test expects the
            // write to fail cleanly instead, with 255 and the object's path in the message.
            setrlimit(RLIMIT_FSIZE, &small);
        },
        {at("prog.asm"), "-o" + at("prog.s19")});
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 255);
    EXPECT_EQ(read("err.txt"), "tilk: fatal: Can't write file " + at("prog.s19") + ".\n");
    EXPECT_EQ(files(), (std::vector<std::string>{"err.txt", "prog.asm"}));
}

TEST_F(Outputs, FolderThatTakesNoNewFileNeverHasAnInputWritten) {
    fs::create_directory(dir_ / "locked");
    write("locked/main.asm", " nop\n#include regs.inc\n nop\n");
    write("locked/regs.inc", "PORTA equ 0\n");
    write("locked/late.asm", "#include nothere.inc\n#include regs.inc\n");
    write("locked/prog.s19", "previous\n");
    struct row {
        std::vector<std::string> args;
        std::string message;  // the fatal report on standard error
    } rows[] = {
        // The include file is named as the listing, then as the object.
        {{at("locked/main.asm"), "-L" + at("locked/regs.inc"), "-o/dev/null"},
         "Output file " + at("locked/regs.inc") + " would overwrite source file " +
             at("locked/regs.inc") + "."},
        {{at("locked/main.asm"), "-o" + at("locked/regs.inc"), "-L/dev/null"},
         "Output file " + at("locked/regs.inc") + " would overwrite source file " +
             at("locked/regs.inc") + "."},
        // A fatal error before the include is reached: the listing does not go over it.
        {{at("locked/late.asm"), "-L" + at("locked/regs.inc"), "-o/dev/null"},
         at("locked/late.asm") + ":1: fatal: Can't open #include file nothere.inc: No such file "
                                 "or directory"},
        // A fatal error leaves the earlier object as it was.
        {{at("locked/late.asm"), "-o" + at("locked/prog.s19"), "-L/dev/null"},
         at("locked/late.asm") + ":1: fatal: Can't open #include file nothere.inc: No such file "
                                 "or directory"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.args[1]);
        int status = in_locked_folder(r.args);
        // GTEST_SKIP returns from the test body, so none of the later rows runs.
        if (status == -1) GTEST_SKIP() << "no user to whom a folder is closed";
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 255);
        EXPECT_NE(read("err.txt").find(r.message + "\n"), std::string::npos) << read("err.txt");
        EXPECT_EQ(read("locked/regs.inc"), "PORTA equ 0\n");
        EXPECT_EQ(read("locked/prog.s19"), "previous\n");
        // Since no new name can be made in locked, these checks show that each failing run left
        // every file there exactly as it was and added none.
        EXPECT_EQ(files_in("locked"),
                  (std::vector<std::string>{"late.asm", "main.asm", "prog.s19", "regs.inc"}));
    }
    // A clean run puts the new object and listing over the earlier files.
    write("locked/prog.lst", "previous\n");
    int status = in_locked_folder(
        {at("locked/main.asm"), "-o" + at("locked/prog.s19"), "-L" + at("locked/prog.lst")});
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << read("err.txt");
    // main.asm yields two nops at address 0. The count 05 covers 2 address bytes, 2 data bytes and
    // the checksum: 05+00+00+A7+A7 = 0x153, whose low byte 0x53 complemented is 0xAC.
    EXPECT_TRUE(read("locked/prog.s19").ends_with("S1050000A7A7AC\nS9030000FC\n"));
    EXPECT_NE(read("locked/prog.lst").find("Total errors: 0\n"), std::string::npos);
}

TEST_F(Outputs, LongNameTakesAShortenedTemporaryName) {
    write("prog.asm", " nop\n");
    // Any temporary name formed by adding even one character to this one would go past the limit,
    // so the temporary name has to be shorter.
    const std::string name = std::string(251, 'n') + ".s19";  // 255 bytes, the most a name takes
    write(name, "previous\n");
    struct stat before, after;
    ASSERT_EQ(stat(at(name).c_str(), &before), 0);
    EXPECT_EQ(run_args({at("prog.asm"), "-o" + at(name), "-L/dev/null"}), 0);
    ASSERT_EQ(stat(at(name).c_str(), &after), 0);
    // Renamed into place: written under a name of its own meanwhile, never in place.
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_TRUE(read(name).ends_with("S9030000FC\n"));
    EXPECT_EQ(files(), (std::vector<std::string>{name, "prog.asm"}));
}

TEST_F(Outputs, StopSignalLeavesNoTemporaryFileAndTheEarlierOutputs) {
    std::string text;
    // Each bogus line writes a report to standard error until the pipe buffer fills, so the child
    // blocks partway with both outputs still unfinished.
    for (int i = 0; i < 4000; i++) text += " bogus\n";  // far more reports than a pipe holds
    write("prog.asm", text);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(sig);
        write("prog.s19", "previous object\n");
        write("prog.lst", "previous listing\n");
        int p[2];
        ASSERT_EQ(pipe(p), 0);
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            // Standard error fills up and nobody reads it: the run waits there, its
            // temporary files open.
            dup2(p[1], 2);
            close(p[0]);
            close(p[1]);
            int null = ::open("/dev/null", O_WRONLY);
            dup2(null, 1);
            close(null);
            rlimit no_core{0, 0};
            // SIGQUIT's default action writes a core dump; a zero core limit keeps it from leaving
            // a file.
            setrlimit(RLIMIT_CORE, &no_core);
            _exit(run_args({at("prog.asm"), "-o" + at("prog.s19"), "-L" + at("prog.lst")}));
        }
        // The parent keeps the read end open until after waitpid, so the child's writes block
        // rather than fail with EPIPE.
        close(p[1]);
        auto hidden = [this] {
            int n = 0;
            for (const std::string& f : files()) n += f.starts_with(".");
            return n;
        };
        // Polls for at most 1000 × 10 ms, ten seconds, until both temporaries exist.
        for (int i = 0; i < 1000 && hidden() < 2; i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(hidden(), 2);
        kill(pid, sig);
        int status = 0;
        waitpid(pid, &status, 0);
        close(p[0]);
        // The child must die by the signal it was sent, with no temporary left and both earlier
        // outputs untouched.
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), sig);
        EXPECT_EQ(files(), (std::vector<std::string>{"prog.asm", "prog.lst", "prog.s19"}));
        EXPECT_EQ(read("prog.s19"), "previous object\n");
        EXPECT_EQ(read("prog.lst"), "previous listing\n");
    }
}

TEST_F(Outputs, DanglingLinkIsWrittenThroughToTheFileItNames) {
    write("prog.asm", " nop\n");
    fs::create_directory(dir_ / "out");
    // Each relative target is resolved from the folder of its link: link.s19 names out/real.s19,
    // and out/link.lst names out/real.lst; neither target exists yet.
    fs::create_symlink("out/real.s19", dir_ / "link.s19");
    fs::create_symlink("real.lst", dir_ / "out" / "link.lst");
    EXPECT_EQ(run_args({at("prog.asm"), "-o" + at("link.s19"), "-L" + at("out/link.lst")}), 0);
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.s19"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "out" / "link.lst"));
    EXPECT_TRUE(read("out/real.s19").ends_with("S9030000FC\n"));
    EXPECT_NE(read("out/real.lst").find("Total errors: 0\n"), std::string::npos);
    EXPECT_EQ(files(), (std::vector<std::string>{"link.s19", "out", "prog.asm"}));
}

TEST_F(Outputs, LinkLoopIsRefused) {
    write("prog.asm", " nop\n");
    fs::create_symlink("loop.s19", dir_ / "loop.s19");
    for (const std::string option : {"-o", "-L"}) {
        SCOPED_TRACE(option);
        Term_out = std::tmpfile();
        std::vector<std::string> args = {at("prog.asm"), option + at("loop.s19")};
        args.push_back(option == "-o" ? "-L/dev/null" : "-o/dev/null");
        EXPECT_EQ(run_args(args), 255);
        std::rewind(Term_out);
        // A size of sizeof text - 1 keeps the last byte zero; n bounds the string compared in any
        // case.
        char text[512] = {};
        std::size_t n = std::fread(text, 1, sizeof text - 1, Term_out);
        std::fclose(Term_out);
        Term_out = stderr;
        EXPECT_EQ(std::string(text, n),
                  "tilk: fatal: Output file " + at("loop.s19") + " is a symbolic link loop.\n");
        EXPECT_TRUE(fs::is_symlink(dir_ / "loop.s19"));
        EXPECT_EQ(files(), (std::vector<std::string>{"loop.s19", "prog.asm"}));
    }
}

TEST_F(Outputs, DeviceOrFifoTakesNoExtension) {
    write("prog.asm", " nop\n");
    // Leftovers from an earlier run are removed, so that one cannot make the checks below fail.
    for (const char* made : {"/dev/null.s19", "/dev/null.lst"}) ::unlink(made);
    EXPECT_EQ(run_args({at("prog.asm"), "-o/dev/null", "-L/dev/null"}), 0);
    EXPECT_FALSE(fs::exists("/dev/null.s19"));
    EXPECT_FALSE(fs::exists("/dev/null.lst"));
    // A FIFO nobody reads is refused as the object, under its own name.
    ASSERT_EQ(mkfifo(at("pipe").c_str(), 0644), 0);
    Term_out = std::tmpfile();
    // The run must end with 255 rather than wait on the FIFO, and create nothing beside it.
    EXPECT_EQ(run_args({at("prog.asm"), "-o" + at("pipe"), "-L/dev/null"}), 255);
    std::fclose(Term_out);
    Term_out = stderr;
    EXPECT_EQ(files(), (std::vector<std::string>{"pipe", "prog.asm"}));
}

TEST_F(Outputs, CaseIgnoringIncludeSearchReadsEachFolderOnce) {
    fs::create_directory(dir_ / "inc");
    std::string text;
    // Files are named Part_i.INC and included as part_i.inc, so each of the 100 includes needs a
    // search that ignores case. One folder read for all of them is expected.
    for (int i = 0; i < 300; i++) write(strf("inc/Part_%d.INC", i), strf(" fcb %d\n", i % 256));
    for (int i = 0; i < 300; i += 3) text += strf("#include inc/part_%d.inc\n", i);
    write("main.asm", text);
    EXPECT_EQ(run_args({at("main.asm"), "-o" + at("main.s19"), "-L/dev/null"}), 0);
    EXPECT_EQ(Folder_reads, 1);
    // The bytes are i % 256 for i = 0, 3, …; the first record holds 00 03 … 2D (45 = 15 × 3), and
    // later ones wrap, e.g. 258 gives 02.
    EXPECT_NE(read("main.s19").find("S1130000000306090C0F1215181B1E2124272A2D84"),
              std::string::npos)
        << read("main.s19");
}

}  // namespace
