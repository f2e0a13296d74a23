// SPDX-License-Identifier: GPL-3.0-or-later
// The demo's English name overlay.
// Deterministic: the same call gives the same bytes on every run.
#pragma once

#include <string>

// The English name overlay of the demo install: every name of the original
// demo, translated; a file that reads back with no line malformed, missing or
// stale.
std::string DemoNameOverlay();
constexpr const char* DemoNameOverlayFile = "names-en.tsv";
