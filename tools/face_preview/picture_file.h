// Writing an RGBA picture as a PNG (compressed, with its alpha) or a 32-bit BMP.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Pixels are rows top to bottom, 4 bytes each: red, green, blue, alpha.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// The bytes of a PNG file of the picture: 8-bit RGBA. Empty when it cannot be made.
std::vector<uint8_t> encodePng(const Picture& picture);

// The bytes of a BMP file: 32 bits a pixel with its alpha. Empty when it cannot be made.
std::vector<uint8_t> encodeBmp(const Picture& picture);

// Writes the picture as PNG or BMP, chosen by the name's ending (".bmp" gives BMP, anything else
// PNG). The path is UTF-16, as the platform's, so that it may name any folder. False when the
// file cannot be written whole.
bool writePicture(const wchar_t* path, const Picture& picture);
