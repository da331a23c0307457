#include "framework/core/device/JpegEncoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace vantor {

RgbImage::RgbImage(int w, int h, uint8_t r, uint8_t g, uint8_t b) : width(w), height(h) {
    if (w <= 0 || h <= 0) {
        width = height = 0;
        return;
    }
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    for (size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
    }
}

namespace {

// libjpeg reports errors through error_exit, which must not return; it jumps back here. Only
// plain data lives across the jump.
struct ErrorJump {
    jpeg_error_mgr mgr;
    std::jmp_buf back;
};

[[noreturn]] void OnError(j_common_ptr c) { std::longjmp(reinterpret_cast<ErrorJump*>(c->err)->back, 1); }
void OnMessage(j_common_ptr) {}

// Compresses into `out`/`outSize` (libjpeg's memory buffer); false on an error. The libjpeg
// state lives in the caller's frame, so that nothing the jump crosses is a local of this one.
bool Compress(jpeg_compress_struct& c, ErrorJump& err, const RgbImage& image, int quality, unsigned char** out,
              unsigned long* outSize) {
    c.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnError;
    err.mgr.output_message = OnMessage;
    if (setjmp(err.back)) {
        jpeg_destroy_compress(&c);
        return false;
    }
    jpeg_create_compress(&c);
    jpeg_mem_dest(&c, out, outSize);
    c.image_width = static_cast<JDIMENSION>(image.width);
    c.image_height = static_cast<JDIMENSION>(image.height);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);  // baseline tables
    c.optimize_coding = FALSE;             // the standard Huffman tables
    for (int i = 0; i < c.num_components; ++i) {
        c.comp_info[i].h_samp_factor = 1;  // full-resolution colour
        c.comp_info[i].v_samp_factor = 1;
    }
    jpeg_start_compress(&c, TRUE);
    // The image's rows run bottom-up; the file's run top-down.
    while (c.next_scanline < c.image_height) {
        const int y = image.height - 1 - static_cast<int>(c.next_scanline);
        JSAMPROW row = const_cast<JSAMPROW>(image.at(0, y));
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return true;
}

}  // namespace

std::vector<uint8_t> JpegEncoder::Encode(const RgbImage& image, int quality) {
    if (!image.valid() || image.width > 65535 || image.height > 65535) return {};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_compress_struct c;
    ErrorJump err;
    const bool ok = Compress(c, err, image, std::clamp(quality, 1, 100), &buffer, &size);
    std::vector<uint8_t> out;
    if (ok && buffer) out.assign(buffer, buffer + size);
    std::free(buffer);
    return out;
}

}  // namespace vantor
