// The balance data tool: reads the balance sheets (CSV), converts each to its table's
// plaintext, encrypts it with the master-data keys of the settings, and writes the
// resources "<out>/BalanceData/evxzSm1vEXc1f99q_<table>". The build runs it over
// data/balance/*.csv, so the shipped tables always come from the checked-in sheets.
//
//   duvuzev_datatool [--settings FILE] --out DIR SHEET.csv...

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "BalanceSheet.h"
#include "masterdata/MSPCipher.h"
#include "masterdata/MSPDictionarySet.h"
#include "masterdata/MSPKeys.h"
#include "masterdata/MSPManager.h"
#include "platform/core/Settings.h"

namespace fs = std::filesystem;
using namespace duvuzev;

namespace {

// Writes beside the target and renames, so a failed run never leaves half a resource.
bool writeAtomically(const fs::path& target, const std::vector<uint8_t>& bytes, std::string& why) {
    std::error_code ec;
    // A folder that already exists is no error here.
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    // The temporary file lies in the target's own folder, so the rename stays within one file
    // system and can replace the old resource in one step.
    fs::path temp = target;
    temp += ".tmp";
    {
        // The inner scope closes the stream, and so flushes it, before the rename. If the file
        // could not be opened, write() does nothing and the stream state still reports the
        // failure.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            why = "write failed";
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        // The reason is copied first because the remove() below reuses ec and would overwrite it.
        why = ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

// One sheet to one resource; false (with the message printed) on any error.
bool convertSheet(const std::string& path, const fs::path& outDir, std::span<const uint8_t> key, const MSPKeys& keys) {
    try {
        datatool::BalanceSheet sheet = datatool::ReadBalanceSheet(path);
        std::optional<std::vector<uint8_t>> plain;
        // The converter knows the row key and the column but not the sheet's lines, so its error
        // is handled here, where the sheet is still in scope and lineOf() can turn the key into a
        // line. SheetError already carries its position and goes to the outer handler.
        try {
            plain = MSPDictionarySet::ConvertData(sheet.rows, sheet.table);
        } catch (const MSPConvertError& e) {
            // An error without a column leaves this part out, and the message goes straight from
            // the row to the reason.
            std::string column = e.column().empty() ? "" : fmt::format(" column '{}':", e.column());
            fmt::print(stderr, "{}:{}: row '{}':{} {}\n", path, sheet.lineOf(e.rowKey()), e.rowKey(), column,
                       e.reason());
            return false;
        }
        // An empty result, unlike an exception, means that the table name taken from the file name
        // is unknown.
        if (!plain) {
            fmt::print(stderr, "{}: '{}' is not the name of a balance table\n", path, sheet.table);
            return false;
        }
        auto cipher = mspcipher::Encrypt(key, keys.IV, *plain);
        if (!cipher) {
            fmt::print(stderr, "{}: encryption failed\n", path);
            return false;
        }
        // The prefix is joined to the table name as text and may hold a folder part, which is why
        // writeAtomically creates the target's parent folder.
        fs::path target = outDir / (std::string(MSPManager::kResourcePrefix) + sheet.table);
        std::string why;
        if (!writeAtomically(target, *cipher, why)) {
            fmt::print(stderr, "{}: cannot write {}: {}\n", path, target.string(), why);
            return false;
        }
        return true;
    } catch (const datatool::SheetError& e) {
        fmt::print(stderr, "{}\n", e.what());
        return false;
    }
}

}  // namespace

// Exits with 0 when all sheets were written, 1 when at least one failed, and 2 when the settings
// or keys are unusable, in which case no sheet is touched.
int main(int argc, char** argv) {
    CLI::App app{"Converts the balance sheets into the encrypted master-data resources."};
    std::optional<std::string> settingsPath;
    std::string outDir;
    std::vector<std::string> sheets;
    app.add_option("--settings", settingsPath, "settings file (TOML) with the master-data keys");
    app.add_option("--out", outDir, "resource folder to write BalanceData/ into")->required();
    app.add_option("sheets", sheets, "balance sheets (CSV), one per table, named after the table")->required();
    // This macro returns from main by itself on a bad command line or a help request, so the code
    // below sees parsed options only.
    CLI11_PARSE(app, argc, argv);

    engine::Settings settings;
    try {
        // When there is no override path, nothing is loaded and settings keeps its initial values.
        if (auto p = engine::settingsOverridePath(settingsPath)) settings.loadFile(*p);
    } catch (const engine::SettingsError& e) {
        fmt::print(stderr, "{}\n", e.what());
        return 2;
    }
    std::string why;
    auto keys = MSPKeys::FromSettings(settings, &why);
    if (!keys) {
        fmt::print(stderr, "master-data keys: {}\n", why);
        return 2;
    }
    // Derived once, since pass and salt are the same for all sheets of a run. The division by 8
    // turns a length in bits into bytes.
    auto key = mspcipher::DeriveKey(keys->Pass, keys->Salt, mspcipher::kIterations, MSPManager::KEY_LENGTH / 8);
    if (!key) {
        fmt::print(stderr, "master-data keys: the key cannot be derived\n");
        return 2;
    }
    MSPManager::Initialize();

    bool ok = true;
    // convertSheet stands on the left of && so that it runs even after a failure: one run reports
    // the errors of all sheets. With the operands swapped, the first failure would skip the rest.
    for (const auto& sheet : sheets) ok = convertSheet(sheet, outDir, *key, *keys) && ok;
    return ok ? 0 : 1;
}
