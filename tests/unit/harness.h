// A fresh run state for one test: object records go to a scratch file and the listing
// sink to a temporary file whose text can be read back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "funcs12.h"

class Run_fixture : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_state();
        Total_Pseudo = static_cast<int16_t>(pseudo_init());
        Objfil = std::tmpfile();
        char path[] = "/tmp/tilk_test_XXXXXX";
        int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        close(fd);
        lst_path_ = path;
        Lst_name = lst_path_;
        // Opened here, in place: the run would write a file of its own and rename it at
        // the end, and the tests read the listing while the run goes on.
        Lstfil = std::fopen(lst_path_.c_str(), "w");
        ASSERT_NE(Lstfil, nullptr);
        Lstflag = 1;
        Pass = 1;
    }
    void TearDown() override {
        reset_state();  // closes the object and listing files
        std::remove(lst_path_.c_str());
    }
    // Reads text as an operand: Result holds its value, Optr where the reading stopped.
    void evaluate(const std::string& text) {
        Operand = text;
        Optr = Operand.data();
        eval();
    }
    std::string listing() const {
        if (Lstfil) std::fflush(Lstfil);
        std::ifstream in(lst_path_);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    bool reported_error(const std::string& msg) const {
        return listing().find("## Error -- " + msg + "\n") != std::string::npos;
    }
    bool reported_warning(const std::string& msg) const {
        return listing().find("## Warning -- " + msg + "\n") != std::string::npos;
    }
    std::string lst_path_;
};

// Whole runs in a scratch folder: sources are written there, tilk_main assembles them as
// from the command line, and every output can be read back.
class Scratch_run : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tilk_run_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        reset_state();
        std::filesystem::remove_all(dir_);
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    std::string read(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Assembles the source into out.s19 and out.lst, with the extra arguments after;
    // returns the exit status.
    int assemble_file(const std::string& source, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {"tilk", (dir_ / source).string(),
                                         "-o" + (dir_ / "out.s19").string(),
                                         "-L" + (dir_ / "out.lst").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        return tilk_main(static_cast<int>(args.size()), argv.data());
    }
    std::filesystem::path dir_;
};
