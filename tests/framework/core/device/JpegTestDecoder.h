#pragma once
// A minimal baseline JPEG decoder for tests: reads back what JpegEncoder writes (8-bit,
// sequential, Huffman tables and quantisation tables from the file, three components without
// subsampling, no restart markers). Returns false on anything else or on malformed data.
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "framework/core/device/JpegEncoder.h"

namespace vantor::test {

class JpegTestDecoder {
public:
    // The decoded image with rows bottom-up, like RgbImage everywhere else.
    static bool Decode(const std::vector<uint8_t>& data, RgbImage& out) {
        JpegTestDecoder d(data);
        return d.Run(out);
    }

private:
    struct Huff {
        std::map<std::pair<int, int>, int> codes;  // (length, code) -> symbol
    };
    explicit JpegTestDecoder(const std::vector<uint8_t>& d) : d_(d) {}

    int U16(size_t at) const { return (d_[at] << 8) | d_[at + 1]; }

    bool Run(RgbImage& out) {
        if (d_.size() < 4 || d_[0] != 0xFF || d_[1] != 0xD8) return false;
        size_t p = 2;
        int w = 0, h = 0;
        while (p + 4 <= d_.size()) {
            if (d_[p] != 0xFF) return false;
            const int marker = d_[p + 1];
            const int len = U16(p + 2);
            const size_t body = p + 4, end = p + 2 + static_cast<size_t>(len);
            if (end > d_.size()) return false;
            if (marker == 0xDB) {
                for (size_t q = body; q < end; q += 65) {
                    auto& t = quant_[d_[q] & 0x0F];
                    for (int k = 0; k < 64; ++k) t[kZig[k]] = d_[q + 1 + k];
                }
            } else if (marker == 0xC4) {
                for (size_t q = body; q < end;) {
                    Huff& t = (d_[q] >> 4) ? ac_[d_[q] & 0x0F] : dc_[d_[q] & 0x0F];
                    size_t v = q + 17;
                    int code = 0;
                    for (int len2 = 1; len2 <= 16; ++len2) {
                        for (int i = 0; i < d_[q + len2]; ++i) t.codes[{len2, code++}] = d_[v++];
                        code <<= 1;
                    }
                    q = v;
                }
            } else if (marker == 0xC0) {
                if (d_[body] != 8 || d_[body + 5] != 3) return false;
                h = U16(body + 1);
                w = U16(body + 3);
                for (int c = 0; c < 3; ++c) {
                    if (d_[body + 7 + c * 3] != 0x11) return false;
                    qsel_[c] = d_[body + 8 + c * 3];
                }
            } else if (marker == 0xDA) {
                for (int c = 0; c < 3; ++c) {
                    dcSel_[c] = d_[body + 2 + c * 2] >> 4;
                    acSel_[c] = d_[body + 2 + c * 2] & 0x0F;
                }
                pos_ = end;
                return Scan(w, h, out);
            }
            p = end;
        }
        return false;
    }

    int Bit() {
        if (nbits_ == 0) {
            if (pos_ >= d_.size()) throw 0;
            cur_ = d_[pos_++];
            if (cur_ == 0xFF) {
                if (pos_ >= d_.size() || d_[pos_] != 0x00) throw 0;  // a marker inside the data
                ++pos_;
            }
            nbits_ = 8;
        }
        --nbits_;
        return (cur_ >> nbits_) & 1;
    }
    int Bits(int n) {
        int v = 0;
        for (int i = 0; i < n; ++i) v = (v << 1) | Bit();
        return v;
    }
    int Symbol(const Huff& t) {
        int code = 0;
        for (int len = 1; len <= 16; ++len) {
            code = (code << 1) | Bit();
            auto it = t.codes.find({len, code});
            if (it != t.codes.end()) return it->second;
        }
        throw 0;
    }
    static int Extend(int v, int cat) { return cat == 0 ? 0 : (v < (1 << (cat - 1)) ? v - (1 << cat) + 1 : v); }

    bool Scan(int w, int h, RgbImage& out) {
        if (w <= 0 || h <= 0) return false;
        const int bw = (w + 7) / 8, bh = (h + 7) / 8;
        std::vector<float> planes[3];
        for (auto& pl : planes) pl.assign(static_cast<size_t>(bw) * 8 * bh * 8, 0);
        int prev[3] = {0, 0, 0};
        try {
            for (int by = 0; by < bh; ++by)
                for (int bx = 0; bx < bw; ++bx)
                    for (int c = 0; c < 3; ++c) {
                        int zz[64] = {};
                        const int cat = Symbol(dc_[dcSel_[c]]);
                        prev[c] += Extend(Bits(cat), cat);
                        zz[0] = prev[c];
                        for (int k = 1; k < 64;) {
                            const int s = Symbol(ac_[acSel_[c]]);
                            if (s == 0x00) break;
                            if (s == 0xF0) {
                                k += 16;
                                continue;
                            }
                            k += s >> 4;
                            if (k > 63) return false;
                            zz[k] = Extend(Bits(s & 0x0F), s & 0x0F);
                            ++k;
                        }
                        float coef[64];
                        for (int k = 0; k < 64; ++k) coef[kZig[k]] = static_cast<float>(zz[k] * quant_[qsel_[c]][kZig[k]]);
                        for (int y = 0; y < 8; ++y)
                            for (int x = 0; x < 8; ++x) {
                                double s = 0;
                                for (int v = 0; v < 8; ++v)
                                    for (int u = 0; u < 8; ++u)
                                        s += (u ? 1.0 : std::sqrt(0.5)) * (v ? 1.0 : std::sqrt(0.5)) * coef[v * 8 + u] *
                                             std::cos((2 * x + 1) * u * M_PI / 16) * std::cos((2 * y + 1) * v * M_PI / 16);
                                planes[c][static_cast<size_t>(by * 8 + y) * bw * 8 + bx * 8 + x] = static_cast<float>(s / 4);
                            }
                    }
        } catch (int) {
            return false;
        }
        out = RgbImage(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>(y) * bw * 8 + x;
                const float Y = planes[0][i] + 128, cb = planes[1][i], cr = planes[2][i];
                auto clamp = [](float v) { return static_cast<uint8_t>(std::lround(std::fmin(255.f, std::fmax(0.f, v)))); };
                uint8_t* px = out.at(x, h - 1 - y);
                px[0] = clamp(Y + 1.402f * cr);
                px[1] = clamp(Y - 0.344136f * cb - 0.714136f * cr);
                px[2] = clamp(Y + 1.772f * cb);
            }
        return true;
    }

    static constexpr int kZig[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                     12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                     35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                     58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};
    const std::vector<uint8_t>& d_;
    std::array<std::array<int, 64>, 4> quant_{};
    Huff dc_[4], ac_[4];
    int qsel_[3] = {}, dcSel_[3] = {}, acSel_[3] = {};
    size_t pos_ = 0;
    int cur_ = 0, nbits_ = 0;
};

}  // namespace vantor::test
