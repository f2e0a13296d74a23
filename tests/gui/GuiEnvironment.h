// SPDX-License-Identifier: GPL-3.0-or-later
// The suite's one application object, made before the first test.
#pragma once

#include "platform/gui/Application.h"

TApplication& TestApplication();
