// SPDX-License-Identifier: GPL-3.0-or-later
#include "python/PythonImage.h"

#include <pybind11/operators.h>

#include <string>

#include "output/PngWriter.h"

namespace py = pybind11;

namespace {

// Hands a decoded sprite's pixels to Python. The constructor takes size and RGBA bytes from the
// image once, and the methods here read that one buffer as raw bytes, as a PNG or as a single
// pixel. RegisterImage exposes them without setters, and equality compares width, height and
// bytes.
constexpr std::size_t RgbaChannels = 4;

}  // namespace

py::bytes TPythonImage::Rgba() const {
  // py::bytes copies the buffer, so the result stays valid after the image is gone.
  return py::bytes(reinterpret_cast<const char*>(rgba_.data()), rgba_.size());
}

py::bytes TPythonImage::Png() const {
  const std::vector<std::uint8_t> png = EncodePng(rgba_, width_, height_);
  // Only an image without pixels has no PNG: the format holds none.
  if (png.empty()) throw py::value_error("an image of " + std::to_string(width_) + "x" + std::to_string(height_) + " pixels has no PNG");
  return py::bytes(reinterpret_cast<const char*>(png.data()), png.size());
}

py::tuple TPythonImage::Pixel(int X, int Y) const {
  // Negative coordinates are refused; they do not count from the end as Python's sequence indexes
  // do.
  if (X < 0 || Y < 0 || X >= width_ || Y >= height_)
    throw py::index_error("pixel (" + std::to_string(X) + ", " + std::to_string(Y) + ") outside the image of " +
                          std::to_string(width_) + "x" + std::to_string(height_));
  // Rows follow each other without padding: in an image 10 wide, x=3, y=2 is pixel 23 and starts
  // at byte 92. Widening before the multiplication keeps the product from overflowing int.
  const std::size_t at = (static_cast<std::size_t>(Y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(X)) * RgbaChannels;
  return py::make_tuple(rgba_[at], rgba_[at + 1], rgba_[at + 2], rgba_[at + 3]);
}

void RegisterImage(py::module_& Module) {
  py::class_<TPythonImage>(Module, "Image",
                           "A decoded sprite: its pixels as zarntool's PNG of it has them (coded pixels opaque, "
                           "the rest transparent).")
      .def_property_readonly("width", &TPythonImage::Width)
      .def_property_readonly("height", &TPythonImage::Height)
      .def_property_readonly("rgba", &TPythonImage::Rgba, "8-bit RGBA, row after row, as bytes")
      .def("png", &TPythonImage::Png, "the image as a PNG file's bytes")
      .def("pixel", &TPythonImage::Pixel, py::arg("x"), py::arg("y"), "one pixel as (red, green, blue, alpha)")
      .def(py::self == py::self)
      .def("__repr__", [](const TPythonImage& Image) {
        return "<zarn.Image " + std::to_string(Image.Width()) + "x" + std::to_string(Image.Height()) + ">";
      });
}
