// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/writers/JpegWriter.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <stdexcept>

// Compresses packed RGB rows to a JPEG in memory, one scanline at a time, and returns a copy of
// the bytes. The pixel data must fit the size exactly: a 2 x 2 picture needs 12 bytes, and
// anything else throws before libjpeg is set up.
TBytes EncodeJpeg(int Width, int Height, const std::vector<std::uint8_t>& Rgb, int Quality, TChroma Chroma) {
  if (Width <= 0 || Height <= 0 || Rgb.size() != static_cast<std::size_t>(Width) * Height * 3)
    throw std::invalid_argument("EncodeJpeg: pixel data does not match the size");
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Given a null buffer, libjpeg allocates and grows its own, which the caller must free.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(Width);
  cinfo.image_height = static_cast<JDIMENSION>(Height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, Quality, TRUE);
  // Must follow jpeg_set_defaults, which sets the halved sampling again.
  if (Chroma == TChroma::Full)
    for (int i = 0; i < cinfo.num_components; ++i) cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(&Rgb[static_cast<std::size_t>(cinfo.next_scanline) * Width * 3]);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  // Only now are buffer and size final.
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  TBytes bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}
