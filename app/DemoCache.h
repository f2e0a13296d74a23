// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's --demo shares the demo cache with zarntool's, so it lives
// beside the demo generator, which both programs link.
#pragma once

#include "tools/demo/DemoCache.h"
