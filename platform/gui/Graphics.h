// SPDX-License-Identifier: GPL-3.0-or-later
// Colours, fonts, bitmaps and the canvas: the drawing side of the GUI layer.
#pragma once

#include "platform/gui/Bitmap.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Colour.h"
#include "platform/gui/Font.h"
#include "platform/gui/Geometry.h"
