// Writing an RGBA picture as a PNG or a 32-bit BMP, through stb's image writer.
#include "picture_file.h"

#include <cstdio>
#include <cwchar>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace {

// Encodes a picture wholly in memory, then writes the bytes to a file. The image writer hands over
// its output in pieces, which this callback gathers in the vector passed as context. The file is
// opened only once there are bytes, so a failed encoding leaves an existing file alone.
void append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<uint8_t> encodePng(const Picture& picture) {
    std::vector<uint8_t> png;
    stbi_write_png_to_func(append, &png, picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4);
    return png;
}

std::vector<uint8_t> encodeBmp(const Picture& picture) {
    std::vector<uint8_t> bmp;
    stbi_write_bmp_to_func(append, &bmp, picture.width, picture.height, 4, picture.rgba.data());
    return bmp;
}

bool writePicture(const wchar_t* path, const Picture& picture) {
    const size_t length = wcslen(path);
    // The length check keeps the pointer inside short paths. Mixed case such as ".Bmp" matches
    // neither form and gives a PNG.
    const bool bmp = length >= 4 && (wcscmp(path + length - 4, L".bmp") == 0 ||
                                     wcscmp(path + length - 4, L".BMP") == 0);
    const std::vector<uint8_t> bytes = bmp ? encodeBmp(picture) : encodePng(picture);
    if (bytes.empty()) return false;
    FILE* file = _wfopen(path, L"wb");
    if (!file) return false;
    const bool whole = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so that the file is closed even after a short write.
    return fclose(file) == 0 && whole;
}
