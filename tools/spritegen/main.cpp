// duvuzev_spritegen: paints the interface's drawn controls and icons as PNG files.
//   duvuzev_spritegen --out build/resources
// Each sprite id "UI/TouchKit/Stick" is written as <out>/Sprites/UI/TouchKit/Stick.png, where
// the window's renderer looks for a sprite's picture (no recorded or downloaded art).
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <string>

#include "SpriteArt.h"

int main(int argc, char** argv) {
    CLI::App app{"Paints the game's interface sprites"};
    std::string out;
    app.add_option("--out", out, "resource folder to write the sprites under")->required();
    CLI11_PARSE(app, argc, argv);
    int written = 0;
    for (std::string_view id : spritegen::spriteIds()) {
        const std::filesystem::path path = std::filesystem::path(out) / "Sprites" / (std::string(id) + ".png");
        std::filesystem::create_directories(path.parent_path());
        const auto canvas = spritegen::paintSprite(id);
        if (!canvas || !spritegen::writePng(*canvas, path.string())) {
            std::cerr << "duvuzev_spritegen: cannot write " << path << "\n";
            return 1;
        }
        ++written;
    }
    std::cout << "duvuzev_spritegen: " << written << " sprites\n";
    return 0;
}
