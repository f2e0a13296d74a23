// SPDX-License-Identifier: GPL-3.0-or-later
// The window's components: speed buttons, a pick-only combo box, an image, a
// string grid and the form, each as small as the main window needs it.
#pragma once

#include "platform/gui/ComboBox.h"
#include "platform/gui/Control.h"
#include "platform/gui/Form.h"
#include "platform/gui/Image.h"
#include "platform/gui/PaintBox.h"
#include "platform/gui/SpeedButton.h"
#include "platform/gui/StringGrid.h"
