/*
 * Turns the bottom-up RGB rows of an image into a complete JPEG byte stream held in one vector.
 * Encode writes the header segments first, then walks the picture in 8 x 8 blocks, converts each
 * to Y, Cb and Cr and passes the three to EncodeBlock. That function transforms, quantises and
 * Huffman-codes a block through a BitWriter that appends to the same vector. The tables written
 * into the headers are the ones used for coding, so the two must change together. Each component
 * carries its own DC predictor from block to block.
 */
#include "framework/core/device/JpegEncoder.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vantor {

// A width or height of zero or less gives a 0 x 0 image without pixels, for which valid() is false
// and Encode returns nothing.
RgbImage::RgbImage(int w, int h, uint8_t r, uint8_t g, uint8_t b) : width(w), height(h) {
    if (w <= 0 || h <= 0) {
        width = height = 0;
        return;
    }
    // The casts come before the multiplication because the byte count can exceed an int: 40000 x
    // 40000 x 3 is 4.8 billion.
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    for (size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
    }
}

namespace {

// Maps a position in zig-zag order to its row-major index: position 2 holds 8, which is row 1,
// column 0. Low frequencies come first, so the zeros of a typical block gather at the end.
constexpr std::array<int, 64> kZigZag = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                         12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                         35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                         58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// Standard quantisation tables, natural (row-major) order.
constexpr std::array<int, 64> kLumaQuant = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                            14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                            18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                            49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr std::array<int, 64> kChromaQuant = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                              24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                              99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                              99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// Standard Huffman tables: code counts per length 1..16, then the symbols.
constexpr uint8_t kDcLumaBits[16] = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
constexpr uint8_t kDcChromaBits[16] = {0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
constexpr uint8_t kDcVals[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr uint8_t kAcLumaBits[16] = {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d};
constexpr uint8_t kAcLumaVals[162] = {
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71,
    0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72,
    0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37,
    0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59,
    0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83,
    0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3,
    0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3,
    0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2,
    0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};
constexpr uint8_t kAcChromaBits[16] = {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77};
constexpr uint8_t kAcChromaVals[162] = {
    0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13, 0x22,
    0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1,
    0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36,
    0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58,
    0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a,
    0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a,
    0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba,
    0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda,
    0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};

// Adds up the codes of all lengths at compile time, which is the number of symbols the table must
// list.
constexpr int Sum(const uint8_t (&bits)[16]) {
    int n = 0;
    for (uint8_t b : bits) n += b;
    return n;
}
// BuildTable and WriteHuffman read as many symbols as the counts add up to, with no other bound.
// These checks keep both inside the 12 and 162 entry arrays.
static_assert(Sum(kDcLumaBits) == 12 && Sum(kDcChromaBits) == 12);
static_assert(Sum(kAcLumaBits) == 162 && Sum(kAcChromaBits) == 162);

// A length of 0 marks a symbol that has no code; putting such an entry would write no bits at all.
struct HuffCode {
    uint16_t code = 0;
    uint8_t length = 0;
};
using HuffTable = std::array<HuffCode, 256>;

// Canonical codes from the counts per length (the JPEG standard's Annex C).
HuffTable BuildTable(const uint8_t (&bits)[16], const uint8_t* vals) {
    // Codes of one length are consecutive, and moving to the next length appends a zero bit. For
    // the luma DC counts 0, 1, 5, 1 this gives symbol 0 the code 00, symbols 1 to 5 the codes 010
    // to 110, and symbol 6 the code 1110.
    HuffTable t{};
    uint16_t code = 0;
    int k = 0;
    for (int len = 1; len <= 16; ++len) {
        for (int i = 0; i < bits[len - 1]; ++i) t[vals[k++]] = {code++, static_cast<uint8_t>(len)};
        code = static_cast<uint16_t>(code << 1);
    }
    return t;
}

// Packs codes of varying length into bytes, highest bit first. It keeps a reference to the output
// vector, which must outlive it, and up to 7 bits wait in acc_ until Flush.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
    // Writes the low `count` bits of `bits`, so Put(6, 3) writes 1, 1, 0. A count of 0 writes
    // nothing.
    void Put(uint32_t bits, int count) {
        for (int i = count - 1; i >= 0; --i) {
            acc_ = static_cast<uint8_t>((acc_ << 1) | ((bits >> i) & 1u));
            if (++n_ == 8) Emit();
        }
    }
    void Put(const HuffCode& c) { Put(c.code, c.length); }
    // Pads the last byte with one bits, as the standard asks.
    void Flush() {
        // With 101 pending, five ones are added and the byte 0xBF goes out. On a byte boundary
        // nothing is written.
        while (n_ != 0) {
            acc_ = static_cast<uint8_t>((acc_ << 1) | 1u);
            if (++n_ == 8) Emit();
        }
    }

private:
    void Emit() {
        out_.push_back(acc_);
        if (acc_ == 0xFF) out_.push_back(0x00);  // byte stuffing: 0xFF never starts a marker here
        acc_ = 0;
        n_ = 0;
    }
    std::vector<uint8_t>& out_;
    uint8_t acc_ = 0;
    int n_ = 0;
};

// JPEG stores 16-bit numbers high byte first: 300 becomes 0x01, 0x2C.
void Put16(std::vector<uint8_t>& out, int v) {
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    out.push_back(static_cast<uint8_t>(v & 0xFF));
}

std::array<int, 64> ScaledQuant(const std::array<int, 64>& base, int quality) {
    // Quality must be at least 1 here, or the division fails; Encode clamps it first. Quality 50
    // gives scale 100 and leaves the table unchanged, while 75 gives 50, turning 16 into (800 +
    // 50) / 100 = 8. At 100 the scale is 0 and the lower clamp makes every step 1, which avoids
    // dividing by zero later. The upper clamp keeps entries within the single byte they are
    // written as.
    const int scale = quality < 50 ? 5000 / quality : 200 - quality * 2;
    std::array<int, 64> q{};
    for (int i = 0; i < 64; ++i) q[i] = std::clamp((base[i] * scale + 50) / 100, 1, 255);
    return q;
}

// Number of bits needed for the magnitude of v (its JPEG "category").
int Category(int v) {
    // Counts the bits of the absolute value: 0 gives 0, 5 and -5 give 3.
    v = v < 0 ? -v : v;
    int n = 0;
    while (v) {
        ++n;
        v >>= 1;
    }
    return n;
}

// The low bits that follow a category: v itself, or v - 1 for negative values (one's complement).
uint32_t ValueBits(int v, int category) {
    // For -5 in category 3 this is -5 + 8 - 1 = 2, written 010, while 5 is written 101. A leading
    // 0 bit therefore tells the decoder that the value is negative.
    return static_cast<uint32_t>(v < 0 ? v + (1 << category) - 1 : v);
}

// The cosine factors are computed once, with the scaling already included, so ForwardDct needs no
// further normalisation. A flat block of value 100 comes out with a DC coefficient of 800.
struct DctTable {
    float c[8][8];  // c[u][x] = C(u) / 2 * cos((2x + 1) u pi / 16)
    DctTable() {
        for (int u = 0; u < 8; ++u)
            for (int x = 0; x < 8; ++x)
                c[u][x] = static_cast<float>((u == 0 ? std::sqrt(0.5) : 1.0) * 0.5 *
                                             std::cos((2.0 * x + 1.0) * u * 3.14159265358979323846 / 16.0));
    }
};

// Forward DCT of one level-shifted block, separable: rows then columns.
void ForwardDct(const float in[64], float out[64]) {
    static const DctTable t;
    float tmp[64];
    // The first pass transforms each row into tmp, the second each column of tmp into out.
    // Splitting them takes 1024 multiplications instead of 4096 for a direct sum.
    for (int y = 0; y < 8; ++y)
        for (int u = 0; u < 8; ++u) {
            float s = 0;
            for (int x = 0; x < 8; ++x) s += t.c[u][x] * in[y * 8 + x];
            tmp[y * 8 + u] = s;
        }
    for (int u = 0; u < 8; ++u)
        for (int v = 0; v < 8; ++v) {
            float s = 0;
            for (int y = 0; y < 8; ++y) s += t.c[v][y] * tmp[y * 8 + u];
            out[v * 8 + u] = s;
        }
}

// Writes one block of one component: the DC value as a difference from the previous block's, then
// the AC values as runs of zeros followed by a value. prevDc is read and updated, so blocks must
// be encoded in stream order.
void EncodeBlock(BitWriter& w, const float block[64], const std::array<int, 64>& quant, int& prevDc,
                 const HuffTable& dc, const HuffTable& ac) {
    float coef[64];
    ForwardDct(block, coef);
    int zz[64];
    for (int k = 0; k < 64; ++k) {
        const int n = kZigZag[k];
        // Both coef and quant are row-major, so the same index n serves both; only the result is
        // in zig-zag order.
        zz[k] = static_cast<int>(std::lround(coef[n] / static_cast<float>(quant[n])));
    }
    // Baseline limits: DC differences fit 11 bits (so DC values stay within -1024..1023), AC
    // values 10 bits.
    zz[0] = std::clamp(zz[0], -1024, 1023);
    const int diff = zz[0] - prevDc;
    // The clamped value is kept because it is what the decoder rebuilds; keeping the unclamped one
    // would make later blocks drift.
    prevDc = zz[0];
    const int dcCat = Category(diff);
    w.Put(dc[dcCat]);
    // After a DC of 10, a DC of 7 gives the difference -3: the code for category 2, then the bits
    // 00. An equal DC has category 0 and no extra bits.
    if (dcCat) w.Put(ValueBits(diff, dcCat), dcCat);

    int run = 0;
    for (int k = 1; k < 64; ++k) {
        const int v = std::clamp(zz[k], -1023, 1023);
        if (v == 0) {
            ++run;
            continue;
        }
        // The run has only four bits in the symbol below. With 20 zeros before a 5, one 0xF0 is
        // written, run drops to 4, and the symbol is 0x43 followed by 101.
        while (run > 15) {
            w.Put(ac[0xF0]);  // sixteen zeros
            run -= 16;
        }
        const int cat = Category(v);
        w.Put(ac[(run << 4) | cat]);
        w.Put(ValueBits(v, cat), cat);
        run = 0;
    }
    // Trailing zeros collapse into this single symbol, whatever their number. If the last
    // coefficient is not zero, the block is already full and no end mark is written.
    if (run > 0) w.Put(ac[0x00]);  // end of block
}

// The high half of classAndId is 0 for DC and 1 for AC, the low half is the table number. The 16
// counts follow, then as many symbols as they add up to.
void WriteHuffman(std::vector<uint8_t>& out, int classAndId, const uint8_t (&bits)[16], const uint8_t* vals) {
    out.push_back(static_cast<uint8_t>(classAndId));
    int n = 0;
    for (uint8_t b : bits) {
        out.push_back(b);
        n += b;
    }
    out.insert(out.end(), vals, vals + n);
}

}  // namespace

std::vector<uint8_t> JpegEncoder::Encode(const RgbImage& image, int quality) {
    // The header stores height and width in 16 bits each, hence the limit.
    if (!image.valid() || image.width > 65535 || image.height > 65535) return {};
    quality = std::clamp(quality, 1, 100);
    const auto lq = ScaledQuant(kLumaQuant, quality);
    const auto cq = ScaledQuant(kChromaQuant, quality);

    std::vector<uint8_t> out;
    out.reserve(1024 + image.pixels.size() / 8);
    // SOI, APP0 (JFIF 1.1, no density unit, 1:1, no thumbnail).
    out.insert(out.end(), {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01, 0x01, 0x00, 0x00,
                           0x01, 0x00, 0x01, 0x00, 0x00});
    // DQT: both tables, in zig-zag order.
    out.insert(out.end(), {0xFF, 0xDB});
    // A segment length includes its own two bytes: here 2 plus two tables of one id byte and 64
    // entries, 132 in all.
    Put16(out, 2 + 2 * 65);
    out.push_back(0x00);
    for (int k = 0; k < 64; ++k) out.push_back(static_cast<uint8_t>(lq[kZigZag[k]]));
    out.push_back(0x01);
    for (int k = 0; k < 64; ++k) out.push_back(static_cast<uint8_t>(cq[kZigZag[k]]));
    // SOF0: 8-bit, three components at full resolution; Y uses table 0, Cb and Cr table 1.
    out.insert(out.end(), {0xFF, 0xC0});
    Put16(out, 17);
    out.push_back(8);
    Put16(out, image.height);
    Put16(out, image.width);
    // Three components, then for each its id, its sampling factors (0x11 is 1 x 1) and its
    // quantisation table.
    out.insert(out.end(), {3, 1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1});
    // DHT: the four standard tables.
    out.insert(out.end(), {0xFF, 0xC4});
    Put16(out, 2 + 4 * 17 + 12 + 12 + 162 + 162);
    WriteHuffman(out, 0x00, kDcLumaBits, kDcVals);
    WriteHuffman(out, 0x10, kAcLumaBits, kAcLumaVals);
    WriteHuffman(out, 0x01, kDcChromaBits, kDcVals);
    WriteHuffman(out, 0x11, kAcChromaBits, kAcChromaVals);
    // SOS: all three components interleaved, full spectral range.
    out.insert(out.end(), {0xFF, 0xDA, 0x00, 0x0C, 3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0});

    static const HuffTable dcL = BuildTable(kDcLumaBits, kDcVals);
    static const HuffTable acL = BuildTable(kAcLumaBits, kAcLumaVals);
    static const HuffTable dcC = BuildTable(kDcChromaBits, kDcVals);
    static const HuffTable acC = BuildTable(kAcChromaBits, kAcChromaVals);

    // From here until Flush, only the writer may append to out, or foreign bytes would land inside
    // the coded data.
    BitWriter w(out);
    // Decoders start each component's DC prediction at 0 too.
    int prevY = 0, prevCb = 0, prevCr = 0;
    float yb[64], cbb[64], crb[64];
    for (int by = 0; by < image.height; by += 8) {
        for (int bx = 0; bx < image.width; bx += 8) {
            // Past the edge the last row is repeated. With height 10 and by 8, j = 0 reads image
            // row 1 and every later j reads row 0, the bottom of the picture.
            for (int j = 0; j < 8; ++j) {
                // JPEG rows run top-down; the image's rows bottom-up.
                const int row = image.height - 1 - std::min(by + j, image.height - 1);
                for (int i = 0; i < 8; ++i) {
                    const uint8_t* p = image.at(std::min(bx + i, image.width - 1), row);
                    const float r = p[0], g = p[1], b = p[2];
                    yb[j * 8 + i] = 0.299f * r + 0.587f * g + 0.114f * b - 128.0f;
                    // Only Y needs the shift by 128. Cb and Cr are already centred on zero, as
                    // their usual offset of 128 and the level shift cancel out: white gives Y 127
                    // and both others about 0.
                    cbb[j * 8 + i] = -0.168736f * r - 0.331264f * g + 0.5f * b;
                    crb[j * 8 + i] = 0.5f * r - 0.418688f * g - 0.081312f * b;
                }
            }
            // The order Y, Cb, Cr must match the scan header, and so must the choice of Huffman
            // tables.
            EncodeBlock(w, yb, lq, prevY, dcL, acL);
            EncodeBlock(w, cbb, cq, prevCb, dcC, acC);
            EncodeBlock(w, crb, cq, prevCr, dcC, acC);
        }
    }
    // The pending bits must go out before the end marker, which has to start on a byte boundary.
    w.Flush();
    out.insert(out.end(), {0xFF, 0xD9});
    return out;
}

}  // namespace vantor
