// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a generated website into a folder that may already hold one. The
// folder is written only when it is empty or holds an earlier site of ours,
// as its manifest (the list of what that site wrote) says; then what the
// earlier site had and the new one lacks is removed, and nothing else in the
// folder is touched. Links are never followed: a file is written beside its
// place and renamed over it, and a folder on the way must be a real folder.
// A file of the earlier site that already holds the new bytes is left as it
// is, so that writing a site again changes only what changed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// One file of a site: a name we generate ("index.html", "img/item-0008.png")
// and its bytes.
struct TSiteFile {
  std::string Name;
  std::vector<std::uint8_t> Bytes;
};

// The manifest's file name, and the line it starts with.
inline constexpr const char* SiteManifestName = "zarn-site-manifest.txt";
inline constexpr const char* SiteManifestSignature = "zarntool site manifest 1";

// Whether a name is one a site of ours may have: lower-case letters, digits,
// '.', '-' and '_', at most one folder deep, no part starting with '.'.
bool IsSiteFileName(const std::string& Name);

// The manifest's text for these names: the signature line, then the names
// sorted, one a line.
std::string SiteManifestText(std::vector<std::string> Names);

struct TSiteWriteReport {
  int Written = 0;
  std::vector<std::string> Removed;  // names of the earlier site that the new one lacks
};

// Writes Files (names by IsSiteFileName, each once) into Dir, created when
// missing. Throws EToolFailure, having written nothing, when Dir is not a
// folder, holds anything without our manifest, or a file or folder of the
// site would replace something the earlier site did not write or lead
// through a link; and when a file cannot be written.
TSiteWriteReport WriteSiteFolder(const std::filesystem::path& Dir, const std::vector<TSiteFile>& Files);
