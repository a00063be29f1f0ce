/*
 * Gives each storage test its own directory and a current log with a capturing sink, set up in the
 * fixture's constructor and undone in its destructor, plus helpers that read and write whole files
 * in binary mode.
 */
#pragma once
// A fresh temporary folder per test and the log captured, so storage faults can be checked.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/core/Log.h"

namespace engine::testing {

class StorageTest : public ::testing::Test {
protected:
    StorageTest() {
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / "duvuzev-store-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so pattern holds the real path only
        // after this call.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
        log_.addSink(logs_);
        setCurrentLog(&log_);
    }
    ~StorageTest() override {
        // Cleared first, because log_ is destroyed with this fixture and the current log would be
        // left pointing at it.
        setCurrentLog(nullptr);
        // The error_code overload reports failure without throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    const std::filesystem::path& dir() const { return dir_; }
    CapturingSink& logs() { return *logs_; }

    static std::string readText(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void writeText(const std::filesystem::path& p, const std::string& text) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << text;
    }

private:
    std::filesystem::path dir_;
    Log log_;
    std::shared_ptr<CapturingSink> logs_ = std::make_shared<CapturingSink>();
};

}  // namespace engine::testing
