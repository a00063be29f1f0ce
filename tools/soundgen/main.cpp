// duvuzev_soundgen: writes the WAV clip of every sound of a sound-library configuration.
//   duvuzev_soundgen --config resources/Sound/SoundLibrary.json --out build/resources
// Each clip path of a sound (".wav") is written under the output folder with the sound's
// synthesized voice: effects as long as the configuration says, "Music" loops as whole bars.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "SoundSynth.h"

int main(int argc, char** argv) {
    CLI::App app{"Writes the game's sound clips"};
    std::string config, out;
    app.add_option("--config", config, "sound-library configuration (JSON)")->required();
    app.add_option("--out", out, "resource folder to write the clips under")->required();
    CLI11_PARSE(app, argc, argv);

    nlohmann::json doc;
    try {
        std::ifstream in(config);
        if (!in) throw std::runtime_error("cannot open " + config);
        doc = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        std::cerr << "duvuzev_soundgen: " << e.what() << "\n";
        return 1;
    }
    int written = 0;
    for (const auto& s : doc.at("sounds")) {
        const std::string name = s.at("name").get<std::string>();
        const bool loop = s.value("loop", false);
        const double length = s.value("length", 0.0);
        for (const auto& clip : s.value("clips", std::vector<std::string>{})) {
            // Clip paths are resource paths: relative, no "..": nothing is written outside `out`.
            if (clip.empty() || clip.front() == '/' || clip.find("..") != std::string::npos) {
                std::cerr << "duvuzev_soundgen: refusing clip path '" << clip << "'\n";
                return 1;
            }
            const std::filesystem::path path = std::filesystem::path(out) / clip;
            std::filesystem::create_directories(path.parent_path());
            const auto bytes = soundgen::encodeWav(soundgen::synthesize(name, length, loop));
            std::ofstream f(path, std::ios::binary | std::ios::trunc);
            f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!f) {
                std::cerr << "duvuzev_soundgen: cannot write " << path << "\n";
                return 1;
            }
            ++written;
        }
    }
    std::cout << "duvuzev_soundgen: " << written << " clips\n";
    return 0;
}
