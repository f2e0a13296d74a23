// SPDX-License-Identifier: GPL-3.0-or-later
// JPEG through libjpeg itself. libjpeg reports a fatal error by calling
// error_exit, whose default ends the process; ours jumps back to the C-style
// step that called the library, which turns it into a failed result.
#include "platform/jpeg/JPEGDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

struct TErrorManager {
  jpeg_error_mgr pub;  // first, so that the library's pointer is ours too
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

extern "C" void ErrorExit(j_common_ptr Info) {
  auto* errors = reinterpret_cast<TErrorManager*>(Info->err);
  (*Info->err->format_message)(Info, errors->message);
  std::longjmp(errors->jump, 1);
}

// Warnings (a picture cut short, say) are counted by the library but never
// printed: standard error is for the programs' own reports.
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

// Denominator is the scale's: 1 for the pixels, 8 for a check of the coded data.
bool Start(TDecompression* D, const unsigned char* Data, unsigned long Size, unsigned Denominator) {
  D->info.err = jpeg_std_error(&D->errors.pub);
  D->errors.pub.error_exit = ErrorExit;
  D->errors.pub.output_message = OutputMessage;
  if (setjmp(D->errors.jump) != 0) return false;
  jpeg_create_decompress(&D->info);
  D->created = true;
  jpeg_mem_src(&D->info, Data, Size);
  jpeg_read_header(&D->info, TRUE);
  D->info.out_color_space = JCS_RGB;
  D->info.dct_method = JDCT_ISLOW;
  D->info.do_fancy_upsampling = TRUE;
  D->info.dither_mode = JDITHER_NONE;
  D->info.quantize_colors = FALSE;
  D->info.scale_num = 1;
  D->info.scale_denom = Denominator;
  jpeg_calc_output_dimensions(&D->info);
  return true;
}

bool ReadRows(TDecompression* D, TRgbRows Rows) {
  if (setjmp(D->errors.jump) != 0) return false;
  jpeg_start_decompress(&D->info);
  while (D->info.output_scanline < D->info.output_height) {
    JSAMPROW row = Rows.First + static_cast<std::ptrdiff_t>(D->info.output_scanline) * Rows.Stride;
    if (jpeg_read_scanlines(&D->info, &row, 1) != 1) break;
  }
  // No jpeg_finish_decompress: the picture is complete, and whatever follows
  // its last row (trailing data of an archive, say) is none of our business.
  return true;
}

// The picture's header read and its size held to the limits; the size is the
// picture's own, whatever the scale.
TReadStatus Open(TDecompression& Decompression, std::span<const std::uint8_t> Bytes, unsigned Denominator) {
  if (!Start(&Decompression, Bytes.data(), static_cast<unsigned long>(Bytes.size()), Denominator))
    return ReadFailed(TErrorKind::Malformed, Decompression.errors.message);
  const std::int64_t width = Decompression.info.image_width;
  const std::int64_t height = Decompression.info.image_height;
  if (Decompression.info.output_components != 3)
    return ReadFailed(TErrorKind::Malformed, "Unsupported JPEG colour layout");
  if (width == 0 || height == 0) return ReadFailed(TErrorKind::Malformed, "JPEG image is empty");
  if (width * height > JPEGMaxPixels) return ReadFailed(TErrorKind::TooLarge, "JPEG image is too large");
  return ReadDone();
}

}  // namespace

TReadStatus DecodeJPEG(std::span<const std::uint8_t> Bytes, const TRgbRowsFor& RowsFor) {
  TDecompression decompression;
  if (TReadStatus opened = Open(decompression, Bytes, 1); !opened) return opened;
  const TRgbRows rows = RowsFor(static_cast<int>(decompression.info.output_width),
                                static_cast<int>(decompression.info.output_height));
  if (!ReadRows(&decompression, rows)) return ReadFailed(TErrorKind::Malformed, decompression.errors.message);
  return ReadDone();
}

// An eighth of each side: a block's coefficients become one pixel. What the
// library refuses after the header is the same at any scale: a component's
// block scales so that it still divides the largest sampling exactly when the
// component's sampling does (libjpeg refuses the rest), and at an eighth it
// smooths nothing, so it needs no rows around a row group.
TReadStatus CheckJPEG(std::span<const std::uint8_t> Bytes) {
  constexpr unsigned EighthScale = 8;
  TDecompression decompression;
  if (TReadStatus opened = Open(decompression, Bytes, EighthScale); !opened) return opened;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(decompression.info.output_width) * 3);
  if (!ReadRows(&decompression, TRgbRows{row.data(), 0}))
    return ReadFailed(TErrorKind::Malformed, decompression.errors.message);
  return ReadDone();
}
