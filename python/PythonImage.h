// SPDX-License-Identifier: GPL-3.0-or-later
// zarn.Image: a decoded sprite as a script gets it. Its pixels are those of
// zarntool's PNG of the same sprite: 8-bit RGBA, every pixel a frame coded
// opaque in its colour, the rest transparent.
#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>
#include <vector>

#include "sprites/SpriteImage.h"

class TPythonImage {
 public:
  explicit TPythonImage(const TSpriteImage& Image) : width_(Image.Width), height_(Image.Height), rgba_(Image.Rgba8()) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  pybind11::bytes Rgba() const;
  pybind11::bytes Png() const;
  // One pixel as (red, green, blue, alpha); IndexError outside the image.
  pybind11::tuple Pixel(int X, int Y) const;
  bool operator==(const TPythonImage&) const = default;

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> rgba_;
};

void RegisterImage(pybind11::module_& Module);
