// SPDX-License-Identifier: GPL-3.0-or-later
// How the program holds file paths, and where a name changes its encoding.
//
// A path is held as the file system's own name for the file: the bytes that
// open() takes. On Linux that is UTF-8, the encoding of the user's file names;
// on Windows, where the program uses the ANSI calls, it is the ANSI code page
// (932 on the game's machines), not UTF-8, and the file system's UTF-16 names
// are reached only through it; a character that page lacks cannot be named. This
// differs from the game's strings, which stay code-page-932 bytes until drawn.
//
// Text that names a folder comes from places with encodings of their own: the
// registry keeps UTF-16 (TRegistry::ReadStringUtf8 hands it on as UTF-8), a
// settings file is UTF-8 or code page 932 (Utf8OrCp932ToUtf8), the command
// line is already the file system's name. Such text is taken as characters,
// never as code-page-932 bytes on their way to a UTF-8 file system, so a
// character code page 932 cannot hold survives and a double-byte character
// whose second byte is 0x5C stays one character. The Windows rules for the
// text (a drive letter through the Wine prefix's dosdevices, TRegistry::MapDosPath;
// the trailing backslash, which on characters can never be half of one) are
// applied where it is read, and the result becomes a file system name there,
// once (FileSystemNameFromUtf8). From then on a path is only joined to file
// names (IncludeTrailingPathDelimiter) and, to be shown or written out,
// converted to UTF-8 (FileSystemNameToUtf8).
#pragma once

#include <string>
#include <string_view>

#include "platform/win/PathDelimiter.h"

// The delimiter between the folders of a file system name.
inline constexpr char FileSystemDelimiter = PathDelimiter;

// Text in UTF-8 that names a file or folder, as the file system's name.
std::string FileSystemNameFromUtf8(std::string_view Utf8);
// A file system name as UTF-8 text for messages and the state dump. A Linux
// name that is not UTF-8 was most likely written by a Japanese Windows tool,
// so its bytes are read as code page 932.
std::string FileSystemNameToUtf8(std::string_view Name);
// The name with the delimiter appended unless it already ends with one. Any
// 0x2F byte is the delimiter: Linux names are split on the byte, whatever
// their encoding, and UTF-8 never uses it inside a character. On Windows a
// 0x5C byte counts only as a character of its own, never as the second byte
// of a double-byte character.
std::string IncludeTrailingPathDelimiter(std::string Name);
// What the file system holds under a name (the ANSI calls' view on Windows,
// where a name is in the ANSI code page).
enum class TNameHolds { Nothing, Folder, Other };
TNameHolds WhatNameHolds(const std::string& Name);
// The name without the delimiters at its end, by the same rule; a name that
// is nothing but a delimiter (the root) keeps it.
std::string ExcludeTrailingPathDelimiter(std::string Name);
