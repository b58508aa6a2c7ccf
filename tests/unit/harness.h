// A fresh run state for one test: object records go to a scratch file and the listing
// sink to a temporary file whose text can be read back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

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
        Pass = 1;
    }
    void TearDown() override {
        reset_state();  // closes the object and listing files
        std::remove(lst_path_.c_str());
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
