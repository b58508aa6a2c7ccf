// Output files that go in place only at the end, and standard streams that are closed or go
// away. Runs that change the process's streams, limits or signals run in a child process.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "harness.h"

namespace fs = std::filesystem;

namespace {

class Outputs : public Scratch_run {
  protected:
    // Every file left in the scratch folder, hidden ones (temporary files) included.
    std::vector<std::string> files() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    int run_args(std::vector<std::string> args) {
        args.insert(args.begin(), "tilk");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        return tilk_main(static_cast<int>(args.size()), argv.data());
    }
    std::string at(const std::string& name) { return (dir_ / name).string(); }
    // Runs tilk in a child after prepare(); standard error goes to err.txt unless prepare
    // changes it. Returns the wait status.
    int in_child(const std::function<void()>& prepare, const std::vector<std::string>& args) {
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            int err = ::open(at("err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(err, 2);
            close(err);
            prepare();
            int status = run_args(args);
            std::fflush(nullptr);
            _exit(status);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }
};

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
    ASSERT_EQ(chmod(at("prog.s19").c_str(), 0640), 0);
    EXPECT_EQ(run_args({at("prog.asm"), "-L" + at("prog")}), 0);
    EXPECT_TRUE(read("prog.s19").ends_with("S9030000FC\n"));
    struct stat st;
    ASSERT_EQ(stat(at("prog.s19").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(files(), (std::vector<std::string>{"prog.asm", "prog.lst", "prog.s19"}));
}

TEST_F(Outputs, SymbolicLinkIsWrittenThrough) {
    write("prog.asm", " nop\n");
    write("real.s19", "previous\n");
    fs::create_symlink("real.s19", dir_ / "link.s19");
    EXPECT_EQ(run_args({at("prog.asm"), "-o" + at("link.s19"), "-L" + at("prog")}), 0);
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.s19"));
    EXPECT_TRUE(read("real.s19").ends_with("S9030000FC\n"));
}

TEST_F(Outputs, IncludeFileThatIsAnOutputStaysAsItWas) {
    struct row {
        std::string option, output;
    };
    for (const row& r : {row{"-L", "regs.inc"}, row{"-o", "regs.inc"}}) {
        SCOPED_TRACE(r.option);
        write("main.asm", "#include regs.inc\n nop\n");
        write("regs.inc", "PORTA equ 0\n");
        std::vector<std::string> args = {at("main.asm"), r.option + at(r.output)};
        if (r.option == "-o") args.push_back("-L" + at("main"));
        Term_out = std::tmpfile();
        int status = run_args(args);
        std::fclose(Term_out);
        Term_out = stderr;
        EXPECT_EQ(status, 255);
        EXPECT_EQ(read("regs.inc"), "PORTA equ 0\n");
        for (const std::string& f : files()) EXPECT_FALSE(f.starts_with(".")) << f;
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
            std::signal(SIGPIPE, SIG_DFL);
        },
        {at("prog.asm"), "-o" + at("prog.s19")});
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 255);
    EXPECT_EQ(read("err.txt"), "tilk: fatal: Can't write file standard output.\n");
    EXPECT_EQ(files(), (std::vector<std::string>{"err.txt", "prog.asm"}));
}

TEST_F(Outputs, FileSizeLimitIsAFailedWrite) {
    std::string text;
    for (int i = 0; i < 4000; i++) text += " nop\n";  // an object file of some 11 KB
    write("prog.asm", text);
    int status = in_child(
        [] {
            int null = ::open("/dev/null", O_WRONLY);
            dup2(null, 1);
            close(null);
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit small{4096, 4096};
            setrlimit(RLIMIT_FSIZE, &small);
        },
        {at("prog.asm"), "-o" + at("prog.s19")});
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 255);
    EXPECT_EQ(read("err.txt"), "tilk: fatal: Can't write file " + at("prog.s19") + ".\n");
    EXPECT_EQ(files(), (std::vector<std::string>{"err.txt", "prog.asm"}));
}

}  // namespace
