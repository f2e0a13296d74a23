// SPDX-License-Identifier: GPL-3.0-or-later
// Baseline JPEG pictures through libjpeg itself. libjpeg reports a fatal error
// by calling error_exit, whose default ends the process; ours jumps back to
// the C-style step that called the library, which turns it into EJPEGError.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "platform/gui/JPEGImage.h"

namespace {

// Pictures above this many pixels are refused before anything is allocated;
// a unit picture is a few hundred pixels square.
constexpr unsigned long long MaxPixels = 1ULL << 26;

struct TErrorManager {
  jpeg_error_mgr pub;  // first, so that the library's pointer is ours too
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

extern "C" void ErrorExit(j_common_ptr info) {
  auto* errors = reinterpret_cast<TErrorManager*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// Warnings (a picture cut short, say) are counted by the library but never
// printed: the batch mode's standard error is for the program's own reports.
extern "C" void OutputMessage(j_common_ptr) {}

// One decompression. Every step that may call into libjpeg is a function
// of its own with no C++ object alive between its setjmp and the library
// call, so the jump back skips no destructor.
struct TDecompression {
  jpeg_decompress_struct info{};
  TErrorManager errors{};
  bool created = false;

  TDecompression() = default;
  TDecompression(const TDecompression&) = delete;
  TDecompression& operator=(const TDecompression&) = delete;
  ~TDecompression() {
    if (created) jpeg_destroy_decompress(&info);
  }
};

bool Start(TDecompression* d, const unsigned char* data, unsigned long size) {
  d->info.err = jpeg_std_error(&d->errors.pub);
  d->errors.pub.error_exit = ErrorExit;
  d->errors.pub.output_message = OutputMessage;
  if (setjmp(d->errors.jump) != 0) return false;
  jpeg_create_decompress(&d->info);
  d->created = true;
  jpeg_mem_src(&d->info, data, size);
  jpeg_read_header(&d->info, TRUE);
  d->info.out_color_space = JCS_RGB;
  d->info.dct_method = JDCT_ISLOW;
  d->info.do_fancy_upsampling = TRUE;
  d->info.dither_mode = JDITHER_NONE;
  d->info.quantize_colors = FALSE;
  d->info.scale_num = 1;
  d->info.scale_denom = 1;
  jpeg_calc_output_dimensions(&d->info);
  return true;
}

// Rows go straight into the 24-bit bitmap, whose rows are R, G, B bytes.
bool ReadRows(TDecompression* d, unsigned char* pixels, std::ptrdiff_t bytesPerLine) {
  if (setjmp(d->errors.jump) != 0) return false;
  jpeg_start_decompress(&d->info);
  while (d->info.output_scanline < d->info.output_height) {
    JSAMPROW row = pixels + static_cast<std::ptrdiff_t>(d->info.output_scanline) * bytesPerLine;
    if (jpeg_read_scanlines(&d->info, &row, 1) != 1) break;
  }
  // No jpeg_finish_decompress: the picture is complete, and whatever follows
  // its last row (trailing data of an archive, say) is none of our business.
  return true;
}

}  // namespace

void TJPEGImage::LoadFromBytes(std::vector<std::uint8_t> bytes) { data_ = std::move(bytes); }

TBitmap TJPEGImage::Decode() const {
  TDecompression decompression;
  if (!Start(&decompression, data_.data(), static_cast<unsigned long>(data_.size()))) {
    throw EJPEGError(decompression.errors.message);
  }
  const unsigned long long width = decompression.info.output_width;
  const unsigned long long height = decompression.info.output_height;
  if (decompression.info.output_components != 3) throw EJPEGError("Unsupported JPEG colour layout");
  if (width == 0 || height == 0) throw EJPEGError("JPEG image is empty");
  if (width * height > MaxPixels) throw EJPEGError("JPEG image is too large");
  TBitmap bitmap;
  bitmap.SetPixelFormat(TPixelFormat::pf24bit);
  bitmap.SetSize(static_cast<int>(width), static_cast<int>(height));
  if (!ReadRows(&decompression, bitmap.ScanLine(0), bitmap.BytesPerLine())) {
    throw EJPEGError(decompression.errors.message);
  }
  return bitmap;
}

void TJPEGImage::Draw(TCanvas& canvas, int x, int y) const {
  if (Empty()) return;
  const TBitmap picture = Decode();
  canvas.Draw(x, y, picture);
}
