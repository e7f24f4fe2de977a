// Writing an RGBA picture as a PNG (compressed, with its alpha) or a 32-bit BMP.
#include "picture_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

uint32_t crcTable[256];

uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    if (crcTable[1] == 0) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            crcTable[n] = c;
        }
    }
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = crcTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t adler32(const std::vector<uint8_t>& data) {
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void putBig32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void putLittle(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Deflate's bit order: values go in least significant bit first, Huffman codes most
// significant bit first.
struct BitWriter {
    std::vector<uint8_t>& out;
    uint32_t buffer = 0;
    int used = 0;
    void bits(uint32_t value, int count) {
        buffer |= value << used;
        used += count;
        while (used >= 8) {
            out.push_back(static_cast<uint8_t>(buffer));
            buffer >>= 8;
            used -= 8;
        }
    }
    void code(uint32_t code, int length) {
        uint32_t reversed = 0;
        for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1) << (length - 1 - i);
        bits(reversed, length);
    }
    void flush() {
        if (used > 0) out.push_back(static_cast<uint8_t>(buffer));
        buffer = 0;
        used = 0;
    }
};

void literalOrLength(BitWriter& w, int symbol) {
    if (symbol < 144) w.code(0x30 + symbol, 8);
    else if (symbol < 256) w.code(0x190 + symbol - 144, 9);
    else if (symbol < 280) w.code(symbol - 256, 7);
    else w.code(0xC0 + symbol - 280, 8);
}

const int lengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const int lengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const int distanceBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                              33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                              1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const int distanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                               6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void match(BitWriter& w, int length, int distance) {
    int l = 28;
    while (lengthBase[l] > length) --l;
    literalOrLength(w, 257 + l);
    w.bits(length - lengthBase[l], lengthExtra[l]);
    int d = 29;
    while (distanceBase[d] > distance) --d;
    w.code(d, 5);
    w.bits(distance - distanceBase[d], distanceExtra[d]);
}

// One block with the fixed codes, greedy matching over hash chains: the face has long runs and
// repeated rows, which this catches well enough.
std::vector<uint8_t> deflateFixed(const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out;
    BitWriter w{out};
    w.bits(1, 1);  // the last block
    w.bits(1, 2);  // fixed codes
    const int window = 32768, maxLength = 258, hashSize = 1 << 15, maxChain = 128;
    std::vector<int> head(hashSize, -1), prev(data.size(), -1);
    const int n = static_cast<int>(data.size());
    auto hashAt = [&](int i) {
        return ((data[i] << 10) ^ (data[i + 1] << 5) ^ data[i + 2]) & (hashSize - 1);
    };
    auto insert = [&](int i) {
        if (i + 2 >= n) return;
        const int h = hashAt(i);
        prev[i] = head[h];
        head[h] = i;
    };
    int i = 0;
    while (i < n) {
        int bestLength = 0, bestDistance = 0;
        if (i + 2 < n) {
            int candidate = head[hashAt(i)];
            for (int chain = 0; candidate >= 0 && chain < maxChain; ++chain) {
                if (i - candidate > window) break;
                int length = 0;
                while (length < maxLength && i + length < n && data[candidate + length] == data[i + length])
                    ++length;
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = i - candidate;
                    if (length == maxLength) break;
                }
                candidate = prev[candidate];
            }
        }
        if (bestLength >= 3) {
            match(w, bestLength, bestDistance);
            for (int k = 0; k < bestLength; ++k) insert(i + k);
            i += bestLength;
        } else {
            literalOrLength(w, data[i]);
            insert(i);
            ++i;
        }
    }
    literalOrLength(w, 256);
    w.flush();
    return out;
}

void chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& body) {
    putBig32(png, static_cast<uint32_t>(body.size()));
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    png.insert(png.end(), typed.begin(), typed.end());
    putBig32(png, crc32(typed.data(), typed.size()));
}

}  // namespace

std::vector<uint8_t> encodePng(const Picture& picture) {
    const size_t stride = static_cast<size_t>(picture.width) * 4;
    std::vector<uint8_t> raw;
    std::vector<uint8_t> sub(stride), up(stride);
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* row = picture.rgba.data() + y * stride;
        const uint8_t* above = y > 0 ? row - stride : nullptr;
        long costNone = 0, costSub = 0, costUp = 0;
        for (size_t x = 0; x < stride; ++x) {
            sub[x] = static_cast<uint8_t>(row[x] - (x >= 4 ? row[x - 4] : 0));
            up[x] = static_cast<uint8_t>(row[x] - (above ? above[x] : 0));
            costNone += row[x] < 128 ? row[x] : 256 - row[x];
            costSub += sub[x] < 128 ? sub[x] : 256 - sub[x];
            costUp += up[x] < 128 ? up[x] : 256 - up[x];
        }
        if (costUp <= costSub && costUp <= costNone) {
            raw.push_back(2);
            raw.insert(raw.end(), up.begin(), up.end());
        } else if (costSub <= costNone) {
            raw.push_back(1);
            raw.insert(raw.end(), sub.begin(), sub.end());
        } else {
            raw.push_back(0);
            raw.insert(raw.end(), row, row + stride);
        }
    }
    std::vector<uint8_t> zlib = {0x78, 0x01};
    const std::vector<uint8_t> deflated = deflateFixed(raw);
    zlib.insert(zlib.end(), deflated.begin(), deflated.end());
    putBig32(zlib, adler32(raw));

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    putBig32(header, static_cast<uint32_t>(picture.width));
    putBig32(header, static_cast<uint32_t>(picture.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no interlace
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", zlib);
    chunk(png, "IEND", {});
    return png;
}

std::vector<uint8_t> encodeBmp(const Picture& picture) {
    const uint32_t pixels = static_cast<uint32_t>(picture.width) * picture.height * 4;
    std::vector<uint8_t> bmp = {'B', 'M'};
    putLittle(bmp, 14 + 40 + pixels, 4);
    putLittle(bmp, 0, 4);
    putLittle(bmp, 14 + 40, 4);
    putLittle(bmp, 40, 4);
    putLittle(bmp, static_cast<uint32_t>(picture.width), 4);
    putLittle(bmp, static_cast<uint32_t>(-picture.height), 4);  // top-down
    putLittle(bmp, 1, 2);
    putLittle(bmp, 32, 2);
    putLittle(bmp, 0, 4);  // BI_RGB
    putLittle(bmp, pixels, 4);
    putLittle(bmp, 2835, 4);  // 72 dpi
    putLittle(bmp, 2835, 4);
    putLittle(bmp, 0, 4);
    putLittle(bmp, 0, 4);
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        bmp.push_back(picture.rgba[i + 2]);
        bmp.push_back(picture.rgba[i + 1]);
        bmp.push_back(picture.rgba[i]);
        bmp.push_back(picture.rgba[i + 3]);
    }
    return bmp;
}

bool writePicture(const char* path, const Picture& picture) {
    const size_t length = strlen(path);
    const bool bmp = length >= 4 && (strcmp(path + length - 4, ".bmp") == 0 ||
                                     strcmp(path + length - 4, ".BMP") == 0);
    const std::vector<uint8_t> bytes = bmp ? encodeBmp(picture) : encodePng(picture);
    FILE* file = fopen(path, "wb");
    if (!file) return false;
    const bool whole = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return fclose(file) == 0 && whole;
}
